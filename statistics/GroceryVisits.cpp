#include "GroceryVisits.h"

#include "ReportDates.h"
#include "StoredCells.h"
#include "core/StoredDate.h"
#include "db/SqlText.h"
#include "db/RepeatedQuery.h"
#include "db/RowScan.h"

#include <algorithm>
#include <numeric>
#include <string>
#include <string_view>
#include <unordered_map>

namespace {

using Cell = RowStore::Cell;

// The day of a stored date: "yyyy-MM-dd" without the time of day that may follow it; none for a
// value that is no date.
std::optional<std::string_view> dayOf(const Cell& date)
{
    if (date.tag != Cell::Text || !StoredDate::read(date.bytes))
        return std::nullopt;
    return std::string_view(date.bytes.data(), 10);
}

// The value as it stands, to be named.
QVariant stored(const Cell& cell)
{
    return cell.tag == Cell::Text ? QVariant(QString::fromUtf8(cell.bytes)) : RowStore::valueOf(cell);
}

} // namespace

std::vector<QString> GroceryVisits::Days(Connection& connection, const QDate& from, const QDate& to, UnreadValues& unread)
{
    // The first visit with bags from a date on, then from the next day on: a few rows a day
    // rather than every visit of the range.
    const ProgramSql byEnd = ReportDates::ByEndOf("FoodService.FoodServiceDate", to);
    const auto first = [&](const ProgramSql& compare) {
        return ProgramSql("SELECT FoodService.FoodServiceDate FROM FoodService WHERE FoodService.FoodServiceDate %1 ? "
                          "And %2 And FoodService.NumberOfBags > 0 ORDER BY FoodService.FoodServiceDate LIMIT 1")
            .arg(compare, byEnd);
    };
    RepeatedQuery onOrAfter(connection, first(">="));
    RepeatedQuery after(connection, first(">"));
    RepeatedQuery visitsOn(connection, ProgramSql("SELECT FoodService.FoodServiceID FROM FoodService WHERE "
                                                  "FoodService.FoodServiceDate = ? And FoodService.NumberOfBags > 0"));
    std::vector<QString> days;
    QVariant bound = from.toString(Qt::ISODate);
    bool strictly = false;
    for (;;) {
        const std::shared_ptr<QueryRows> found = (strictly ? after : onOrAfter).rows({bound});
        if (found->rows.rowCount() == 0)
            return days;
        const Cell value = found->rows.cell(0, 0);
        const std::optional<StoredDate::Moment> date = StoredDate::read(value.bytes);
        // A value that is no date is no day: its visits are noted, and the walk goes on from it.
        strictly = !date;
        if (!date) {
            bound = stored(value);
            const std::shared_ptr<QueryRows> visits = visitsOn.rows({bound});
            for (int row = 0; row < visits->rows.rowCount(); ++row)
                unread.add(QStringLiteral("FoodService"), QStringLiteral("FoodServiceDate"), visits->rows.value(row, 0), bound);
            continue;
        }
        const QString day = QString::fromUtf8(value.bytes.first(10));
        if (days.empty() || days.back() != day)
            days.push_back(day);
        bound = SqlText::isoDate(date->date().addDays(1));
    }
}

ProgramSql GroceryVisits::inSpan(const QString& column) const
{
    const ProgramSql before = m_span.next ? ProgramSql("%1 < ?").arg(column) : ReportDates::ByEndOf(ProgramSql::name(column), m_span.last);
    return ProgramSql("(%1 >= ? And %2)").arg(column, before);
}

QVariantList GroceryVisits::spanParams() const
{
    QVariantList params{m_span.first};
    if (m_span.next)
        params << *m_span.next;
    return params;
}

