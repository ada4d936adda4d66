/*
 * Lays out the two geographic summary reports and gives the SQL for a person's city and ZIP code.
 * The individuals flag chooses names, captions and positions in definition() and is passed on to
 * BreakdownReport, from which Lines() reads it back through Individuals(). Both queries select
 * ClientID, city and ZIP code in that order, the order in which Lines() lists its two breakdowns.
 */
#include "rptGeographicSummary.h"

#include "HouseStyle.h"

using namespace report;

namespace {

ReportDefinition definition(bool individuals)
{
    ReportDefinition report;
    report.name = individuals ? QStringLiteral("rptGeographicSummary2") : QStringLiteral("rptGeographicSummary");
    report.caption = QStringLiteral("Tovaro - Geographic Summary Report");
    report.reportWidth = 9360;
    report.font = HouseStyle::reportFont();
    const Font heading = BreakdownLayout::HeadingFont();

    // In Section4 the two heading rows touch: Header1 starts at 432 and is 285 high, so Header2
    // and the count caption start at 717. They end at 1002, above the line at 1008 and within the
    // section's height of 1050.
    report.sections = {
        BreakdownLayout::PageHeader({individuals ? 1719 : 1665, QStringLiteral("Geographic Summary Report"),
                                     individuals ? QRect(144, 1296, 3168, 285) : QRect(120, 1296, 4200, 285),
                                     individuals ? 11.25 : 12,
                                     individuals ? QRect(3312, 1320, 2445, 255) : QRect(),
                                     individuals ? QRect(5760, 1340, 3450, 210) : QRect(5040, 1340, 4170, 210)}),
        Section::groupHeader(QStringLiteral("Section6"), 285,
                             BreakdownLayout::Total(QStringLiteral("lblClientsServed"),
                                                    individuals ? QStringLiteral("Total number of individuals reported:")
                                                                : QStringLiteral("Total number of clients reported:"),
                                                    individuals ? QRect(144, 0, 3168, 285) : QRect(144, 0, 4320, 285),
                                                    individuals ? QRect(3312, 0, 1005, 285) : QRect(3024, 0, 1005, 285))),
        Section::groupHeader(QStringLiteral("Section4"), 1050, {
            textBox(QStringLiteral("Text2"), QStringLiteral("Header1"), {2016, 432, 5325, 285})
                .inMember(QStringLiteral("Child")).aligned(Alignment::Center).withFont(heading).withColor(HouseStyle::navy),
            textBox(QStringLiteral("Text3"), QStringLiteral("Header2"), {2016, 717, 3030, 285})
                .inMember(QStringLiteral("Child")).withFont(heading).withColor(HouseStyle::navy),
            BreakdownLayout::CountCaption(717),
            line(QStringLiteral("Line1"), {2160, 1008, 5325, 0}, HouseStyle::navy),
        }),
        BreakdownLayout::Line(),
        Section::groupFooter(QStringLiteral("Section5"), 0),
        Section::groupFooter(QStringLiteral("Section7"), 0),
        BreakdownLayout::PageFooter(),
    };
    return report;
}

} // namespace

GeographicSummaryReport::GeographicSummaryReport(bool individuals, QWidget* parent)
    : BreakdownReport(definition(individuals), individuals, parent)
{
}

ProgramSql GeographicSummaryReport::Clients(const QDate&) const
{
    // The day for the ages is left unnamed because neither breakdown depends on a person's age.
    return "SELECT Client.ClientID, Client.City AS ClientCity, Client.ZipCode AS ClientZip FROM Client";
}

// A family member whose client is missing has no city and no ZIP code.
ProgramSql GeographicSummaryReport::FamilyMembers(const QDate&) const
{
    // City and ZIP code come from the client's row, so a family is counted at one place. The LEFT
    // JOIN keeps a member without a client row in the count.
    return "SELECT Family.ClientID, Client.City AS ClientCity, Client.ZipCode AS ClientZip "
           "FROM Family LEFT JOIN Client ON Family.ClientID = Client.ClientID";
}

QStringList GeographicSummaryReport::HeaderFields() const
{
    // The two fields that the boxes Text2 and Text3 of definition() show. Each breakdown of
    // Lines() gives two captions to match: first the title, then the column heading.
    return {QStringLiteral("Header1"), QStringLiteral("Header2")};
}

std::vector<Breakdowns::Breakdown> GeographicSummaryReport::Lines() const
{
    const QString people = Individuals() ? QStringLiteral("Individuals") : QStringLiteral("Clients");
    return {
        {{QStringLiteral("Breakdown of %1 By City").arg(people), QStringLiteral("City")}},
        {{QStringLiteral("Breakdown of %1 By Zip Code").arg(people), QStringLiteral("Zip Code")}},
    };
}
