/*
 * Reads the grid cell by cell through textMatrix, in ascending order; a start row past the end
 * gives an empty list.
 */
#include "GridTexts.h"

#include "ui/grids/FlexGrid.h"

QStringList rowTexts(const FlexGrid& grid, int row)
{
    QStringList texts;
    for (int col = 0; col < grid.cols(); ++col)
        texts << grid.textMatrix(row, col);
    return texts;
}

QStringList columnTexts(const FlexGrid& grid, int col, int fromRow)
{
    QStringList texts;
    for (int row = fromRow; row < grid.rows(); ++row)
        texts << grid.textMatrix(row, col);
    return texts;
}
