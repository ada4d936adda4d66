#include "engine/TextMeasurer.h"

#include "core/LineBreaks.h"

#include <QFontMetricsF>
#include <QTextLayout>
#include <array>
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
    // The layout makes a box as wide as its widest word, so words break only at spaces; a
    // word is cut only where the painter's metrics come out wider than the layout's.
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

// A font's metrics, with the advance of each ASCII character at hand: most report texts are
// short figures, measured by adding up their characters.
struct FontMetricsMeasurer::Metrics {
    Font font;
    QFontMetricsF metrics;
    std::array<double, 128> ascii{};
    int lineHeight = 0; // of one line, as breakLines makes it

    explicit Metrics(const Font& of) : font(of), metrics(toQFont(of))
    {
        for (char16_t c = 32; c < 128; ++c)
            ascii[c] = metrics.horizontalAdvance(QChar(c));
        QTextLayout line;
        lineHeight = breakLines(line, QStringLiteral("0"), of, Alignment::Left, INT_MAX, INT_MAX);
    }

    double width(QStringView text) const
    {
        double width = 0;
        for (const QChar c : text) {
            if (c.unicode() >= 128 || c.unicode() < 32)
                return metrics.horizontalAdvance(text.toString());
            width += ascii[c.unicode()];
        }
        return width;
    }
};

FontMetricsMeasurer::FontMetricsMeasurer() = default;
FontMetricsMeasurer::~FontMetricsMeasurer() = default;

const FontMetricsMeasurer::Metrics& FontMetricsMeasurer::metrics(const Font& font) const
{
    // Texts come in runs of one font: the last one asked for first.
    if (m_last < m_metrics.size() && m_metrics[m_last]->font == font)
        return *m_metrics[m_last];
    for (m_last = 0; m_last < m_metrics.size(); ++m_last)
        if (m_metrics[m_last]->font == font)
            return *m_metrics[m_last];
    m_metrics.push_back(std::make_unique<Metrics>(font));
    return *m_metrics.back();
}

int FontMetricsMeasurer::textHeight(const QString& text, const Font& font, int width) const
{
    // Most growing texts are one short line: known without laying them out.
    const Metrics& of = metrics(font);
    if (!text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')) && of.width(text) <= width)
        return of.lineHeight;
    QTextLayout layout;
    return breakLines(layout, text, font, Alignment::Left, width, INT_MAX);
}

int FontMetricsMeasurer::textWidth(const QString& text, const Font& font, bool wraps) const
{
    const Metrics& of = metrics(font);
    double widest = 0;
    double width = 0;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        const char16_t c = i < text.size() ? text[i].unicode() : u'\n';
        if (c == u'\n' || c == u'\r' || (wraps && c == u' ')) {
            widest = std::max(widest, width);
            width = 0;
            start = i + 1;
        } else if (c >= 32 && c < 128) {
            width += of.ascii[c];
        } else {
            // Up to the next break, through the font's own metrics.
            qsizetype end = i;
            while (end < text.size() && text[end] != QLatin1Char('\n') && text[end] != QLatin1Char('\r')
                   && !(wraps && text[end] == QLatin1Char(' ')))
                ++end;
            width = of.width(QStringView(text).mid(start, end - start));
            i = end - 1;
        }
    }
    return int(std::ceil(widest));
}

} // namespace report
