#pragma once

#include <QString>
#include <functional>

// Where a data grid reads the texts of rows it does not hold itself: a cell's text, or with a
// `shownLength` of 0 or more only enough of it to show that many characters, so that a long
// value is not read whole just to be drawn.
using GridCellSource = std::function<QString(int row, int col, qsizetype shownLength)>;

// The shownLength that asks for the whole text.
constexpr qsizetype WholeCellText = -1;
