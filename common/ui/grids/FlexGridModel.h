#pragma once

#include "ui/grids/GridCells.h"

#include <QAbstractTableModel>
#include <QElapsedTimer>
#include <QTimer>
#include <vector>

// The cells of a FlexGrid (GridCells) as the view sees them: only the data cells (grid row r,
// column c at model row r-1, column c-1); row 0 and column 0 are its header texts. Rows of a
// recordset that is still being read arrive in slices from the event loop, so the first
// screen shows before the last row is read; every call that needs all rows reads the rest
// first.
class FlexGridModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    // Cells of a column without an alignment mark.
    static constexpr Qt::Alignment DefaultAlignment = Qt::AlignLeft;

    explicit FlexGridModel(QObject* parent = nullptr);

    // All rows, read to the end.
    int gridRows();
    // The rows held now.
    int rowsHeld() const { return m_cells.rows(); }
    int gridCols() const { return m_cells.cols(); }
    void setGridRows(int rows);
    void setGridCols(int cols);
    void removeGridRow(int row);

    QString text(int row, int col) const { return m_cells.text(row, col); }
    void setText(int row, int col, const QString& text);
    int rowData(int row) const { return m_cells.rowData(row); }
    void setRowData(int row, int data) { m_cells.setRowData(row, data); }
    // The first data row whose row data is `data`, reading on only as far as it; 0 when none.
    int rowWithData(int data);

    // Rows from `firstRow` on show the recordset's rows; those it has not read yet follow
    // from the event loop. A failure while reading on is reported under `procedure`.
    void showRecords(std::unique_ptr<Recordset> records, int firstRow, GridCells::RecordText text,
                     const QString& procedure);
    // Reads the rest of the recordset now.
    void readAll();
    // The rows still to be read wait for resumeReading() (or for a call that needs them all).
    void holdReading();
    void resumeReading();
    void sortRows(int firstRow, int col, bool descending);

    Qt::Alignment colAlignment(int col) const { return m_alignments[size_t(col)]; }
    void setColAlignment(int col, Qt::Alignment alignment);

    // While quiet, changed texts are not announced; leaving it announces every cell once.
    void setQuiet(bool quiet);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    void readSlice();
    // Tells the view of the rows that arrived (or went) since it was last told.
    void announceArrivedRows();
    void announceAll();

    GridCells m_cells;
    int m_announcedRows; // grid rows the view knows of
    std::vector<Qt::Alignment> m_alignments;
    bool m_quiet = false;
    bool m_held = false;
    QTimer m_reader;
    QElapsedTimer m_sinceAnnounced;
    QString m_readingProcedure;
};
