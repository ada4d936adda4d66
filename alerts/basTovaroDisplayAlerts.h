#pragma once

#include <QString>

// The display of a record's alerts, in pop-ups one after the other: TableName "Client" or
// "Volunteer", RecordID the record's key. It only reads; each routine reports its own errors.
namespace basTovaro {

// The record's manual alert when it has not expired (it expires after the day in ExpiresOn):
// at most one pop-up.
void DisplayAlertManual(const QString& TableName, const QString& RecordID);

// One pop-up for each active, unexpired rule of the table whose query finds the record, with the
// rows it found. A rule whose query cannot be run is skipped and written to the error log.
void DisplayAlertRules(const QString& TableName, const QString& RecordID);

// The manual alert, then the rules: the display that the record windows' DisplayAlerts runs
// once installed. Returns when the last pop-up is closed. A display asked for while one is
// running (by what the event loop ran between two pop-ups) is not shown.
void ShowAlerts(const QString& TableName, const QString& RecordID);

} // namespace basTovaro
