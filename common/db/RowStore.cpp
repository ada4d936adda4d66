#include "db/RowStore.h"

#include "core/LargePages.h"
#include "db/QueryRows.h"

#include <algorithm>
#include <cstring>
#include <new>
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

template <typename T>
char* put(char* at, const T& value)
{
    std::memcpy(at, &value, sizeof(T));
    return at + sizeof(T);
}

using Tag = RowStore::Cell::Tag;

// How a cell is held: a byte of this code, then the bytes the code says. Most values of a
// client's row are small numbers, short texts and Nulls, which take a byte or two besides their
// text.
enum Code : char {
    NullCode,
    NoCode,
    YesCode,
    SmallIntegerCode, // one byte
    IntegerCode,      // eight
    RealCode,         // eight
    ShortTextCode,    // one byte of length, then the bytes
    TextCode,         // four bytes of length, then the bytes
    ShortBlobCode,
    BlobCode,
    BlobSizeCode,     // eight
};

constexpr qsizetype ShortBytes = 255;

// Most texts of a row are a few bytes long: copied here in two moves that may overlap, rather
// than by a call of the C library for each.
inline void copyBytes(char* to, const char* from, qsizetype size)
{
    if (size >= 8 && size <= 16) {
        const auto first = get<quint64>(from);
        const auto last = get<quint64>(from + size - 8);
        put(to, first);
        put(to + size - 8, last);
    } else if (size >= 4 && size < 8) {
        const auto first = get<quint32>(from);
        const auto last = get<quint32>(from + size - 4);
        put(to, first);
        put(to + size - 4, last);
    } else if (size > 16) {
        std::memcpy(to, from, size_t(size));
    } else {
        for (qsizetype i = 0; i < size; ++i)
            to[i] = from[i];
    }
}

// Most recordsets hold a row or a few and fill their first block; then one of the middle size,
// then blocks of the large size as long as rows come.
constexpr qsizetype SmallBlockSize = 4 << 10;
constexpr qsizetype MiddleBlockSize = 64 << 10;
constexpr qsizetype LargeBlockSize = qsizetype(LargePages::bytes);

// Large blocks are memory on the system's large pages (LargePages::takeBlock), fresh memory
// costing a fault for 2 MiB rather than for each 4 KiB.
char* takeLargeBlock()
{
    if (void* block = LargePages::takeBlock())
        return static_cast<char*>(block);
    throw std::bad_alloc();
}

// The cell that starts at `at`; `next` is where the cell after it starts.
RowStore::Cell readCell(const char* at, const char*& next)
{
    RowStore::Cell cell;
    switch (Code(*at++)) {
    case NullCode:
        break;
    case NoCode:
    case YesCode:
        cell.tag = Tag::Boolean;
        cell.integer = at[-1] == YesCode;
        break;
    case SmallIntegerCode:
        cell.tag = Tag::Integer;
        cell.integer = qint8(*at++);
        break;
    case IntegerCode:
    case BlobSizeCode:
        cell.tag = at[-1] == IntegerCode ? Tag::Integer : Tag::BlobSize;
        cell.integer = get<qint64>(at);
        at += sizeof(qint64);
        break;
    case RealCode:
        cell.tag = Tag::Real;
        cell.real = get<double>(at);
        at += sizeof(double);
        break;
    case ShortTextCode:
    case ShortBlobCode: {
        cell.tag = at[-1] == ShortTextCode ? Tag::Text : Tag::Blob;
        const quint8 size = quint8(*at++);
        cell.bytes = QByteArrayView(at, size);
        at += size;
        break;
    }
    case TextCode:
    case BlobCode: {
        cell.tag = at[-1] == TextCode ? Tag::Text : Tag::Blob;
        const quint32 size = get<quint32>(at);
        at += sizeof(quint32);
        cell.bytes = QByteArrayView(at, size);
        at += size;
        break;
    }
    }
    next = at;
    return cell;
}

// Where the cell after the one at `at` starts.
const char* skipCell(const char* at)
{
    switch (Code(*at)) {
    case NullCode:
    case NoCode:
    case YesCode:
        return at + 1;
    case SmallIntegerCode:
        return at + 2;
    case IntegerCode:
    case BlobSizeCode:
    case RealCode:
        return at + 9;
    case ShortTextCode:
    case ShortBlobCode:
        return at + 2 + quint8(at[1]);
    case TextCode:
    case BlobCode:
        return at + 1 + sizeof(quint32) + get<quint32>(at + 1);
    }
    return at + 1;
}

} // namespace

