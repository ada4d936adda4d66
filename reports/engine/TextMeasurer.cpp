#include "engine/TextMeasurer.h"

#include "core/LineBreaks.h"

#include <QTextLayout>
#include <climits>
#include <cmath>

namespace report {

QFont toQFont(const Font& font)
{
    QFont qfont(font.family);
    qfont.setPixelSize(int(std::lround(font.pointSize * 20)));
    qfont.setBold(font.bold);
    qfont.setItalic(font.italic);
    qfont.setUnderline(font.underline);
    qfont.setStrikeOut(font.strikeOut);
    return qfont;
}

Qt::Alignment toQtAlignment(Alignment alignment)
{
    switch (alignment) {
    case Alignment::Right: return Qt::AlignRight;
    case Alignment::Center: return Qt::AlignHCenter;
    case Alignment::Left: break;
    }
    return Qt::AlignLeft;
}

int breakLines(QTextLayout& layout, const QString& text, const Font& font, Alignment alignment, int width, int height)
{
    QString lines = WithLineFeeds(text);
    lines.replace(QLatin1Char('\n'), QChar::LineSeparator);
    layout.setText(lines);
    layout.setFont(toQFont(font));
    QTextOption option(toQtAlignment(alignment));
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    qreal y = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        y += line.height();
        // The lines are of one font, so a line that would not end within the height is
        // known before it is made; what does not fit is left out.
        if (y + line.height() > height)
            break;
    }
    layout.endLayout();
    return int(std::ceil(y));
}

int FontMetricsMeasurer::textHeight(const QString& text, const Font& font, int width) const
{
    QTextLayout layout;
    return breakLines(layout, text, font, Alignment::Left, width, INT_MAX);
}

} // namespace report
