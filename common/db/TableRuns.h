#pragma once

#include "db/ProgramSql.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class Connection;

// A pass straight through a table, read in runs of its keys at once, each run on a connection of
// its own that sees the state of the file the connection reads (Connection::alongside): up to four
// runs inside a read of the connection, one run elsewhere, or where the table holds too few rows.
// A pass in the order of the table reads its rows in the order of their keys, so the runs put one
// after the other, in their order, give the rows as one pass gives them.
class TableRuns {
public:
    // Throws TovaroError when the table cannot be read.
    TableRuns(Connection& connection, const QString& table);
    ~TableRuns();
    TableRuns(const TableRuns&) = delete;
    TableRuns& operator=(const TableRuns&) = delete;

    size_t count() const { return m_keys.empty() ? 1 : m_keys.size(); }

    // Calls `read` for each run at once, the first on this thread (LongRead::inParts), with the
    // run's number, its connection and the condition on the table's keys that selects its rows
    // (none for a single run, which reads them all). Throws what the first run that failed threw.
    using Read = std::function<void(size_t run, Connection& connection, const std::optional<ProgramSql>& keys)>;
    void read(const Read& read);

private:
    Connection& m_connection;
    std::vector<std::unique_ptr<Connection>> m_others;
    std::vector<ProgramSql> m_keys; // one a run; none for a single run
};
