#pragma once

#include <QString>
#include <functional>

// The alert display the record windows call whenever they show a client or volunteer.
namespace basTovaro {

// Shows the alerts of one record: TableName "Client" or "Volunteer", RecordID its key. Runs the
// installed display; until one is installed it shows nothing. The display takes no keyboard and
// does not wait for the user, so a window may call it in the middle of the user's typing: every
// key still goes to the record the window shows.
void DisplayAlerts(const QString& TableName, const QString& RecordID);

using AlertDisplay = std::function<void(const QString& TableName, const QString& RecordID)>;
// Installs the display (an empty one restores the silent default).
void setAlertDisplay(AlertDisplay display);

} // namespace basTovaro
