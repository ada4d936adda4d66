#include "LabelPages.h"

#include "engine/TextMeasurer.h"

#include <QFontMetricsF>
#include <cmath>

namespace LabelPages {

namespace {

constexpr double twipsPerInch = 1440.0;
const QSize letter(12240, 15840);

int twips(double inches)
{
    return int(std::lround(inches * twipsPerInch));
}

// The height of one printed line of the font, in twips: how far a label's lines stand apart.
int lineHeight(const report::Font& font)
{
    // The font is sized in twips, so its metrics are twips too.
    return int(std::lround(QFontMetricsF(report::toQFont(font)).lineSpacing()));
}

} // namespace

report::LaidOutReport layOut(const std::vector<LabelPlacement::PlacedSheet>& sheets, const report::Font& font,
                             const QColor& color)
{
    report::LaidOutReport pages;
    pages.paper = letter;
    const int line = lineHeight(font);
    for (const LabelPlacement::PlacedSheet& sheet : sheets) {
        report::Page& page = pages.pages.emplace_back();
        for (const LabelPlacement::PlacedLabel& label : sheet) {
            const int left = twips(label.left);
            const int top = twips(label.top);
            for (int index = 0; index < int(label.lines.size()); ++index) {
                if (label.lines[size_t(index)].isEmpty())
                    continue;
                report::PlacedItem item;
                item.section = QStringLiteral("Labels");
                item.control = QStringLiteral("Line%1").arg(index + 1);
                // A long line runs on to the paper's edge, as the printer would print it.
                item.rect = QRect(left, top + (index + 1) * line, std::max(letter.width() - left, line), line);
                item.text = label.lines[size_t(index)];
                item.font = font;
                item.foreColor = color;
                page.items.push_back(std::move(item));
            }
        }
    }
    return pages;
}

} // namespace LabelPages
