/*
 * Describes the columns of the two grocery logs and turns the day-ordered visits into their lines
 * and totals. The plain log writes a line for each visit; the family log first joins a client's
 * visits of the day, then the clients who share a name. Both fill one reused line vector by
 * position, so the indexes in Lines() must follow the order of LineFields(). Days before countFrom
 * are listed but left out of the totals.
 */
#include "rptGroceryLog.h"

#include "HouseStyle.h"
#include "StoredCells.h"
#include "db/RowScan.h"

#include <array>
#include <unordered_map>

using namespace report;

namespace {

// The field names in the columns, such as NumberOfBagsAdult, are those of LineFields() and must be
// spelled alike in both places.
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

// The columns use four of the number fields of LineFields(); NumWithoutBirthDate has no column
// here.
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

std::vector<FieldDef> rptGroceryLog::LineFields() const
{
    return {{QStringLiteral("Day"), FieldKind::Text},
            {QStringLiteral("ClientFullName"), FieldKind::Text},
            {QStringLiteral("NumberOfBagsAdult"), FieldKind::Integer},
            {QStringLiteral("NumberOfBagsAdult60"), FieldKind::Integer},
            {QStringLiteral("NumberOfBagsChild"), FieldKind::Integer},
            {QStringLiteral("NumberOfBags"), FieldKind::Integer}};
}

RowSet rptGroceryLog::Lines(const GroceryVisits& visits, size_t countFrom, Totals& totals) const
{
    RowSet lines = RowSet::fabricate(LineFields());
    std::vector<QVariant> line(6);
    // The day's index, not its date, is compared with countFrom: with countFrom 2, days 0 and 1
    // give lines only.
    for (size_t day = 0; day < visits.days().size(); ++day) {
        const GroceryVisits::Day& visitsOfDay = visits.days()[day];
        line[0] = visitsOfDay.date;
        for (int i = visitsOfDay.first; i < visitsOfDay.first + visitsOfDay.count; ++i) {
            const GroceryVisits::Visit& visit = visits.visits()[size_t(i)];
            const GroceryClients::Bracket bracket = visits.bracket(visit.person);
            line[1] = visits.name(visit.person);
            // One of the three bracket columns at most gets the bags. A client without a birth
            // date has 0 in all three, so the bags show in the total column alone.
            line[2] = bracket == GroceryClients::Adult ? visit.bags : qint64(0);
            line[3] = bracket == GroceryClients::Senior ? visit.bags : qint64(0);
            line[4] = bracket == GroceryClients::Child ? visit.bags : qint64(0);
            line[5] = visit.bags;
            lines.addStoredRow(line);
            if (day < countFrom)
                continue;
            // Counts visits, not people: a client who comes twice on a day adds 2 to the rows and
            // 2 to the same bracket.
            ++totals.rows;
            switch (bracket) {
            case GroceryClients::NoBirthDate: ++totals.noBirthDate; break;
            case GroceryClients::Adult: ++totals.adults; break;
            case GroceryClients::Senior: ++totals.seniors; break;
            case GroceryClients::Child: ++totals.children; break;
            }
        }
    }
    return lines;
}

rptGroceryLog2::rptGroceryLog2(QWidget* parent) : GroceryLogReport(familyDesign(), parent) {}

namespace {

// People by GroceryClients::Bracket.
using People = std::array<qint64, 4>;

// What a line takes from each person of the visits, together, as the visits look them up in the
// order of the day.
struct Household {
    // Does not include the client, who is added through bracket below.
    GroceryClients::Members members{}; // the family members by bracket
    // Equal for names that differ in letter case only, which is what joins clients into one line.
    qint32 place = 0;               // in the order of the names
    GroceryClients::Bracket bracket = GroceryClients::NoBirthDate; // the client's own
};

// A client's visits of a day, with what the line takes from the client's household, read once.
struct ClientDay {
    int person;
    Household household;
    qint64 bags = 0;
};

} // namespace

// Adults of 60 and over come before the other adults here, the reverse of the plain log; line[2]
// and line[3] below follow this order.
std::vector<FieldDef> rptGroceryLog2::LineFields() const
{
    return {{QStringLiteral("Day"), FieldKind::Text},
            {QStringLiteral("ClientFullName"), FieldKind::Text},
            {QStringLiteral("NumOfAdults60"), FieldKind::Integer},
            {QStringLiteral("NumOfAdults"), FieldKind::Integer},
            {QStringLiteral("NumOfChildren"), FieldKind::Integer},
            {QStringLiteral("NumOfBags"), FieldKind::Integer},
            {QStringLiteral("NumWithoutBirthDate"), FieldKind::Integer}};
}

RowSet rptGroceryLog2::Lines(const GroceryVisits& visits, size_t countFrom,
                             Totals& totals) const
{
    // Indexed by person number, the same number a visit holds, so a visit finds its household
    // without a search.
    std::vector<Household> ofPerson(visits.people().size());
    for (size_t person = 0; person < ofPerson.size(); ++person)
        ofPerson[person] = {visits.members(int(person)), visits.place(int(person)), visits.bracket(int(person))};
    RowSet lines = RowSet::fabricate(LineFields());
    std::vector<QVariant> line(7);
    std::vector<ClientDay> clientDays;
    for (size_t day = 0; day < visits.days().size(); ++day) {
        // The day's visits come by name, those of one client together.
        const GroceryVisits::Day& visitsOfDay = visits.days()[day];
        clientDays.clear();
        // No person has the number -1, since the numbers index ofPerson, so the first visit of a
        // day opens an entry.
        int previous = -1;
        for (int i = visitsOfDay.first; i < visitsOfDay.first + visitsOfDay.count; ++i) {
            const GroceryVisits::Visit& visit = visits.visits()[size_t(i)];
            // Comparing with the previous visit is enough because one client's visits stand
            // together. The household is taken once, while the bags add up: visits of 2 and 3 bags
            // give one entry with 5.
            if (visit.person != previous)
                clientDays.push_back({visit.person, ofPerson[size_t(visit.person)]});
            clientDays.back().bags += visit.bags;
            previous = visit.person;
        }
        // A line for each name, letter case aside, under the name of its first client.
        const auto place = [&](size_t i) { return clientDays[i].household.place; };
        for (size_t first = 0; first < clientDays.size();) {
            People people{};
            qint64 bags = 0;
            size_t next = first;
            // The first pass compares an entry with itself, so next moves at least one step and
            // the outer loop ends.
            for (; next < clientDays.size() && place(next) == place(first); ++next) {
                const ClientDay& clientDay = clientDays[next];
                for (size_t bracket = 0; bracket < people.size(); ++bracket)
                    people[bracket] += clientDay.household.members[bracket];
                // The client joins the family in the client's own bracket. A client of 70 with one
                // adult and two children gives seniors 1, adults 1 and children 2.
                ++people[size_t(clientDay.household.bracket)];
                bags += clientDay.bags;
            }
            line[0] = visitsOfDay.date;
            line[1] = visits.name(clientDays[first].person);
            line[2] = people[GroceryClients::Senior];
            line[3] = people[GroceryClients::Adult];
            line[4] = people[GroceryClients::Child];
            line[5] = bags;
            line[6] = people[GroceryClients::NoBirthDate];
            lines.addStoredRow(line);
            first = next;
            if (day < countFrom)
                continue;
            totals.seniors += people[GroceryClients::Senior];
            totals.adults += people[GroceryClients::Adult];
            totals.children += people[GroceryClients::Child];
            totals.noBirthDate += people[GroceryClients::NoBirthDate];
            // Rows count people here, those without a birth date too: the household of four adds 4
            // for the day.
            totals.rows += people[0] + people[1] + people[2] + people[3];
        }
    }
    return lines;
}
