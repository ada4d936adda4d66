#pragma once

#include <QIcon>
#include <QString>

// The pictures of the record toolbar, the search bar and the view bar, by their keys.
namespace ShellIcons {

// "Open", "Save", "Delete", "Search", "Sort Ascending", "Sort Descending", "Filter", "New",
// "Create Alert".
QIcon toolbarIcon(const QString& key);
// "Woman", "Card", "Table", "Worker", "Report", "Bag", "Checkbook", "Log", "Globe".
QIcon viewBarIcon(const QString& key);
// The program's own: a house with a heart on green, for its windows and the task bar.
QIcon programIcon();

} // namespace ShellIcons
