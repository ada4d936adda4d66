/*
 * Builds the frame that detail reports share. Definition puts the caller's bands between a common
 * header and footer, and CaptionedField makes a right-aligned caption with its value box for use
 * in such bands.
 */
#include "DetailReports.h"

#include "HouseStyle.h"

using namespace report;

namespace DetailReports {

std::vector<Control> CaptionedField(const QString& captionName, const QString& captionText, int captionLeft, const QString& valueName,
                           const QString& field, const QRect& value, const QString& format)
{
    // The caption ends this far before the value: with captionLeft 120 and a value at 1500 it is
    // 1500 - 90 - 120 = 1290 wide. The value must therefore start more than 90 to the right of
    // captionLeft.
    constexpr int gap = 90;
    return {
        label(captionName, captionText, {captionLeft, value.top(), value.left() - gap - captionLeft, value.height()}).aligned(Alignment::Right),
        textBox(valueName, field, value).withColor(HouseStyle::navy).withFormat(format),
    };
}

ReportDefinition Definition(const QString& name, const QString& caption, const QString& title, int titleWidth,
                            std::vector<Section> bands, const QString& key)
{
    ReportDefinition report;
    report.name = name;
    report.caption = caption;
    report.font = HouseStyle::reportFont();
    std::vector<Control> header = HouseStyle::organizationHeader({120, 144, 1300, 1005}, {1728, 576}, {6912, 576}, 2400);
    // The title ends at 1296 + 285 = 1581, just above the rule at 1584, so a taller title needs
    // the rule moved.
    header.push_back(HouseStyle::title(QStringLiteral("lblTitle"), title, {120, 1296, titleWidth, 285}));
    header.push_back(HouseStyle::rule(QStringLiteral("Shape1"), {120, 1584}, 9200));
    report.sections = {Section::reportHeader(QStringLiteral("Section4"), 0),
                       Section::pageHeader(QStringLiteral("Section2"), 1650, std::move(header))};
    // The bands are moved out of the by-value parameter and keep their order.
    report.sections.insert(report.sections.end(), std::make_move_iterator(bands.begin()), std::make_move_iterator(bands.end()));
    report.sections.push_back(Section::pageFooter(
        QStringLiteral("Section3"), 330, HouseStyle::pageFooter(120, QStringLiteral("lblDate"), {5864, 120, 3456, 210}, {120, 60}, 9200)));
    report.sections.push_back(Section::reportFooter(
        QStringLiteral("Section5"), 360, HouseStyle::recordCount(key, {}, 120, QStringLiteral(" records listed."), {720, 120, 1440, 210})));
    return report;
}

} // namespace DetailReports
