#pragma once

class FlexGrid;

// The mouse on a FlexGrid as the user works it, at grid row and column (row 0 the header row,
// column 0 the marker column): a click presses and releases; a double click presses, releases,
// double-clicks and releases, as the window system delivers it. The cell is scrolled into view
// first.
namespace GridMouse {

void click(FlexGrid& grid, int row, int col);
void doubleClick(FlexGrid& grid, int row, int col);

} // namespace GridMouse
