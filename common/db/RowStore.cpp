#include "db/RowStore.h"

#include "db/QueryRows.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <utility>
#include <sqlite3.h>

namespace {

template <typename T>
T get(const char* at)
{
    T value;
    std::memcpy(&value, at, sizeof(T));
    return value;
}

using Tag = RowStore::Cell::Tag;

// Most recordsets hold a row or a few and fill their first block; then one of the middle size,
// then blocks of the large size as long as rows come.
constexpr qsizetype SmallBlockSize = 4 << 10;
constexpr qsizetype MiddleBlockSize = 64 << 10;
constexpr qsizetype LargeBlockSize = 1 << 20;

// Large blocks that stores no longer need, for the next store to fill: a fresh block is zeroed
// by the system page by page as it is first written, which costs a tenth of reading the rows.
// A few are kept, the others go back to the system.
class BlockPool {
public:
    std::unique_ptr<char[]> take()
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (m_blocks.empty())
            return std::make_unique_for_overwrite<char[]>(size_t(LargeBlockSize));
        std::unique_ptr<char[]> block = std::move(m_blocks.back());
        m_blocks.pop_back();
        return block;
    }
    void give(std::unique_ptr<char[]> block)
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (m_blocks.size() < Kept)
            m_blocks.push_back(std::move(block));
    }

private:
    static constexpr size_t Kept = 16;
    std::mutex m_mutex;
    std::vector<std::unique_ptr<char[]>> m_blocks;
};

// Never destroyed: a store may be gone after the statics are.
BlockPool& blockPool()
{
    static BlockPool* pool = new BlockPool;
    return *pool;
}

} // namespace

void RowStore::giveBack(Block& block)
{
    if (block.size == LargeBlockSize)
        blockPool().give(std::move(block.bytes));
    block.bytes.reset();
}

RowStore::~RowStore()
{
    release();
}

RowStore::RowStore(RowStore&& other) noexcept
{
    *this = std::move(other);
}

RowStore& RowStore::operator=(RowStore&& other) noexcept
{
    if (this == &other)
        return *this;
    release();
    m_columnCount = other.m_columnCount;
    m_blocks = std::move(other.m_blocks);
    m_rowBegin = std::exchange(other.m_rowBegin, nullptr);
    m_write = std::exchange(other.m_write, nullptr);
    m_blockEnd = std::exchange(other.m_blockEnd, nullptr);
    m_byteCount = std::exchange(other.m_byteCount, 0);
    m_rowStart = std::move(other.m_rowStart);
    other.release();
    return *this;
}

void RowStore::release()
{
    for (Block& block : m_blocks)
        giveBack(block);
    m_blocks.clear();
    m_rowStart.clear();
    m_rowBegin = m_write = m_blockEnd = nullptr;
    m_byteCount = 0;
}

char* RowStore::grow(qsizetype bytes)
{
    // The row so far moves with it, so that a row is never split between blocks.
    const qsizetype written = m_write - m_rowBegin;
    const qsizetype needed = written + bytes;
    const qsizetype next = m_blocks.empty()                 ? SmallBlockSize
                         : m_blocks.back().size < MiddleBlockSize ? MiddleBlockSize
                                                                  : LargeBlockSize;
    Block block;
    // A row longer than a block (a long text) gets half as much again, so that the columns
    // after its long value do not each move the whole row once more.
    block.size = needed <= next ? next : needed + needed / 2;
    block.bytes = block.size == LargeBlockSize ? blockPool().take()
                                               : std::make_unique_for_overwrite<char[]>(size_t(block.size));
    if (written > 0)
        std::memcpy(block.bytes.get(), m_rowBegin, size_t(written));
    // A block that holds nothing but the start of this row is given up for the new one.
    if (!m_blocks.empty() && m_rowBegin == m_blocks.back().bytes.get()) {
        giveBack(m_blocks.back());
        m_blocks.back() = std::move(block);
    } else {
        m_blocks.push_back(std::move(block));
    }
    m_rowBegin = m_blocks.back().bytes.get();
    m_write = m_rowBegin + written;
    m_blockEnd = m_rowBegin + m_blocks.back().size;
    return m_write;
}

qint64 RowStore::heldBytes() const
{
    qint64 held = 0;
    for (const Block& block : m_blocks)
        held += block.size;
    return held;
}

void RowStore::keepRow()
{
    m_rowStart.push_back(m_rowBegin);
    m_byteCount += m_write - m_rowBegin;
    m_rowBegin = m_write;
}

