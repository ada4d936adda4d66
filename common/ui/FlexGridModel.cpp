/*
 * Holds a grid's texts row after row in one vector and serves them to a Qt view, whose row and
 * column numbers are one lower than the grid's. Changes of size run between Qt's begin and end
 * calls, also while quiet; changes of text or alignment are signalled only when not quiet. Row and
 * column numbers are not checked, so callers must keep them in range.
 */
#include "FlexGridModel.h"

FlexGridModel::FlexGridModel(QObject* parent)
    : QAbstractTableModel(parent)
    , m_rows(2)
    , m_cols(2)
    , m_cells(4)
    , m_rowData(2, 0)
    , m_alignments(2, DefaultAlignment)
{
}

void FlexGridModel::setGridRows(int rows)
{
    // From 2 to 5 grid rows, model rows 1 to 3 are new; from 5 to 2 the same ones go. The count
    // must stay at least 1, for the header row.
    if (rows > m_rows) {
        beginInsertRows({}, m_rows - 1, rows - 2);
        // Cells lie row by row, so a new row count touches only the end of the array.
        m_cells.resize(size_t(rows) * size_t(m_cols));
        m_rowData.resize(size_t(rows), 0);
        m_rows = rows;
        endInsertRows();
    } else if (rows < m_rows) {
        beginRemoveRows({}, rows - 1, m_rows - 2);
        m_cells.resize(size_t(rows) * size_t(m_cols));
        m_rowData.resize(size_t(rows));
        m_rows = rows;
        endRemoveRows();
    }
}

void FlexGridModel::setGridCols(int cols)
{
    if (cols == m_cols)
        return;
    if (cols > m_cols)
        beginInsertColumns({}, m_cols - 1, cols - 2);
    else
        beginRemoveColumns({}, cols - 1, m_cols - 2);
    // The width is part of every cell's position: cell (1, 0) is at 3 with three columns and at 4
    // with four. So the texts move to a new array, while m_cols still holds the old width that
    // cellIndex needs.
    std::vector<QString> cells(size_t(m_rows) * size_t(cols));
    const int kept = std::min(cols, m_cols);
    for (int r = 0; r < m_rows; ++r)
        for (int c = 0; c < kept; ++c)
            cells[size_t(r) * size_t(cols) + size_t(c)] = std::move(m_cells[cellIndex(r, c)]);
    m_cells = std::move(cells);
    m_alignments.resize(size_t(cols), DefaultAlignment);
    // Noted before m_cols changes, so that the end call matches the begin call.
    const bool added = cols > m_cols;
    m_cols = cols;
    if (added)
        endInsertColumns();
    else
        endRemoveColumns();
}

void FlexGridModel::removeGridRow(int row)
{
    // The row must be 1 or more: the header row has no model row to remove.
    beginRemoveRows({}, row - 1, row - 1);
    const auto first = m_cells.begin() + qsizetype(cellIndex(row, 0));
    m_cells.erase(first, first + m_cols);
    m_rowData.erase(m_rowData.begin() + row);
    --m_rows;
    endRemoveRows();
}

void FlexGridModel::setText(int row, int col, const QString& text)
{
    m_cells[cellIndex(row, col)] = text;
    if (m_quiet)
        return;
    // Cell (0, 0) sends no signal, as the view has no place for it.
    if (row > 0 && col > 0) {
        const QModelIndex cell = createIndex(row - 1, col - 1);
        Q_EMIT dataChanged(cell, cell, {Qt::DisplayRole});
    } else if (row == 0 && col > 0) {
        Q_EMIT headerDataChanged(Qt::Horizontal, col - 1, col - 1);
    } else if (row > 0) {
        Q_EMIT headerDataChanged(Qt::Vertical, row - 1, row - 1);
    }
}

void FlexGridModel::setColAlignment(int col, Qt::Alignment alignment)
{
    m_alignments[size_t(col)] = alignment;
    if (!m_quiet && col > 0 && m_rows > 1)
        Q_EMIT dataChanged(createIndex(0, col - 1), createIndex(m_rows - 2, col - 1),
                           {Qt::TextAlignmentRole});
}

void FlexGridModel::setQuiet(bool quiet)
{
    // Quiet does not nest: one call with false ends it, and a second announces nothing.
    const bool wasQuiet = m_quiet;
    m_quiet = quiet;
    if (wasQuiet && !quiet)
        announceAll();
}

void FlexGridModel::announceAll()
{
    if (m_rows > 1 && m_cols > 1)
        Q_EMIT dataChanged(createIndex(0, 0), createIndex(m_rows - 2, m_cols - 2));
    if (m_cols > 1)
        Q_EMIT headerDataChanged(Qt::Horizontal, 0, m_cols - 2);
    if (m_rows > 1)
        Q_EMIT headerDataChanged(Qt::Vertical, 0, m_rows - 2);
}

int FlexGridModel::rowCount(const QModelIndex& parent) const
{
    // A table's cells have no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : m_rows - 1;
}

int FlexGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_cols - 1;
}

QVariant FlexGridModel::data(const QModelIndex& index, int role) const
{
    const int row = index.row() + 1;
    const int col = index.column() + 1;
    if (role == Qt::DisplayRole)
        return text(row, col);
    if (role == Qt::TextAlignmentRole)
        return int(colAlignment(col) | Qt::AlignVCenter);
    return {};
}

QVariant FlexGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    return orientation == Qt::Horizontal ? text(0, section + 1) : text(section + 1, 0);
}
