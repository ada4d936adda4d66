// The alert window's place: measuring the window, choosing where it stands, and the room the
// main window makes for it.
#include "AlertWindow.h"

#include "AlertCover.h"
#include "ui/windows/ChildWindows.h"
#include "ui/windows/Forms.h"
#include "ui/windows/MainWindowServices.h"

#include <QLabel>
#include <QLayout>
#include <QMdiArea>
#include <QScreen>
#include <QStyle>

#include <algorithm>
#include <utility>

namespace {

// The narrowest the window stands, scrolled; the narrowest it shows every alert at; and the most
// room the main window makes for it where there is none.
constexpr int LeastWidth = 240;
constexpr int LeastHeight = 140;
constexpr int ReadableWidth = 300;
constexpr int RoomWidth = 380;
// The widest the window grows.
constexpr int WidestWindow = 640;

// The frame of a window as the window system drew it.
QMargins frameOf(const QWidget* window)
{
    return {window->geometry().left() - window->frameGeometry().left(),
            window->geometry().top() - window->frameGeometry().top(),
            window->frameGeometry().right() - window->geometry().right(),
            window->frameGeometry().bottom() - window->geometry().bottom()};
}

QSize sizeOf(const QMargins& frame)
{
    return {frame.left() + frame.right(), frame.top() + frame.bottom()};
}

} // namespace

void AlertWindow::place()
{
    const QWidget* near = m_owner ? ChildWindows::Frame(m_owner) : m_typingWindow.data();
    const QScreen* screen = (near ? near : this)->screen();
    if (!screen)
        return;
    // Before it is first shown, the frame of the main window, drawn alike.
    if (isVisible())
        m_placing.frame = frameOf(this);
    else if (m_placing.frame.isNull() && m_typingWindow && m_typingWindow->isWindow())
        m_placing.frame = frameOf(m_typingWindow);
    const QRect available = screen->availableGeometry();
    const AlertPlacement::Placed placed = choose(available).value_or(
        AlertPlacement::Placed{QRect(available.topRight() - QPoint(LeastWidth - 1, 0), QSize(LeastWidth, LeastHeight)),
                               LeastRowsShown});
    setRowsShown(placed.rows);
    setGeometry(placed.place.marginsRemoved(m_placing.frame));
    m_placing.placed = true;
}

std::optional<AlertPlacement::Placed> AlertWindow::choose(const QRect& screen)
{
    const QList<int> titled = widths();
    const int widest = titled.front();
    const auto wholeOverNothing = [&](const QList<int>& widths) -> std::optional<AlertPlacement::Placed> {
        const std::vector<AlertPlacement::Wanted> whole = wholeSizes(widths);
        for (const Cover cover : {Cover::Windows, Cover::Fields})
            if (auto placed = AlertPlacement::firstWhole(room(screen, cover), whole))
                return placed;
        return std::nullopt;
    };
    // Every alert in sight; room once made stays while the alerts are up, the windows fitted anew.
    if (m_placing.room.isNull())
        if (auto placed = wholeOverNothing(titled))
            return placed;
    // The room made is the window's own: it fills its width, its alerts scrolled where they are
    // taller.
    if (makeRoom(widest)) {
        const QRect made = m_placing.room.intersected(screen);
        const int width = std::min(widest, made.width());
        for (int rows : {RowsShown, LeastRowsShown})
            if (const QSize whole = sizeAt(width, rows); whole.height() <= made.height() || rows == LeastRowsShown)
                return AlertPlacement::Placed{QRect(made.topLeft(), whole.boundedTo(made.size())), rows};
    }
    // Rather than scroll the alerts, its title may end cut.
    if (ReadableWidth < titled.back())
        if (auto placed = wholeOverNothing({ReadableWidth}))
            return placed;
    // As much as there is room for, the alerts scrolled.
    const QSize wanted(widest, sizeAt(widest, LeastRowsShown).height());
    for (const Cover cover : {Cover::Windows, Cover::Fields, Cover::Window})
        if (auto placed = AlertPlacement::place(room(screen, cover), wanted, QSize(LeastWidth, LeastHeight)))
            return AlertPlacement::Placed{*placed, LeastRowsShown};
    return std::nullopt;
}

QList<int> AlertWindow::widths()
{
    // As wide as its rows ask, narrower where the screen has no such room, its title whole.
    const int frame = sizeOf(m_placing.frame).width();
    const int titled = std::min(Forms::captionWidth(this) + frame, WidestWindow);
    const int narrowest = std::max(ReadableWidth, titled);
    const int widest = std::clamp(sizeHint().width() + frame, narrowest, WidestWindow);
    QList<int> widths{widest};
    for (int width : {480, 380})
        if (width < widest && width > narrowest)
            widths << width;
    if (narrowest < widest)
        widths << narrowest;
    return widths;
}

std::vector<AlertPlacement::Wanted> AlertWindow::wholeSizes(const QList<int>& widths)
{
    std::vector<AlertPlacement::Wanted> sizes;
    for (int rows : {RowsShown, LeastRowsShown})
        for (int width : widths)
            sizes.push_back({sizeAt(width, rows), rows});
    return sizes;
}

QSize AlertWindow::sizeAt(int width, int rows)
{
    setRowsShown(rows);
    const QSize frame = sizeOf(m_placing.frame);
    const QMargins margins = layout()->contentsMargins();
    const int inner = width - frame.width() - margins.left() - margins.right()
        - style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const auto heightOf = [inner](const QWidget* part) {
        return part->hasHeightForWidth() ? part->heightForWidth(inner) : part->sizeHint().height();
    };
    return {width, frame.height() + margins.top() + margins.bottom() + layout()->spacing() + heightOf(m_person)
                       + heightOf(m_list)};
}

AlertPlacement::Room AlertWindow::room(const QRect& screen, Cover cover)
{
    AlertPlacement::Room room{screen, nearRect(), AlertCover::mainWindowParts(m_owner, m_placing.room)};
    if (cover != Cover::Window)
        room.covered << AlertCover::otherWindows(m_owner);
    if (cover == Cover::Fields && m_owner)
        room.covered << AlertCover::fieldsAndButtons(m_owner);
    else
        room.covered << room.near;
    return room;
}

QRect AlertWindow::nearRect() const
{
    const QWidget* near = m_owner ? ChildWindows::Frame(m_owner) : m_typingWindow.data();
    if (!near)
        return {};
    return QRect(near->mapToGlobal(QPoint(0, 0)), near->size()) + (near->isWindow() ? m_placing.frame : QMargins());
}

bool AlertWindow::makeRoom(int wanted)
{
    const QMdiArea* area = ChildWindows::Area();
    if (!m_owner || !area || !area->isAncestorOf(m_owner))
        return false;
    m_placing.room = mainWindow().MakeRoomBesideWindows(std::min(wanted, RoomWidth), LeastWidth);
    return !m_placing.room.isNull();
}

void AlertWindow::giveRoomBack()
{
    if (std::exchange(m_placing.room, QRect()).isNull())
        return;
    mainWindow().GiveRoomBack();
}
