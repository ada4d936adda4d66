/*
 * Turns a grid cell into a widget and a point inside it, then sends mouse events there. Headings,
 * row markers and data cells belong to three different widgets, so both gestures ask targetOf
 * first.
 */
#include "GridMouse.h"

#include "ui/grids/FlexGrid.h"

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QTest>

namespace GridMouse {

namespace {

struct Target {
    QWidget* widget;
    QPoint point;
};

Target targetOf(FlexGrid& grid, int row, int col)
{
    // Grid row 1 is model row 0; row 0 and column 0 have no model index, so the nearest data cell
    // is scrolled to instead.
    const int dataRow = row > 0 ? row - 1 : 0;
    const int dataCol = col > 0 ? col - 1 : 0;
    grid.scrollTo(grid.model()->index(dataRow, dataCol));
    // Tested before the column, so row 0 with column 0 lands on the first heading.
    if (row == 0) {
        QHeaderView* header = grid.horizontalHeader();
        return {header->viewport(),
                {header->sectionViewportPosition(dataCol) + header->sectionSize(dataCol) / 2, header->height() / 2}};
    }
    if (col == 0) {
        QHeaderView* side = grid.verticalHeader();
        return {side->viewport(),
                {side->width() / 2, side->sectionViewportPosition(dataRow) + side->sectionSize(dataRow) / 2}};
    }
    return {grid.viewport(), grid.visualRect(grid.model()->index(dataRow, dataCol)).center()};
}

} // namespace

void click(FlexGrid& grid, int row, int col)
{
    const Target target = targetOf(grid, row, col);
    QTest::mouseClick(target.widget, Qt::LeftButton, Qt::NoModifier, target.point);
}

void doubleClick(FlexGrid& grid, int row, int col)
{
    const Target target = targetOf(grid, row, col);
    QTest::mouseClick(target.widget, Qt::LeftButton, Qt::NoModifier, target.point);
    const QPoint global = target.widget->mapToGlobal(target.point);
    // The double-click event takes the place of the second press, so only a release follows.
    QMouseEvent twice(QEvent::MouseButtonDblClick, target.point, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(target.widget, &twice);
    QMouseEvent release(QEvent::MouseButtonRelease, target.point, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(target.widget, &release);
}

} // namespace GridMouse
