// Recordset's writes: a new row and an edited one stored by the base table's key, checked to
// change exactly the row read (and, for an edit, that no other program changed it meanwhile),
// and the current row deleted.
#include "db/Recordset.h"

#include "core/TovaroError.h"
#include "db/Connection.h"
#include "db/QueryRows.h"
#include "db/SqliteError.h"
#include "db/SqlText.h"
#include "db/Statement.h"

#include <sqlite3.h>

using SqlText::quotedName;

void Recordset::addNew()
{
    requireOpen();
    if (m_lock == Lock::ReadOnly)
        fail(QStringLiteral("Current Recordset does not support updating."));
    leaveRow();
    m_positionBeforeAdd = m_position;
    m_buffer.assign(m_rows->columns.size(), QVariant());
    m_changed.assign(m_buffer.size(), false);
    m_editMode = EditMode::Add;
    m_onDeleted = false;
    currentRowChanged();
}

void Recordset::update()
{
    store(true);
}

void Recordset::overwrite()
{
    store(false);
}

void Recordset::store(bool checkRead)
{
    requireOpen();
    if (m_editMode != EditMode::None)
        m_connection->readyToWrite();
    try {
        if (m_editMode == EditMode::InProgress)
            storeEdit(checkRead);
        else if (m_editMode == EditMode::Add)
            storeNew();
    } catch (const SqliteError& e) {
        // SQLite says only that some related record is missing: the household another program
        // deleted, say, under a row entered for it.
        if (e.resultCode() != SQLITE_CONSTRAINT_FOREIGNKEY)
            throw;
        const QString table = missingRelatedTable();
        if (table.isEmpty())
            throw;
        throw TovaroError(TovaroErrorNumber::RelatedRecordMissing,
                          QStringLiteral("This row belongs to a %1 record that is no longer on file (another program may "
                                         "have deleted it), so it could not be saved.")
                              .arg(table));
    }
    m_editMode = EditMode::None;
    m_buffer.clear();
    resetChunks();
}

namespace {

// The column holds what a recordset read into `cell`, in its stored meaning, with the term's
// parameters: a Yes/No read as Yes is any number but 0 (older versions stored -1 for Yes); text
// and bytes compare exactly, not without regard to case, whatever the column's declared type;
// a document that was not read, by its length.
QString storedTerm(const QString& column, const RowStore::Cell& cell, bool textIsUtf8, QVariantList& params)
{
    switch (cell.tag) {
    case RowStore::Cell::Null:
        return column + QLatin1String(" IS NULL");
    case RowStore::Cell::Boolean:
        return column + (cell.integer ? QLatin1String(" <> 0") : QLatin1String(" = 0"));
    case RowStore::Cell::BlobSize:
        params << cell.integer;
        return QStringLiteral("typeof(%1) = 'blob' AND length(%1) = ?").arg(column);
    case RowStore::Cell::Text:
        if (textIsUtf8) {
            // The bytes as read: text that is no valid UTF-8 would not survive a QString.
            QByteArray bytes = cell.bytes.toByteArray();
            params << (bytes.isNull() ? QByteArray("") : bytes);
            return QStringLiteral("typeof(%1) = 'text' AND CAST(%1 AS BLOB) = ?").arg(column);
        }
        break;
    default:
        break;
    }
    params << RowStore::valueOf(cell);
    return column + QLatin1String(" IS ? COLLATE BINARY");
}

// The key columns of the row at `rowIndex` compared with the table's, with their parameters.
QString keyTerms(const QueryRows& rows, int rowIndex, bool textIsUtf8, QVariantList& params)
{
    QStringList terms;
    for (int column : rows.keyColumns)
        terms << storedTerm(quotedName(rows.columns[size_t(column)].column), rows.rows.cell(rowIndex, column),
                            textIsUtf8, params);
    return terms.join(QLatin1String(" AND "));
}

// The condition that finds the row at `rowIndex`, with its parameters.
QString keyCondition(const QueryRows& rows, int rowIndex, bool textIsUtf8, QVariantList& params)
{
    const QString terms = keyTerms(rows, rowIndex, textIsUtf8, params);
    if (rows.keyIsWholeRow)
        return QStringLiteral("rowid = (SELECT rowid FROM %1 WHERE %2 LIMIT 1)").arg(quotedName(rows.baseTable), terms);
    return terms;
}

} // namespace

