#include "ActivityEngine.h"

#include "DateRange.h"
#include "ReportDates.h"
#include "StoredCells.h"
#include "UnreadRows.h"
#include "core/Money.h"
#include "core/StoredDate.h"
#include "core/TovaroError.h"
#include "db/Connection.h"
#include "db/PassCache.h"
#include "db/QueryRows.h"
#include "db/Recordset.h"
#include "db/RowScan.h"
#include "db/TableRuns.h"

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
        // An empty text is no value, as Null is.
        return cell.bytes.isEmpty() ? 0 : Money::units(QVariant(QString::fromUtf8(cell.bytes)));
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
        // Straight through the table, runs of its keys; through the date index, runs of the keys of
        // the range's rows, which a file whose rows were entered as they came holds together.
        const ProgramSql inRange = ReportDates::InRange(date.name, start, end);
        TableRuns runs = date.wholeTable ? TableRuns(connection, service.table) : TableRuns(connection, service.table, inRange);
        std::vector<RowsReader> later = laterRuns(runs.count());
        runs.read([&](size_t run, Connection& reading, const std::optional<ProgramSql>& keys) {
            const ProgramSql where = keys ? ProgramSql("%1 AND %2").arg(inRange, *keys) : inRange;
            runReader(later, run).readPart(reading, kind, where, date.wholeTable);
        });
        for (RowsReader& part : later)
            append(std::move(part.m_rows));
        UnreadRows::datesWithoutForm(connection, kind == Kind::Food ? UnreadRows::foodService : UnreadRows::payments,
                                     {}, m_rows.unread);
    }

    ServiceRows take() { return std::move(m_rows); }

