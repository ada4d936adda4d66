/*
 * Lays out the two demographics reports and writes the SQL that gives a person's ethnic origin,
 * gender and age bracket. One flag, individuals, picks the names, captions and positions in
 * definition() and also goes to BreakdownReport. Clients() and FamilyMembers() fill the same
 * person() query with their own table name. Lines() names the breakdowns in the order in which
 * person() selects their columns after ClientID, so the two must change together.
 */
#include "rptDemographics.h"

#include "HouseStyle.h"
#include "ReportDates.h"
#include "db/JetLiteral.h"

using namespace report;

namespace {

ReportDefinition definition(bool individuals)
{
    ReportDefinition report;
    report.name = individuals ? QStringLiteral("rptDemographics2") : QStringLiteral("rptDemographics");
    report.caption = individuals ? QStringLiteral("Tovaro - Demographics Report (including Family Members)")
                                 : QStringLiteral("Tovaro - Demographics Report");
    report.reportWidth = 9345;
    report.font = HouseStyle::reportFont();
    const QString people = individuals ? QStringLiteral("individuals") : QStringLiteral("clients");
    const QString People = individuals ? QStringLiteral("Individuals") : QStringLiteral("Clients");
    const Font heading = BreakdownLayout::HeadingFont();

    // The second rectangle starts 144 after the first one ends: 144 + 2880 + 144 = 3168 for
    // clients, 144 + 3168 + 144 = 3456 for individuals. A longer label needs both moved.
    std::vector<Control> reportRow = BreakdownLayout::Total(
        QStringLiteral("Label1"), QStringLiteral("Total number of %1 reported:").arg(people),
        individuals ? QRect(144, 0, 3168, 285) : QRect(144, 0, 2880, 285),
        individuals ? QRect(3456, 0, 1005, 285) : QRect(3168, 0, 1005, 285));
    reportRow.push_back(label(QStringLiteral("Label2"), QStringLiteral("Demographic Summary of ") + People,
                              {2016, 720, 5328, 285})
                            .aligned(Alignment::Center)
                            .withFont(heading)
                            .withColor(HouseStyle::navy));

    report.sections = {
        BreakdownLayout::PageHeader({1650, QStringLiteral("Demographics Report"),
                                     individuals ? QRect(144, 1296, 2580, 285) : QRect(120, 1296, 4200, 285), 12,
                                     individuals ? QRect(2750, 1320, 2445, 255) : QRect(),
                                     individuals ? QRect(5472, 1340, 3738, 210) : QRect(5040, 1340, 4170, 210)}),
        Section::groupHeader(QStringLiteral("Section6"), 1005, std::move(reportRow)),
        Section::groupHeader(QStringLiteral("Section4"), 315, {
            textBox(QStringLiteral("Text3"), QStringLiteral("Header"), {2016, 0, 3030, 285})
                .inMember(QStringLiteral("Child")).withFont(heading).withColor(HouseStyle::navy),
            BreakdownLayout::CountCaption(0),
            line(QStringLiteral("Line1"), {2016, 288, 5325, 0}, HouseStyle::navy),
        }),
        BreakdownLayout::Line(),
        Section::groupFooter(QStringLiteral("Section5"), 525),
        Section::groupFooter(QStringLiteral("Section7"), 0),
        BreakdownLayout::PageFooter(),
    };
    return report;
}

// Switch gives the value after its first true condition, so a letter other than M or F falls
// through to the closing True pair.
ProgramSql gender(const QString& table)
{
    return ProgramSql("Switch(%1.Gender = \"M\", \"Male\", %1.Gender = \"F\", \"Female\", True, \"Unknown\")").arg(table);
}

// A child under one year is in the first bracket; without a birth date, or with one after the
// day the ages are taken on, a person is "Unknown". The oldest bracket is asked first.
ProgramSql ageGroup(const QString& table, const QDate& ageDate)
{
    const ProgramSql birthDate = ProgramSql("%1.BirthDate").arg(table);
    QList<ProgramSql> cases;
    // The digit before the caret rises with age and 8 marks the unknown, so sorted as text the
    // brackets run from the youngest to the oldest, with Unknown last.
    const std::pair<int, const char*> brackets[] = {
        {65, "7^65+ Years"}, {45, "6^45 - 64 Years"}, {25, "5^25 - 44 Years"}, {18, "4^18 - 24 Years"},
        {13, "3^13 - 17 Years"}, {5, "2^5 - 12 Years"}, {0, "1^Birth - 4 Years"},
    };
    // The order of the cases matters, since each asks only for a least age: at 50 the test for 65
    // fails and the one for 45 gives "6^45 - 64 Years". Asked from the youngest, the test for 0
    // would take everyone born by that day.
    for (const auto& [years, bracket] : brackets)
        cases << ProgramSql("%1, %2").arg(ReportDates::AgeAtLeast(birthDate, years, ageDate),
                                          JetLiteral::text(QLatin1String(bracket)));
    return ProgramSql("Switch(%1, True, \"8^Unknown\")").arg(ProgramSql::join(cases, ", "));
}

// Each person's own ethnic origin, gender and age bracket; an origin that is not in the list
// has no description.
ProgramSql person(const QString& table, const QDate& ageDate)
{
    // The LEFT JOIN keeps people whose origin is not in the list; an inner join would drop them
    // from the gender and age columns too.
    return ProgramSql("SELECT %1.ClientID, EthnicOrigin.EthnicOriginDescription AS ClientEthnicGroup, "
                      "%2 AS ClientGender, %3 AS ClientAgeGroup "
                      "FROM %1 LEFT JOIN EthnicOrigin ON %1.EthnicOriginID = EthnicOrigin.EthnicOriginID")
        .arg(table, gender(table), ageGroup(table, ageDate));
}

} // namespace

DemographicsReport::DemographicsReport(bool individuals, QWidget* parent)
    : BreakdownReport(definition(individuals), individuals, parent)
{
}

ProgramSql DemographicsReport::Clients(const QDate& ageDate) const
{
    return person(QStringLiteral("Client"), ageDate);
}

ProgramSql DemographicsReport::FamilyMembers(const QDate& ageDate) const
{
    // Works because the query names the same columns for both tables: ClientID, EthnicOriginID,
    // Gender and BirthDate must exist in Family as in Client.
    return person(QStringLiteral("Family"), ageDate);
}

QStringList DemographicsReport::HeaderFields() const
{
    // The field that the Text3 box of definition() shows; the two names must stay the same.
    return {QStringLiteral("Header")};
}

std::vector<Breakdowns::Breakdown> DemographicsReport::Lines() const
{
    return {
        {{QStringLiteral("Ethnic Breakdown")}},
        {{QStringLiteral("Gender Breakdown")}},
        {{QStringLiteral("Age Breakdown")}, true},
    };
}
