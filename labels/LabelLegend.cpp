/*
 * Paints a fixed drawing of a label sheet's corner with the template's measurements marked on it.
 * paintEvent draws the sheet's edges and four labels from a few base coordinates, then calls
 * measure for each named distance, so a change to a base coordinate moves labels and arrows
 * together.
 */
#include "LabelLegend.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// A measure line with arrow heads at both ends and its name beside it.
void measure(QPainter& painter, QPointF from, QPointF to, const QString& name, QPointF textAt)
{
    painter.drawLine(from, to);
    // A vector one pixel long in the line's direction; the lower bound of 1 avoids dividing by
    // zero when both ends coincide.
    const QPointF along = (to - from) / std::max(1.0, std::hypot(to.x() - from.x(), to.y() - from.y()));
    const QPointF across(-along.y(), along.x());
    // Each head reaches from its tip 5 pixels back along the line and 3 to either side. The
    // "Height" line runs from y 52 to 86, so its heads end at 57 and 81.
    for (const auto& [tip, back] : {std::pair{from, along}, std::pair{to, -along}}) {
        QPainterPath head(tip);
        head.lineTo(tip + back * 5 + across * 3);
        head.lineTo(tip + back * 5 - across * 3);
        head.closeSubpath();
        painter.fillPath(head, painter.pen().color());
    }
    painter.drawText(textAt, name);
}

} // namespace

LabelLegend::LabelLegend(QWidget* parent) : QFrame(parent)
{
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
}

void LabelLegend::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font = painter.font();
    // Sized in pixels because the drawing's coordinates are fixed pixels too.
    font.setPixelSize(10);
    painter.setFont(font);
    painter.setPen(palette().color(QPalette::Text));

    // The sheet's top left corner, then two labels across and two down.
    const QPointF corner(12, 12);
    painter.drawLine(corner, corner + QPointF(width() - 24, 0));
    painter.drawLine(corner, corner + QPointF(0, height() - 24));
    const double left = corner.x() + 60, top = corner.y() + 40;
    // The pitch runs from one label's edge to the same edge of the next, so it includes the gap:
    // 100 - 80 leaves 20 across, 50 - 34 leaves 16 down.
    const double w = 80, h = 34, hPitch = 100, vPitch = 50;
    painter.setBrush(palette().color(QPalette::AlternateBase));
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 2; ++column)
            painter.drawRoundedRect(QRectF(left + column * hPitch, top + row * vPitch, w, h), 4, 4);

    painter.setPen(palette().color(QPalette::Highlight));
    measure(painter, {left + 20, corner.y()}, {left + 20, top}, QStringLiteral("Top margin"), {left + 24, corner.y() + 22});
    measure(painter, {left + hPitch, top - 6}, {left + hPitch + w, top - 6}, QStringLiteral("Width"),
            {left + hPitch + 26, top - 10});
    measure(painter, {corner.x(), top + h / 2}, {left, top + h / 2}, QStringLiteral("Side margin"),
            {corner.x() + 4, top + h / 2 - 4});
    // At x 160 this line stands in the gap between the two columns of labels, which runs from 152
    // to 172.
    measure(painter, {left + w + 8, top}, {left + w + 8, top + vPitch}, QStringLiteral("Vertical pitch"),
            {left + w + 12, top + vPitch - 3});
    measure(painter, {left + hPitch + w + 8, top}, {left + hPitch + w + 8, top + h}, QStringLiteral("Height"),
            {left + hPitch + w + 12, top + h / 2 + 4});
    measure(painter, {left, top + vPitch + h + 8}, {left + hPitch, top + vPitch + h + 8},
            QStringLiteral("Horizontal pitch"), {left + 4, top + vPitch + h + 22});
}
