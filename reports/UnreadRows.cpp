#include "UnreadRows.h"

#include "core/StoredCount.h"
#include "core/UnreadValues.h"
#include "db/RepeatedQuery.h"
#include "db/RowScan.h"

namespace UnreadRows {

const Table foodService{QStringLiteral("FoodService"), QStringLiteral("FoodServiceID"), QStringLiteral("FoodServiceDate"),
                        QStringLiteral("ClientID")};
const Table payments{QStringLiteral("Payments"), QStringLiteral("PaymentID"), QStringLiteral("PaymentDate"),
                     QStringLiteral("ClientID")};

namespace {

using Cell = RowStore::Cell;

// The value as it stands, to be named.
QVariant stored(const Cell& cell)
{
    switch (cell.tag) {
    case Cell::Text:
        return QString::fromUtf8(cell.bytes);
    case Cell::Blob:
        return cell.bytes.toByteArray();
    default:
        return RowStore::valueOf(cell);
    }
}

// "yyyy-mm-dd" by the places of its digits and hyphens, whatever may follow: its text order
// places it among the days, so that a range decides whether it belongs there.
bool hasDayForm(QByteArrayView text)
{
    if (text.size() < 10 || text[4] != '-' || text[7] != '-')
        return false;
    for (const int at : {0, 1, 2, 3, 5, 6, 8, 9})
        if (text[at] < '0' || text[at] > '9')
            return false;
    return true;
}

// Notes the date of each row of the people that `condition` selects.
void noteDates(Connection& connection, const Table& table, const ProgramSql& condition, const QVariantList& params,
               const People& people, UnreadValues& unread)
{
    RowScan::scan(connection,
                  ProgramSql("SELECT %1.%2, %1.%3, %1.%4 FROM %1 WHERE %5")
                      .arg(table.table, table.key, table.date, table.person, condition),
                  params, [&](const RowScan::Row& row) {
                      if (!people || people(RowStore::valueOf(row.cell(2))))
                          unread.add(table.table, table.date, row.value(0), stored(row.cell(1)));
                  });
}

} // namespace

void datesWithoutForm(Connection& connection, const Table& table, const People& people, UnreadValues& unread)
{
    const ProgramSql date = ProgramSql("%1.%2").arg(table.table, table.date);
    // Numbers sort before every text.
    noteDates(connection, table, ProgramSql("%1 < ''").arg(date), {}, people, unread);
    // From one value to the next: past a day's every value at once, past another value alone.
    RepeatedQuery next(connection, ProgramSql("SELECT Min(%1) FROM %2 WHERE %1 > ?").arg(date, table.table));
    QVariant bound = QString(); // an empty text is no date, and no value
    for (;;) {
        const std::shared_ptr<QueryRows> found = next.rows({bound});
        const Cell cell = found->rows.rowCount() ? found->rows.cell(0, 0) : Cell();
        if (cell.tag == Cell::Null)
            return;
        if (cell.tag == Cell::Text && hasDayForm(cell.bytes)) {
            bound = QString::fromUtf8(cell.bytes.first(10)) + QChar(0xFFFF);
            continue;
        }
        bound = stored(cell);
        noteDates(connection, table, ProgramSql("%1 = ?").arg(date), {bound}, people, unread);
    }
}

void personsWithoutKey(Connection& connection, const Table& table, const ProgramSql& inRange, UnreadValues& unread)
{
    // The person's key alone first: asked with the range, the engine would walk every row of the
    // range by the date's index to find the few, or none, that it holds.
    std::vector<std::pair<QVariant, QVariant>> found; // the row's key, its person's key
    RowScan::scan(connection, ProgramSql("SELECT %1.%2, %1.%3 FROM %1 WHERE %1.%3 > ''").arg(table.table, table.key, table.person),
                  {}, [&](const RowScan::Row& row) {
                      const Cell person = row.cell(1);
                      if (person.tag != Cell::Text || !StoredCount::read(person.bytes))
                          found.emplace_back(row.value(0), stored(person));
                  });
    if (found.empty())
        return;
    RepeatedQuery ofRange(connection, ProgramSql("SELECT %1.%2 FROM %1 WHERE %1.%2 = ? And %3").arg(table.table, table.key, inRange));
    for (const auto& [key, person] : found)
        if (ofRange.rows({key})->rows.rowCount() > 0)
            unread.add(table.table, table.person, key, person);
}

} // namespace UnreadRows
