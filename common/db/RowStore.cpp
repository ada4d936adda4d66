#include "db/RowStore.h"

#include "db/QueryRows.h"

#include <algorithm>
#include <cstring>
#include <sqlite3.h>

namespace {

template <typename T>
void put(std::vector<char>& bytes, const T& value)
{
    const size_t at = bytes.size();
    bytes.resize(at + sizeof(T));
    std::memcpy(bytes.data() + at, &value, sizeof(T));
}

template <typename T>
T get(const char* at)
{
    T value;
    std::memcpy(&value, at, sizeof(T));
    return value;
}

void putBytes(std::vector<char>& bytes, const char* data, qsizetype size)
{
    put(bytes, quint32(size));
    bytes.insert(bytes.end(), data, data + size);
}

using Tag = RowStore::Cell::Tag;

// Blocks start small (most recordsets hold a row or a few) and double up to this size.
constexpr qsizetype FirstBlockSize = 4096;
constexpr qsizetype LargestBlockSize = 1 << 20;

} // namespace

void RowStore::keepRow()
{
    const qsizetype size = qsizetype(m_row.size());
    if (m_blocks.empty() || m_blockUsed + size > m_blockSize) {
        const qsizetype next = m_blocks.empty() ? FirstBlockSize : std::min(2 * m_blockSize, LargestBlockSize);
        m_blockSize = std::max(next, size);
        m_blocks.push_back(std::make_unique<char[]>(size_t(m_blockSize)));
        m_blockUsed = 0;
    }
    char* at = m_blocks.back().get() + m_blockUsed;
    std::memcpy(at, m_row.data(), size_t(size));
    m_blockUsed += size;
    m_byteCount += size;
    m_rowStart.push_back(at);
}

void RowStore::appendFrom(sqlite3_stmt* stmt, const std::vector<ColumnInfo>& columns)
{
    m_row.clear();
    for (int i = 0; i < m_columnCount; ++i) {
        sqlite3_value* value = sqlite3_column_value(stmt, i);
        const ColumnInfo& column = columns[size_t(i)];
        switch (sqlite3_value_type(value)) {
        case SQLITE_NULL:
            m_row.push_back(Tag::Null);
            break;
        case SQLITE_INTEGER:
            if (column.kind == ColumnInfo::Kind::Boolean) {
                m_row.push_back(Tag::Boolean);
                m_row.push_back(sqlite3_value_int64(value) != 0);
            } else if (column.kind == ColumnInfo::Kind::Currency || column.kind == ColumnInfo::Kind::Real) {
                m_row.push_back(Tag::Real);
                put(m_row, double(sqlite3_value_int64(value)));
            } else {
                m_row.push_back(Tag::Integer);
                put(m_row, qint64(sqlite3_value_int64(value)));
            }
            break;
        case SQLITE_FLOAT:
            m_row.push_back(Tag::Real);
            put(m_row, sqlite3_value_double(value));
            break;
        case SQLITE_BLOB:
            if (column.lazyBlob) {
                m_row.push_back(Tag::BlobSize);
                put(m_row, qint64(sqlite3_value_bytes(value)));
            } else {
                const char* data = static_cast<const char*>(sqlite3_value_blob(value));
                const int size = sqlite3_value_bytes(value);
                m_row.push_back(Tag::Blob);
                putBytes(m_row, data, size);
            }
            break;
        default: {
            const char* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
            m_row.push_back(Tag::Text);
            putBytes(m_row, text, sqlite3_value_bytes(value));
        }
        }
    }
    keepRow();
}

void RowStore::encode(const QVariant& value, const ColumnInfo& column)
{
    if (value.isNull()) {
        m_row.push_back(Tag::Null);
        return;
    }
    switch (value.typeId()) {
    case QMetaType::Bool:
        m_row.push_back(Tag::Boolean);
        m_row.push_back(value.toBool());
        return;
    case QMetaType::LongLong:
        m_row.push_back(column.lazyBlob ? Tag::BlobSize : Tag::Integer);
        put(m_row, value.toLongLong());
        return;
    case QMetaType::Double:
        m_row.push_back(Tag::Real);
        put(m_row, value.toDouble());
        return;
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        if (column.lazyBlob) {
            m_row.push_back(Tag::BlobSize);
            put(m_row, qint64(bytes.size()));
        } else {
            m_row.push_back(Tag::Blob);
            putBytes(m_row, bytes.constData(), bytes.size());
        }
        return;
    }
    default: {
        const QByteArray utf8 = value.toString().toUtf8();
        m_row.push_back(Tag::Text);
        putBytes(m_row, utf8.constData(), utf8.size());
    }
    }
}

int RowStore::append(const std::vector<QVariant>& values, const std::vector<ColumnInfo>& columns)
{
    m_row.clear();
    for (int i = 0; i < m_columnCount; ++i)
        encode(values[size_t(i)], columns[size_t(i)]);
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
    const Cell c = cell(row, column);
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