GroceryVisits::GroceryVisits(Connection& connection, const Span& span, GroceryClients& clients)
    : m_clients(clients), m_span(span)
{
    // In the order of the index on the date, the client and the bags, so that the days come
    // whole (a date with a time of day sorts right after the bare day) and a day's visits of
    // one client together.
    const ProgramSql visits =
        ProgramSql("SELECT FoodService.ClientID, FoodService.FoodServiceDate, FoodService.NumberOfBags, "
                   "FoodService.FoodServiceID FROM FoodService WHERE %1 And FoodService.NumberOfBags > 0 ORDER BY FoodService.FoodServiceDate, "
                   "FoodService.ClientID, FoodService.NumberOfBags, FoodService.FoodServiceID")
            .arg(inSpan(QStringLiteral("FoodService.FoodServiceDate")));
    std::string day;
    std::unordered_map<qint64, int> byKey;
    int withoutClient = -1;
    RowScan::scan(connection, visits, spanParams(), [&](const RowScan::Row& row) {
        // A visit with a value that cannot be read is left out, and noted; one without bags is
        // no visit.
        const auto unread = [&](int column, const char* field) {
            m_unread.add(QStringLiteral("FoodService"), QLatin1String(field), row.value(3), stored(row.cell(column)));
        };
        const std::optional<std::string_view> date = dayOf(row.cell(1));
        if (!date)
            return unread(1, "FoodServiceDate");
        // No key (Null, an empty text) stands for no client.
        const Cell key = row.cell(0);
        const std::optional<qint64> client = StoredCells::isNoValue(key) ? std::nullopt : StoredCells::count(key);
        if (!client && !StoredCells::isNoValue(key))
            return unread(0, "ClientID");
        const std::optional<qint64> bags = StoredCells::count(row.cell(2));
        if (!bags)
            return unread(2, "NumberOfBags");
        if (*bags <= 0)
            return;
        if (m_days.empty() || *date != day) {
            day = *date;
            m_days.push_back({QString::fromUtf8(date->data(), qsizetype(date->size())), int(m_visits.size()), 0});
        }
        ++m_days.back().count;
        int& person = client ? byKey.try_emplace(*client, -1).first->second : withoutClient;
        if (person < 0) {
            person = int(m_people.size());
            m_people.push_back({client.has_value(), client.value_or(0), clients.nobody()});
        }
        m_visits.push_back({person, *bags});
    });
    std::vector<qint64> keys;
    for (const Person& person : m_people)
        if (person.hasClient)
            keys.push_back(person.client);
    const std::vector<int> known = clients.find(keys);
    for (size_t person = 0, next = 0; person < m_people.size(); ++person)
        if (m_people[person].hasClient)
            m_people[person].known = known[next++];

    // A day's visits by name, and those of one client together.
    m_places = nameOrder();
    for (const Day& ofDay : m_days) {
        const auto first = m_visits.begin() + ofDay.first;
        std::stable_sort(first, first + ofDay.count, [this](const Visit& a, const Visit& b) {
            const int placeA = m_places[size_t(a.person)];
            const int placeB = m_places[size_t(b.person)];
            if (placeA != placeB)
                return placeA < placeB;
            const Person& personA = m_people[size_t(a.person)];
            const Person& personB = m_people[size_t(b.person)];
            if (personA.hasClient != personB.hasClient)
                return personA.hasClient < personB.hasClient;
            return personA.client < personB.client;
        });
    }
}

std::vector<int> GroceryVisits::nameOrder() const
{
    // Most names are ASCII and compare as their bytes with A-Z lowered, as the file's text
    // compares them; that is many times faster than a compare of the texts, which the others
    // need.
    struct Name {
        int person;
        bool ascii;
        std::string folded;
    };
    std::vector<Name> names;
    names.reserve(m_people.size());
    for (size_t person = 0; person < m_people.size(); ++person) {
        const QString name = this->name(int(person));
        Name entry{int(person), true, std::string(size_t(name.size()), ' ')};
        for (qsizetype i = 0; i < name.size() && entry.ascii; ++i) {
            const char16_t c = name[i].unicode();
            entry.ascii = c < 0x80;
            entry.folded[size_t(i)] = char(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
        }
        names.push_back(std::move(entry));
    }
    const auto compare = [this](const Name& a, const Name& b) {
        if (a.ascii && b.ascii)
            return a.folded.compare(b.folded);
        return name(a.person).compare(name(b.person), Qt::CaseInsensitive);
    };
    std::sort(names.begin(), names.end(), [&](const Name& a, const Name& b) { return compare(a, b) < 0; });
    std::vector<int> order(m_people.size(), -1);
    int place = 0;
    for (size_t i = 0; i < names.size(); ++i) {
        if (i > 0 && compare(names[i - 1], names[i]) != 0)
            ++place;
        order[size_t(names[i].person)] = place;
    }
    return order;
}
