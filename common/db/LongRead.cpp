#include "db/LongRead.h"

#include "core/TovaroError.h"
#include "db/Connection.h"

#include <atomic>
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

void run(Connection& connection, const std::function<void()>& read)
{
    std::atomic<bool> finished = false;
    std::atomic<bool> cancelled = false;
    std::exception_ptr failure;
    std::thread reader([&] {
        t_cancelled = &cancelled;
        try {
            connection.readAsNoted(read);
        } catch (...) {
            failure = std::current_exception();
        }
        finished = true;
    });
    // Safe from another thread while the read runs: its statement fails with SQLITE_INTERRUPT at
    // its next step. Given while no statement runs, SQLite forgets it; so it is given again until
    // the read has ended, and the next statement asks first (throwIfCancelled).
    const auto interrupt = [&] {
        if (cancelled && !finished)
            sqlite3_interrupt(connection.handle());
    };
    if (g_waiting)
        g_waiting->wait(
            [&] {
                interrupt();
                return finished.load();
            },
            [&] {
                cancelled = true;
                interrupt();
            });
    reader.join();
    if (cancelled) {
        connection.markCancelled();
        throwCancelled();
    }
    if (failure)
        std::rethrow_exception(failure);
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
