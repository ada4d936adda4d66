#pragma once

#include <QString>
#include <functional>

class QWidget;

// The alert display the record windows call whenever they show a client or volunteer.
namespace basTovaro {

// Shows the alerts of one record: TableName "Client" or "Volunteer", RecordID its key; an empty
// RecordID (a new record, a grid's new row) shows none, and those of the record shown before
// go. Runs the installed display; until one is installed it shows nothing. The display takes no
// keyboard and does not wait for the user, so a window may call it in the middle of the user's
// typing: every key still goes to the record the window shows. Window is the window that shows
// the record (the alerts stand beside it and follow it); without one, the active window. The
// alerts shown are always those of the active window's record: a Window behind another child
// window has its record's alerts shown when it comes to the front, and so has one brought back
// to the front after another window's were shown.
void DisplayAlerts(const QString& TableName, const QString& RecordID, QWidget* Window = nullptr);

// Shows again the alerts of the record whose alerts were shown last, as the tables hold them now:
// an alert or rule was made, changed or deleted. Nothing when the window that shows the record
// has closed; one behind another child window has them shown when it comes to the front.
void DisplayAlertsAgain();

// The Window of the DisplayAlerts call that runs now; null when it gave none, or none runs.
QWidget* AlertsWindow();

using AlertDisplay = std::function<void(const QString& TableName, const QString& RecordID)>;
// Installs the display (an empty one restores the silent default).
void setAlertDisplay(AlertDisplay display);

} // namespace basTovaro
