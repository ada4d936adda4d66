#pragma once

#include <QAbstractTableModel>
#include <vector>

// The cells of a FlexGrid in grid coordinates: row 0 is the header, column 0 the marker
// column. The view sees only the data cells (grid row r, column c at model row r-1, column
// c-1); row 0 and column 0 are its header texts. Texts sit in one flat array so that a large
// grid fills without an object per cell.
class FlexGridModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    // Cells of a column without an alignment mark.
    static constexpr Qt::Alignment DefaultAlignment = Qt::AlignLeft;

    explicit FlexGridModel(QObject* parent = nullptr);

    int gridRows() const { return m_rows; }
    int gridCols() const { return m_cols; }
    void setGridRows(int rows);
    void setGridCols(int cols);
    void removeGridRow(int row);

    const QString& text(int row, int col) const { return m_cells[cellIndex(row, col)]; }
    void setText(int row, int col, const QString& text);
    int rowData(int row) const { return m_rowData[size_t(row)]; }
    void setRowData(int row, int data) { m_rowData[size_t(row)] = data; }

    Qt::Alignment colAlignment(int col) const { return m_alignments[size_t(col)]; }
    void setColAlignment(int col, Qt::Alignment alignment);

    // While quiet, changed texts are not announced; leaving it announces every cell once.
    void setQuiet(bool quiet);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    size_t cellIndex(int row, int col) const { return size_t(row) * size_t(m_cols) + size_t(col); }
    void announceAll();

    int m_rows = 0;
    int m_cols = 0;
    std::vector<QString> m_cells;
    std::vector<int> m_rowData;
    std::vector<Qt::Alignment> m_alignments;
    bool m_quiet = false;
};
