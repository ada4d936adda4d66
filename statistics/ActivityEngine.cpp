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

// Reads the rows of both tables into one ServiceRows, naming types and clients by index.
class RowsReader {
public:
    RowsReader(const QDate& start, const QDate& end) : m_rows{start, end, {}, {}, {}} {}

    void read(Connection& connection, Kind kind)
    {
        const ServiceTable& service = serviceTable(kind);
        const QDate& start = m_rows.start;
        const QDate& end = m_rows.end;
        const QString date = DateRange::dateColumn(connection, service.table, service.dateField, start, end);
        const QString sql = QStringLiteral("SELECT %1, ClientID, %2, %3 FROM %4 WHERE %5")
                                .arg(service.dateField, service.typeField, service.amountField, service.table,
                                     ReportDates::InRange(date, start, end));
        RowScan::scan(connection, sql, {}, [&](const RowScan::Row& row) {
            const auto [day, month] = periodsOf(row.cell(0));
            const std::optional<qint64> client = StoredCells::wholeNumber(row.cell(1));
            const StoredCell amount = row.cell(3);
            m_rows.rows.push_back({day, month, client ? clientIndex(*client) : ServiceRows::noClient,
                                   typeIndex(kind, StoredCells::wholeNumber(row.cell(2))),
                                   kind == Kind::Food ? StoredCells::wholeNumber(amount).value_or(0) : moneyUnits(amount)});
        });
    }

    ServiceRows take() { return std::move(m_rows); }

private:
    // The Julian day and the month number of a stored date. The program writes "yyyy-MM-dd",
    // read here without QDate's calendar, which shows at a million rows.
    static std::pair<qint32, qint32> periodsOf(const StoredCell& cell)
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
            if (QDate::isValid(year, month, day)) {
                // The Gregorian day number, as QDate::toJulianDay counts it.
                const int shift = (14 - month) / 12;
                const int y = year + 4800 - shift;
                const int m = month + 12 * shift - 3;
                return {day + (153 * m + 2) / 5 + 365 * y + y / 4 - y / 100 + y / 400 - 32045, year * 12 + month - 1};
            }
        }
        const std::optional<QDate> date = StoredCells::dateOf(cell);
        if (!date)
            StoredCells::throwTypeMismatch();
        return {qint32(date->toJulianDay()), date->year() * 12 + date->month() - 1};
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

    static constexpr qint64 directClients = 1 << 24;

    ServiceRows m_rows;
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
        connection, QStringLiteral("SELECT %1, %2 FROM %3 ORDER BY %2, %1").arg(service.listKey, service.listDescription, service.typeList));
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

FamilyCounts familyMemberCounts(Connection& connection)
{
    FamilyCounts counts;
    counts.reserve(4096);
    RowScan::scan(connection, QStringLiteral("SELECT ClientID, Count(*) FROM Family GROUP BY ClientID"), {},
                  [&counts](const RowScan::Row& row) {
                      if (const std::optional<qint64> client = StoredCells::wholeNumber(row.cell(0)))
                          counts.insert({*client, row.cell(1).integer});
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
    for (const qint64 client : rows.clients) {
        const auto members = family.find(client);
        household.push_back(1 + (members == family.end() ? 0 : members->second));
    }

    // The rows in the order of their periods, by counting.
    const auto periodOf = [period](const ServiceRow& row) { return period == Period::Day ? row.day : row.month; };
    const auto periodOfDate = [period](const QDate& date) {
        return period == Period::Day ? qint64(date.toJulianDay()) : qint64(date.year()) * 12 + date.month() - 1;
    };
    if (rows.rows.empty())
        return data;
    const qint64 first = periodOfDate(rows.start);
    const qint64 periods = periodOfDate(rows.end) - first + 1;
    std::vector<size_t> periodStart(size_t(periods) + 1);
    for (const ServiceRow& row : rows.rows) {
        const qint64 offset = periodOf(row) - first;
        if (offset < 0 || offset >= periods)
            throw TovaroError(TovaroErrorNumber::General, QStringLiteral("A service date lies outside the range."));
        ++periodStart[size_t(offset) + 1];
    }
    for (size_t p = 1; p < periodStart.size(); ++p)
        periodStart[p] += periodStart[p - 1];
    std::vector<quint32> ordered(rows.rows.size());
    std::vector<size_t> next(periodStart.begin(), periodStart.end() - 1);
    for (quint32 i = 0; i < rows.rows.size(); ++i)
        ordered[next[size_t(periodOf(rows.rows[i]) - first)]++] = i;

    // A family counts once per period, once per column in each period and once over the range.
    // Each client's mark holds the number of the period row that last counted it and the
    // columns it was counted in there.
    const size_t words = (columns + 63) / 64;
    std::vector<int> markedPeriod(rows.clients.size(), -1);
    std::vector<quint64> markedColumns(rows.clients.size() * words);
    std::vector<bool> countedInRange(rows.clients.size());
    for (size_t p = 0; p + 1 < periodStart.size(); ++p) {
        if (periodStart[p] == periodStart[p + 1])
            continue;
        const int number = int(data.periods.size());
        PeriodRow periodRow{QDate(), std::vector<Cell>(columns), {}};
        qint32 firstDay = std::numeric_limits<qint32>::max();
        for (size_t i = periodStart[p]; i < periodStart[p + 1]; ++i) {
            const ServiceRow& row = rows.rows[ordered[i]];
            const size_t column = columnOfType[row.type];
            const Kind kind = rows.types[row.type].kind;
            firstDay = std::min(firstDay, row.day);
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
        periodRow.date = QDate::fromJulianDay(firstDay);
        data.periods.push_back(std::move(periodRow));
    }
    return data;
}

} // namespace Activity
