#include "rptGroceryLog.h"

#include "HouseStyle.h"
#include "StoredCells.h"
#include "basDatabase.h"
#include "db/RowScan.h"

#include <array>
#include <unordered_map>

using namespace report;

namespace {

GroceryLogReport::Design visitsDesign()
{
    return {
        QStringLiteral("rptGroceryLog"), 2242, 2318, QStringLiteral("clients"),
        {
            {QStringLiteral("Adults"), QStringLiteral("Label2"), 5616, 795, QStringLiteral("NumberOfBagsAdult"),
             QStringLiteral("Text4"), 5616, 795, QStringLiteral("Function5"), QStringLiteral("Function8")},
            {QStringLiteral("Adults 60+"), QStringLiteral("Label3"), 6480, 1000, QStringLiteral("NumberOfBagsAdult60"),
             QStringLiteral("Text5"), 6480, 1000, QStringLiteral("Function4"), QStringLiteral("Function7")},
            {QStringLiteral("Children"), QStringLiteral("Label1"), 7632, 795, QStringLiteral("NumberOfBagsChild"),
             QStringLiteral("Text7"), 7632, 795, QStringLiteral("Function1"), QStringLiteral("Function6")},
            {QStringLiteral("Total"), QStringLiteral("Label8"), 8640, 720, QStringLiteral("NumberOfBags"),
             QStringLiteral("Text6"), 8640, 720, QStringLiteral("Function2"), QStringLiteral("Function3")},
        },
        label(QStringLiteral("Label7"), QStringLiteral("----------------- Number Of Bags ----------------"),
              {5616, 1728, 3744, 210})
            .aligned(Alignment::Right)
            .withColor(HouseStyle::navy),
        false,
    };
}

GroceryLogReport::Design familyDesign()
{
    return {
        QStringLiteral("rptGroceryLog2"), 2451, 2424, QStringLiteral("individuals"),
        {
            {QStringLiteral("Adults (18-59)"), QStringLiteral("Label2"), 5760, 864, QStringLiteral("NumOfAdults"),
             QStringLiteral("Text4"), 5616, 795, QStringLiteral("Function5"), QStringLiteral("Function8")},
            {QStringLiteral("Adults (60+)"), QStringLiteral("Label3"), 6768, 864, QStringLiteral("NumOfAdults60"),
             QStringLiteral("Text5"), 6624, 795, QStringLiteral("Function4"), QStringLiteral("Function7")},
            {QStringLiteral("Children (0-17)"), QStringLiteral("Label1"), 7632, 864, QStringLiteral("NumOfChildren"),
             QStringLiteral("Text7"), 7632, 795, QStringLiteral("Function1"), QStringLiteral("Function6")},
            {QStringLiteral("Total Bags"), QStringLiteral("Label8"), 8640, 720, QStringLiteral("NumOfBags"),
             QStringLiteral("Text6"), 8640, 720, QStringLiteral("Function2"), QStringLiteral("Function3")},
        },
        label(QStringLiteral("Label7"), QStringLiteral("--------- Family Breakdown ---------"), {5616, 1728, 3744, 210})
            .aligned(Alignment::Center)
            .withColor(HouseStyle::navy),
        true,
    };
}

} // namespace

rptGroceryLog::rptGroceryLog(QWidget* parent) : GroceryLogReport(visitsDesign(), parent) {}

RowSet rptGroceryLog::Lines(const GroceryVisits& visits, const QDate&, Totals& totals) const
{
    RowSet lines = RowSet::fabricate({{QStringLiteral("Day"), FieldKind::Integer},
                                      {QStringLiteral("ClientFullName"), FieldKind::Text},
                                      {QStringLiteral("NumberOfBagsAdult"), FieldKind::Integer},
                                      {QStringLiteral("NumberOfBagsAdult60"), FieldKind::Integer},
                                      {QStringLiteral("NumberOfBagsChild"), FieldKind::Integer},
                                      {QStringLiteral("NumberOfBags"), FieldKind::Integer}});
    std::vector<QVariant> line(6);
    for (size_t day = 0; day < visits.days().size(); ++day) {
        line[0] = qint64(day);
        const GroceryVisits::Day& visitsOfDay = visits.days()[day];
        for (int i = visitsOfDay.first; i < visitsOfDay.first + visitsOfDay.count; ++i) {
            const GroceryVisits::Visit& visit = visits.visits()[size_t(i)];
            const GroceryVisits::Person& person = visits.people()[size_t(visit.person)];
            line[1] = visits.name(visit.person);
            line[2] = person.bracket == GroceryVisits::Adult ? visit.bags : qint64(0);
            line[3] = person.bracket == GroceryVisits::Senior ? visit.bags : qint64(0);
            line[4] = person.bracket == GroceryVisits::Child ? visit.bags : qint64(0);
            line[5] = visit.bags;
            lines.addStoredRow(line);
            switch (person.bracket) {
            case GroceryVisits::NoBirthDate: ++totals.noBirthDate; break;
            case GroceryVisits::Adult: ++totals.adults; break;
            case GroceryVisits::Senior: ++totals.seniors; break;
            case GroceryVisits::Child: ++totals.children; break;
            }
        }
    }
    totals.rows = qint64(visits.visits().size());
    return ByDay(visits, lines);
}

