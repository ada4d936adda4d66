#include "ActivityEngine.h"

#include "DateRange.h"
#include "ReportDates.h"
#include "StoredCells.h"
#include "core/ErrorTraps.h"
#include "core/Money.h"
#include "core/StoredCount.h"
#include "core/StoredDate.h"
#include "core/TovaroError.h"
#include "db/Connection.h"
#include "db/QueryRows.h"
#include "db/Recordset.h"
#include "db/RowScan.h"

#include <algorithm>
#include <array>
#include <span>
#include <cmath>
#include <limits>

namespace Activity {

namespace {

using StoredCell = RowStore::Cell;

struct ServiceTable {
    QString table;
    QString keyField;
    QString dateField;
    QString typeField;
    QString amountField;
    QString typeList;
    QString listKey;
    QString listDescription;
    Kind kind;
};

const ServiceTable& serviceTable(Kind kind)
{
    static const ServiceTable food{QStringLiteral("FoodService"), QStringLiteral("FoodServiceID"),
                                   QStringLiteral("FoodServiceDate"), QStringLiteral("FoodServiceTypeID"),
                                   QStringLiteral("NumberOfBags"),
                                   QStringLiteral("FoodServiceTypes"), QStringLiteral("FoodServiceTypeID"),
                                   QStringLiteral("FoodServiceTypeDescription"), Kind::Food};
    static const ServiceTable payments{QStringLiteral("Payments"), QStringLiteral("PaymentID"),
                                       QStringLiteral("PaymentDate"), QStringLiteral("PaymentsTypeID"),
                                       QStringLiteral("AmountPaid"),
                                       QStringLiteral("PaymentTypes"), QStringLiteral("PaymentTypeID"),
                                       QStringLiteral("PaymentTypeDescription"), Kind::Payment};
    return kind == Kind::Food ? food : payments;
}

// Money in ten-thousandths of a dollar, as the one reader of stored amounts reads it; Null is
// nothing; none for a value that is no amount.
std::optional<qint64> moneyUnits(const StoredCell& cell)
{
    switch (cell.tag) {
    case StoredCell::Null:
        return 0;
    case StoredCell::Integer:
        return Money::units(double(cell.integer));
    case StoredCell::Real:
        return Money::units(cell.real);
    case StoredCell::Text:
        return Money::units(QVariant(QString::fromUtf8(cell.bytes)));
    default:
        return std::nullopt;
    }
}

qint64 monthNumber(const QDate& date)
{
    return qint64(date.year()) * 12 + date.month() - 1;
}

[[noreturn]] void throwOutsideTheRange()
{
    throw TovaroError(TovaroErrorNumber::General, QStringLiteral("A service date lies outside the range."));
}

// While it lives, the connection keeps a page cache of SQLite's own default size. A pass straight
// through a table reads each of its pages once: the cache sized for the lookups of a date index
// would only take fresh memory, some 30 MB at 100,000 households, for pages never read again.
class PassCache {
public:
    explicit PassCache(Connection& connection) : m_connection(connection)
    {
        RowScan::scan(connection, "PRAGMA cache_size", {}, [this](const RowScan::Row& row) {
            m_kept = StoredCells::wholeNumber(row.cell(0)).value_or(0);
        });
        connection.executeScript("PRAGMA cache_size=-2000");
    }
    ~PassCache()
    {
        ignoreErrors([this] { m_connection.executeScript(ProgramSql("PRAGMA cache_size=%1").arg(m_kept)); });
    }
    PassCache(const PassCache&) = delete;
    PassCache& operator=(const PassCache&) = delete;

private:
    Connection& m_connection;
    qint64 m_kept = 0;
};

// Reads the rows of both tables into one ServiceRows, naming types and clients by index.
class RowsReader {
public:
    RowsReader(const QDate& start, const QDate& end)
        : m_rows{start, end, {}, {}, {}, {}}, m_firstMonth(monthNumber(start))
    {
        if (start <= end)
            m_rows.months.resize(size_t(monthNumber(end) - m_firstMonth + 1));
    }

