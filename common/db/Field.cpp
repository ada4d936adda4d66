/*
 * Reads and writes one column through the recordset, which holds the rows, the position and the
 * edit buffer. A field keeps just its index and the progress of chunked transfers, so its value
 * follows the recordset's current row. That progress lasts between calls until resetChunks clears
 * it.
 */
#include "db/Field.h"

#include "db/Recordset.h"
#include "db/QueryRows.h"

const ColumnInfo& Field::info() const
{
    m_recordset->checkOpen();
    return m_recordset->m_rows->columns[size_t(m_index)];
}

QString Field::name() const
{
    return info().name;
}

// The type of an expression follows its values: known once every row is read.
int Field::type() const
{
    m_recordset->requireOpen();
    return info().type;
}

int Field::definedSize() const
{
    m_recordset->requireOpen();
    return info().definedSize;
}

int Field::attributes() const
{
    return info().attributes;
}

bool Field::isMoney() const
{
    return info().kind == ColumnInfo::Kind::Currency;
}

QString Field::table() const
{
    return info().table;
}

QString Field::column() const
{
    return info().column;
}

QVariant Field::value() const
{
    return m_recordset->currentValue(m_index);
}

QVariant Field::value(qsizetype shownLength) const
{
    m_recordset->requireRow();
    // A row being edited holds its values whole.
    if (m_recordset->m_editMode != Recordset::EditMode::None)
        return value();
    return m_recordset->valueOfRow(m_recordset->m_position, m_index, shownLength);
}

bool Field::isNull() const
{
    m_recordset->requireRow();
    return m_recordset->storedValue(m_index).isNull();
}

void Field::setValue(const QVariant& value)
{
    m_recordset->setCurrentValue(m_index, value);
    m_appending = false;
}

QByteArray Field::getChunk(qint64 bytes)
{
    // The value is fetched at offset 0 and kept, so later chunks continue the same bytes. Ten
    // bytes read by 4 come as 4, 4 and 2, then empty.
    if (m_chunkOffset == 0)
        m_chunkSource = value().toByteArray();
    const QByteArray chunk = m_chunkSource.mid(m_chunkOffset, bytes);
    m_chunkOffset += chunk.size();
    return chunk;
}

void Field::appendChunk(const QByteArray& bytes)
{
    if (!m_appending) {
        setValue(bytes.isNull() ? QByteArray("") : bytes);
        // Set after setValue, which clears the flag; the other order would make every chunk
        // replace the one before.
        m_appending = true;
        return;
    }
    // Appended in place: a document of many chunks is not copied once per chunk.
    QVariant& stored = m_recordset->m_buffer[size_t(m_index)];
    // The cast is unchecked: it needs a QByteArray in the buffer at this index.
    static_cast<QByteArray*>(stored.data())->append(bytes);
}

qint64 Field::actualSize() const
{
    m_recordset->requireRow();
    const QVariant stored = m_recordset->storedValue(m_index);
    if (stored.isNull())
        return 0;
    // Here the stored number is itself the size, so the document is not loaded.
    if (info().lazyBlob && stored.typeId() == QMetaType::LongLong)
        return stored.toLongLong();
    if (stored.typeId() == QMetaType::QByteArray)
        return stored.toByteArray().size();
    // Counts UTF-16 units of the text form, not bytes.
    return stored.toString().size();
}

void Field::resetChunks()
{
    m_chunkSource.clear();
    m_chunkOffset = 0;
    m_appending = false;
}
