#include "engine/TextMeasurer.h"

#include <QFontMetricsF>
#include <cmath>

namespace report {

QFont toQFont(const Font& font)
{
    QFont qfont(font.family);
    qfont.setPixelSize(int(std::lround(font.pointSize * 20)));
    qfont.setBold(font.bold);
    qfont.setItalic(font.italic);
    return qfont;
}

QString drawnText(const QString& text)
{
    QString drawn = text;
    drawn.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return drawn;
}

FontMetricsMeasurer::FontMetricsMeasurer() = default;
FontMetricsMeasurer::~FontMetricsMeasurer() = default;

int FontMetricsMeasurer::textHeight(const QString& text, const Font& font, int width) const
{
    const QString key = QStringLiteral("%1|%2|%3|%4").arg(font.family).arg(font.pointSize).arg(font.bold).arg(font.italic);
    std::shared_ptr<QFontMetricsF>& metrics = m_metrics[key];
    if (!metrics)
        metrics = std::make_shared<QFontMetricsF>(toQFont(font));
    const QRectF bounds = metrics->boundingRect(QRectF(0, 0, width, 1e9), Qt::TextWordWrap, drawnText(text));
    return int(std::ceil(bounds.height()));
}

} // namespace report
