#pragma once

class QMdiArea;

// Window > Tile Horizontal, Tile Vertical and Arrange Icons (cascading is the area's own).
// Minimised child windows are left where they are by the tilings.
void tileOneAboveTheOther(QMdiArea* area);
void tileSideBySide(QMdiArea* area);
// Lines the minimised child windows up along the bottom edge, left to right.
void lineUpIcons(QMdiArea* area);