rptGroceryLog2::rptGroceryLog2(QWidget* parent) : GroceryLogReport(familyDesign(), parent) {}

namespace {

// People by GroceryVisits::Bracket.
using People = std::array<qint64, 4>;

// What a line takes from each person of the visits, together, as a million visits look them up
// in the order of the day.
struct Household {
    std::array<qint32, 4> members{}; // the family members by bracket
    qint32 place = 0;               // in the order of the names
    GroceryVisits::Bracket bracket = GroceryVisits::NoBirthDate; // the client's own
};

// The households of the people of `visits`, and of the clients not on file by their key.
struct Households {
    std::vector<Household> ofPerson;
    std::unordered_map<qint64, std::array<qint32, 4>> ofKey;

    Households(const GroceryVisits& visits, const QDate& ageDate) : ofPerson(visits.people().size())
    {
        for (size_t person = 0; person < ofPerson.size(); ++person) {
            ofPerson[person].place = visits.place(int(person));
            ofPerson[person].bracket = visits.people()[person].bracket;
        }
        RowScan::scan(basDatabase::connection(),
                      QStringLiteral("SELECT Family.ClientID, %1 FROM Family")
                          .arg(GroceryVisits::bracketOf(QStringLiteral("Family.BirthDate"), ageDate)),
                      {}, [&](const RowScan::Row& row) {
                          const RowStore::Cell client = row.cell(0);
                          if (client.tag != RowStore::Cell::Integer)
                              return;
                          const size_t bracket = size_t(StoredCells::wholeNumber(row.cell(1)).value_or(0));
                          const int person = visits.personOf(client.integer);
                          if (person != visits.nobody())
                              ++ofPerson[size_t(person)].members[bracket];
                          else
                              ++ofKey[client.integer][bracket];
                      });
    }

    // The household of a visit's client, with its family members.
    Household of(const GroceryVisits& visits, const GroceryVisits::Visit& visit) const
    {
        Household household = ofPerson[size_t(visit.person)];
        if (!visit.hasClient) {
            household.members = {};
        } else if (visit.person == visits.nobody()) {
            const auto members = ofKey.find(visit.client);
            if (members != ofKey.end())
                household.members = members->second;
        }
        return household;
    }
};

// A client's visits of a day, with what the line takes from the client's household, read once.
struct ClientDay {
    int person;
    Household household;
    qint64 bags = 0;
};

} // namespace

RowSet rptGroceryLog2::Lines(const GroceryVisits& visits, const QDate& ageDate, Totals& totals) const
{
    const Households households(visits, ageDate);
    RowSet lines = RowSet::fabricate({{QStringLiteral("Day"), FieldKind::Integer},
                                      {QStringLiteral("ClientFullName"), FieldKind::Text},
                                      {QStringLiteral("NumOfAdults60"), FieldKind::Integer},
                                      {QStringLiteral("NumOfAdults"), FieldKind::Integer},
                                      {QStringLiteral("NumOfChildren"), FieldKind::Integer},
                                      {QStringLiteral("NumOfBags"), FieldKind::Integer},
                                      {QStringLiteral("NumWithoutBirthDate"), FieldKind::Integer}});
    std::vector<QVariant> line(7);
    std::vector<ClientDay> clientDays;
    for (size_t day = 0; day < visits.days().size(); ++day) {
        // The day's visits come by name, those of one client together.
        const GroceryVisits::Day& visitsOfDay = visits.days()[day];
        clientDays.clear();
        const GroceryVisits::Visit* previous = nullptr;
        for (int i = visitsOfDay.first; i < visitsOfDay.first + visitsOfDay.count; ++i) {
            const GroceryVisits::Visit& visit = visits.visits()[size_t(i)];
            if (!previous || previous->hasClient != visit.hasClient || previous->client != visit.client)
                clientDays.push_back({visit.person, households.of(visits, visit)});
            clientDays.back().bags += visit.bags;
            previous = &visit;
        }
        // A line for each name, letter case aside, under the name of its first client.
        const auto place = [&](size_t i) { return clientDays[i].household.place; };
        for (size_t first = 0; first < clientDays.size();) {
            People people{};
            qint64 bags = 0;
            size_t next = first;
            for (; next < clientDays.size() && place(next) == place(first); ++next) {
                const ClientDay& clientDay = clientDays[next];
                for (size_t bracket = 0; bracket < people.size(); ++bracket)
                    people[bracket] += clientDay.household.members[bracket];
                ++people[size_t(clientDay.household.bracket)];
                bags += clientDay.bags;
            }
            line[0] = qint64(day);
            line[1] = visits.name(clientDays[first].person);
            line[2] = people[GroceryVisits::Senior];
            line[3] = people[GroceryVisits::Adult];
            line[4] = people[GroceryVisits::Child];
            line[5] = bags;
            line[6] = people[GroceryVisits::NoBirthDate];
            lines.addStoredRow(line);
            totals.seniors += people[GroceryVisits::Senior];
            totals.adults += people[GroceryVisits::Adult];
            totals.children += people[GroceryVisits::Child];
            totals.noBirthDate += people[GroceryVisits::NoBirthDate];
            first = next;
        }
    }
    totals.rows = totals.adults + totals.seniors + totals.children + totals.noBirthDate;
    return ByDay(visits, lines);
}
