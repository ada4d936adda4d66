#include "ChildArrangement.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace {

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
        if (child->isMaximized())
            child->showNormal();
        if (stacking == Qt::Vertical) {
            const int top = space.height() * i / count;
            child->setGeometry(0, top, space.width(), space.height() * (i + 1) / count - top);
        } else {
            const int left = space.width() * i / count;
            child->setGeometry(left, 0, space.width() * (i + 1) / count - left, space.height());
        }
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
