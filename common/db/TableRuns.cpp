#include "db/TableRuns.h"

#include "db/Connection.h"
#include "db/LongRead.h"
#include "db/RowScan.h"

#include <thread>

namespace {

constexpr unsigned mostRuns = 4;

// The key at one end of the table: SQLite finds a Min or a Max alone at an end of the table, both
// in one statement by reading it through.
std::optional<qint64> endKey(Connection& connection, const ProgramSql& sql)
{
    std::optional<qint64> key;
    RowScan::scan(connection, sql, {}, [&](const RowScan::Row& row) {
        const RowStore::Cell cell = row.cell(0);
        if (cell.tag == RowStore::Cell::Integer)
            key = cell.integer;
    });
    return key;
}

} // namespace

TableRuns::TableRuns(Connection& connection, const QString& table) : m_connection(connection)
{
    const unsigned wanted = std::min(std::thread::hardware_concurrency(), mostRuns);
    for (unsigned i = 1; i < wanted; ++i)
        if (std::unique_ptr<Connection> other = connection.alongside())
            m_others.push_back(std::move(other));
    const qint64 runs = qint64(m_others.size()) + 1;
    const std::optional<qint64> first = endKey(connection, ProgramSql("SELECT Min(rowid) FROM %1").arg(table));
    const std::optional<qint64> last = endKey(connection, ProgramSql("SELECT Max(rowid) FROM %1").arg(table));
    if (runs < 2 || !first || !last || runs > *last - *first) {
        m_others.clear();
        return;
    }
    const auto bound = [&](qint64 run) { return *first + qint64((__int128(*last) - *first + 1) * run / runs); };
    for (qint64 run = 0; run + 1 < runs; ++run)
        m_keys.push_back(ProgramSql("%1.rowid >= %2 AND %1.rowid < %3").arg(table, bound(run), bound(run + 1)));
    m_keys.push_back(ProgramSql("%1.rowid >= %2").arg(table, bound(runs - 1)));
}

TableRuns::~TableRuns() = default;

void TableRuns::read(const Read& read)
{
    if (m_keys.empty()) {
        read(0, m_connection, std::nullopt);
        return;
    }
    std::vector<std::function<void()>> runs;
    for (size_t run = 0; run < m_keys.size(); ++run) {
        Connection& connection = run == 0 ? m_connection : *m_others[run - 1];
        runs.push_back([&, run] { read(run, connection, m_keys[run]); });
    }
    LongRead::inParts(runs);
}
