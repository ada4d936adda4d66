/*
 * Collects a window's controls by walking its layouts recursively, then links them into one Tab
 * chain. Widgets and layouts call each other's visitors, and all of them append to a single list,
 * so the order of the walk is the Tab order. Grids are sorted before their cells are visited;
 * other layouts are taken item by item.
 */
#include "ui/windows/LayoutTabOrder.h"

#include <QGridLayout>
#include <QSplitter>
#include <QTabWidget>
#include <QWidget>

#include <algorithm>

namespace LayoutTabOrder {

namespace {

void visitLayout(const QLayout* layout, QList<QWidget*>& order);

void visitWidget(QWidget* widget, QList<QWidget*>& order)
{
    if (auto* splitter = qobject_cast<QSplitter*>(widget)) {
        for (int i = 0; i < splitter->count(); ++i)
            visitWidget(splitter->widget(i), order);
        return;
    }
    if (auto* tabs = qobject_cast<QTabWidget*>(widget)) {
        // Tabs drawn below the pages come after the pages' controls, as the eye meets them; in
        // every other position they come first.
        const bool tabsBelow = tabs->tabPosition() == QTabWidget::South;
        if (!tabsBelow)
            order << tabs;
        for (int i = 0; i < tabs->count(); ++i)
            visitWidget(tabs->widget(i), order);
        if (tabsBelow)
            order << tabs;
        return;
    }
    // A control that takes Tab focus is listed itself and its inner layout is not entered; one
    // that does not is only a container to look into.
    if (widget->focusPolicy() & Qt::TabFocus)
        order << widget;
    else if (widget->layout())
        visitLayout(widget->layout(), order);
}

void visitItem(QLayoutItem* item, QList<QWidget*>& order)
{
    if (QWidget* widget = item->widget())
        visitWidget(widget, order);
    else if (const QLayout* layout = item->layout())
        visitLayout(layout, order);
}

struct Cell {
    QLayoutItem* item;
    int row, col, half;
};

// Left half top to bottom, then the right half; a row that spans both halves is a block of its own.
void visitGrid(const QGridLayout* grid, QList<QWidget*>& order)
{
    // With 4 columns the middle is 2, so columns 0 and 1 are the left half; with 5 it is 3, and
    // the left half has the extra column.
    const int middle = (grid->columnCount() + 1) / 2;
    QList<Cell> cells;
    QList<int> spanningRows;
    for (int i = 0; i < grid->count(); ++i) {
        int row = 0, col = 0, rows = 0, cols = 0;
        grid->getItemPosition(i, &row, &col, &rows, &cols);
        cells.append({grid->itemAt(i), row, col, col < middle ? 0 : 1});
        if (col < middle && col + cols > middle)
            spanningRows << row;
    }
    const auto blockOf = [&spanningRows](const Cell& cell) {
        // The rows up to a spanning row, the spanning row, the rows after it...
        int block = 0;
        // With spanning rows 2 and 5, row 0 gives 0, row 2 gives 1, row 3 gives 2, row 5 gives 3
        // and row 6 gives 4: odd blocks are spanning rows, even ones the rows between.
        for (int spanning : spanningRows)
            block += (cell.row > spanning ? 2 : cell.row == spanning ? 1 : 0);
        return block;
    };
    std::sort(spanningRows.begin(), spanningRows.end());
    // A row listed twice would count double and give its own cells an even block, to be read by
    // halves.
    spanningRows.erase(std::unique(spanningRows.begin(), spanningRows.end()), spanningRows.end());
    std::stable_sort(cells.begin(), cells.end(), [&](const Cell& a, const Cell& b) {
        const int blockA = blockOf(a), blockB = blockOf(b);
        if (blockA != blockB)
            return blockA < blockB;
        // A spanning row reads left to right.
        if (blockA % 2 == 0 && a.half != b.half)
            return a.half < b.half;
        return std::pair(a.row, a.col) < std::pair(b.row, b.col);
    });
    for (const Cell& cell : std::as_const(cells))
        visitItem(cell.item, order);
}

void visitLayout(const QLayout* layout, QList<QWidget*>& order)
{
    if (const auto* grid = qobject_cast<const QGridLayout*>(layout)) {
        visitGrid(grid, order);
        return;
    }
    for (int i = 0; i < layout->count(); ++i)
        visitItem(layout->itemAt(i), order);
}

} // namespace

void Apply(QWidget* window)
{
    QList<QWidget*> order;
    if (window->layout())
        visitLayout(window->layout(), order);
    // Each call puts one control right after its predecessor, so the pairs must be linked from
    // first to last.
    for (int i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

} // namespace LayoutTabOrder
