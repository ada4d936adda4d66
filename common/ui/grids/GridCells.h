#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class Recordset;

// The cells of a flex grid in grid coordinates (row 0 the header, column 0 the marker column),
// for grids of any size. A row that shows a recordset's row holds only that row's index and its
// row data; its texts are made when they are asked for, so a hundred thousand rows take a few
// megabytes and no text is made for a row nobody looks at. A text written into a cell is kept
// beside its row and wins over the recordset's. Counts include the fixed row and column.
class GridCells {
public:
    // The text of grid column `col` for row `row` of the recordset (0-based, in the
    // recordset's order).
    using RecordText = std::function<QString(const Recordset& records, int row, int col)>;

    GridCells();
    ~GridCells();
    GridCells(const GridCells&) = delete;
    GridCells& operator=(const GridCells&) = delete;

    // The rows held now: a recordset still being read adds more.
    int rows() const { return int(m_rows.size()); }
    int cols() const { return m_cols; }
    // Added rows are blank with row data 0, after the recordset has been read to its end (as
    // removing a row reads it). Rows cut go from the end, and a recordset still being read
    // adds no more.
    void setRows(int rows);
    void setCols(int cols);
    void removeRow(int row);

    QString text(int row, int col) const;
    void setText(int row, int col, const QString& text);
    int rowData(int row) const { return m_rows[size_t(row)].data; }
    void setRowData(int row, int data) { m_rows[size_t(row)].data = data; }

    // The rows from `firstRow` on are replaced by the recordset's rows, as many as it has read
    // so far; each row's data is its first field as a whole number. A key that is none throws,
    // and the rows before it stay.
    void showRecords(std::unique_ptr<Recordset> records, int firstRow, RecordText text);
    // Adds the rows the recordset reads in about `milliseconds`; true while rows remain. A
    // failure throws, ends the reading and leaves the rows added so far.
    bool readMore(int milliseconds);
    bool isReading() const;
    void readAll();

    // Orders the rows from `firstRow` on by their texts in column `col`: numbers as numbers,
    // then dates (m/d/yyyy) as dates, then other texts without regard to case; equal texts keep
    // their order. Rows take their row data and written texts with them.
    void sortRows(int firstRow, int col, bool descending);

private:
    struct Row {
        int record = -1; // the recordset's row shown, or none
        int data = 0;
        std::unique_ptr<std::optional<QString>[]> written; // m_cols texts, or none written
    };
    void addRecordRows();

    std::vector<Row> m_rows;
    int m_cols = 2;
    std::unique_ptr<Recordset> m_records;
    RecordText m_recordText;
    int m_recordsAdded = 0;
    bool m_failed = false;
};
