#pragma once

#include <QString>
#include <functional>

// Another file came to the open database's path (a backup restored over it, a sync tool's copy):
// the windows show the file the program opened, to which nothing can be saved any more, and no
// report reads the other (Connection::FileReplaced). The user is told so and offered to open the
// file at the path; the error logger does it for every procedure that meets it.
namespace ReplacedFile {

// How the main window opens the database at its path again; none restores doing nothing.
void setReopen(std::function<void()> reopen);

// Says `description` (the error's words) and asks whether to open the file again; Yes opens it
// once the work under way has returned and no modal window is left. While an answer waits to be
// carried out, a second meeting only says so.
void offer(const QString& description);

} // namespace ReplacedFile
