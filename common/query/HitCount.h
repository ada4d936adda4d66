#pragma once

#include "db/ProgramSql.h"

#include <QObject>
#include <atomic>
#include <exception>
#include <memory>
#include <optional>
#include <thread>

class Connection;

// A count of rows taken on a connection of its own, on a thread of its own, while this thread
// goes on: a walked search's chooser shows its first rows without waiting for the number of all.
// `finished` comes from this thread's event loop; wait() then hands over the count at once.
// Destroyed before it has finished, it stops the count and waits for its thread to end.
class HitCount final : public QObject {
    Q_OBJECT
public:
    // `reading` is in a read transaction that sees the state of the file the counted rows are
    // read from (Connection::alongside); `count` selects the number in its first column.
    HitCount(std::unique_ptr<Connection> reading, const ProgramSql& count);
    ~HitCount() override;
    HitCount(const HitCount&) = delete;
    HitCount& operator=(const HitCount&) = delete;

    // The count, once the thread has taken it; throws what the count threw.
    int wait();

Q_SIGNALS:
    void finished();

private:
    std::unique_ptr<Connection> m_reading;
    std::optional<int> m_count;
    std::exception_ptr m_failure;
    std::atomic<bool> m_stop = false;
    std::atomic<bool> m_done = false;
    std::thread m_thread;
};
