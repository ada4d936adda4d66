/*
 * Turns the shared fonts, colours and sizes into ready-made controls for report definitions. A
 * change to reportFont carries over to boldFont and so to captions and counts, while titleFont
 * starts from a plain Font and does not follow it.
 */
#include "HouseStyle.h"

namespace HouseStyle {

using namespace report;

Font reportFont()
{
    return Font();
}

Font boldFont()
{
    return reportFont().asBold();
}

Font titleFont()
{
    return Font().sized(12).asBold();
}

// The two captions only repeat the control names and give way to the real text when the report is
// created.
std::vector<Control> organizationHeader(const QRect& logo, const QPoint& name, const QPoint& address, int addressWidth)
{
    return {
        image(QStringLiteral("imgLogo"), logo),
        label(QStringLiteral("lblOrganizationName"), QStringLiteral("lblOrganizationName"), {name, QSize(5040, 285)})
            .withFont(titleFont().asItalic())
            .withColor(navy)
            .growing(),
        label(QStringLiteral("lblOrganizationAddress"), QStringLiteral("lblOrganizationAddress"),
              {address, QSize(addressWidth, 720)})
            .withFont(boldFont())
            .withColor(navy)
            .growing(),
    };
}

Control title(const QString& name, const QString& caption, const QRect& rect)
{
    return label(name, caption, rect).withFont(titleFont()).withColor(maroon);
}

Control rule(const QString& name, const QPoint& at, int width)
{
    return shape(name, {at, QSize(width, 30)}, maroon);
}

// The number's box ends at 120 + 600 = 720, so a caption that should follow it directly starts at
// 720 and brings its own leading blank.
std::vector<Control> recordCount(const QString& key, const QString& member, int top, const QString& caption,
                                 const QRect& captionRect)
{
    return {
        function(QStringLiteral("Function1"), Function::RowCount, key, {120, top, 600, 210})
            .inMember(member).aligned(Alignment::Right).withFont(boldFont()).withColor(maroon),
        label(QStringLiteral("lblRecordCount"), caption, captionRect).withFont(boldFont()).withColor(maroon),
    };
}

// The texts stand at 120 and callers put the rule at 60, so the rule ends at 60 + 30 = 90, 30
// twips above them.
std::vector<Control> pageFooter(int pageNumberLeft, const QString& dateName, const QRect& date, const QPoint& ruleAt,
                                int ruleWidth)
{
    return {
        rule(QStringLiteral("Shape2"), ruleAt, ruleWidth),
        label(QStringLiteral("lblPageNumber"), QStringLiteral("Page %p of %P"), {pageNumberLeft, 120, 3000, 210})
            .withColor(navy),
        label(dateName, QStringLiteral("%D"), date).withColor(navy).aligned(Alignment::Right),
    };
}

} // namespace HouseStyle
