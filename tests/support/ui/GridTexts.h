#pragma once

#include <QStringList>

class FlexGrid;

// The texts a grid shows in one row, or in one column from `fromRow` down (0 includes the
// header row).
QStringList rowTexts(const FlexGrid& grid, int row);
QStringList columnTexts(const FlexGrid& grid, int col, int fromRow = 0);
