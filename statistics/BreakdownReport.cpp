/*
 * Counts people into a breakdown report and builds the layout parts that its definitions share.
 * ExecuteReport settles the dates first, writes the two captions that depend on them, has
 * Breakdowns::Count build the row set through ReadAside, and binds the result. The properties must
 * be set before that call, as it reads them once. The layout functions and ExecuteReport meet only
 * through section, control and field names, so these must stay the same on both sides.
 */
#include "BreakdownReport.h"

#include "HouseStyle.h"
#include "ReportDates.h"
#include "basDatabase.h"
#include "core/Clock.h"
#include "core/DateText.h"
#include "core/basTovaroFormat.h"

using namespace report;

BreakdownReport::BreakdownReport(ReportDefinition definition, bool individuals, QWidget* parent)
    : ReportOf(std::move(definition), parent), m_individuals(individuals)
{
}

void BreakdownReport::ExecuteReport()
{
    Run(QStringLiteral("ExecuteReport"), [this] {
        Breakdowns::Population population{m_individuals, m_reportType != 0, {}, {}};
        // Ages are taken on the last day of the dates, also when everybody on file is counted.
        QDate ageDate = DateText::date(m_endDate);
        // Only the count of served households needs both dates; for everybody on file the start
        // date is not parsed at all.
        if (population.served) {
            population.startDate = ReportDates::Parse(m_startDate, QStringLiteral("start date"));
            population.endDate = ReportDates::Parse(m_endDate, QStringLiteral("end date"));
        }
        // When everybody is counted, the end date may give no valid day; the ages then count as of
        // today.
        if (!ageDate.isValid())
            ageDate = Clock::today();

        Sections(QStringLiteral("Section2")).control(QStringLiteral("lblDates")).caption = population.served
            ? ReportDates::ForDates(population.startDate, population.endDate)
            : QStringLiteral("For All Clients On File");
        const QString people = m_individuals ? QStringLiteral("Individuals") : QStringLiteral("Clients");
        Sections(QStringLiteral("Section4")).control(QStringLiteral("lblClientsServedHeader")).caption =
            population.served ? people + QStringLiteral(" Served") : QStringLiteral("Total ") + people;

        std::optional<RowSet> counted;
        UnreadValues unplaced; // noted on the read's thread, added here
        population.unread = &unplaced;
        // The lambda writes to locals by reference and both results are used straight after, so
        // this relies on ReadAside returning only once the reading has ended.
        ReadAside([&] {
            counted = Breakdowns::Count(*Reading(), population, Clients(ageDate), FamilyMembers(ageDate), HeaderFields(), Lines());
        });
        Definition().unread->add(unplaced);
        Bind(std::move(counted));
    });
}

namespace BreakdownLayout {

Font HeadingFont()
{
    return Font().sized(9.75).asBold();
}

Section PageHeader(const Heading& heading)
{
    std::vector<Control> controls = HouseStyle::organizationHeader({120, 144, 1290, 1005}, {1728, 576}, {6912, 576}, 2310);
    controls.push_back(HouseStyle::title(QStringLiteral("lblTitle"), heading.title, heading.titleRect)
                           .withFont(Font().sized(heading.titlePoints).asBold()));
    // A rectangle without width or height leaves lblTitle2 out altogether.
    if (!heading.subtitleRect.isEmpty())
        controls.push_back(HouseStyle::title(QStringLiteral("lblTitle2"), QStringLiteral("(including Family Members)"),
                                             heading.subtitleRect)
                               .withFont(Font().sized(9).asBold()));
    // The text is a placeholder: ExecuteReport replaces it, finding the control as lblDates in
    // Section2.
    controls.push_back(label(QStringLiteral("lblDates"), QStringLiteral("For Dates: 99 xxx 99 To 99 xxx 99"),
                             heading.datesRect)
                           .aligned(Alignment::Right)
                           .withFont(HeadingFont())
                           .withColor(HouseStyle::maroon));
    controls.push_back(HouseStyle::rule(QStringLiteral("Shape1"), {120, 1584}, 9195));
    return Section::pageHeader(QStringLiteral("Section2"), heading.height, std::move(controls));
}

// TotalClients is a field of the single top row that Breakdowns::Count makes, so Text1 names no
// member, unlike the boxes in Line.
std::vector<Control> Total(const QString& labelName, const QString& caption, const QRect& labelRect,
                                            const QRect& total)
{
    const Font font = Font().sized(9.75);
    return {
        label(labelName, caption, labelRect).withFont(font),
        textBox(QStringLiteral("Text1"), QStringLiteral("TotalClients"), total).withFont(font).withColor(HouseStyle::maroon),
    };
}

// The right edge lies at 5184 + 2160 = 7344, close to the 5616 + 1740 = 7356 of ItemTotal in Line.
// Both are aligned right, so the caption stands over the counts; move them together.
Control CountCaption(int top)
{
    return label(QStringLiteral("lblClientsServedHeader"), QStringLiteral("Clients Served"), {5184, top, 2160, 285})
        .aligned(Alignment::Right)
        .withFont(HeadingFont())
        .withColor(HouseStyle::navy);
}

// Both boxes read the chapter GrandChild, the lowest level of the row set, so the band repeats for
// each line of a breakdown.
Section Line()
{
    const Font font = Font().sized(9.75);
    return Section::detail(QStringLiteral("Section1"), 285, {
        textBox(QStringLiteral("Text4"), QStringLiteral("ItemDescription"), {2016, 0, 2880, 285})
            .inMember(QStringLiteral("GrandChild")).withFont(font),
        textBox(QStringLiteral("Text5"), QStringLiteral("ItemTotal"), {5616, 0, 1740, 285})
            .inMember(QStringLiteral("GrandChild")).aligned(Alignment::Right).withFont(font).withColor(HouseStyle::maroon),
    });
}

Section PageFooter()
{
    return Section::pageFooter(QStringLiteral("Section3"), 360,
                               HouseStyle::pageFooter(120, QStringLiteral("Label11"), {5616, 144, 3450, 210}, {120, 90}, 9195));
}

} // namespace BreakdownLayout
