#include "DateRange.h"

#include "StoredCells.h"
#include "db/QueryRows.h"
#include "db/Recordset.h"

#include <optional>

namespace DateRange {

namespace {

// The day that the query `sql` of one value gives; none when it gives no date.
std::optional<QDate> dayOf(Connection& connection, const ProgramSql& sql)
{
    const std::unique_ptr<Recordset> rs = Recordset::open(connection, sql);
    if (!rs->recordCount())
        return std::nullopt;
    return StoredCells::dateOf(rs->rows()->rows.cell(0, 0));
}

// True when the range holds more than an eighth of the days of the table.
bool readsWholeTable(Connection& connection, const QString& table, const QString& dateField, const QDate& start,
                     const QDate& end)
{
    const std::optional<QDate> first = dayOf(connection, ProgramSql("SELECT Min(%1) FROM %2").arg(dateField, table));
    const std::optional<QDate> last = dayOf(connection, ProgramSql("SELECT Max(%1) FROM %2").arg(dateField, table));
    if (!first || !last)
        return false;
    const qint64 covered = std::max(start, *first).daysTo(std::min(end, *last)) + 1;
    return covered * 8 > first->daysTo(*last) + 1;
}

} // namespace

Column dateColumn(Connection& connection, const QString& table, const QString& dateField, const QDate& start,
                  const QDate& end)
{
    if (readsWholeTable(connection, table, dateField, start, end))
        return {ProgramSql("+%1.%2").arg(table, dateField), true};
    return {ProgramSql("%1.%2").arg(table, dateField), false};
}

} // namespace DateRange
