#pragma once

#include <QList>
#include <QRect>

class QWidget;

// What the alert window must leave free, as rectangles of the screen: of the main window, its
// menus, toolbars, search bar, view bar and status bar, and of the window the user works in,
// its fields, labels and buttons and the buttons of its title bar.
namespace AlertCover {

// The main window of the child window `window` less the room of its child windows (their area,
// and `madeRoom` pixels the main window made at its right for the alerts); none when `window`
// stands alone.
QList<QRect> mainWindowParts(const QWidget* window, int madeRoom);

// The fields, labels and buttons of `window` as its layout places them, and the title bar of
// its frame.
QList<QRect> fieldsAndButtons(QWidget* window);

} // namespace AlertCover