void RowStore::appendFrom(sqlite3_stmt* stmt, const std::vector<ColumnInfo>& columns, bool textIsUtf8)
{
    for (int i = 0; i < m_columnCount; ++i) {
        sqlite3_value* value = sqlite3_column_value(stmt, i);
        const ColumnInfo& column = columns[size_t(i)];
        switch (sqlite3_value_type(value)) {
        case SQLITE_NULL:
            putByte(Tag::Null);
            break;
        case SQLITE_INTEGER:
            switch (column.integerTag()) {
            case Tag::Boolean:
                putByte(Tag::Boolean);
                putByte(sqlite3_value_int64(value) != 0);
                break;
            case Tag::Real:
                putByte(Tag::Real);
                put(double(sqlite3_value_int64(value)));
                break;
            default:
                putByte(Tag::Integer);
                put(qint64(sqlite3_value_int64(value)));
            }
            break;
        case SQLITE_FLOAT:
            putByte(Tag::Real);
            put(sqlite3_value_double(value));
            break;
        case SQLITE_BLOB:
            if (column.lazyBlob) {
                putByte(Tag::BlobSize);
                put(qint64(sqlite3_value_bytes(value)));
            } else {
                const char* data = static_cast<const char*>(sqlite3_value_blob(value));
                const int size = sqlite3_value_bytes(value);
                putByte(Tag::Blob);
                putBytes(data, size);
            }
            break;
        default: {
            // The file's UTF-8 bytes as they are: asking for text would have SQLite copy most
            // values, only to end them with a zero.
            const char* text = textIsUtf8 ? static_cast<const char*>(sqlite3_value_blob(value))
                                          : reinterpret_cast<const char*>(sqlite3_value_text(value));
            putByte(Tag::Text);
            putBytes(text, sqlite3_value_bytes(value));
        }
        }
    }
    keepRow();
}

void RowStore::encode(const QVariant& value, const ColumnInfo& column)
{
    if (value.isNull()) {
        putByte(Tag::Null);
        return;
    }
    switch (value.typeId()) {
    case QMetaType::Bool:
        putByte(Tag::Boolean);
        putByte(value.toBool());
        return;
    case QMetaType::LongLong:
        putByte(column.lazyBlob ? Tag::BlobSize : Tag::Integer);
        put(value.toLongLong());
        return;
    case QMetaType::Double:
        putByte(Tag::Real);
        put(value.toDouble());
        return;
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        if (column.lazyBlob) {
            putByte(Tag::BlobSize);
            put(qint64(bytes.size()));
        } else {
            putByte(Tag::Blob);
            putBytes(bytes.constData(), bytes.size());
        }
        return;
    }
    default: {
        const QByteArray utf8 = value.toString().toUtf8();
        putByte(Tag::Text);
        putBytes(utf8.constData(), utf8.size());
    }
    }
}

int RowStore::append(const std::vector<QVariant>& values, const std::vector<ColumnInfo>& columns)
{
    for (int i = 0; i < m_columnCount; ++i)
        encode(values[size_t(i)], columns[size_t(i)]);
    keepRow();
    return rowCount() - 1;
}

void RowStore::encode(const Cell& cell)
{
    putByte(cell.tag);
    switch (cell.tag) {
    case Tag::Null:
        return;
    case Tag::Boolean:
        putByte(cell.integer != 0);
        return;
    case Tag::Integer:
    case Tag::BlobSize:
        put(cell.integer);
        return;
    case Tag::Real:
        put(cell.real);
        return;
    case Tag::Text:
    case Tag::Blob:
        putBytes(cell.bytes.data(), cell.bytes.size());
        return;
    }
}

int RowStore::append(const std::vector<Cell>& cells)
{
    for (int i = 0; i < m_columnCount; ++i)
        encode(cells[size_t(i)]);
    keepRow();
    return rowCount() - 1;
}

void RowStore::replace(int row, const std::vector<QVariant>& values, const std::vector<ColumnInfo>& columns)
{
    // The old cells stay behind unused: rows are replaced one save at a time.
    append(values, columns);
    m_rowStart[size_t(row)] = m_rowStart.back();
    m_rowStart.pop_back();
}

RowStore::Cell RowStore::cell(int row, int column) const
{
    const char* at = m_rowStart[size_t(row)];
    for (int i = 0;; ++i) {
        Cell cell;
        cell.tag = Tag(*at++);
        switch (cell.tag) {
        case Tag::Null:
            break;
        case Tag::Boolean:
            cell.integer = *at++;
            break;
        case Tag::Integer:
        case Tag::BlobSize:
            cell.integer = get<qint64>(at);
            at += sizeof(qint64);
            break;
        case Tag::Real:
            cell.real = get<double>(at);
            at += sizeof(double);
            break;
        case Tag::Text:
        case Tag::Blob: {
            const quint32 size = get<quint32>(at);
            at += sizeof(quint32);
            cell.bytes = QByteArrayView(at, size);
            at += size;
            break;
        }
        }
        if (i == column)
            return cell;
    }
}

QVariant RowStore::value(int row, int column) const
{
    return valueOf(cell(row, column));
}

QVariant RowStore::valueOf(const Cell& c)
{
    switch (c.tag) {
    case Tag::Null:
        return {};
    case Tag::Boolean:
        return c.integer != 0;
    case Tag::Integer:
    case Tag::BlobSize:
        return c.integer;
    case Tag::Real:
        return c.real;
    case Tag::Text:
        return QString::fromUtf8(c.bytes);
    case Tag::Blob:
        return c.bytes.toByteArray();
    }
    return {};
}

std::vector<QVariant> RowStore::values(int row) const
{
    std::vector<QVariant> result;
    result.reserve(size_t(m_columnCount));
    for (int i = 0; i < m_columnCount; ++i)
        result.push_back(value(row, i));
    return result;
}
