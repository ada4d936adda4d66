#include "LabelPages.h"

#include "core/Twips.h"
#include "engine/TextMeasurer.h"
#include "engine/TextRoom.h"

#include <QFontMetricsF>
#include <algorithm>
#include <climits>
#include <cmath>

namespace LabelPages {

namespace {

const QSize letter(12240, 15840);
// An empty line, then the four lines of the label.
constexpr int linesOfALabel = 5;
constexpr double pointStep = 0.25;

int twips(double inches)
{
    return std::isinf(inches) ? INT_MAX : int(std::lround(std::min(inches * Twips::perInch, double(INT_MAX))));
}

// The height of one printed line of the font, in twips: how far a label's lines stand apart.
int lineHeight(const report::Font& font)
{
    // The font is sized in twips, so its metrics are twips too.
    return int(std::lround(QFontMetricsF(report::toQFont(font)).lineSpacing()));
}

// The font of a label `height` twips high: the chosen one, or smaller, down to the engine's
// smallest size, so that the label's lines stand within it.
report::Font labelFont(const report::Font& chosen, int height)
{
    const double smallest = report::smallestUncutSize(chosen);
    report::Font font = chosen;
    while (font.pointSize > smallest && linesOfALabel * lineHeight(font) > height)
        font = font.sized(std::max(smallest, font.pointSize - pointStep));
    return font;
}

// As much of the start of `text` as `width` twips hold, in `font`.
QString cutToFit(const QString& text, const report::Font& font, int width, const report::TextMeasurer& measurer)
{
    qsizetype fits = 0;
    for (qsizetype low = 0, high = text.size(); low <= high;) {
        const qsizetype middle = (low + high) / 2;
        if (measurer.textWidth(text.left(middle), font, false) <= width) {
            fits = middle;
            low = middle + 1;
        } else {
            high = middle - 1;
        }
    }
    if (fits > 0 && fits < text.size() && text[fits - 1].isHighSurrogate())
        --fits;
    return text.left(fits);
}

} // namespace

report::LaidOutReport layOut(const std::vector<LabelPlacement::PlacedSheet>& sheets, const report::Font& font,
                             const QColor& color)
{
    report::LaidOutReport pages;
    pages.paper = letter;
    const report::FontMetricsMeasurer measurer;
    for (const LabelPlacement::PlacedSheet& sheet : sheets) {
        report::Page& page = pages.pages.emplace_back();
        for (const LabelPlacement::PlacedLabel& label : sheet) {
            // A label's text stays on its label and on the paper.
            const int left = twips(label.left);
            const int top = twips(label.top);
            const int width = std::min(twips(label.width), letter.width() - left);
            const int height = std::min(twips(label.height), letter.height() - top);
            if (width <= 0 || height <= 0)
                continue;
            const report::Font shown = labelFont(font, height);
            const int line = lineHeight(shown);
            for (int index = 0; index < int(label.lines.size()); ++index) {
                const QString& text = label.lines[size_t(index)];
                const int lineTop = top + (index + 1) * line;
                if (text.isEmpty() || lineTop + line > top + height)
                    continue;
                report::PlacedItem item;
                item.section = QStringLiteral("Labels");
                item.control = QStringLiteral("Line%1").arg(index + 1);
                item.rect = QRect(left, lineTop, width, line);
                // A line too long is set smaller, down to the engine's smallest size, then cut: an
                // address whole in a small font is of more use than one cut short.
                item.font = report::shrunkToFit(text, shown, width, false, measurer, report::smallestUncutSize(font));
                item.text = cutToFit(text, item.font, width, measurer);
                item.rect.translate(0, report::baselineDrop(shown, item.font));
                item.oneLine = true;
                item.foreColor = color;
                page.items.push_back(std::move(item));
            }
        }
    }
    return pages;
}

} // namespace LabelPages
