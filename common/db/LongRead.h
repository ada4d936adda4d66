#pragma once

#include <exception>
#include <functional>
#include <vector>

class Connection;

// A read that may take long, such as a report's data with the user's filter inside: it runs on
// a thread of its own, on a connection that nothing else uses meanwhile, while this thread waits
// as the program's Waiting shows it (in the windows, a bar with Cancel after a moment, the
// windows painting meanwhile). No clock stops it; Cancel does.
namespace LongRead {

class Waiting {
public:
    virtual ~Waiting() = default;
    // Returns once `finished` says so. `cancel` asks the read to stop; it finishes soon after.
    virtual void wait(const std::function<bool()>& finished, const std::function<void()>& cancel) = 0;
};
// The program's way of waiting, not owned; without one the caller simply waits.
void setWaiting(Waiting* waiting);

// Runs `read`, which uses `connection` and no other, on a thread of its own, and returns when it
// has ended: its statements see one state of the file (Connection::readAsNoted). Throws what
// `read` threw; after Cancel, TovaroError Cancelled, and the connection is marked cancelled.
// A read of the file other programs use (Connection::sharesTheFile) that holds it longer than
// Connection::LongestHoldMilliseconds, which their saves wait for, is stopped as Cancel stops it
// and throws TovaroError ChangedWhileRead, the connection marked so (Connection::heldTooLong).
void run(Connection& connection, const std::function<void()>& read);
// Runs `work`, which uses `connection` and no other, on a thread of its own, as run() does, but
// in no read of run's: `work` takes the reads it needs, and is not stopped for their length.
void runApart(Connection& connection, const std::function<void()>& work);

// Runs parts of the long read on this thread at once, each on a connection that no other part
// uses: the first here, each other on a thread of its own, which the read's Cancel reaches as it
// reaches this thread (throwIfCancelled). Returns when all have ended; throws the failure of the
// first part that failed, in the parts' order.
void inParts(const std::vector<std::function<void()>>& parts);

// Throws TovaroError Cancelled when the long read on this thread has been cancelled. Every
// statement asks before it runs: SQLite forgets an interrupt that comes between two statements.
void throwIfCancelled();

// The error is the user's Cancel of a read, which is reported to nobody.
bool isCancel(const std::exception& e);

} // namespace LongRead