void RowStore::giveBack(Block& block)
{
    if (block.size == LargeBlockSize)
        LargePages::giveBlock(block.bytes);
    else
        delete[] block.bytes;
    block.bytes = nullptr;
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
    other.m_blocks.clear();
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
    block.bytes = block.size == LargeBlockSize ? takeLargeBlock() : new char[size_t(block.size)];
    if (written > 0)
        std::memcpy(block.bytes, m_rowBegin, size_t(written));
    // A block that holds nothing but the start of this row is given up for the new one.
    if (!m_blocks.empty() && m_rowBegin == m_blocks.back().bytes) {
        giveBack(m_blocks.back());
        m_blocks.back() = block;
    } else {
        m_blocks.push_back(block);
    }
    m_rowBegin = m_blocks.back().bytes;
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

inline void RowStore::putInteger(qint64 value)
{
    if (value >= -128 && value <= 127) {
        char* at = room(2);
        at[0] = SmallIntegerCode;
        at[1] = char(value);
        m_write = at + 2;
    } else {
        char* at = room(1 + sizeof(qint64));
        *at = IntegerCode;
        m_write = put(at + 1, value);
    }
}

inline void RowStore::putReal(double value)
{
    char* at = room(1 + sizeof(double));
    *at = RealCode;
    m_write = put(at + 1, value);
}

inline void RowStore::putBlobSize(qint64 size)
{
    char* at = room(1 + sizeof(qint64));
    *at = BlobSizeCode;
    m_write = put(at + 1, size);
}

inline void RowStore::putBytes(bool text, const char* data, qsizetype size)
{
    char* at;
    if (size <= ShortBytes) {
        at = room(2 + size);
        at[0] = text ? ShortTextCode : ShortBlobCode;
        at[1] = char(quint8(size));
        at += 2;
    } else {
        at = room(1 + sizeof(quint32) + size);
        *at = text ? TextCode : BlobCode;
        at = put(at + 1, quint32(size));
    }
    copyBytes(at, data, size);
    m_write = at + size;
}

void RowStore::appendFrom(sqlite3_stmt* stmt, const std::vector<ColumnInfo>& columns, bool textIsUtf8)
{
    for (int i = 0; i < m_columnCount; ++i) {
        sqlite3_value* value = sqlite3_column_value(stmt, i);
        switch (sqlite3_value_type(value)) {
        case SQLITE_NULL:
            putByte(NullCode);
            break;
        case SQLITE_INTEGER:
            switch (columns[size_t(i)].integerTag()) {
            case Tag::Boolean:
                putByte(sqlite3_value_int64(value) != 0 ? YesCode : NoCode);
                break;
            case Tag::Real:
                putReal(double(sqlite3_value_int64(value)));
                break;
            default:
                putInteger(sqlite3_value_int64(value));
            }
            break;
        case SQLITE_FLOAT:
            putReal(sqlite3_value_double(value));
            break;
        case SQLITE_BLOB:
            if (columns[size_t(i)].lazyBlob) {
                putBlobSize(sqlite3_value_bytes(value));
            } else {
                const char* data = static_cast<const char*>(sqlite3_value_blob(value));
                putBytes(false, data, sqlite3_value_bytes(value));
            }
            break;
        default: {
            // The file's UTF-8 bytes as they are: asking for text would have SQLite copy most
            // values, only to end them with a zero.
            const char* text = textIsUtf8 ? static_cast<const char*>(sqlite3_value_blob(value))
                                          : reinterpret_cast<const char*>(sqlite3_value_text(value));
            putBytes(true, text, sqlite3_value_bytes(value));
        }
        }
    }
    keepRow();
}

void RowStore::encode(const QVariant& value, const ColumnInfo& column)
{
    if (value.isNull()) {
        putByte(NullCode);
        return;
    }
    switch (value.typeId()) {
    case QMetaType::Bool:
        putByte(value.toBool() ? YesCode : NoCode);
        return;
    case QMetaType::LongLong:
        if (column.lazyBlob)
            putBlobSize(value.toLongLong());
        else
            putInteger(value.toLongLong());
        return;
    case QMetaType::Double:
        putReal(value.toDouble());
        return;
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        if (column.lazyBlob)
            putBlobSize(bytes.size());
        else
            putBytes(false, bytes.constData(), bytes.size());
        return;
    }
    default: {
        const QByteArray utf8 = value.toString().toUtf8();
        putBytes(true, utf8.constData(), utf8.size());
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
    switch (cell.tag) {
    case Tag::Null:
        putByte(NullCode);
        return;
    case Tag::Boolean:
        putByte(cell.integer != 0 ? YesCode : NoCode);
        return;
    case Tag::Integer:
        putInteger(cell.integer);
        return;
    case Tag::BlobSize:
        putBlobSize(cell.integer);
        return;
    case Tag::Real:
        putReal(cell.real);
        return;
    case Tag::Text:
    case Tag::Blob:
        putBytes(cell.tag == Tag::Text, cell.bytes.data(), cell.bytes.size());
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

void RowStore::replace(int row, const std::vector<bool>& changed, const std::vector<QVariant>& values,
                       const std::vector<ColumnInfo>& columns)
{
    // The old cells stay behind unused: rows are replaced one save at a time. Those not changed
    // are copied as they are, never moving while the new row is written.
    const char* at = m_rowStart[size_t(row)];
    for (int i = 0; i < m_columnCount; ++i) {
        const Cell old = readCell(at, at);
        if (changed[size_t(i)])
            encode(values[size_t(i)], columns[size_t(i)]);
        else
            encode(old);
    }
    keepRow();
    m_rowStart[size_t(row)] = m_rowStart.back();
    m_rowStart.pop_back();
}


RowStore::Cell RowStore::cell(int row, int column) const
{
    const char* at = m_rowStart[size_t(row)];
    for (int i = 0; i < column; ++i)
        at = skipCell(at);
    return readCell(at, at);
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
    const char* at = m_rowStart[size_t(row)];
    for (int i = 0; i < m_columnCount; ++i)
        result.push_back(valueOf(readCell(at, at)));
    return result;
}
