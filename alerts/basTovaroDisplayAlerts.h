#pragma once

#include <QString>

// The display of a record's alerts, in pop-ups one after the other (AlertPopups): TableName
// "Client" or "Volunteer", RecordID the record's key. The pop-ups take no keyboard and the
// routines return without waiting for them. They only read; each reports its own errors.
namespace basTovaro {

// The record's manual alert when it has not expired (it expires after the day in ExpiresOn):
// at most one pop-up.
void DisplayAlertManual(const QString& TableName, const QString& RecordID);

// One pop-up for each active, unexpired rule of the table (compared without regard to case)
// whose query finds the record, with the rows it found (AlertRuleQuery), under the busy pointer.
// A rule may take AlertRuleQuery::RuleMilliseconds and the rules together 4.5 seconds. A rule
// that cannot be run or is stopped gets a pop-up that says so and why, is written to the error
// log, and is skipped for the rest of the run (AlertRuleFailures); a rule left without time is
// said so too, and checked at the next display.
void DisplayAlertRules(const QString& TableName, const QString& RecordID);

// The manual alert, then the rules: the display that the record windows' DisplayAlerts runs
// once installed. It first closes the pop-ups of the record shown before. A display asked for
// while one reads the alerts (by what the event loop runs between its queries) is not shown.
void ShowAlerts(const QString& TableName, const QString& RecordID);

} // namespace basTovaro
