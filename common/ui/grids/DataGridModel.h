#pragma once

#include "ui/grids/DataGridColumn.h"
#include "ui/grids/GridCellSource.h"

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>

// The cells of a DataGrid: rows of texts, an optional add row after the last data row, and
// the one row that holds the user's uncommitted edits with the texts it had before them.
// The user's first edit of the add row makes it a new data row, pending until it is
// committed, with a fresh add row after it. A row holds one text per column, or none while
// its texts come from the cell source: it takes texts of its own when it is first written.
// The rows' headers mark the current row (basTovaro::RowMarker), else the add row ("*").
class DataGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DataGridModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    // The user's edit of a cell: starts the row's edit and announces cellEdited.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    void setColumnCount(int count);
    const DataGridColumn& column(int col) const { return m_columns.at(col); }
    // Call columnChanged after changing what the column shows.
    DataGridColumn& column(int col) { return m_columns[col]; }
    void columnChanged(int col);

    // The data rows, a pending new row included.
    int dataRowCount() const { return int(m_rows.size()); }
    bool allowAddNew() const { return m_allowAddNew; }
    void setAllowAddNew(bool allow);
    // The add row, or the new row that the user's edit of it made.
    bool isAddRow(int row) const
    {
        return (m_allowAddNew && row == dataRowCount()) || (row >= 0 && row == m_newRow);
    }
    void removeAll();
    // Missing cells are empty, surplus ones dropped.
    void appendRow(QStringList cells);
    // Replaces every row with `count` rows whose texts `source` gives.
    void setRowSource(int count, GridCellSource source);
    QString cell(int row, int col) const;
    // Writes without counting as the user's edit.
    void setCell(int row, int col, const QString& text);

    // -1 when no row holds uncommitted edits.
    int editRow() const { return m_editRow; }
    // Whether the user changed the cell of the edit row.
    bool cellChanged(int col) const;
    // The edit row keeps its texts; a new row stays as a data row.
    void commitEdit();
    // The edit row takes back the texts it had before; a new row becomes the empty add row
    // again.
    void cancelEdit();
    // Empties the add row of what was written into it without an edit of the user.
    void clearAddRow();
    // The edit row is a new row whose cells the user emptied again.
    bool isEmptyNewRow() const;
    // The row whose header shows the row marker; -1 for none.
    void setCurrentRow(int row);

Q_SIGNALS:
    void cellEdited(int row, int col);

private:
    QStringList emptyRow() const;
    void beginNewRow();
    QString cell(int row, int col, qsizetype shownLength) const;
    // The row's own texts, taken from the source first when it has none.
    QStringList& cells(int row);
    // The texts a row shows, from the source or its own.
    QStringList rowTexts(int row) const;
    void rowChanged(int row);

    QList<DataGridColumn> m_columns;
    QList<QStringList> m_rows; // an empty list: the row's texts come from m_source
    GridCellSource m_source;
    int m_sourceRows = 0; // the first rows, which the source fills
    QStringList m_addRow;
    bool m_allowAddNew = false;
    int m_editRow = -1;
    int m_newRow = -1; // the edit row when it began as the add row
    int m_currentRow = -1;
    QStringList m_original;
    QList<bool> m_changed;
};
