#pragma once

#include <QRect>

class QMdiArea;

// Window > Tile Horizontal, Tile Vertical and Arrange Icons (cascading is the area's own).
// Minimised child windows are left where they are by the tilings.
void tileOneAboveTheOther(QMdiArea* area);
void tileSideBySide(QMdiArea* area);
// Lines the minimised child windows up along the bottom edge, left to right.
void lineUpIcons(QMdiArea* area);

// Room that the main window makes at the right of its child windows' area (in the layout of the
// area's parent), for a window that stands beside them.
class WindowsRoom {
public:
    explicit WindowsRoom(QMdiArea* area) : m_area(area) {}

    // The area narrows by `wanted` pixels, or less down to `least`, as far as every child window
    // then fits in it at the width its fields need; each is then fitted into it, narrowed where it
    // is wider and moved where it reaches past its edges. Made again, the room keeps its width
    // where the windows still fit beside it. The room on the screen; null, and no room, where the
    // windows would not fit beside `least`.
    QRect make(int wanted, int least);
    void giveBack();

private:
    QMdiArea* m_area;
    int m_made = 0;   // the width made
    int m_margin = 0; // the layout's right margin before
};
