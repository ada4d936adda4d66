#include "ActivityEngine.h"

#include "DateRange.h"
#include "ReportDates.h"
#include "StoredCells.h"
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
    static const ServiceTable food{QStringLiteral("FoodService"), QStringLiteral("FoodServiceDate"),
                                   QStringLiteral("FoodServiceTypeID"), QStringLiteral("NumberOfBags"),
                                   QStringLiteral("FoodServiceTypes"), QStringLiteral("FoodServiceTypeID"),
                                   QStringLiteral("FoodServiceTypeDescription"), Kind::Food};
    static const ServiceTable payments{QStringLiteral("Payments"), QStringLiteral("PaymentDate"),
                                       QStringLiteral("PaymentsTypeID"), QStringLiteral("AmountPaid"),
                                       QStringLiteral("PaymentTypes"), QStringLiteral("PaymentTypeID"),
                                       QStringLiteral("PaymentTypeDescription"), Kind::Payment};
    return kind == Kind::Food ? food : payments;
}

// Money in ten-thousandths of a dollar; Null is nothing.
qint64 moneyUnits(const StoredCell& cell)
{
    switch (cell.tag) {
    case StoredCell::Null:
        return 0;
    case StoredCell::Integer:
        return cell.integer * 10000;
    case StoredCell::Real:
        return std::llround(cell.real * 10000);
    case StoredCell::Text: {
        bool ok = false;
        const double amount = QString::fromUtf8(cell.bytes).toDouble(&ok);
        if (!ok)
            StoredCells::throwTypeMismatch();
        return std::llround(amount * 10000);
    }
    default:
        StoredCells::throwTypeMismatch();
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
        : m_rows{start, end, {}, {}, {}}, m_firstMonth(monthNumber(start))
    {
        if (start <= end)
            m_rows.months.resize(size_t(monthNumber(end) - m_firstMonth + 1));
    }

    void read(Connection& connection, Kind kind)
    {
        const ServiceTable& service = serviceTable(kind);
        const QDate& start = m_rows.start;
        const QDate& end = m_rows.end;
        const QString date = DateRange::dateColumn(connection, service.table, service.dateField, start, end);
        const ProgramSql sql = ProgramSql("SELECT %1, ClientID, %2, %3 FROM %4 WHERE %5")
                                   .arg(service.dateField, service.typeField, service.amountField, service.table,
                                        ProgramSql::fromBuilder(ReportDates::InRange(date, start, end)));
        RowScan::scan(connection, sql, {}, [&](const RowScan::Row& row) {
            const auto [month, day] = dayOf(row.cell(0));
            const std::optional<qint64> client = StoredCells::wholeNumber(row.cell(1));
            const StoredCell amount = row.cell(3);
            const qint64 offset = month - m_firstMonth;
            if (offset < 0 || offset >= qint64(m_rows.months.size()))
                throwOutsideTheRange();
            m_rows.months[size_t(offset)].push_back(
                {kind == Kind::Food ? StoredCells::wholeNumber(amount).value_or(0) : moneyUnits(amount),
                 client ? clientIndex(*client) : ServiceRows::noClient,
                 typeIndex(kind, StoredCells::wholeNumber(row.cell(2))), quint8(day)});
        });
    }

    ServiceRows take() { return std::move(m_rows); }

private:
    // The month number (year * 12 + month - 1) and the day of the month of a stored date. The
    // program writes "yyyy-MM-dd", read here without QDate's calendar, which shows at a million
    // rows.
    static std::pair<qint64, int> dayOf(const StoredCell& cell)
    {
        const char* text = cell.bytes.data();
        const auto digits = [text](int from, int count) {
            int value = 0;
            for (int i = from; i < from + count; ++i) {
                if (text[i] < '0' || text[i] > '9')
                    return -1;
                value = value * 10 + (text[i] - '0');
            }
            return value;
        };
        if (cell.tag == StoredCell::Text && cell.bytes.size() >= 10 && text[4] == '-' && text[7] == '-') {
            const int year = digits(0, 4);
            const int month = digits(5, 2);
            const int day = digits(8, 2);
            if (isValidDay(year, month, day))
                return {qint64(year) * 12 + month - 1, day};
        }
        const std::optional<QDate> date = StoredCells::dateOf(cell);
        if (!date)
            StoredCells::throwTypeMismatch();
        return {monthNumber(*date), date->day()};
    }

    // As QDate::isValid for a year of four digits, which costs more than the rest of a row.
    static bool isValidDay(int year, int month, int day)
    {
        static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        if (year < 1 || month < 1 || month > 12 || day < 1)
            return false;
        const bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
        return day <= days[month - 1] + (month == 2 && leap);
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

    quint16 typeIndex(Kind kind, const std::optional<qint64>& typeID)
    {
        std::vector<ServiceType>& types = m_rows.types;
        if (m_lastType < types.size() && types[m_lastType].kind == kind && types[m_lastType].typeID == typeID)
            return quint16(m_lastType);
        const auto found = std::find_if(types.begin(), types.end(), [&](const ServiceType& type) {
            return type.kind == kind && type.typeID == typeID;
        });
        m_lastType = size_t(found - types.begin());
        if (found == types.end()) {
            if (types.size() > 0xFFFF)
                throw TovaroError(TovaroErrorNumber::Overflow, QStringLiteral("Overflow"));
            types.push_back({kind, typeID});
        }
        return quint16(m_lastType);
    }

    ServiceRows m_rows;
    qint64 m_firstMonth;
    std::vector<quint32> m_directIndex; // by ClientID below directClients
    std::unordered_map<qint64, quint32> m_clientIndex;
    size_t m_lastType = 0;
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

} // namespace

bool ServiceRows::empty() const
{
    return std::all_of(months.begin(), months.end(), [](const std::deque<ServiceRow>& month) { return month.empty(); });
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
    std::vector<qint64> household;
    household.reserve(rows.clients.size());
    for (const qint64 client : rows.clients)
        household.push_back(1 + family.of(client));

    // A family counts once per period, once per column in each period and once over the range.
    // Each client's mark holds the number of the period row that last counted it and the
    // columns it was counted in there.
    const size_t words = (columns + 63) / 64;
    std::vector<int> markedPeriod(rows.clients.size(), -1);
    std::vector<quint64> markedColumns(rows.clients.size() * words);
    std::vector<bool> countedInRange(rows.clients.size());
    // `firstDay`: the day of its first service.
    const auto addPeriod = [&](const auto& periodRows, const QDate& firstDay) {
        const int number = int(data.periods.size());
        PeriodRow periodRow{firstDay, std::vector<Cell>(columns), {}};
        for (const ServiceRow& row : periodRows) {
            const size_t column = columnOfType[row.type];
            const Kind kind = rows.types[row.type].kind;
            for (Cell* cell : {&periodRow.cells[column], &periodRow.total, &data.columnTotals[column], &data.total})
                addAmount(*cell, kind, row.amount);
            if (row.client == ServiceRows::noClient)
                continue;
            const qint64 size = household[row.client];
            quint64* marks = &markedColumns[row.client * words];
            if (markedPeriod[row.client] != number) {
                markedPeriod[row.client] = number;
                std::fill_n(marks, words, 0);
                count(periodRow.total, size);
                if (!countedInRange[row.client]) {
                    countedInRange[row.client] = true;
                    count(data.total, size);
                }
            }
            const quint64 bit = quint64(1) << (column % 64);
            if (!(marks[column / 64] & bit)) {
                marks[column / 64] |= bit;
                count(periodRow.cells[column], size);
                count(data.columnTotals[column], size);
            }
        }
        data.periods.push_back(std::move(periodRow));
    };

    // Each month's rows are a period, or are put in the order of their days by counting.
    std::vector<ServiceRow> byDay;
    for (size_t m = 0; m < rows.months.size(); ++m) {
        const std::deque<ServiceRow>& month = rows.months[m];
        if (month.empty())
            continue;
        const QDate first = QDate(rows.start.year(), rows.start.month(), 1).addMonths(int(m));
        // A month holds 31 days at most; a day's rows count only within the range.
        const int firstDay = m == 0 ? rows.start.day() : 1;
        const int lastDay = m + 1 == rows.months.size() ? rows.end.day() : 31;
        std::array<size_t, 33> dayStart{};
        for (const ServiceRow& row : month) {
            if (period == Period::Day && (row.day < firstDay || row.day > lastDay))
                throwOutsideTheRange();
            ++dayStart[size_t(row.day) + 1];
        }
        if (period == Period::Month) {
            const auto firstServed = std::find_if(dayStart.begin() + 1, dayStart.end(), [](size_t n) { return n > 0; });
            addPeriod(month, first.addDays(firstServed - dayStart.begin() - 2));
            continue;
        }
        for (size_t d = 1; d < dayStart.size(); ++d)
            dayStart[d] += dayStart[d - 1];
        byDay.resize(month.size());
        std::array<size_t, 33> next = dayStart;
        for (const ServiceRow& row : month)
            byDay[next[row.day]++] = row;
        for (size_t d = 1; d + 1 < dayStart.size(); ++d)
            if (dayStart[d] != dayStart[d + 1])
                addPeriod(std::span(byDay.data() + dayStart[d], byDay.data() + dayStart[d + 1]),
                          first.addDays(qint64(d) - 1));
    }
    return data;
}

} // namespace Activity
