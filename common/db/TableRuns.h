#pragma once

#include "db/ProgramSql.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class Connection;

// A pass through a table, read in runs of its keys at once, each run on a connection of its own
// that sees the state of the file the connection reads (Connection::alongside): inside a read of
// the connection, one run for each of the machine's cores up to four, or one in the plain form of
// the speed work (SpeedWork::plain); one run elsewhere, or where the rows hold too few keys.
// A pass in the order of the keys reads its rows in that order, so the runs put one after the
// other, in their order, give the rows as one pass gives them.
class TableRuns {
public:
    // Runs of the table's rowid, straight through the table, or of a column of whole numbers
    // through its index, which leaves out the rows whose column is Null. Throws TovaroError when
    // the table cannot be read.
    TableRuns(Connection& connection, const QString& table, const QString& column = QStringLiteral("rowid"));
    // Runs of the rowid of the rows that meet `within`, a condition that reads the table through
    // an index: SQLite keeps to the index, and leaves out another run's rows before it looks them
    // up in the table. Each run's rows come in the order of the index.
    TableRuns(Connection& connection, const QString& table, const ProgramSql& within);
    ~TableRuns();
    TableRuns(const TableRuns&) = delete;
    TableRuns& operator=(const TableRuns&) = delete;

    size_t count() const { return m_keys.empty() ? 1 : m_keys.size(); }

    // The passes made from now on take `runs` runs where they can, whatever the machine and the
    // form of the speed work, so that a test reads both ways on any machine; 0 leaves it to them.
    static void setRuns(unsigned runs);

    // Calls `read` for each run at once, the first on this thread (LongRead::inParts, so that the
    // long read's Cancel stops every run where it is), with the run's number, its connection and
    // the condition on the table's keys that selects its rows (none for a single run, which reads
    // them all). Throws what the first run that failed threw.
    using Read = std::function<void(size_t run, Connection& connection, const std::optional<ProgramSql>& keys)>;
    void read(const Read& read);

private:
    // The runs from `first` to `last`, their conditions naming the keys as `key`.
    void split(const std::optional<qint64>& first, const std::optional<qint64>& last, const ProgramSql& key);
    void openOthers();

    Connection& m_connection;
    std::vector<std::unique_ptr<Connection>> m_others;
    std::vector<ProgramSql> m_keys; // one a run; none for a single run
};
