#pragma once

#include <QDateTime>
#include <QString>
#include <functional>
#include <memory>

class Connection;

// A copy of a database file as it stood at one moment, for a report to read however long it
// takes while other programs go on saving to the file. It is written into a folder of its own in
// the system's temporary folder that only this user can read ("tovaro-copy-<process id>-XXXXXX"),
// removed once nothing holds it; one that a program killed meanwhile left is removed at the next
// start (removeAbandoned).
namespace PrivateCopy {

struct Copy {
    QString path;
    std::shared_ptr<const void> folder; // removes the copy once the last holder lets go
    QDateTime taken;
};

// Copies the file `source` reads (its handle: the file the windows show, whatever stands at its
// path now) through SQLite's backup, on this thread: first within one read of the file, holding
// it no longer than Connection::LongestHoldMilliseconds; a file too large for that goes on in
// reads of a moment each, from its start again whenever another program saved meanwhile; before
// each step it asks `keepTrying()` whether to go on. Either way the copy is of one state of the
// file. Throws
// TovaroError ChangedWhileRead when `keepTrying` gave up, TovaroError when the copy cannot be
// written (a full disk), TovaroError Cancelled after Cancel (LongRead::throwIfCancelled).
Copy take(Connection& source, const std::function<bool()>& keepTrying);

// Removes the copies that programs no longer running left behind.
void removeAbandoned();

} // namespace PrivateCopy
