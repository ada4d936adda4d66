/*
 * Cuts one pass through a table into ranges of keys that are read at the same time. A constructor
 * first opens the other connections, then finds the lowest and highest key, and split writes one
 * condition for each range; read pairs the conditions with the connections. An empty m_keys stands
 * for a single run on m_connection; otherwise m_keys has one entry more than m_others.
 */
#include "db/TableRuns.h"

#include "core/SpeedWork.h"
#include "db/Connection.h"
#include "db/LongRead.h"
#include "db/RowScan.h"

#include <atomic>
#include <thread>

namespace {

constexpr unsigned mostRuns = 4;
std::atomic<unsigned> runsSet = 0;

unsigned runsWanted()
{
    if (const unsigned runs = runsSet)
        return runs;
    // hardware_concurrency may return 0 when it cannot tell; openOthers then opens nothing and the
    // pass stays a single run.
    return SpeedWork::plain() ? 1 : std::min(std::thread::hardware_concurrency(), mostRuns);
}

// The key at one end of the table: SQLite finds a Min or a Max alone at an end of the table, both
// in one statement by reading it through.
std::optional<qint64> endKey(Connection& connection, const ProgramSql& sql)
{
    std::optional<qint64> key;
    RowScan::scan(connection, sql, {}, [&](const RowScan::Row& row) {
        const RowStore::Cell cell = row.cell(0);
        // Min and Max of no rows are Null, so the key stays unset and split falls back to one run.
        if (cell.tag == RowStore::Cell::Integer)
            key = cell.integer;
    });
    return key;
}

} // namespace

TableRuns::TableRuns(Connection& connection, const QString& table, const QString& column) : m_connection(connection)
{
    openOthers();
    if (m_others.empty())
        return;
    split(endKey(connection, ProgramSql("SELECT Min(%1) FROM %2").arg(column, table)),
          endKey(connection, ProgramSql("SELECT Max(%1) FROM %2").arg(column, table)),
          ProgramSql("%1").arg(table + QLatin1Char('.') + column));
}

TableRuns::TableRuns(Connection& connection, const QString& table, const ProgramSql& within) : m_connection(connection)
{
    openOthers();
    if (m_others.empty())
        return;
    // The keys the index holds beside its values, read from it alone.
    std::optional<qint64> first;
    std::optional<qint64> last;
    RowScan::scan(connection, ProgramSql("SELECT Min(%1.rowid), Max(%1.rowid) FROM %1 WHERE %2").arg(table, within), {},
                  [&](const RowScan::Row& row) {
                      if (row.cell(0).tag == RowStore::Cell::Integer && row.cell(1).tag == RowStore::Cell::Integer) {
                          first = row.cell(0).integer;
                          last = row.cell(1).integer;
                      }
                  });
    // The unary plus keeps SQLite off the table's order for these conditions.
    split(first, last, ProgramSql("+%1.rowid").arg(table));
}

void TableRuns::openOthers()
{
    const unsigned wanted = runsWanted();
    for (unsigned i = 1; i < wanted; ++i)
        if (std::unique_ptr<Connection> other = m_connection.alongside())
            m_others.push_back(std::move(other));
}

void TableRuns::split(const std::optional<qint64>& first, const std::optional<qint64>& last, const ProgramSql& key)
{
    const qint64 runs = qint64(m_others.size()) + 1;
    // Four runs need keys at least 4 apart: 1 to 5 is split, 1 to 4 is not. The connections opened
    // for nothing are let go.
    if (!first || !last || runs > *last - *first) {
        m_others.clear();
        return;
    }
    // Keys 1 to 100 in 4 runs start at 1, 26, 51 and 76. The product can pass 64 bits when the
    // keys lie far apart, hence __int128.
    const auto bound = [&](qint64 run) { return *first + qint64((__int128(*last) - *first + 1) * run / runs); };
    // Each range leaves out its upper bound, where the next begins, so no row is read twice.
    for (qint64 run = 0; run + 1 < runs; ++run)
        m_keys.push_back(ProgramSql("%1 >= %2 AND %1 < %3").arg(key, bound(run), bound(run + 1)));
    m_keys.push_back(ProgramSql("%1 >= %2").arg(key, bound(runs - 1)));
}

// Defined here, where Connection is a complete type, as destroying the unique_ptrs requires.
TableRuns::~TableRuns() = default;

void TableRuns::setRuns(unsigned runs)
{
    runsSet = runs;
}

void TableRuns::read(const Read& read)
{
    if (m_keys.empty()) {
        read(0, m_connection, std::nullopt);
        return;
    }
    std::vector<LongRead::Part> runs;
    for (size_t run = 0; run < m_keys.size(); ++run) {
        Connection& connection = run == 0 ? m_connection : *m_others[run - 1];
        // run is captured by value, because the loop has moved on by the time the part is called.
        runs.push_back({connection, [&, run] { read(run, connection, m_keys[run]); }});
    }
    LongRead::inParts(runs);
}
