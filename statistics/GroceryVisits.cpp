#include "GroceryVisits.h"

#include "RecordKeySet.h"
#include "ReportDates.h"
#include "StoredCells.h"
#include "db/RowScan.h"
#include "query/PersonColumns.h"

#include <algorithm>
#include <numeric>
#include <string>
#include <string_view>

namespace {

using Cell = RowStore::Cell;

const QString fullName = PersonColumns::FullName(QStringLiteral("Client"), QStringLiteral("ClientFullName"));

// The day of a stored date: "yyyy-MM-dd" without the time of day that may follow it.
std::string_view dayOf(const Cell& date)
{
    const std::string_view bytes(date.bytes.data(), size_t(date.bytes.size()));
    const bool withTime = bytes.size() > 10 && bytes[4] == '-' && bytes[7] == '-';
    return withTime ? bytes.substr(0, 10) : bytes;
}

} // namespace

void GroceryVisits::addPerson(const RowScan::Row& row, int nameColumn)
{
    const qsizetype at = m_names.size();
    m_names += QString::fromUtf8(row.cell(nameColumn).bytes);
    const std::optional<qint64> bracket = StoredCells::wholeNumber(row.cell(nameColumn + 1));
    m_people.push_back({at, m_names.size() - at, Bracket(bracket.value_or(NoBirthDate))});
}

QString GroceryVisits::name(int person) const
{
    const Person& of = m_people[size_t(person)];
    return QString::fromRawData(m_names.constData() + of.nameAt, of.nameSize);
}

QString GroceryVisits::bracketOf(const QString& birthDate, const QDate& ageDate)
{
    const QString senior = ReportDates::AgeAtLeast(birthDate, 60, ageDate);
    const QString adult = ReportDates::AgeAtLeast(birthDate, 18, ageDate);
    // Without a birth date every condition is Null.
    return QStringLiteral("Switch(%1, %2, %3 And Not %1, %4, Not %3, %5, True, %6)")
        .arg(senior, QString::number(Senior), adult, QString::number(Adult), QString::number(Child),
             QString::number(NoBirthDate));
}

GroceryVisits::GroceryVisits(Connection& connection, const QDate& from, const QDate& to)
{
    const QString bracket = bracketOf(QStringLiteral("Client.BirthDate"), to) + QStringLiteral(" AS AgeBracket");
    RowScan::scan(connection,
                  QStringLiteral("SELECT Client.ClientID, %1, %2 FROM Client ORDER BY Client.ClientID").arg(fullName, bracket),
                  {}, [this](const RowScan::Row& row) {
                      m_keys.push_back(row.cell(0).integer);
                      addPerson(row, 1);
                  });
    // The name and bracket of a client who is not on file, from the same expressions.
    RowScan::scan(connection,
                  QStringLiteral("SELECT %1, %2 FROM (SELECT Null AS Nobody) AS Visit "
                                 "LEFT JOIN Client ON Visit.Nobody = Client.ClientID")
                      .arg(fullName, bracket),
                  {}, [this](const RowScan::Row& row) { addPerson(row, 0); });
    // Keys count up from 1: mostly they are few enough to find their client by position.
    if (!m_keys.empty() && m_keys.front() >= 0 && m_keys.back() < qint64(m_keys.size()) * 4 + 4096) {
        m_byKey.assign(size_t(m_keys.back()) + 1, nobody());
        for (size_t person = 0; person < m_keys.size(); ++person)
            m_byKey[size_t(m_keys[person])] = int(person);
    }

    // In the order of the index on the date, the client and the bags, so that the days come
    // whole: a date with a time of day sorts right after the bare day.
    const QString visits =
        QStringLiteral("SELECT FoodService.ClientID, FoodService.FoodServiceDate, FoodService.NumberOfBags "
                       "FROM FoodService WHERE %1 And FoodService.NumberOfBags > 0 ORDER BY FoodService.FoodServiceDate, "
                       "FoodService.ClientID, FoodService.NumberOfBags, FoodService.FoodServiceID")
            .arg(ReportDates::InRange(QStringLiteral("FoodService.FoodServiceDate"), from, to));
    RecordKeySet clients;
    bool withoutClient = false;
    std::string day;
    RowScan::scan(connection, visits, {}, [&](const RowScan::Row& row) {
        const Cell client = row.cell(0);
        const std::string_view dateBytes = dayOf(row.cell(1));
        if (m_days.empty() || dateBytes != day) {
            day = dateBytes;
            m_days.push_back({QString::fromUtf8(dateBytes.data(), qsizetype(dateBytes.size())), int(m_visits.size()), 0});
        }
        ++m_days.back().count;
        const bool hasClient = client.tag == Cell::Integer;
        if (hasClient)
            clients.insert(client.integer);
        else
            withoutClient = true;
        m_visits.push_back({hasClient, client.integer, hasClient ? personOf(client.integer) : nobody(),
                            StoredCells::wholeNumber(row.cell(2)).value_or(0)});
    });
    m_distinctClients = clients.size() + (withoutClient ? 1 : 0);

    // A day's visits by name, and those of one client together.
    m_places = nameOrder();
    for (const Day& ofDay : m_days) {
        const auto first = m_visits.begin() + ofDay.first;
        std::stable_sort(first, first + ofDay.count, [this](const Visit& a, const Visit& b) {
            const int placeA = m_places[size_t(a.person)];
            const int placeB = m_places[size_t(b.person)];
            if (placeA != placeB)
                return placeA < placeB;
            if (a.hasClient != b.hasClient)
                return a.hasClient < b.hasClient;
            return a.client < b.client;
        });
    }
}

int GroceryVisits::personOf(qint64 client) const
{
    if (!m_byKey.empty())
        return client >= 0 && client < qint64(m_byKey.size()) ? m_byKey[size_t(client)] : nobody();
    const auto at = std::lower_bound(m_keys.begin(), m_keys.end(), client);
    return at != m_keys.end() && *at == client ? int(at - m_keys.begin()) : nobody();
}

std::vector<int> GroceryVisits::nameOrder() const
{
    // Only the people with visits are placed. Most names are ASCII and compare as their bytes
    // with A-Z lowered, as the file's text compares them; that is many times faster than a
    // compare of the texts, which the others need.
    struct Name {
        int person;
        bool ascii;
        std::string folded;
    };
    std::vector<bool> visited(m_people.size());
    for (const Visit& visit : m_visits)
        visited[size_t(visit.person)] = true;
    std::vector<Name> names;
    for (size_t person = 0; person < m_people.size(); ++person) {
        if (!visited[person])
            continue;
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
