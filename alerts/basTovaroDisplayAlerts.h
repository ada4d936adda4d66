#pragma once

#include <QString>

// The display of a record's alerts, all of them together in the alert window (AlertWindow):
// TableName "Client" or "Volunteer", RecordID the record's key. The window takes no keyboard
// and the routines return without waiting for the user. They only read; each reports its own
// errors. Texts are read by their start, so a display costs the same whatever their length.
namespace basTovaro {

// How long the rules of one display may take together, so that showing a record never holds
// the program long.
constexpr int DisplayMilliseconds = 4500;
// Another time for the rules of a display; the time before is returned. For tests whose rules
// must reach their own limit, however busy the machine.
int SetDisplayMilliseconds(int milliseconds);

// The record's manual alert when it has not expired (it expires after the day in ExpiresOn).
void DisplayAlertManual(const QString& TableName, const QString& RecordID);

// Each active, unexpired rule of the table (compared without regard to case) whose query finds
// the record, with the rows it found (AlertRuleQuery), under the busy pointer. A rule may take
// AlertRuleQuery::RuleMilliseconds of the processor's time and the rules together
// DisplayMilliseconds on the wall, all but the first it runs, which may take its own time
// whatever the wall clock says. A rule whose text cannot run, or that takes its whole time, is
// listed as a notice that says why, written to the error log and skipped for the rest of the
// run (AlertRuleFailures); a rule that fails on this record's rows gets a notice for this record
// and is tried for the next; rules left without time are named in a notice and checked first
// when the record is shown again (AlertRuleOrder).
void DisplayAlertRules(const QString& TableName, const QString& RecordID);

// The manual alert, then the rules: the display that the record windows' DisplayAlerts runs
// once installed. What the window listed for the record shown before goes; an empty RecordID
// (a grid's new row) closes the window. A display asked for while one reads the alerts (by what
// the event loop runs between its queries) is not shown.
void ShowAlerts(const QString& TableName, const QString& RecordID);

} // namespace basTovaro
