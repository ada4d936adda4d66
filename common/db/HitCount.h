#pragma once

#include "db/LongRead.h"
#include "db/ProgramSql.h"

#include <QObject>
#include <memory>
#include <optional>

class Connection;

// A count of rows taken on a connection of its own, as a long read apart (LongRead::Apart), while
// this thread goes on: a walked search's chooser shows its first rows without waiting for the
// number of all. `finished` comes from this thread's event loop; wait() then hands over the count
// at once. Destroyed before it has finished, it stops the count and waits for its thread to end.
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
    LongRead::Apart m_counting; // last: ends before the connection it reads
};
