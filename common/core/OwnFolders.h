#pragma once

#include <QString>
#include <memory>

class QTemporaryDir;

// Folders of the program's own in the system's temporary folder, which only this user can read,
// named "<prefix><process id>-XXXXXX": the process id tells whether the program that made one
// still runs.
namespace OwnFolders {

// A new folder, removed with all it holds when the QTemporaryDir goes; not valid when it cannot
// be made.
std::unique_ptr<QTemporaryDir> make(const QString& prefix);
// Removes the folders of `prefix` that this user's programs left behind when they ended without
// removing them (killed, or a power cut).
void removeAbandoned(const QString& prefix);

} // namespace OwnFolders
