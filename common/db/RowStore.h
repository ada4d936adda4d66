#pragma once

#include <QByteArrayView>
#include <QVariant>
#include <memory>
#include <vector>

struct ColumnInfo;
struct sqlite3_stmt;

// The rows of a recordset packed into a few large blocks of bytes, as SQLite hands them over
// (text stays UTF-8 until a cell is read): a hundred thousand rows take a few megabytes and no
// allocation per cell, and growing never copies the rows already held. Cells are read back as
// QVariant in their stored form.
class RowStore {
public:
    // One cell without conversion, for scans over many rows.
    struct Cell {
        enum Tag : char { Null, Integer, Real, Boolean, Text, Blob, BlobSize } tag = Null;
        qint64 integer = 0;
        double real = 0;
        QByteArrayView bytes;
    };

    explicit RowStore(int columnCount = 0) : m_columnCount(columnCount) {}

    int rowCount() const { return int(m_rowStart.size()); }
    qint64 byteCount() const { return m_byteCount; }
    // Appends the statement's current row.
    void appendFrom(sqlite3_stmt* stmt, const std::vector<ColumnInfo>& columns);
    int append(const std::vector<QVariant>& values, const std::vector<ColumnInfo>& columns);
    void replace(int row, const std::vector<QVariant>& values, const std::vector<ColumnInfo>& columns);

    Cell cell(int row, int column) const;
    QVariant value(int row, int column) const;
    std::vector<QVariant> values(int row) const;

private:
    // The row encoded in m_row becomes the last row.
    void keepRow();
    void encode(const QVariant& value, const ColumnInfo& column);

    int m_columnCount;
    std::vector<char> m_row; // the row being encoded
    std::vector<std::unique_ptr<char[]>> m_blocks;
    qsizetype m_blockSize = 0;
    qsizetype m_blockUsed = 0;
    qint64 m_byteCount = 0;
    std::vector<const char*> m_rowStart;
};
