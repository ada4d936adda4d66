/*
 * Measures windows and widgets in global screen coordinates and returns the rectangles to keep
 * free. The main window and the other child windows are reduced to what lies outside an open
 * rectangle, by way of one shared subtraction; both give an empty list for a window that is not
 * inside the MDI area. The fields and the title bar are collected for a stand-alone window too.
 * Nothing is stored between calls, so a result holds only while the windows stay where they are.
 */
#include "AlertCover.h"

#include "ui/windows/ChildWindows.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTextEdit>

namespace AlertCover {

namespace {

QRect onScreen(const QWidget* widget)
{
    // Starts at the widget's own top left corner, so for a top-level window the system's frame and
    // title bar are not included.
    return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
}

// The parts of `whole` outside `open`: the bands above and below it, and those at its sides.
QList<QRect> around(const QRect& whole, const QRect& open)
{
    QList<QRect> parts;
    const QRect inside = open.intersected(whole);
    // An `open` that misses `whole` leaves all of it; one that covers it passes the four tests
    // below and gives an empty list.
    if (inside.isEmpty())
        return {whole};
    // QRect's right and bottom are inclusive, hence the - 1 and + 1. With `whole` 0 to 99 both
    // ways and `inside` 20 to 59 across and 30 to 69 down, the bands are rows 0 to 29 and 70 to 99
    // at full width, then columns 0 to 19 and 60 to 99 in rows 30 to 69, so no two overlap.
    if (inside.top() > whole.top())
        parts << QRect(QPoint(whole.left(), whole.top()), QPoint(whole.right(), inside.top() - 1));
    if (inside.bottom() < whole.bottom())
        parts << QRect(QPoint(whole.left(), inside.bottom() + 1), QPoint(whole.right(), whole.bottom()));
    if (inside.left() > whole.left())
        parts << QRect(QPoint(whole.left(), inside.top()), QPoint(inside.left() - 1, inside.bottom()));
    if (inside.right() < whole.right())
        parts << QRect(QPoint(inside.right() + 1, inside.top()), QPoint(whole.right(), inside.bottom()));
    return parts;
}

} // namespace

QList<QRect> mainWindowParts(const QWidget* window, const QRect& madeRoom)
{
    const QMdiArea* area = ChildWindows::Area();
    if (!window || !area || !area->isAncestorOf(window))
        return {};
    QRect open = onScreen(area->viewport());
    // united() gives the bounding rectangle, so anything lying between the viewport and `madeRoom`
    // counts as open as well.
    if (!madeRoom.isNull())
        open = open.united(madeRoom);
    return around(area->window()->frameGeometry(), open);
}

QList<QRect> otherWindows(QWidget* window)
{
    const QMdiArea* area = ChildWindows::Area();
    if (!window || !area || !area->isAncestorOf(window))
        return {};
    const QRect own = onScreen(ChildWindows::Frame(window));
    QList<QRect> others;
    for (const QMdiSubWindow* other : area->subWindowList())
        if (other->isVisible() && !other->isAncestorOf(window))
            others << around(onScreen(other), own);
    return others;
}

QList<QRect> fieldsAndButtons(QWidget* window)
{
    // Where its layout puts the fields for the window's size now, not where they stood before it
    // was sized: see tst_alertwindow::aMaximisedWindowMakesRoomForThem.
    if (window->layout())
        window->layout()->activate();
    QList<QRect> taken;
    const QRect shown = onScreen(window);
    const QList<QWidget*> children = window->findChildren<QWidget*>();
    for (const QWidget* child : children) {
        const auto* label = qobject_cast<const QLabel*>(child);
        // A label counts only when it shows text or a picture; an empty one hides nothing when
        // covered.
        const bool field = qobject_cast<const QAbstractButton*>(child) || qobject_cast<const QLineEdit*>(child)
            || qobject_cast<const QComboBox*>(child) || qobject_cast<const QAbstractSpinBox*>(child)
            || qobject_cast<const QTextEdit*>(child) || qobject_cast<const QPlainTextEdit*>(child)
            || qobject_cast<const QAbstractItemView*>(child) || qobject_cast<const QTabBar*>(child)
            || qobject_cast<const QAbstractSlider*>(child)
            || (label && (!label->text().isEmpty() || !label->pixmap().isNull()));
        // isVisibleTo() also holds for a child of a window not yet shown, as long as the child
        // itself is not hidden.
        if (field && child->isVisibleTo(window))
            taken << onScreen(child).intersected(shown);
    }
    // Its title bar, with its buttons, above the window inside its frame.
    const QRect framed = window->isWindow() ? window->frameGeometry() : onScreen(ChildWindows::Frame(window));
    if (shown.top() > framed.top())
        taken << QRect(framed.topLeft(), QPoint(framed.right(), shown.top() - 1));
    return taken;
}

} // namespace AlertCover
