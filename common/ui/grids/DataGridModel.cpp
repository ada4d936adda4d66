/*
 * Holds the grid's cell texts and the state of the one row under edit, and tells the views of
 * changes through the model signals. A row keeps its own list of texts or, while that list is
 * empty, reads them from the row source; the first write copies them into the row. An edit enters
 * through setData, which snapshots the row, and ends in commitEdit, which keeps the texts, or
 * cancelEdit, which puts the snapshot back. The add row lives outside m_rows, at the index just
 * past the last data row, until an edit turns it into a data row.
 */
#include "ui/grids/DataGridModel.h"

#include "core/Money.h"
#include "core/ShownText.h"
#include "ui/grids/basTovaroGrid.h"

#include <algorithm>
#include <utility>

DataGridModel::DataGridModel(QObject* parent)
    : QAbstractTableModel(parent)
{
}

int DataGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : dataRowCount() + (m_allowAddNew ? 1 : 0);
}

int DataGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant DataGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const DataGridColumn& col = m_columns.at(index.column());
    switch (role) {
    case Qt::DisplayRole: {
        const QString text = cell(index.row(), index.column(), ShownText::MaxLength);
        return ShownText::bounded(col.currency ? Money::shown(QVariant(text)) : text);
    }
    case Qt::EditRole:
        return cell(index.row(), index.column());
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(col.alignment | Qt::AlignVCenter);
    default:
        return {};
    }
}

bool DataGridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    const int row = index.row();
    const int col = index.column();
    const QString text = value.toString();
    // Writing the text a cell already has must not start an edit, or the row would count as
    // changed.
    if (cell(row, col) == text)
        return false;
    if (m_editRow != row) {
        m_editRow = row;
        // The snapshot is taken before the write below; cells() also gives a row read from the
        // source its own texts here.
        m_original = cells(row);
        m_changed = QList<bool>(m_columns.size(), false);
        if (isAddRow(row))
            beginNewRow();
    }
    // The row is looked up afresh because beginNewRow may have moved its texts from m_addRow into
    // m_rows; the index stays the same.
    cells(row)[col] = text;
    m_changed[col] = true;
    emit dataChanged(index, index);
    emit cellEdited(row, col);
    return true;
}

Qt::ItemFlags DataGridModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const DataGridColumn& col = m_columns.at(index.column());
    if (!(col.locked && col.style == DataGridColumn::Style::Edit))
        flags |= Qt::ItemIsEditable;
    return flags;
}

QVariant DataGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return section < m_columns.size() ? m_columns.at(section).caption : QString();
    // Tested before the add row, so a current add row shows the marker and not the asterisk.
    if (section == m_currentRow)
        return basTovaro::RowMarker;
    return isAddRow(section) ? QStringLiteral("*") : QString();
}

void DataGridModel::setColumnCount(int count)
{
    beginResetModel();
    m_columns.resize(qMax(0, count));
    const auto fit = [this](QStringList& row) { row.resize(m_columns.size()); };
    for (QStringList& row : m_rows)
        if (!row.isEmpty())
            fit(row);
    fit(m_addRow);
    fit(m_original);
    m_changed.resize(m_columns.size(), false);
    endResetModel();
}

void DataGridModel::columnChanged(int col)
{
    emit headerDataChanged(Qt::Horizontal, col, col);
    if (rowCount() > 0)
        emit dataChanged(index(0, col), index(rowCount() - 1, col));
}

void DataGridModel::setAllowAddNew(bool allow)
{
    if (allow == m_allowAddNew)
        return;
    const int row = dataRowCount();
    if (allow) {
        beginInsertRows({}, row, row);
        m_allowAddNew = true;
        m_addRow = emptyRow();
        endInsertRows();
    } else {
        beginRemoveRows({}, row, row);
        m_allowAddNew = false;
        endRemoveRows();
    }
}

void DataGridModel::removeAll()
{
    beginResetModel();
    m_rows.clear();
    m_source = nullptr;
    m_sourceRows = 0;
    m_addRow = emptyRow();
    m_editRow = -1;
    m_newRow = -1;
    m_currentRow = -1;
    endResetModel();
}

void DataGridModel::setRowSource(int count, GridCellSource source)
{
    beginResetModel();
    // Each row starts as an empty list, so filling a long list asks the source for nothing yet.
    m_rows = QList<QStringList>(qMax(0, count));
    m_source = std::move(source);
    m_sourceRows = int(m_rows.size());
    m_addRow = emptyRow();
    m_editRow = -1;
    m_newRow = -1;
    m_currentRow = -1;
    endResetModel();
}