    void read(Connection& connection, Kind kind)
    {
        const ServiceTable& service = serviceTable(kind);
        const QDate& start = m_rows.start;
        const QDate& end = m_rows.end;
        const DateRange::Column date = DateRange::dateColumn(connection, service.table, service.dateField, start, end);
        // The key only names a row whose amount is left out.
        const ProgramSql sql = ProgramSql("SELECT %1, ClientID, %2, %3, %4 FROM %5 WHERE %6")
                                   .arg(service.dateField, service.typeField, service.amountField, service.keyField,
                                        service.table, ReportDates::InRange(date.name, start, end));
        const qint64 months = qint64(m_rows.months.size());
        const std::optional<PassCache> pass =
            date.wholeTable ? std::make_optional<PassCache>(connection) : std::nullopt;
        RowScan::scan(connection, sql, {}, [&](const RowScan::Row& row) {
            const DayOfMonth day = dayOf(row.cell(0));
            const quint32 client = clientOf(row.cell(1));
            const qint64 offset = day.month - m_firstMonth;
            if (offset < 0 || offset >= months)
                throwOutsideTheRange();
            const qint64 units = kind == Kind::Food ? bags(row, service) : paid(row, service);
            const quint16 type = typeOf(kind, row.cell(2));
            // Written in place: a row put together aside and then copied in costs more than the
            // rest of it.
            ServiceRow& added = m_rows.months[size_t(offset)].add();
            added.amount = units;
            added.client = client;
            added.type = type;
            added.day = quint8(day.day);
        });
    }

    ServiceRows take() { return std::move(m_rows); }

private:
    static QString column(const ServiceTable& service, const QString& field)
    {
        return service.table + QLatin1Char('.') + field;
    }

    // The row's amount; one that is no amount counts as none, and is noted.
    qint64 paid(const RowScan::Row& row, const ServiceTable& service)
    {
        if (const std::optional<qint64> units = moneyUnits(row.cell(3)))
            return *units;
        m_rows.leftOut.push_back(Money::notAnAmount(row.value(3).toString(), column(service, service.amountField), row.value(4)));
        return 0;
    }

    // The row's bags; a count that is no number counts as none, and is noted.
    qint64 bags(const RowScan::Row& row, const ServiceTable& service)
    {
        if (const std::optional<qint64> count = StoredCells::count(row.cell(3)))
            return *count;
        m_rows.leftOut.push_back(StoredCount::notACount(row.value(3).toString(), column(service, service.amountField), row.value(4)));
        return 0;
    }

    struct DayOfMonth {
        qint64 month; // year * 12 + month - 1
        int day;
    };

    // The month and the day of a stored date. A cell that holds no date stops the count rather
    // than dropping the row (tst_activityengine::unreadableDateStops).
    static DayOfMonth dayOf(const StoredCell& cell)
    {
        const std::optional<StoredDate::Moment> moment =
            cell.tag == StoredCell::Text ? StoredDate::read(cell.bytes) : std::nullopt;
        if (!moment)
            StoredCells::throwTypeMismatch();
        return {qint64(moment->year) * 12 + moment->month - 1, moment->day};
    }

    quint32 clientIndex(qint64 client)
    {
        // Keys count up from 1, so most find their index in a plain array.
        if (client >= 0 && client < directClients) {
            if (size_t(client) >= m_directIndex.size())
                m_directIndex.resize(size_t(client) + 1 + m_directIndex.size() / 2, ServiceRows::noClient);
            quint32& index = m_directIndex[size_t(client)];
            if (index == ServiceRows::noClient) {
                index = quint32(m_rows.clients.size());
                m_rows.clients.push_back(client);
            }
            return index;
        }
        const auto [at, added] = m_clientIndex.try_emplace(client, quint32(m_rows.clients.size()));
        if (added)
            m_rows.clients.push_back(client);
        return at->second;
    }

    // The index of the row's client, noClient for none.
    quint32 clientOf(const StoredCell& cell)
    {
        if (cell.tag == StoredCell::Integer)
            return clientIndex(cell.integer);
        const std::optional<qint64> client = StoredCells::wholeNumber(cell);
        return client ? clientIndex(*client) : ServiceRows::noClient;
    }

    // The index of the row's type. Keys count up from 1, so most find it in a plain array.
    quint16 typeOf(Kind kind, const StoredCell& cell)
    {
        if (cell.tag == StoredCell::Integer && cell.integer >= 0 && cell.integer < directTypes) {
            std::vector<quint32>& direct = m_directType[kind == Kind::Food ? 0 : 1];
            if (size_t(cell.integer) >= direct.size())
                direct.resize(size_t(cell.integer) + 1, noType);
            quint32& index = direct[size_t(cell.integer)];
            if (index == noType)
                index = typeIndex(kind, cell.integer);
            return quint16(index);
        }
        return typeIndex(kind, StoredCells::wholeNumber(cell));
    }

    quint16 typeIndex(Kind kind, const std::optional<qint64>& typeID)
    {
        std::vector<ServiceType>& types = m_rows.types;
        const auto found = std::find_if(types.begin(), types.end(), [&](const ServiceType& type) {
            return type.kind == kind && type.typeID == typeID;
        });
        if (found != types.end())
            return quint16(found - types.begin());
        if (types.size() > 0xFFFF)
            throw TovaroError(TovaroErrorNumber::Overflow, QStringLiteral("Overflow"));
        types.push_back({kind, typeID});
        return quint16(types.size() - 1);
    }

