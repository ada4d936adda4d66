#pragma once

#include "ActivityData.h"
#include "core/UnreadValues.h"

#include <unordered_map>

class Connection;

// The one engine of the daily and monthly activity reports: the service rows of a date range are
// read in one pass per table (readServiceRows), and counted per period and category in memory. Each step throws
// TovaroError on failure.
namespace Activity {

// A food service type or payment type as the service rows name it.
struct ServiceType {
    Kind kind = Kind::Food;
    std::optional<qint64> typeID; // none for rows without a type
};

// One service row, as the tally needs it: a million of them are held at once.
struct ServiceRow {
    qint64 amount;  // bags, or money in ten-thousandths of a dollar; Null and an empty text 0
    quint32 client; // index into ServiceRows::clients, or noClient
    quint16 type;   // index into ServiceRows::types
    quint8 day;     // of its month, 1 to 31
};

// The rows of one month, in no order, held in blocks of a fixed size: growing never copies the
// rows held, and counting them reads through long runs of memory, where blocks of a few rows,
// each month's between the others', kept the processor waiting on every block.
class MonthRows {
public:
    static constexpr size_t blockRows = 4096;

    // A new row at the end, to be written in place.
    ServiceRow& add()
    {
        if (m_blocks.empty() || m_blocks.back().size() == blockRows)
            m_blocks.emplace_back().reserve(blockRows);
        return m_blocks.back().emplace_back();
    }
    // The rows of `other` after these, its blocks taken over as they are.
    void take(MonthRows&& other)
    {
        for (std::vector<ServiceRow>& block : other.m_blocks)
            if (!block.empty())
                m_blocks.push_back(std::move(block));
        other.m_blocks.clear();
    }
    bool empty() const { return m_blocks.empty(); }
    size_t size() const
    {
        size_t rows = 0;
        for (const std::vector<ServiceRow>& block : m_blocks)
            rows += block.size();
        return rows;
    }
    const std::vector<std::vector<ServiceRow>>& blocks() const { return m_blocks; }
    std::vector<std::vector<ServiceRow>>& blocks() { return m_blocks; }

private:
    std::vector<std::vector<ServiceRow>> m_blocks;
};

// The service rows of a range, by the month they fall in, so that counting them per month or
// per day reads them one after the other.
struct ServiceRows {
    static constexpr quint32 noClient = ~0u;

    QDate start;
    QDate end;
    std::vector<ServiceType> types;  // in the order the rows name them first
    std::vector<qint64> clients;     // ClientID by index
    std::vector<MonthRows> months;   // from the start's month on
    // The rows left out of every figure, each by a value that could not be read: a date that is
    // no day, a client or type key, an amount or a count of bags that is no number; and the rows
    // of the table whose date has not even the form of one, wherever they lie.
    UnreadValues unread;

    bool empty() const;
};

// The food service (reportType 1), the payments (2) or both (any other value) from the start day
// to the end day, both whole: one pass over each table, through its date index when the range
// holds a small share of the table's days. Inside a read of the connection (Connection::readAsNoted)
// a pass reads runs of the keys at once, each on a connection of its own of the same state
// (TableRuns), and puts them one after the other: straight through the table, in the order one
// pass gives; through the index, the rows one pass gives, in another order.
ServiceRows readServiceRows(Connection& connection, const QDate& start, const QDate& end, int reportType);

// The types that occur in the rows: food service types in the order of their descriptions, then
// payment types likewise, numbered on from column 1. Types missing from their list come first
// in each kind, without a description.
std::vector<Category> serviceTypes(Connection& connection, const ServiceRows& rows);

// Keys below this are indexed in plain arrays: they count up from 1.
inline constexpr qint64 directClients = 1 << 24;

// The number of family members of each client; a household is that number plus one.
class FamilyCounts {
public:
    qint64 of(qint64 client) const;
    void add(qint64 client);
    // The members counted in `other` too.
    void add(const FamilyCounts& other);

private:
    std::vector<quint32> m_direct; // by ClientID below directClients
    std::unordered_map<qint64, qint64> m_other;
};
// Inside a read of the connection, runs of the households are counted at once (TableRuns).
FamilyCounts familyMemberCounts(Connection& connection);

// The figures of the rows per day or per month. With `fold`, categories beyond reportColumns add
// into column reportColumns, and the columns beyond it stay empty; without it every category
// has a column of its own. A row without a client adds its amount and counts no family.
ActivityData tally(const ServiceRows& rows, const std::vector<Category>& categories, const FamilyCounts& family,
                   Period period, bool fold);

} // namespace Activity
