/*
 * Draws the sheet as a grid of rectangles and reports clicks on them. setSheet computes the
 * rectangles row by row from the widget's size at that moment; painting and hit testing both read
 * that list, so an index means the same label in each. A click only emits labelClicked: the
 * highlight moves when the owner calls setSelected.
 */
#include "LabelPreview.h"

#include "core/Twips.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr int gap = 60; // twips around and between the rectangles

} // namespace

LabelPreview::LabelPreview(QWidget* parent) : QWidget(parent)
{
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Window);
}

void LabelPreview::setSheet(int across, int down)
{
    m_labels.clear();
    m_selected = -1;
    if (across >= 1 && down >= 1) {
        const int width = Twips::fromPixels(this->width());
        const int height = Twips::fromPixels(this->height());
        // Width 3000 and 3 across give w = (3000 - 120 - 180) / 3 = 900, with left edges at 60,
        // 1020 and 1980 and the last right edge at 2880.
        const int w = (width - 120 - across * gap) / across;
        const int h = (height - 120 - down * gap) / down;
        for (int row = 0; row < down; ++row) {
            for (int column = 0; column < across; ++column) {
                const int left = gap + column * (w + gap);
                const int top = gap + row * (h + gap);
                m_labels.emplace_back(QPoint(Twips::toPixels(left), Twips::toPixels(top)),
                                      QPoint(Twips::toPixels(left + w), Twips::toPixels(top + h)));
            }
        }
        m_selected = 0;
    }
    update();
}

void LabelPreview::setSelected(int index)
{
    // Not checked against the count: an index without a rectangle, such as -1, highlights none.
    m_selected = index;
    update();
}

void LabelPreview::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(palette().color(QPalette::WindowText));
    for (int index = 0; index < count(); ++index) {
        painter.setBrush(palette().color(index == m_selected ? QPalette::Highlight : QPalette::Window));
        // QRect's right and bottom are inclusive; the outline is drawn inside them.
        painter.drawRoundedRect(QRectF(m_labels[size_t(index)]).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    }
}

void LabelPreview::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // A click in the gap between rectangles matches none and emits nothing.
    for (int index = 0; index < count(); ++index) {
        if (m_labels[size_t(index)].contains(event->position().toPoint())) {
            Q_EMIT labelClicked(index);
            return;
        }
    }
}