    ServiceRows m_rows;
    qint64 m_firstMonth;
    std::vector<quint32> m_directIndex; // by ClientID below directClients
    std::unordered_map<qint64, quint32> m_clientIndex;
    static constexpr qint64 directTypes = 1 << 16;
    static constexpr quint32 noType = ~0u;
    std::array<std::vector<quint32>, 2> m_directType; // by kind, by type key below directTypes
};

void addCategories(Connection& connection, Kind kind, const std::vector<ServiceType>& types,
                   std::vector<Category>& categories)
{
    std::vector<std::optional<qint64>> seen;
    for (const ServiceType& type : types)
        if (type.kind == kind)
            seen.push_back(type.typeID);
    if (seen.empty())
        return;
    std::sort(seen.begin(), seen.end()); // without a type first, as the list's order puts Null
    const ServiceTable& service = serviceTable(kind);
    const std::unique_ptr<Recordset> list = Recordset::open(
        connection, ProgramSql("SELECT %1, %2 FROM %3 ORDER BY %2, %1").arg(service.listKey, service.listDescription, service.typeList));
    const RowStore& rows = list->rows()->rows;
    std::vector<Category> listed;
    for (int row = 0; row < rows.rowCount(); ++row) {
        const std::optional<qint64> type = StoredCells::wholeNumber(rows.cell(row, 0));
        const auto found = std::find(seen.begin(), seen.end(), type);
        if (found == seen.end())
            continue;
        seen.erase(found);
        listed.push_back({rows.value(row, 1).toString(), kind, type});
    }
    for (const std::optional<qint64>& type : seen)
        categories.push_back({QString(), kind, type});
    categories.insert(categories.end(), listed.begin(), listed.end());
}

void count(Cell& cell, qint64 household)
{
    ++cell.families;
    cell.people += household;
}

void addAmount(Cell& cell, Kind kind, qint64 amount)
{
    if (kind == Kind::Food) {
        cell.food = true;
        cell.bags += amount;
    } else {
        cell.payments = true;
        cell.money += amount;
    }
}

void addAmounts(Cell& cell, const Cell& other)
{
    cell.food = cell.food || other.food;
    cell.payments = cell.payments || other.payments;
    cell.bags += other.bags;
    cell.money += other.money;
}

} // namespace

bool ServiceRows::empty() const
{
    return std::all_of(months.begin(), months.end(), [](const MonthRows& month) { return month.empty(); });
}

ServiceRows readServiceRows(Connection& connection, const QDate& start, const QDate& end, int reportType)
{
    RowsReader reader(start, end);
    if (start <= end) {
        if (reportType != 2)
            reader.read(connection, Kind::Food);
        if (reportType != 1)
            reader.read(connection, Kind::Payment);
    }
    return reader.take();
}

std::vector<Category> serviceTypes(Connection& connection, const ServiceRows& rows)
{
    std::vector<Category> categories;
    addCategories(connection, Kind::Food, rows.types, categories);
    addCategories(connection, Kind::Payment, rows.types, categories);
    for (size_t i = 0; i < categories.size(); ++i)
        categories[i].column = int(i) + 1;
    return categories;
}

qint64 FamilyCounts::of(qint64 client) const
{
    if (client >= 0 && client < qint64(m_direct.size()))
        return m_direct[size_t(client)];
    const auto found = m_other.find(client);
    return found == m_other.end() ? 0 : found->second;
}

void FamilyCounts::add(qint64 client)
{
    // Keys count up from 1, so most are counted in a plain array.
    if (client >= 0 && client < directClients) {
        if (size_t(client) >= m_direct.size())
            m_direct.resize(size_t(client) + 1 + m_direct.size() / 2);
        ++m_direct[size_t(client)];
    } else {
        ++m_other[client];
    }
}

FamilyCounts familyMemberCounts(Connection& connection)
{
    // Counted here rather than grouped by SQLite, which compares every key with the one before.
    FamilyCounts counts;
    const PassCache pass(connection);
    RowScan::scan(connection, "SELECT ClientID FROM Family", {}, [&counts](const RowScan::Row& row) {
        if (const std::optional<qint64> client = StoredCells::wholeNumber(row.cell(0)))
            counts.add(*client);
    });
    return counts;
}

ActivityData tally(const ServiceRows& rows, const std::vector<Category>& categories, const FamilyCounts& family,
                   Period period, bool fold)
{
    ActivityData data;
    data.categories = categories;
    data.columnCount = std::max(reportColumns, int(categories.size()));
    const size_t columns = size_t(data.columnCount);
    data.columnTotals.resize(columns);

    std::vector<size_t> columnOfType;
    for (const ServiceType& type : rows.types) {
        const auto category = std::find_if(categories.begin(), categories.end(), [&](const Category& c) {
            return c.kind == type.kind && c.typeID == type.typeID;
        });
        if (category == categories.end())
            throw TovaroError(TovaroErrorNumber::General, QStringLiteral("A service type has no category."));
        columnOfType.push_back(size_t(fold ? std::min(category->column, reportColumns) : category->column) - 1);
    }

    // A family counts once per period, once per column in each period and once over the range.
    // Each client's mark holds the number of the period row that last counted it (-1 before
    // any) and its household; its columns counted there are bits of `markedColumns`.
    struct Mark {
        qint32 period = -1;
        quint32 household = 0;
    };
    std::vector<Mark> marks(rows.clients.size());
    for (size_t i = 0; i < rows.clients.size(); ++i)
        marks[i].household = quint32(1 + family.of(rows.clients[i]));
    const size_t words = (columns + 63) / 64;
    std::vector<quint64> markedColumns(rows.clients.size() * words);
    // A period's amounts by type, put into their columns once the period is counted.
    std::vector<qint64> typeAmounts(rows.types.size());
    std::vector<char> typeServed(rows.types.size());
    // A period of the month that starts on `firstOfMonth`, dated by its first service; its rows
    // come in blocks.
    const auto addPeriod = [&](const auto& blocks, const QDate& firstOfMonth) {
        const int number = int(data.periods.size());
        PeriodRow periodRow{QDate(), std::vector<Cell>(columns), {}};
        std::fill(typeAmounts.begin(), typeAmounts.end(), 0);
        std::fill(typeServed.begin(), typeServed.end(), 0);
        int earliest = 31;
        for (const auto& block : blocks)
            for (const ServiceRow& row : block) {
                earliest = std::min(earliest, int(row.day));
                typeAmounts[row.type] += row.amount;
                typeServed[row.type] = 1;
                if (row.client == ServiceRows::noClient)
                    continue;
                Mark& mark = marks[row.client];
                quint64* marked = &markedColumns[size_t(row.client) * words];
                if (mark.period != number) {
                    if (mark.period < 0)
                        count(data.total, mark.household);
                    mark.period = number;
                    std::fill_n(marked, words, 0);
                    count(periodRow.total, mark.household);
                }
                const size_t column = columnOfType[row.type];
                const quint64 bit = quint64(1) << (column % 64);
                if (!(marked[column / 64] & bit)) {
                    marked[column / 64] |= bit;
                    count(periodRow.cells[column], mark.household);
                }
            }
        for (size_t type = 0; type < rows.types.size(); ++type)
            if (typeServed[type])
                addAmount(periodRow.cells[columnOfType[type]], rows.types[type].kind, typeAmounts[type]);
        for (size_t column = 0; column < columns; ++column) {
            const Cell& cell = periodRow.cells[column];
            Cell& columnTotal = data.columnTotals[column];
            addAmounts(periodRow.total, cell);
            addAmounts(columnTotal, cell);
            columnTotal.families += cell.families;
            columnTotal.people += cell.people;
        }
        addAmounts(data.total, periodRow.total);
        periodRow.date = firstOfMonth.addDays(earliest - 1);
        data.periods.push_back(std::move(periodRow));
    };

    // Each month's rows are a period, or are put in the order of their days by counting.
    std::vector<ServiceRow> byDay;
    for (size_t m = 0; m < rows.months.size(); ++m) {
        const MonthRows& month = rows.months[m];
        if (month.empty())
            continue;
        const QDate first = QDate(rows.start.year(), rows.start.month(), 1).addMonths(int(m));
        if (period == Period::Month) {
            addPeriod(month.blocks(), first);
            continue;
        }
        // A month holds 31 days at most; a day's rows count only within the range.
        const int firstDay = m == 0 ? rows.start.day() : 1;
        const int lastDay = m + 1 == rows.months.size() ? rows.end.day() : 31;
        std::array<size_t, 33> dayStart{};
        for (const auto& block : month.blocks())
            for (const ServiceRow& row : block) {
                if (row.day < firstDay || row.day > lastDay)
                    throwOutsideTheRange();
                ++dayStart[size_t(row.day) + 1];
            }
        for (size_t d = 1; d < dayStart.size(); ++d)
            dayStart[d] += dayStart[d - 1];
        byDay.resize(month.size());
        std::array<size_t, 33> next = dayStart;
        for (const auto& block : month.blocks())
            for (const ServiceRow& row : block)
                byDay[next[row.day]++] = row;
        for (size_t d = 1; d + 1 < dayStart.size(); ++d)
            if (dayStart[d] != dayStart[d + 1])
                addPeriod(std::array{std::span(byDay.data() + dayStart[d], byDay.data() + dayStart[d + 1])}, first);
    }
    return data;
}

} // namespace Activity
