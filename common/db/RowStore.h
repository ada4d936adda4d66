#pragma once

#include <QByteArrayView>
#include <QVariant>
#include <vector>

struct ColumnInfo;
struct sqlite3_stmt;

// The rows of a recordset packed into one byte array, as SQLite hands them over (text stays
// UTF-8 until a cell is read): a hundred thousand rows take a few megabytes and no allocation
// per cell. Cells are read back as QVariant in their stored form.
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
    qint64 byteCount() const { return qint64(m_bytes.size()); }
    // Appends the statement's current row.
    void appendFrom(sqlite3_stmt* stmt, const std::vector<ColumnInfo>& columns);
    int append(const std::vector<QVariant>& values, const std::vector<ColumnInfo>& columns);
    void replace(int row, const std::vector<QVariant>& values, const std::vector<ColumnInfo>& columns);

    Cell cell(int row, int column) const;
    QVariant value(int row, int column) const;
    std::vector<QVariant> values(int row) const;

private:
    void encode(const QVariant& value, const ColumnInfo& column);

    int m_columnCount;
    std::vector<char> m_bytes;
    std::vector<qsizetype> m_rowStart;
};
