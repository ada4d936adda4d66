#include "DateRange.h"

#include "db/QueryRows.h"
#include "db/Recordset.h"
#include "db/SqlText.h"

#include <optional>

namespace DateRange {

namespace {

std::optional<QDate> firstDay(Connection& connection, const QString& sql)
{
    const std::unique_ptr<Recordset> rs = Recordset::open(connection, sql);
    if (!rs->recordCount())
        return std::nullopt;
    const RowStore::Cell cell = rs->rows()->rows.cell(0, 0);
    if (cell.tag != RowStore::Cell::Text)
        return std::nullopt;
    const std::optional<SqlText::Moment> moment = SqlText::parseIso(cell.bytes);
    return moment ? std::optional<QDate>(moment->date) : std::nullopt;
}

} // namespace

bool readsWholeTable(Connection& connection, const QString& table, const QString& dateField, const QDate& start,
                     const QDate& end)
{
    const QString from = QStringLiteral(") FROM ") + table;
    const std::optional<QDate> first = firstDay(connection, QStringLiteral("SELECT Min(") + dateField + from);
    const std::optional<QDate> last = firstDay(connection, QStringLiteral("SELECT Max(") + dateField + from);
    if (!first || !last)
        return false;
    const qint64 covered = std::max(start, *first).daysTo(std::min(end, *last)) + 1;
    return covered * 8 > first->daysTo(*last) + 1;
}

} // namespace DateRange
