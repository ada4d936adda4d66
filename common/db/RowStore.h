#pragma once

#include <QByteArrayView>
#include <QVariant>
#include <vector>

struct ColumnInfo;
struct sqlite3_stmt;

// The rows of a recordset packed into a few large blocks of bytes, as SQLite hands them over
// (text stays UTF-8 until a cell is read), each value in as few bytes as it needs: a hundred
// thousand rows take a few megabytes and no allocation per cell, and growing never copies the
// rows already held. Cells are read back as QVariant in their stored form.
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
    ~RowStore();
    RowStore(RowStore&& other) noexcept;
    RowStore& operator=(RowStore&& other) noexcept;

    int rowCount() const { return int(m_rowStart.size()); }
    qint64 byteCount() const { return m_byteCount; }
    // The memory its blocks take, rows and room for more.
    qint64 heldBytes() const;
    // Appends the statement's current row; `textIsUtf8` when the database keeps its text so.
    void appendFrom(sqlite3_stmt* stmt, const std::vector<ColumnInfo>& columns, bool textIsUtf8);
    int append(const std::vector<QVariant>& values, const std::vector<ColumnInfo>& columns);
    // Appends a row of cells as they stand (of this store or another), copied as they are.
    int append(const std::vector<Cell>& cells);
    // The row with the columns marked in `changed` holding `values` (in their stored form), the
    // others as they are.
    void replace(int row, const std::vector<bool>& changed, const std::vector<QVariant>& values,
                 const std::vector<ColumnInfo>& columns);

    Cell cell(int row, int column) const;
    QVariant value(int row, int column) const;
    // The cell's value in its stored form, as value() gives it: also for a cell of a scan.
    static QVariant valueOf(const Cell& cell);
    std::vector<QVariant> values(int row) const;

private:
    // Room for `bytes` more bytes of the row being written, which moves to a new block when the
    // current one is full. Inline: it runs for every cell of every row.
    char* room(qsizetype bytes) { return m_blockEnd - m_write >= bytes ? m_write : grow(bytes); }
    char* grow(qsizetype bytes);
    void putByte(char byte)
    {
        *room(1) = byte;
        ++m_write;
    }
    // A cell of each kind, in as few bytes as its value needs.
    void putInteger(qint64 value);
    void putReal(double value);
    void putBlobSize(qint64 size);
    void putBytes(bool text, const char* data, qsizetype size);
    // The row written since the last one becomes the last row.
    void keepRow();
    // Gives the blocks back; the store holds no rows afterwards.
    void release();
    void encode(const QVariant& value, const ColumnInfo& column);
    void encode(const Cell& cell);

    int m_columnCount;
    struct Block {
        char* bytes = nullptr; // owned: given back by giveBack()
        qsizetype size = 0;
    };
    static void giveBack(Block& block);
    std::vector<Block> m_blocks;
    char* m_rowBegin = nullptr; // the row being written: from here to m_write
    char* m_write = nullptr;
    char* m_blockEnd = nullptr;
    qint64 m_byteCount = 0;
    std::vector<const char*> m_rowStart;
};
