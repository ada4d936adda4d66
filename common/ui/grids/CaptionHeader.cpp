/*
 * Remembers the size of each header caption, so that Qt's costly measure runs once for a caption
 * and not at each layout. The sizes hold for one font and style only, so both event handlers drop
 * them on a change before the base class can ask for them again.
 */
#include "ui/grids/CaptionHeader.h"

#include <QEvent>

CaptionHeader::CaptionHeader(Qt::Orientation orientation, QWidget* parent) : QHeaderView(orientation, parent) {}

QSize CaptionHeader::sectionSizeFromContents(int logicalIndex) const
{
    // Without a model there is no caption to look up by.
    if (!model())
        return QHeaderView::sectionSizeFromContents(logicalIndex);
    // Columns with the same caption share one entry.
    const std::pair key(model()->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString(),
                        isSortIndicatorShown());
    auto found = m_measured.constFind(key);
    if (found == m_measured.cend())
        found = m_measured.insert(key, QHeaderView::sectionSizeFromContents(logicalIndex));
    return *found;
}

void CaptionHeader::forgetOnNewFont(const QEvent* event)
{
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        m_measured.clear();
}

bool CaptionHeader::event(QEvent* event)
{
    forgetOnNewFont(event);
    return QHeaderView::event(event);
}

bool CaptionHeader::viewportEvent(QEvent* event)
{
    // The viewport hears of a new font first, and the header measures itself again at once.
    forgetOnNewFont(event);
    return QHeaderView::viewportEvent(event);
}
