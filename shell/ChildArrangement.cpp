/*
 * Arranges the child windows of an MDI area by setting their geometry directly. WindowsRoom makes
 * its room by widening the right margin of the layout around the area, then pulls the child
 * windows into what is left. A nonzero m_made means that room is held, and only then does m_margin
 * hold the margin to put back.
 */
#include "ChildArrangement.h"

#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <algorithm>
#include <utility>

namespace {

// Creation order keeps each window's place the same whichever one is active.
QList<QMdiSubWindow*> children(const QMdiArea* area, bool minimised)
{
    QList<QMdiSubWindow*> found;
    for (QMdiSubWindow* child : area->subWindowList(QMdiArea::CreationOrder))
        if (child->isVisible() && child->isMinimized() == minimised)
            found << child;
    return found;
}

// Gives each shown child window one strip of the area.
void tile(QMdiArea* area, Qt::Orientation stacking)
{
    const QList<QMdiSubWindow*> strips = children(area, false);
    if (strips.isEmpty())
        return;
    const QRect space = area->viewport()->rect();
    const int count = int(strips.size());
    for (int i = 0; i < count; ++i) {
        QMdiSubWindow* child = strips[i];
        // A maximised window must return to its normal state before it can take a strip.
        if (child->isMaximized())
            child->showNormal();
        if (stacking == Qt::Vertical) {
            // Each strip ends where the next begins, so rounding leaves no gap: a height of 100
            // for three windows gives tops 0, 33 and 66 and heights 33, 33 and 34.
            const int top = space.height() * i / count;
            child->setGeometry(0, top, space.width(), space.height() * (i + 1) / count - top);
        } else {
            const int left = space.width() * i / count;
            child->setGeometry(left, 0, space.width() * (i + 1) / count - left, space.height());
        }
    }
}

QSize leastSize(const QMdiSubWindow* child)
{
    return child->minimumSizeHint().expandedTo(child->minimumSize());
}

// Brings each shown child window that reaches past the area's room without scroll bars into
// it: narrowed (or made lower) where it is larger, no further than its fields need, and moved.
// Maximised ones fill the room by themselves; those inside it stay as the user arranged them.
void fitInto(QMdiArea* area)
{
    const QSize room = area->contentsRect().size();
    for (QMdiSubWindow* child : area->subWindowList()) {
        if (!child->isVisible() || child->isMaximized() || QRect(QPoint(0, 0), room).contains(child->geometry()))
            continue;
        QRect placed = child->geometry();
        // With a room 400 wide, a window of 500 whose fields need 450 becomes 450. Bounding the
        // least size by the present size keeps a window already below its least from growing.
        placed.setSize(placed.size().boundedTo(room).expandedTo(leastSize(child).boundedTo(placed.size())));
        // The inner max keeps the upper bound from falling below 0, which std::clamp does not
        // allow; a window too large for the room starts at 0.
        placed.moveTo(std::clamp(placed.left(), 0, std::max(0, room.width() - placed.width())),
                      std::clamp(placed.top(), 0, std::max(0, room.height() - placed.height())));
        if (placed != child->geometry())
            child->setGeometry(placed);
    }
}

} // namespace

void tileOneAboveTheOther(QMdiArea* area)
{
    tile(area, Qt::Vertical);
}

void tileSideBySide(QMdiArea* area)
{
    tile(area, Qt::Horizontal);
}

void lineUpIcons(QMdiArea* area)
{
    const int bottom = area->viewport()->height();
    int left = 0;
    for (QMdiSubWindow* icon : children(area, true)) {
        icon->move(left, bottom - icon->height());
        left += icon->width();
    }
}

QRect WindowsRoom::make(int wanted, int least)
{
    QWidget* holder = m_area->parentWidget();
    QLayout* layout = holder ? holder->layout() : nullptr;
    if (!layout)
        return {};
    // The width the fields of the widest window need.
    int needed = 0;
    for (const QMdiSubWindow* child : m_area->subWindowList())
        if (child->isVisible() && !child->isMinimized())
            needed = std::max(needed, leastSize(child).width());
    // Adding m_made gives the width as if no room were held. An area of 900 beside a room of 200,
    // with 700 needed, can spare 400.
    const int made = std::min(wanted, m_area->contentsRect().width() + m_made - needed);
    if (made < least) {
        giveBack();
        return {};
    }
    QMargins margins = layout->contentsMargins();
    // Taken only while no room is held: later the margin includes the room, and repeated calls
    // would add up.
    if (m_made == 0)
        m_margin = margins.right();
    m_made = made;
    margins.setRight(m_margin + made);
    layout->setContentsMargins(margins);
    // Applies the margin at once, so that the fitting and the geometry below use the narrowed
    // area.
    layout->activate();
    fitInto(m_area);
    const QRect area = m_area->geometry();
    // right() is the last column inside the area, so the room starts one pixel further.
    return {holder->mapToGlobal(QPoint(area.right() + 1, area.top())), QSize(made, area.height())};
}

void WindowsRoom::giveBack()
{
    // Clears the width and returns early when no room is held, so a repeated call changes nothing.
    if (std::exchange(m_made, 0) == 0)
        return;
    QLayout* layout = m_area->parentWidget()->layout();
    QMargins margins = layout->contentsMargins();
    margins.setRight(m_margin);
    layout->setContentsMargins(margins);
    layout->activate();
}