void DataGridModel::appendRow(QStringList row)
{
    // Missing cells become empty and surplus ones are cut, since cells() takes a shorter list for
    // a row still to be copied.
    row.resize(m_columns.size());
    const int at = dataRowCount();
    beginInsertRows({}, at, at);
    m_rows.append(row);
    endInsertRows();
}

QString DataGridModel::cell(int row, int col) const
{
    return cell(row, col, WholeCellText);
}

QString DataGridModel::cell(int row, int col, qsizetype shownLength) const
{
    const QStringList& own = row < dataRowCount() ? m_rows.at(row) : m_addRow;
    if (col < own.size())
        return own.at(col);
    return m_source && row < m_sourceRows ? m_source(row, col, shownLength) : QString();
}

// Starts no edit and emits no cellEdited; if the row is already under edit, cancelEdit overwrites
// this text too.
void DataGridModel::setCell(int row, int col, const QString& text)
{
    if (cell(row, col) == text)
        return;
    cells(row)[col] = text;
    emit dataChanged(index(row, col), index(row, col));
}

bool DataGridModel::cellChanged(int col) const
{
    // The flags outlive a commit or cancel, so they count only while a row is under edit.
    return m_editRow >= 0 && m_changed.value(col);
}

void DataGridModel::commitEdit()
{
    m_editRow = -1;
    m_newRow = -1;
}

void DataGridModel::cancelEdit()
{
    const int row = m_editRow;
    if (row < 0)
        return;
    m_editRow = -1;
    if (row != m_newRow) {
        cells(row) = m_original;
        rowChanged(row);
        return;
    }
    // The new row turns back into the add row where it stands; the add row after it goes.
    m_newRow = -1;
    // With data rows 0 to 2, new row 3 and add row 4, the views are told that row 4 goes, while
    // the entry removed from m_rows is 3; index 3 then reads from m_addRow.
    beginRemoveRows({}, row + 1, row + 1);
    m_rows.removeAt(row);
    m_addRow = emptyRow();
    endRemoveRows();
    rowChanged(row);
    emit headerDataChanged(Qt::Vertical, row, row);
}

void DataGridModel::beginNewRow()
{
    // Its texts stay where they are shown, as the last data row.
    const int row = dataRowCount();
    // Announced one below the edited row, so that row keeps its index and its open editor: with
    // three data rows, row 3 becomes data and row 4 is the fresh add row.
    beginInsertRows({}, row + 1, row + 1);
    m_rows.append(m_addRow);
    m_addRow = emptyRow();
    m_newRow = row;
    endInsertRows();
    emit headerDataChanged(Qt::Vertical, row, row + 1);
}

void DataGridModel::clearAddRow()
{
    if (!m_allowAddNew || m_addRow == emptyRow())
        return;
    m_addRow = emptyRow();
    rowChanged(dataRowCount());
}

bool DataGridModel::isEmptyNewRow() const
{
    // Both members are -1 when nothing is edited, so equality alone would let -1 through as a row.
    if (m_editRow < 0 || m_editRow != m_newRow)
        return false;
    const QStringList& texts = m_rows.at(m_editRow);
    return std::all_of(texts.cbegin(), texts.cend(), [](const QString& text) { return text.isEmpty(); });
}

void DataGridModel::setCurrentRow(int row)
{
    // Stored before the signals, because the header reads m_currentRow when it repaints; the
    // former row may be gone by now, hence the range check.
    const int before = std::exchange(m_currentRow, row);
    if (before == row)
        return;
    if (before >= 0 && before < rowCount())
        emit headerDataChanged(Qt::Vertical, before, before);
    if (row >= 0 && row < rowCount())
        emit headerDataChanged(Qt::Vertical, row, row);
}

QStringList DataGridModel::emptyRow() const
{
    return QStringList(m_columns.size());
}

QStringList& DataGridModel::cells(int row)
{
    QStringList& own = row < dataRowCount() ? m_rows[row] : m_addRow;
    if (own.size() < m_columns.size())
        own = rowTexts(row);
    return own;
}

QStringList DataGridModel::rowTexts(int row) const
{
    QStringList texts;
    texts.reserve(m_columns.size());
    for (int col = 0; col < m_columns.size(); ++col)
        texts << cell(row, col);
    return texts;
}

void DataGridModel::rowChanged(int row)
{
    if (!m_columns.isEmpty())
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}
