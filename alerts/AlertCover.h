#pragma once

#include <QList>
#include <QRect>

class QWidget;

// What the alert window must leave free, as rectangles of the screen: of the main window, its
// menus, toolbars, search bar, view bar and status bar, and of the window the user works in,
// its fields, labels and buttons and the buttons of its title bar.
namespace AlertCover {

// The main window of the child window `window` less the room of its child windows (their area,
// and `madeRoom`, the room the main window made beside them for the alerts, when it made any);
// none when `window` stands alone.
QList<QRect> mainWindowParts(const QWidget* window, const QRect& madeRoom);

// The other child windows beside `window`, as far as they stand outside it; none when it stands
// alone.
QList<QRect> otherWindows(QWidget* window);

// The fields, labels and buttons of `window` as its layout places them, and the title bar of
// its frame.
QList<QRect> fieldsAndButtons(QWidget* window);

} // namespace AlertCover
