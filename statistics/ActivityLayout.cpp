/*
 * Builds the fixed layout of an activity report from a style: positions, fonts, colours, and the
 * names by which the rest of the program reaches the controls. The detail controls are bound to
 * fields of the row set that reportRows makes, while the headings and the grand totals are plain
 * labels that ActivityReport fills in once the figures are known. Control names and field names
 * are therefore a contract with ActivityRows and ActivityReport, and must be changed on both sides
 * together. The rectangle helpers keep captions, figures and totals in the same columns across the
 * sections.
 */
#include "ActivityLayout.h"

#include "ActivityRows.h"
#include "HouseStyle.h"

namespace Activity {

using namespace report;
using namespace HouseStyle;

namespace {

const QColor grey{128, 128, 128};
const QColor lightGrey{192, 192, 192};
// Rules start at 120, so they end at 14160, just past the right edge of column 13 at 14118.
constexpr int lineWidth = 14040;
constexpr int lineHeight = 210;

// The captions of the line of totals that ends a period and the report, four across.
const char* const totalCaptions[] = {"Total Food Service:", "Total Payments:", "Total Families:", "Total People:"};

// Pairs are 3024 apart, the width of three category columns. Pair 1 has its caption at 4176 and
// its value at 5760, ending at 7056, which leaves 144 before the caption of pair 2 at 7200.
QRect totalCaptionRect(int pair, int top)
{
    return {1152 + 3024 * pair, top, 1584, lineHeight};
}

QRect totalValueRect(int pair, int top)
{
    return {1152 + 3024 * pair + 1584, top, 1296, lineHeight};
}

// Columns count from 1 and are 1008 apart but 870 wide, leaving a gap of 138. Column 1 starts at
// 1152 and column 13 at 13248.
QRect columnRect(int column, int top, int height = lineHeight)
{
    return {1152 + 1008 * (column - 1), top, 870, height};
}

// The number follows the name directly, as in "lblCategory3"; ActivityReport composes the same
// names to find the controls again.
QString numbered(const char* name, int column)
{
    return QLatin1String(name) + QString::number(column);
}

Control totalsLabel(const QString& name, const QString& caption, const QRect& rect)
{
    return label(name, caption, rect).withFont(boldFont()).withColor(maroon);
}

// The title, the dates and the column captions are placeholders here, since the layout exists
// before a range is chosen; SetReportHeadings replaces them.
std::vector<Control> pageHeader(const ReportStyle& style)
{
    std::vector<Control> controls = organizationHeader({120, 0, 1296, 1005}, {1584, 144}, {9360, 144}, 4800);
    controls.insert(controls.end(), {
        HouseStyle::title(QStringLiteral("lblTitle"), title(style, 3), {120, 1152, 7920, 285}),
        HouseStyle::title(QStringLiteral("lblDates"), QStringLiteral("For Dates: 99 xxx 99 To 99 xxx 99"), {8640, 1152, 5520, 285})
            .aligned(Alignment::Right),
        rule(QStringLiteral("Shape1"), {120, 1500}, lineWidth),
        label(QStringLiteral("lblDate"), style.periodHeading, {120, 1620, 960, 420}).withFont(boldFont()).withColor(navy),
    });
    for (int column = 1; column <= reportColumns; ++column)
        controls.push_back(label(numbered("lblCategory", column), numbered("Category", column), columnRect(column, 1620, 420))
                               .withFont(boldFont())
                               .withColor(navy)
                               .aligned(Alignment::Right)
                               .growing());
    controls.push_back(rule(QStringLiteral("Shape4"), {120, 2280}, lineWidth));
    return controls;
}

// Each period takes four lines, at 60, 300, 540 and 780; a line is 210 high, which leaves 30
// between them. The fields named here must exist in the row set of reportRows, which uses the same
// categoryField and totalsPrefix.
std::vector<Control> detail(const ReportStyle& style)
{
    std::vector<Control> controls{
        textBox(QStringLiteral("Text4"), QStringLiteral("Date"), {120, 60, 1008, lineHeight}).withFormat(style.periodFormat),
        label(QStringLiteral("lblFamilies"), QStringLiteral("Families:"), {120, 300, 960, lineHeight})
            .withColor(grey)
            .aligned(Alignment::Right),
        label(QStringLiteral("lblPeople"), QStringLiteral("People:"), {120, 540, 960, lineHeight}).withColor(grey),
    };
    for (int column = 1; column <= reportColumns; ++column) {
        controls.push_back(textBox(numbered("txtCategory", column), categoryField(column, "Total"), columnRect(column, 60))
                               .aligned(Alignment::Right)
                               .asFigure());
        for (const auto& [name, field, top] : {std::tuple{"txtClients", "Clients", 300}, std::tuple{"txtPeople", "People", 540}})
            controls.push_back(textBox(numbered(name, column), categoryField(column, field), columnRect(column, top))
                                   .withFormat(QStringLiteral("0"))
                                   .withColor(grey)
                                   .aligned(Alignment::Right));
    }
    // These three arrays and totalCaptions run in parallel: index 0 is food service, 1 payments, 2
    // families, 3 people. The spelling "Servce" has to stay as long as SetReportHeadings looks the
    // label up by it.
    const char* const captionNames[] = {"lblTotalFoodServceLabel", "lblTotalPaymentsLabel", "lblTotalFamiliesLabel",
                                        "lblTotalPeopleLabel"};
    const char* const valueNames[] = {"txtTotalFoodServce", "txtTotalPayments", "txtTotalFamilies", "txtTotalPeopleLabel"};
    const char* const fields[] = {"FoodServiceTotal", "PaymentsTotal", "ClientsTotal", "PeopleTotal"};
    for (int pair = 0; pair < 4; ++pair) {
        controls.push_back(label(QLatin1String(captionNames[pair]), QLatin1String(totalCaptions[pair]), totalCaptionRect(pair, 780))
                               .withColor(grey));
        controls.push_back(textBox(QLatin1String(valueNames[pair]), style.totalsPrefix + QLatin1String(fields[pair]),
                                   totalValueRect(pair, 780))
                               .withColor(grey)
                               .asFigure());
    }
    // The bar that separates periods is placed from the bottom of the section, ending 30 above it.
    // The line of totals ends at 990, so detailHeight must be at least 1035 for the bar to clear
    // it.
    controls.push_back(shape(QStringLiteral("Shape3"), {120, style.detailHeight - 45, lineWidth, 15}, lightGrey));
    return controls;
}

std::vector<Control> reportFooter(const ReportStyle& style)
{
    // For days the label ends at 1080, in line with the right edge of the "Families: " and
    // "People: " labels below; for other periods it is indented to 288 and keeps its default
    // alignment.
    const QRect totalsRect = style.period == Period::Day ? QRect(120, 120, 960, lineHeight) : QRect(288, 120, 720, lineHeight);
    Control totals = totalsLabel(QStringLiteral("lblGrandTotals"), QStringLiteral("Totals: "), totalsRect);
    if (style.period == Period::Day)
        totals.aligned(Alignment::Right);
    std::vector<Control> controls{
        totals,
        totalsLabel(QStringLiteral("lblGrandTotalClients"), QStringLiteral("Families: "), {120, 360, 960, lineHeight})
            .aligned(Alignment::Right),
        totalsLabel(QStringLiteral("lblGrandTotalPeople"), QStringLiteral("People: "), {120, 600, 960, lineHeight})
            .aligned(Alignment::Right),
    };
    // Three labels per column, created without a caption because they are bound to no field;
    // SetGrandTotalLabels finds them by name and sets their text.
    for (int column = 1; column <= reportColumns; ++column)
        for (const auto& [name, top] : {std::pair{"lblGrandTotal", 120}, std::pair{"lblGrandTotalClients", 360},
                                        std::pair{"lblGrandTotalPeople", 600}})
            controls.push_back(totalsLabel(numbered(name, column), QString(), columnRect(column, top))
                                   .aligned(Alignment::Right)
                                   .asFigure());
    const char* const captionNames[] = {"lblGrandTotalFoodServiceLabel", "lblGrandTotalPaymentsLabel",
                                        "lblGrandTotalFamiliesLabel", "lblGrandTotalPeopleLabel"};
    const char* const valueNames[] = {"lblGrandTotalFoodService", "lblGrandTotalPayments", "lblGrandTotalClientsAll",
                                      "lblGrandTotalPeopleAll"};
    // This last line ends at 1110, so reportFooterHeight has to be at least that to hold it.
    for (int pair = 0; pair < 4; ++pair) {
        controls.push_back(totalsLabel(QLatin1String(captionNames[pair]), QLatin1String(totalCaptions[pair]), totalCaptionRect(pair, 900)));
        controls.push_back(totalsLabel(QLatin1String(valueNames[pair]), QString(), totalValueRect(pair, 900)).asFigure());
    }
    return controls;
}

} // namespace

// Section names matter beyond this function: ActivityReport looks up "Section2" for the headings,
// "Section1" for the period captions and "Section5" for the grand totals. The page header's height
// of 2355 leaves room below its closing rule at 2280.
ReportDefinition reportDefinition(const ReportStyle& style)
{
    ReportDefinition report;
    report.name = style.name;
    report.caption = QStringLiteral("Tovaro - ") + style.word + QStringLiteral(" Activity Report By Category");
    report.title = title(style, 3);
    report.reportWidth = 14283;
    report.leftMargin = 720;
    report.rightMargin = 720;
    report.orientation = Orientation::Landscape;
    report.font = reportFont();
    report.sections = {
        Section::reportHeader(QStringLiteral("Section4"), 0),
        Section::pageHeader(QStringLiteral("Section2"), 2355, pageHeader(style)),
        Section::detail(QStringLiteral("Section1"), style.detailHeight, detail(style)),
        Section::pageFooter(QStringLiteral("Section3"), 360,
                            HouseStyle::pageFooter(120, QStringLiteral("lblTodaysDate"), {10680, 120, 3480, 210}, {120, 30},
                                                   lineWidth)),
        Section::reportFooter(QStringLiteral("Section5"), style.reportFooterHeight, reportFooter(style)),
    };
    return report;
}

} // namespace Activity
