#include "db/LongRead.h"

#include "core/TovaroError.h"
#include "db/Connection.h"
#include "db/SqliteError.h"

#include <QElapsedTimer>
#include <atomic>
#include <chrono>
#include <optional>
#include <sqlite3.h>
#include <thread>

namespace LongRead {

namespace {

Waiting* g_waiting = nullptr;

// The Cancel of the long read that runs on this thread; none on other threads.
thread_local const std::atomic<bool>* t_cancelled = nullptr;

[[noreturn]] void throwCancelled()
{
    throw TovaroError(TovaroErrorNumber::Cancelled, QStringLiteral("User interrupt occurred"));
}

} // namespace

void throwIfCancelled()
{
    if (t_cancelled && t_cancelled->load())
        throwCancelled();
}

void setWaiting(Waiting* waiting)
{
    g_waiting = waiting;
}

namespace {

// How often the thread that waits without the windows looks whether the read has ended.
constexpr auto LookEvery = std::chrono::milliseconds(5);

// The read failed for the file that another program held past the busy wait, not for the stop.
bool heldByAnother(const std::exception_ptr& failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        return fileFault(e) == FileFault::InUse;
    } catch (...) {
        return false;
    }
}

// Runs `work` on a thread of its own, stopped after `holdLimit` milliseconds where there is one.
void onThread(Connection& connection, const std::function<void()>& work, std::optional<int> holdLimit)
{
    std::atomic<bool> finished = false;
    std::atomic<bool> stopped = false; // by the user's Cancel, or for holding the file too long
    bool cancelled = false;
    bool heldTooLong = false;
    std::exception_ptr failure;
    QElapsedTimer since;
    since.start();
    std::thread reader([&] {
        t_cancelled = &stopped;
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
        finished = true;
    });
    // Safe from another thread while the read runs: its statement fails with SQLITE_INTERRUPT at
    // its next step. Given while no statement runs, SQLite forgets it; so it is given again until
    // the read has ended, and the next statement asks first (throwIfCancelled).
    const auto look = [&] {
        if (holdLimit && !stopped && !finished && since.elapsed() >= *holdLimit) {
            heldTooLong = true;
            stopped = true;
        }
        if (stopped && !finished)
            sqlite3_interrupt(connection.handle());
        return finished.load();
    };
    if (g_waiting) {
        g_waiting->wait(look, [&] {
            cancelled = true;
            stopped = true;
            look();
        });
    } else {
        while (!look())
            std::this_thread::sleep_for(LookEvery);
    }
    reader.join();
    if (cancelled) {
        connection.markCancelled();
        throwCancelled();
    }
    // A read that ended before the interrupt reached it, or that waited for the file another
    // program held past the busy wait, ends as it did; the stop may come in the words of the
    // statement's own limits (OutsideSqlRun).
    if (heldTooLong && failure && !heldByAnother(failure)) {
        connection.markHeldTooLong();
        throw TovaroError(TovaroErrorNumber::ChangedWhileRead,
                          QStringLiteral("The report held the database longer than other programs can wait for it."));
    }
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace

void run(Connection& connection, const std::function<void()>& read)
{
    onThread(connection, [&] { connection.readAsNoted(read); },
             connection.sharesTheFile() ? std::optional(Connection::LongestHoldMilliseconds) : std::nullopt);
}

void runApart(Connection& connection, const std::function<void()>& work)
{
    onThread(connection, work, std::nullopt);
}

void inParts(const std::vector<std::function<void()>>& parts)
{
    std::vector<std::exception_ptr> failures(parts.size());
    const std::atomic<bool>* cancelled = t_cancelled;
    std::vector<std::thread> others;
    for (size_t i = 1; i < parts.size(); ++i)
        others.emplace_back([&, i] {
            t_cancelled = cancelled;
            try {
                parts[i]();
            } catch (...) {
                failures[i] = std::current_exception();
            }
        });
    if (!parts.empty()) {
        try {
            parts[0]();
        } catch (...) {
            failures[0] = std::current_exception();
        }
    }
    for (std::thread& other : others)
        other.join();
    for (const std::exception_ptr& failure : failures)
        if (failure)
            std::rethrow_exception(failure);
}

bool isCancel(const std::exception& e)
{
    return hasNumber(e, TovaroErrorNumber::Cancelled);
}

} // namespace LongRead
