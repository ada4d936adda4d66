#pragma once

#include <QString>
#include <memory>

class QLockFile;
class frmMain;

// The start of the program.
namespace basTovaro {

// Where the running copy of the program holds its lock: the user's runtime folder.
QString InstanceLockPath();

// Refuses to start while another copy holds the lock at `lockPath` (after telling the user);
// otherwise takes the lock into `lock` and loads and shows the main window.
std::unique_ptr<frmMain> Start(const QString& lockPath, std::unique_ptr<QLockFile>& lock);

// The program's name, font and icon, set on the application before any window shows; and a
// file-size limit of the system made an error of the write that meets it (SIGXFSZ ignored).
void SetUpApplication();

// The program's start procedure; returns the exit code.
int Main(int argc, char* argv[]);

} // namespace basTovaro
