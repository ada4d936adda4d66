#include "db/LongRead.h"

#include "core/TovaroError.h"
#include "db/Connection.h"

#include <atomic>
#include <sqlite3.h>
#include <thread>

namespace LongRead {

namespace {

Waiting* g_waiting = nullptr;

} // namespace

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
        try {
            read();
        } catch (...) {
            failure = std::current_exception();
        }
        finished = true;
    });
    if (g_waiting)
        g_waiting->wait([&] { return finished.load(); },
                        [&] {
                            cancelled = true;
                            // Safe from another thread while the read runs: its statement fails with
                            // SQLITE_INTERRUPT at its next step.
                            if (!finished)
                                sqlite3_interrupt(connection.handle());
                        });
    reader.join();
    if (cancelled)
        connection.markCancelled();
    if (cancelled)
        throw TovaroError(TovaroErrorNumber::Cancelled, QStringLiteral("User interrupt occurred"));
    if (failure)
        std::rethrow_exception(failure);
}

bool isCancel(const std::exception& e)
{
    const auto* error = dynamic_cast<const TovaroError*>(&e);
    return error && error->number() == TovaroErrorNumber::Cancelled;
}

} // namespace LongRead
