#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

class Connection;

// A read that may take long, such as a report's data with the user's filter inside: it runs on
// a thread of its own, on a connection that nothing else uses meanwhile, while this thread waits
// as the program's Waiting shows it (in the windows, a bar with Cancel after a moment, the
// windows painting meanwhile). No clock stops it; Cancel does. Every read of the program on
// another thread is one of these: run() and runApart() wait for it, inParts() splits it into
// parts at once, and Apart (HitCount) leaves this thread to go on meanwhile.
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

// A part of a long read: `read` uses `connection`, which no other part uses.
struct Part {
    Connection& connection;
    std::function<void()> read;
};
// Runs the parts of the long read on this thread at once: the first here, each other on a thread
// of its own. The read's stop (Cancel, or its hold of the file) interrupts the statement under way
// on every part's connection, as on the read's own, and the next statement of each part throws
// (throwIfCancelled). Returns when all have ended; throws the failure of the first part that
// failed, in the parts' order.
void inParts(const std::vector<Part>& parts);

// Throws TovaroError Cancelled when the long read on this thread has been cancelled. Every
// statement asks before it runs: SQLite forgets an interrupt that comes between two statements.
void throwIfCancelled();

// The error is the user's Cancel of a read, which is reported to nobody.
bool isCancel(const std::exception& e);

// What the threads of one long read share (LongRead.cpp).
struct Stop;

// A long read on a thread of its own that this thread does not wait for. Destroyed before the
// read has ended, it stops the read and waits for its thread.
class Apart {
public:
    // Starts `read`, which uses `connection` and no other, on a thread of its own.
    Apart(Connection& connection, std::function<void()> read);
    ~Apart();
    Apart(const Apart&) = delete;
    Apart& operator=(const Apart&) = delete;

    // Asks the read to stop: the statement under way on each of its connections (its parts' too)
    // is interrupted, and its next statement throws TovaroError Cancelled. SQLite forgets an
    // interrupt given between two statements: ask again until ended().
    void stop();
    bool stopping() const;
    bool ended() const;
    // Waits until the read has ended; returns what it threw, null when nothing.
    std::exception_ptr join();

private:
    std::unique_ptr<Stop> m_stop;
    std::thread m_thread;
};

} // namespace LongRead