// A row found by the values it shows (its key is not among them) is written only when no
// other row shows the same values: which of them would change could not be told.
void Recordset::requireOneMatch(sqlite3* db, const QueryRows& rows, int rowIndex, bool textIsUtf8)
{
    if (!rows.keyIsWholeRow)
        return;
    QVariantList params;
    Statement count(db, QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM %1 WHERE %2 LIMIT 2)")
                            .arg(quotedName(rows.baseTable), keyTerms(rows, rowIndex, textIsUtf8, params)));
    count.bind(params);
    count.step();
    if (sqlite3_column_int(count.get(), 0) > 1)
        fail(QStringLiteral("Key column information is insufficient or incorrect. "
                            "Too many rows would be affected by this change."));
}

namespace {

// The changed columns still hold what was read into the row at `rowIndex`.
QString readValuesCondition(const QueryRows& rows, int rowIndex, const std::vector<bool>& changed, bool textIsUtf8,
                            QVariantList& params)
{
    QString terms;
    for (size_t i = 0; i < changed.size(); ++i)
        if (changed[i])
            terms += QLatin1String(" AND ") + storedTerm(quotedName(rows.columns[i].column),
                                                         rows.rows.cell(rowIndex, int(i)), textIsUtf8, params);
    return terms;
}

} // namespace

bool Recordset::rowExists(sqlite3* db, const QueryRows& rows, int rowIndex, bool textIsUtf8)
{
    QVariantList params;
    Statement find(db, QStringLiteral("SELECT 1 FROM %1 WHERE %2").arg(quotedName(rows.baseTable),
                                                                        keyCondition(rows, rowIndex, textIsUtf8, params)));
    find.bind(params);
    return find.step();
}

QString Recordset::missingRelatedTable() const
{
    sqlite3* db = m_connection->handle();
    const bool adding = m_editMode == EditMode::Add;
    // The value the row was to hold in a column of the base table.
    const auto valueOf = [&](const QString& column) -> QVariant {
        for (size_t i = 0; i < m_rows->columns.size(); ++i) {
            const ColumnInfo& info = m_rows->columns[i];
            if (info.table != m_rows->baseTable || info.column.compare(column, Qt::CaseInsensitive) != 0)
                continue;
            if (m_changed[i])
                return m_buffer[i];
            return adding ? QVariant() : m_rows->rows.value(m_order[size_t(m_position)], int(i));
        }
        return {};
    };
    Statement keys(db, QStringLiteral("SELECT \"table\", \"from\", \"to\" FROM pragma_foreign_key_list(?)"));
    keys.bind({m_rows->baseTable});
    while (keys.step()) {
        const auto text = [&](int column) {
            return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(keys.get(), column)));
        };
        const QString parent = text(0);
        const QVariant value = valueOf(text(1));
        if (value.isNull())
            continue;
        const QString to = sqlite3_column_type(keys.get(), 2) == SQLITE_NULL ? QStringLiteral("rowid") : quotedName(text(2));
        Statement find(db, QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(quotedName(parent), to));
        find.bind({value});
        if (!find.step())
            return parent;
    }
    return {};
}

