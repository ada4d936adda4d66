#include "db/LongRead.h"

#include "core/TovaroError.h"
#include "db/Connection.h"
#include "db/SqliteError.h"

#include <QElapsedTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <optional>

namespace LongRead {

// What the threads of one long read share: whether it is to stop, and the connections its
// statements run on meanwhile, which the stop interrupts.
struct Stop {
    std::atomic<bool> stopping = false;
    std::atomic<bool> ended = false;
    std::exception_ptr failure;
    std::mutex mutex;
    std::vector<Connection*> connections; // held by the caller until they are taken out

    void interrupt()
    {
        const std::lock_guard lock(mutex);
        for (Connection* connection : connections)
            connection->interrupt();
    }
    void add(Connection& connection)
    {
        const std::lock_guard lock(mutex);
        connections.push_back(&connection);
    }
    void remove(Connection& connection)
    {
        const std::lock_guard lock(mutex);
        connections.erase(std::find(connections.begin(), connections.end(), &connection));
    }
};

namespace {

Waiting* g_waiting = nullptr;

// The long read that runs on this thread; none on other threads.
thread_local Stop* t_read = nullptr;

[[noreturn]] void throwCancelled()
{
    throw TovaroError(TovaroErrorNumber::Cancelled, QStringLiteral("User interrupt occurred"));
}

} // namespace

void throwIfCancelled()
{
    if (t_read && t_read->stopping)
        throwCancelled();
}

void setWaiting(Waiting* waiting)
{
    g_waiting = waiting;
}

Apart::Apart(Connection& connection, std::function<void()> read) : m_stop(std::make_unique<Stop>())
{
    m_stop->connections.push_back(&connection);
    m_thread = std::thread([stop = m_stop.get(), read = std::move(read)] {
        t_read = stop;
        try {
            read();
        } catch (...) {
            stop->failure = std::current_exception();
        }
        stop->ended = true;
    });
}

Apart::~Apart()
{
    if (!m_thread.joinable())
        return;
    while (!ended()) {
        stop();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    m_thread.join();
}

void Apart::stop()
{
    m_stop->stopping = true;
    // Safe from another thread while the read runs: its statement fails with SQLITE_INTERRUPT at
    // its next step.
    if (!ended())
        m_stop->interrupt();
}

bool Apart::stopping() const
{
    return m_stop->stopping;
}

bool Apart::ended() const
{
    return m_stop->ended;
}

std::exception_ptr Apart::join()
{
    if (m_thread.joinable())
        m_thread.join();
    return m_stop->failure;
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
    bool cancelled = false;
    bool heldTooLong = false;
    QElapsedTimer since;
    since.start();
    Apart reader(connection, work);
    // A stop given while no statement runs is forgotten: it is given again until the read has
    // ended, and the next statement asks first (throwIfCancelled).
    const auto look = [&] {
        if (holdLimit && !reader.stopping() && !reader.ended() && since.elapsed() >= *holdLimit) {
            heldTooLong = true;
            reader.stop();
        }
        if (reader.stopping())
            reader.stop();
        return reader.ended();
    };
    if (g_waiting) {
        g_waiting->wait(look, [&] {
            cancelled = true;
            reader.stop();
        });
    } else {
        while (!look())
            std::this_thread::sleep_for(LookEvery);
    }
    const std::exception_ptr failure = reader.join();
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

void inParts(const std::vector<Part>& parts)
{
    // The stop of the read reaches each part's connection while the part runs.
    Stop* read = t_read;
    if (read)
        for (const Part& part : parts)
            read->add(part.connection);
    std::vector<std::exception_ptr> failures(parts.size());
    std::vector<std::thread> others;
    for (size_t i = 1; i < parts.size(); ++i)
        others.emplace_back([&, i] {
            t_read = read;
            try {
                parts[i].read();
            } catch (...) {
                failures[i] = std::current_exception();
            }
        });
    if (!parts.empty()) {
        try {
            parts[0].read();
        } catch (...) {
            failures[0] = std::current_exception();
        }
    }
    for (std::thread& other : others)
        other.join();
    if (read)
        for (const Part& part : parts)
            read->remove(part.connection);
    for (const std::exception_ptr& failure : failures)
        if (failure)
            std::rethrow_exception(failure);
}

bool isCancel(const std::exception& e)
{
    return hasNumber(e, TovaroErrorNumber::Cancelled);
}

} // namespace LongRead