private:
    // A reader for each run after the first, which reads into this one: the later runs' rows are
    // put after its rows in their order.
    std::vector<RowsReader> laterRuns(size_t runs) const
    {
        return std::vector<RowsReader>(runs - 1, RowsReader(m_rows.start, m_rows.end));
    }
    RowsReader& runReader(std::vector<RowsReader>& later, size_t run) { return run == 0 ? *this : later[run - 1]; }

    // The rows that meet `where`; `wholeTable` when it reads the table straight through.
    void readPart(Connection& connection, Kind kind, const ProgramSql& where, bool wholeTable)
    {
        const ServiceTable& service = serviceTable(kind);
        // The key only names a row whose amount is left out.
        const ProgramSql sql = ProgramSql("SELECT %1, ClientID, %2, %3, %4 FROM %5 WHERE %6")
                                   .arg(service.dateField, service.typeField, service.amountField, service.keyField,
                                        service.table, where);
        const qint64 months = qint64(m_rows.months.size());
        const std::optional<PassCache> pass = wholeTable ? std::make_optional<PassCache>(connection) : std::nullopt;
        RowScan::scan(connection, sql, {}, [&](const RowScan::Row& row) {
            // A row with a value that cannot be read is left out whole, and noted.
            const auto unread = [&](int column, const QString& field) {
                m_rows.unread.add(service.table, field, row.value(4), RowStore::valueOf(row.cell(column)));
            };
            const std::optional<DayOfMonth> day = dayOf(row.cell(0));
            if (!day)
                return unread(0, service.dateField);
            const std::optional<quint32> client = clientOf(row.cell(1));
            if (!client)
                return unread(1, QStringLiteral("ClientID"));
            const std::optional<quint16> type = typeOf(kind, row.cell(2));
            if (!type)
                return unread(2, service.typeField);
            const std::optional<qint64> units = kind == Kind::Food ? StoredCells::count(row.cell(3)) : moneyUnits(row.cell(3));
            if (!units)
                return unread(3, service.amountField);
            const qint64 offset = day->month - m_firstMonth;
            if (offset < 0 || offset >= months)
                throwOutsideTheRange();
            // Written in place: a row put together aside and then copied in costs more than the
            // rest of it.
            ServiceRow& added = m_rows.months[size_t(offset)].add();
            added.amount = *units;
            added.client = *client;
            added.type = *type;
            added.day = quint8(day->day);
        });
    }

    // The rows of a part read after those of this reader, numbering its types and clients as
    // this reader does.
    void append(ServiceRows&& part)
    {
        std::vector<quint16> types;
        for (const ServiceType& type : part.types)
            types.push_back(typeIndex(type.kind, type.typeID));
        std::vector<quint32> clients;
        for (const qint64 client : part.clients)
            clients.push_back(clientIndex(client));
        for (size_t m = 0; m < part.months.size(); ++m) {
            for (std::vector<ServiceRow>& block : part.months[m].blocks())
                for (ServiceRow& row : block) {
                    if (row.client != ServiceRows::noClient)
                        row.client = clients[row.client];
                    row.type = types[row.type];
                }
            m_rows.months[m].take(std::move(part.months[m]));
        }
        m_rows.unread.add(part.unread);
    }

    struct DayOfMonth {
        qint64 month; // year * 12 + month - 1
        int day;
    };

    // The month and the day of a stored date; none for a cell that holds no day.
    static std::optional<DayOfMonth> dayOf(const StoredCell& cell)
    {
        const std::optional<StoredDate::Moment> moment =
            cell.tag == StoredCell::Text ? StoredDate::read(cell.bytes) : std::nullopt;
        if (!moment)
            return std::nullopt;
        return DayOfMonth{qint64(moment->year) * 12 + moment->month - 1, moment->day};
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

    // The index of the row's client, noClient for none (Null, an empty text); nothing for a key
    // that is no number.
    std::optional<quint32> clientOf(const StoredCell& cell)
    {
        if (cell.tag == StoredCell::Integer)
            return clientIndex(cell.integer);
        if (StoredCells::isNoValue(cell))
            return ServiceRows::noClient;
        const std::optional<qint64> client = StoredCells::count(cell);
        return client ? std::optional<quint32>(clientIndex(*client)) : std::nullopt;
    }

    // The index of the row's type; nothing for a key that is no number. Keys count up from 1,
    // so most find it in a plain array.
    std::optional<quint16> typeOf(Kind kind, const StoredCell& cell)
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
        if (StoredCells::isNoValue(cell))
            return typeIndex(kind, std::nullopt);
        const std::optional<qint64> type = StoredCells::count(cell);
        return type ? std::optional<quint16>(typeIndex(kind, type)) : std::nullopt;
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
        const StoredCell key = rows.cell(row, 0);
        const std::optional<qint64> type = StoredCells::isNoValue(key) ? std::nullopt : StoredCells::count(key);
        if (!type)
            continue;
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

// The column of each type: its category's, or with `fold` the last column ("Other") for the
// categories beyond it.
std::vector<size_t> typeColumns(const ServiceRows& rows, const std::vector<Category>& categories, bool fold)
{
    std::vector<size_t> columnOfType;
    for (const ServiceType& type : rows.types) {
        const auto category = std::find_if(categories.begin(), categories.end(), [&](const Category& c) {
            return c.kind == type.kind && c.typeID == type.typeID;
        });
        if (category == categories.end())
            throw TovaroError(TovaroErrorNumber::General, QStringLiteral("A service type has no category."));
        columnOfType.push_back(size_t(fold ? std::min(category->column, reportColumns) : category->column) - 1);
    }
    return columnOfType;
}

// Where a family served is counted for the first time: over the range, in a period, in a column
// of that period.
struct FirstCount {
    bool inRange = false;
    bool inPeriod = false;
    bool inColumn = false;
};

// The families counted so far, for a million rows: each client's mark holds the period that last
// counted it (-1 before any) and its household, its columns counted there as bits, all in plain
// arrays.
class CountedFamilies {
public:
    CountedFamilies(const ServiceRows& rows, const FamilyCounts& family, size_t columns)
        : m_marks(rows.clients.size()), m_words((columns + 63) / 64), m_columns(rows.clients.size() * m_words)
    {
        for (size_t i = 0; i < rows.clients.size(); ++i)
            m_marks[i].household = quint32(1 + family.of(rows.clients[i]));
    }

    // The client's household: the client and the family members.
    qint64 household(quint32 client) const { return m_marks[client].household; }

    // Counts the client as served in `column` of the period numbered `period`.
    FirstCount serve(quint32 client, qint32 period, size_t column)
    {
        FirstCount first;
        Mark& mark = m_marks[client];
        quint64* counted = &m_columns[size_t(client) * m_words];
        if (mark.period != period) {
            first.inRange = mark.period < 0;
            first.inPeriod = true;
            mark.period = period;
            std::fill_n(counted, m_words, 0);
        }
        const quint64 bit = quint64(1) << (column % 64);
        first.inColumn = !(counted[column / 64] & bit);
        counted[column / 64] |= bit;
        return first;
    }

private:
    struct Mark {
        qint32 period = -1;
        quint32 household = 0;
    };
    std::vector<Mark> m_marks;
    size_t m_words;
    std::vector<quint64> m_columns; // m_words a client
};

// The figures of one period as its rows are counted. The rules: a row adds its amount to its
// type's column; a family counts once in each column it was served in, once in the period and
// once over the range, each time with its household; a row without a client adds its amount
// and counts no family; the period is dated by its first service.
class PeriodCount {
public:
    PeriodCount(const ServiceRows& rows, const std::vector<size_t>& columnOfType, CountedFamilies& families,
                ActivityData& data)
        : m_rows(rows), m_columnOfType(columnOfType), m_families(families), m_data(data),
          m_number(qint32(data.periods.size())), m_row{QDate(), std::vector<Cell>(size_t(data.columnCount)), {}},
          m_typeAmounts(rows.types.size()), m_typeServed(rows.types.size())
    {
    }

    void add(const ServiceRow& row)
    {
        m_earliest = std::min(m_earliest, int(row.day));
        // Added up by type, and put into the columns once the period is counted.
        m_typeAmounts[row.type] += row.amount;
        m_typeServed[row.type] = 1;
        if (row.client == ServiceRows::noClient)
            return;
        const size_t column = m_columnOfType[row.type];
        const FirstCount first = m_families.serve(row.client, m_number, column);
        const qint64 household = m_families.household(row.client);
        if (first.inRange)
            count(m_data.total, household);
        if (first.inPeriod)
            count(m_row.total, household);
        if (first.inColumn)
            count(m_row.cells[column], household);
    }

    // The period's row, of the month that starts on `firstOfMonth`, added to the totals over the
    // range: each column's amounts and families into its column's total, its amounts into the
    // period's total, the period's amounts into the range's total.
    void finish(const QDate& firstOfMonth)
    {
        for (size_t type = 0; type < m_rows.types.size(); ++type)
            if (m_typeServed[type])
                addAmount(m_row.cells[m_columnOfType[type]], m_rows.types[type].kind, m_typeAmounts[type]);
        for (size_t column = 0; column < m_row.cells.size(); ++column) {
            const Cell& cell = m_row.cells[column];
            Cell& columnTotal = m_data.columnTotals[column];
            addAmounts(m_row.total, cell);
            addAmounts(columnTotal, cell);
            columnTotal.families += cell.families;
            columnTotal.people += cell.people;
        }
        addAmounts(m_data.total, m_row.total);
        m_row.date = firstOfMonth.addDays(m_earliest - 1);
        m_data.periods.push_back(std::move(m_row));
    }

private:
    const ServiceRows& m_rows;
    const std::vector<size_t>& m_columnOfType;
    CountedFamilies& m_families;
    ActivityData& m_data;
    qint32 m_number;
    PeriodRow m_row;
    int m_earliest = 31;
    std::vector<qint64> m_typeAmounts;
    std::vector<char> m_typeServed;
};

// Calls `period` with the rows of each period that has any, in date order, and the first day of
// its month: a month's rows as they are held, or each day's, put in the order of their days by
// counting them. A row outside the range stops the count.
template <typename OfPeriod>
void forEachPeriod(const ServiceRows& rows, Period period, const OfPeriod& ofPeriod)
{
    std::vector<ServiceRow> byDay;
    for (size_t m = 0; m < rows.months.size(); ++m) {
        const MonthRows& month = rows.months[m];
        if (month.empty())
            continue;
        const QDate first = QDate(rows.start.year(), rows.start.month(), 1).addMonths(int(m));
        if (period == Period::Month) {
            ofPeriod(month.blocks(), first);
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
                ofPeriod(std::array{std::span(byDay.data() + dayStart[d], byDay.data() + dayStart[d + 1])}, first);
    }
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

void FamilyCounts::add(const FamilyCounts& other)
{
    if (m_direct.size() < other.m_direct.size())
        m_direct.resize(other.m_direct.size());
    for (size_t client = 0; client < other.m_direct.size(); ++client)
        m_direct[client] += other.m_direct[client];
    for (const auto& [client, members] : other.m_other)
        m_other[client] += members;
}

FamilyCounts familyMemberCounts(Connection& connection)
{
    // Counted here rather than grouped by SQLite, which compares every key with the one before;
    // in runs of the households through their index at once, each counted apart. A member of no
    // household, or of one whose key is no number, counts for none.
    TableRuns runs(connection, QStringLiteral("Family"), QStringLiteral("ClientID"));
    std::vector<FamilyCounts> counts(runs.count());
    runs.read([&](size_t run, Connection& reading, const std::optional<ProgramSql>& keys) {
        const PassCache pass(reading);
        const ProgramSql sql = keys ? ProgramSql("SELECT ClientID FROM Family WHERE %1").arg(*keys)
                                    : ProgramSql("SELECT ClientID FROM Family");
        RowScan::scan(reading, sql, {}, [&counts, run](const RowScan::Row& row) {
            const RowStore::Cell key = row.cell(0);
            if (const std::optional<qint64> client = StoredCells::isNoValue(key) ? std::nullopt : StoredCells::count(key))
                counts[run].add(*client);
        });
    });
    for (size_t run = 1; run < counts.size(); ++run)
        counts[0].add(counts[run]);
    return std::move(counts[0]);
}

ActivityData tally(const ServiceRows& rows, const std::vector<Category>& categories, const FamilyCounts& family,
                   Period period, bool fold)
{
    ActivityData data;
    data.categories = categories;
    data.columnCount = std::max(reportColumns, int(categories.size()));
    data.columnTotals.resize(size_t(data.columnCount));
    const std::vector<size_t> columnOfType = typeColumns(rows, categories, fold);
    CountedFamilies families(rows, family, size_t(data.columnCount));
    forEachPeriod(rows, period, [&](const auto& blocks, const QDate& firstOfMonth) {
        PeriodCount count(rows, columnOfType, families, data);
        for (const auto& block : blocks)
            for (const ServiceRow& row : block)
                count.add(row);
        count.finish(firstOfMonth);
    });
    return data;
}

} // namespace Activity