void Recordset::storeEdit(bool checkRead)
{
    QStringList assignments;
    QVariantList params;
    for (size_t i = 0; i < m_changed.size(); ++i) {
        if (!m_changed[i])
            continue;
        assignments << quotedName(m_rows->columns[i].column) + QLatin1String(" = ?");
        params << m_buffer[i];
    }
    if (assignments.isEmpty())
        return;
    sqlite3* db = m_connection->handle();
    const bool utf8 = m_connection->textIsUtf8();
    const int rowIndex = m_order[size_t(m_position)];
    requireOneMatch(db, *m_rows, rowIndex, utf8);
    QString where = keyCondition(*m_rows, rowIndex, utf8, params);
    if (checkRead)
        where += readValuesCondition(*m_rows, rowIndex, m_changed, utf8, params);
    const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                            .arg(quotedName(m_rows->baseTable), assignments.join(QLatin1String(", ")), where);
    // Saves of a record change the same fields again and again: their statement is kept
    // prepared, and dropped when it fails.
    if (!m_update || m_updateSql != sql) {
        m_update.reset();
        m_update = Statement::make(db, sql);
        m_updateSql = sql;
    }
    try {
        m_update->bind(params);
        m_update->step();
        m_update->reset();
    } catch (...) {
        m_update.reset();
        throw;
    }
    if (sqlite3_changes(db) == 0) {
        const QString gone =
            QStringLiteral("Row cannot be located for updating. Some values may have been changed since it was last read.");
        if (!rowExists(db, *m_rows, rowIndex, utf8))
            throw TovaroError(TovaroErrorNumber::DeletedElsewhere, gone);
        if (checkRead)
            throw TovaroError(TovaroErrorNumber::ChangedElsewhere,
                              QStringLiteral("This record was changed by another program since you opened it."));
        fail(gone);
    }
    m_rows->rows.replace(rowIndex, m_changed, m_buffer, m_rows->columns);
}

void Recordset::storeNew()
{
    QStringList columns;
    QStringList marks;
    QVariantList params;
    for (size_t i = 0; i < m_changed.size(); ++i) {
        if (!m_changed[i])
            continue;
        columns << quotedName(m_rows->columns[i].column);
        marks << QStringLiteral("?");
        params << m_buffer[i];
    }
    const QString table = quotedName(m_rows->baseTable);
    sqlite3* db = m_connection->handle();
    {
        Statement insert(db, columns.isEmpty() ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table)
                                               : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                                     .arg(table, columns.join(QLatin1String(", ")),
                                                        marks.join(QLatin1String(", "))));
        insert.bind(params);
        insert.step();
    }
    // Read the stored row back: the new key and the defaults of the columns not written.
    std::vector<int> stored;
    std::vector<ColumnInfo> storedColumns;
    QStringList names;
    for (int i = 0; i < int(m_rows->columns.size()); ++i) {
        if (m_rows->columns[size_t(i)].table == m_rows->baseTable) {
            stored.push_back(i);
            storedColumns.push_back(m_rows->columns[size_t(i)]);
            names << quotedName(m_rows->columns[size_t(i)].column);
        }
    }
    Statement reread(db, QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?").arg(names.join(QLatin1String(", ")), table));
    reread.bind({sqlite3_last_insert_rowid(db)});
    std::vector<QVariant> row = m_buffer;
    if (reread.step()) {
        RowStore read(int(stored.size()));
        read.appendFrom(reread.get(), storedColumns, m_connection->textIsUtf8());
        for (size_t j = 0; j < stored.size(); ++j)
            row[size_t(stored[j])] = read.value(0, int(j));
    }
    m_order.push_back(m_rows->rows.append(row, m_rows->columns));
    m_position = int(m_order.size()) - 1;
}

void Recordset::cancelUpdate()
{
    requireOpen();
    const bool wasAdding = m_editMode == EditMode::Add;
    m_editMode = EditMode::None;
    m_buffer.clear();
    resetChunks();
    if (wasAdding)
        moveTo(m_positionBeforeAdd);
}

void Recordset::deleteCurrent()
{
    requireOpen();
    if (m_editMode == EditMode::Add)
        return cancelUpdate();
    requireRow();
    if (m_lock == Lock::ReadOnly)
        fail(QStringLiteral("Current Recordset does not support updating."));
    m_connection->readyToWrite();
    const int rowIndex = m_order[size_t(m_position)];
    const bool utf8 = m_connection->textIsUtf8();
    requireOneMatch(m_connection->handle(), *m_rows, rowIndex, utf8);
    m_editMode = EditMode::None;
    m_buffer.clear();
    QVariantList params;
    const QString where = keyCondition(*m_rows, rowIndex, utf8, params);
    Statement statement(m_connection->handle(),
                        QStringLiteral("DELETE FROM %1 WHERE %2").arg(quotedName(m_rows->baseTable), where));
    statement.bind(params);
    statement.step();
    m_order.erase(m_order.begin() + m_position);
    m_onDeleted = true;
}
