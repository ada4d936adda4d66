#include "db/Recordset.h"

#include "core/TovaroError.h"
#include "db/ColumnTypes.h"
#include "db/Connection.h"
#include "db/JetSql.h"
#include "db/RowSet.h"
#include "db/SqlText.h"
#include "db/Statement.h"

#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <numeric>
#include <sqlite3.h>

namespace {

[[noreturn]] void fail(const QString& description)
{
    throw TovaroError(TovaroErrorNumber::Database, description);
}

QString quotedName(const QString& name)
{
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}

bool isSelect(const QString& sqliteSql)
{
    static const QRegularExpression start(QStringLiteral("^[\\s(]*(SELECT|WITH)\\b"),
                                          QRegularExpression::CaseInsensitiveOption);
    return start.match(sqliteSql).hasMatch();
}

bool isNumber(const QVariant& v)
{
    const int t = v.typeId();
    return t == QMetaType::LongLong || t == QMetaType::Double || t == QMetaType::Bool;
}

// Null first, numbers as numbers, text without regard to case.
int compareStored(const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull())
        return int(b.isNull()) - int(a.isNull());
    if (isNumber(a) && isNumber(b)) {
        const double x = a.toDouble();
        const double y = b.toDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (isNumber(a) != isNumber(b))
        return isNumber(a) ? -1 : 1;
    return a.toString().compare(b.toString(), Qt::CaseInsensitive);
}

bool matches(const QVariant& stored, const QVariant& sought)
{
    if (stored.isNull() || sought.isNull())
        return false;
    if (isNumber(stored)) {
        bool ok = true;
        const double number = sought.typeId() == QMetaType::QString ? sought.toString().trimmed().toDouble(&ok)
                                                                     : sought.toDouble();
        return ok && number == stored.toDouble();
    }
    QString text = sought.toString();
    if (sought.typeId() == QMetaType::QDate)
        text = SqlText::isoDate(sought.toDate());
    else if (sought.typeId() == QMetaType::QDateTime)
        text = SqlText::isoDateTime(sought.toDateTime());
    return stored.toString().compare(text, Qt::CaseInsensitive) == 0;
}

// Which table the recordset writes to, which of its columns find a row, and which of its
// documents are read only when asked for.
void findBase(sqlite3* db, RowSet& rows)
{
    auto& columns = rows.columns;
    const auto first = std::find_if(columns.begin(), columns.end(), [](const ColumnInfo& c) { return !c.table.isEmpty(); });
    if (first == columns.end())
        return;
    rows.baseTable = first->table;
    Statement info(db, QStringLiteral("SELECT name, type FROM pragma_table_info(?) WHERE pk > 0 ORDER BY pk"));
    info.bind({rows.baseTable});
    QStringList keys;
    QString keyType;
    while (info.step()) {
        keys << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(info.get(), 0))).toLower();
        keyType = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(info.get(), 1)));
    }
    const bool rowidKey = keys.size() == 1 && keyType.compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0;
    for (int i = 0; i < int(columns.size()); ++i) {
        if (columns[size_t(i)].table != rows.baseTable)
            continue;
        if (keys.contains(columns[size_t(i)].column.toLower()))
            rows.keyColumns.push_back(i);
        if (rowidKey && columns[size_t(i)].column.compare(keys.first(), Qt::CaseInsensitive) == 0)
            rows.rowidColumn = i;
    }
    if (!keys.isEmpty() && int(rows.keyColumns.size()) == keys.size())
        return;
    rows.keyColumns.clear();
    rows.keyIsWholeRow = true;
    for (int i = 0; i < int(columns.size()); ++i)
        if (columns[size_t(i)].table == rows.baseTable && columns[size_t(i)].kind != ColumnInfo::Kind::Blob)
            rows.keyColumns.push_back(i);
}

} // namespace

Recordset::Recordset(Connection& connection, QString sqliteSql, QVariantList params, Lock lock)
    : m_connection(&connection), m_sql(std::move(sqliteSql)), m_params(std::move(params)), m_lock(lock)
{
}

Recordset::~Recordset() = default;

std::unique_ptr<Recordset> Recordset::open(Connection& connection, const QString& jetSql,
                                           const QVariantList& params, Lock lock)
{
    std::unique_ptr<Recordset> recordset(new Recordset(connection, JetSql::translate(jetSql), params, lock));
    recordset->load();
    return recordset;
}

std::unique_ptr<Recordset> Recordset::openUntrusted(Connection& connection, const QString& jetSql)
{
    const QString sql = JetSql::translate(jetSql);
    {
        Statement statement(connection.handle(), sql);
        if (statement.hasMoreStatements() || !statement.isReadOnly() || !isSelect(sql)
            || sqlite3_column_count(statement.get()) == 0)
            fail(QStringLiteral("Only a single SELECT statement can be run here."));
    }
    return open(connection, jetSql);
}

void Recordset::load()
{
    sqlite3* db = m_connection->handle();
    Statement statement(db, m_sql);
    const int columnCount = sqlite3_column_count(statement.get());
    if (statement.hasMoreStatements() || !statement.isReadOnly() || columnCount == 0)
        fail(QStringLiteral("A recordset is opened on one SELECT statement."));
    statement.bind(m_params);

    auto rows = std::make_shared<RowSet>();
    for (int i = 0; i < columnCount; ++i)
        rows->columns.push_back(ColumnTypes::describe(statement.get(), i));
    findBase(db, *rows);
    for (ColumnInfo& column : rows->columns)
        column.lazyBlob = column.kind == ColumnInfo::Kind::Blob && rows->rowidColumn >= 0
            && column.table == rows->baseTable;
    while (statement.step()) {
        std::vector<QVariant> row;
        row.reserve(size_t(columnCount));
        for (int i = 0; i < columnCount; ++i)
            row.push_back(ColumnTypes::read(statement.get(), i, rows->columns[size_t(i)]));
        rows->rows.push_back(std::move(row));
    }
    for (int i = 0; i < columnCount; ++i)
        ColumnTypes::typeExpression(rows->columns[size_t(i)], rows->rows, i);

    m_rows = std::move(rows);
    m_order.resize(m_rows->rows.size());
    std::iota(m_order.begin(), m_order.end(), 0);
    makeFields();
    if (!m_sort.isEmpty())
        applySort();
    m_position = m_order.empty() ? -1 : 0;
    m_onDeleted = false;
}

void Recordset::makeFields()
{
    m_fields.clear();
    for (int i = 0; i < int(m_rows->columns.size()); ++i)
        m_fields.push_back(Field(this, i));
}

void Recordset::requireOpen() const
{
    if (!m_rows)
        fail(QStringLiteral("Operation is not allowed when the object is closed."));
}

bool Recordset::onRow() const
{
    return m_editMode == EditMode::Add
        || (!m_onDeleted && m_position >= 0 && m_position < int(m_order.size()));
}

void Recordset::requireRow() const
{
    requireOpen();
    if (m_onDeleted)
        fail(QStringLiteral("The current row has been deleted."));
    if (!onRow())
        fail(QStringLiteral("Either BOF or EOF is True, or the current record has been deleted. "
                            "Requested operation requires a current record."));
}

const std::vector<QVariant>& Recordset::currentRow() const
{
    if (m_editMode != EditMode::None)
        return m_buffer;
    return m_rows->rows[size_t(m_order[size_t(m_position)])];
}

QVariant Recordset::currentValue(int column) const
{
    requireRow();
    const ColumnInfo& info = m_rows->columns[size_t(column)];
    const QVariant& stored = currentRow()[size_t(column)];
    if (info.lazyBlob && stored.typeId() == QMetaType::LongLong)
        return readBlob(column);
    return ColumnTypes::toVisible(stored, info);
}

QByteArray Recordset::readBlob(int column) const
{
    const ColumnInfo& info = m_rows->columns[size_t(column)];
    Statement statement(m_connection->handle(), QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?")
                                                    .arg(quotedName(info.column), quotedName(info.table)));
    statement.bind({currentRow()[size_t(m_rows->rowidColumn)]});
    if (!statement.step())
        fail(QStringLiteral("The row of this document no longer exists."));
    const int size = sqlite3_column_bytes(statement.get(), 0);
    return QByteArray(static_cast<const char*>(sqlite3_column_blob(statement.get(), 0)), size);
}

void Recordset::setCurrentValue(int column, const QVariant& value)
{
    requireRow();
    const ColumnInfo& info = m_rows->columns[size_t(column)];
    if (m_lock == Lock::ReadOnly)
        fail(QStringLiteral("Current Recordset does not support updating."));
    if (info.table.isEmpty() || info.table != m_rows->baseTable || column == m_rows->rowidColumn)
        fail(QStringLiteral("Field '%1' cannot be updated.").arg(info.name));
    const QVariant stored = ColumnTypes::toStored(value, info);
    if (m_editMode == EditMode::None)
        beginEdit();
    m_buffer[size_t(column)] = stored;
    m_changed[size_t(column)] = true;
}

void Recordset::beginEdit()
{
    m_buffer = m_rows->rows[size_t(m_order[size_t(m_position)])];
    m_changed.assign(m_buffer.size(), false);
    m_editMode = EditMode::InProgress;
}

bool Recordset::bof() const
{
    requireOpen();
    if (m_editMode == EditMode::Add)
        return false;
    return m_order.empty() || m_position < 0;
}

bool Recordset::eof() const
{
    requireOpen();
    if (m_editMode == EditMode::Add)
        return false;
    return m_order.empty() || m_position >= int(m_order.size());
}

int Recordset::recordCount() const
{
    requireOpen();
    return int(m_order.size()) + (m_editMode == EditMode::Add ? 1 : 0);
}

int Recordset::absolutePosition() const
{
    requireOpen();
    if (m_editMode == EditMode::Add)
        return int(m_order.size()) + 1;
    if (m_onDeleted)
        return PositionUnknown;
    if (bof())
        return PositionBof;
    if (eof())
        return PositionEof;
    return m_position + 1;
}

void Recordset::setAbsolutePosition(int position)
{
    requireOpen();
    if (position < 1 || position > int(m_order.size()))
        fail(QStringLiteral("The position %1 is outside the recordset.").arg(position));
    leaveRow();
    moveTo(position - 1);
}

void Recordset::leaveRow()
{
    // As ADO does, leaving a row with a pending change stores it.
    if (m_editMode != EditMode::None)
        update();
}

void Recordset::moveTo(int position)
{
    m_position = std::clamp(position, -1, int(m_order.size()));
    m_onDeleted = false;
    currentRowChanged();
}

void Recordset::currentRowChanged()
{
    resetChunks();
    if (m_moveComplete)
        m_moveComplete();
}

void Recordset::resetChunks()
{
    for (Field& field : m_fields)
        field.resetChunks();
}

void Recordset::moveFirst()
{
    requireOpen();
    leaveRow();
    moveTo(m_order.empty() ? -1 : 0);
}

void Recordset::moveLast()
{
    requireOpen();
    leaveRow();
    moveTo(int(m_order.size()) - 1);
}

void Recordset::moveNext()
{
    requireOpen();
    leaveRow();
    moveTo(m_onDeleted ? m_position : m_position + 1);
}

void Recordset::movePrevious()
{
    requireOpen();
    leaveRow();
    moveTo(m_position - 1);
}

int Recordset::fieldCount() const
{
    requireOpen();
    return int(m_fields.size());
}

Field& Recordset::field(int index)
{
    return const_cast<Field&>(std::as_const(*this).field(index));
}

const Field& Recordset::field(int index) const
{
    requireOpen();
    if (index < 0 || index >= int(m_fields.size()))
        fail(QStringLiteral("Item cannot be found in the collection corresponding to the requested name or ordinal."));
    return m_fields[size_t(index)];
}

Field& Recordset::field(const QString& name)
{
    return const_cast<Field&>(std::as_const(*this).field(name));
}

const Field& Recordset::field(const QString& name) const
{
    requireOpen();
    for (int i = 0; i < int(m_fields.size()); ++i)
        if (m_rows->columns[size_t(i)].name.compare(name, Qt::CaseInsensitive) == 0)
            return m_fields[size_t(i)];
    fail(QStringLiteral("Item '%1' cannot be found in the collection corresponding to the requested name or ordinal.")
             .arg(name));
}

QVariant Recordset::value(const QString& name) const
{
    return field(name).value();
}

bool Recordset::find(const QString& fieldName, const QVariant& value)
{
    const int column = field(fieldName).m_index;
    if (m_order.empty())
        return false;
    leaveRow();
    for (int i = std::max(m_position, 0); i < int(m_order.size()); ++i) {
        if (matches(m_rows->rows[size_t(m_order[size_t(i)])][size_t(column)], value)) {
            moveTo(i);
            return true;
        }
    }
    moveTo(int(m_order.size()));
    return false;
}

void Recordset::setSort(const QString& orderBy)
{
    requireOpen();
    leaveRow();
    m_sort = orderBy.trimmed();
    const int row = onRow() ? m_order[size_t(m_position)] : -1;
    applySort();
    const auto at = std::find(m_order.begin(), m_order.end(), row);
    moveTo(at == m_order.end() ? (m_order.empty() ? -1 : 0) : int(at - m_order.begin()));
}

void Recordset::applySort()
{
    std::vector<std::pair<int, bool>> keys; // column, descending
    for (const QString& part : m_sort.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        QStringList words = part.simplified().split(QLatin1Char(' '));
        const bool descending = words.size() > 1 && words.last().compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0;
        QString name = words.first().remove(QLatin1Char('[')).remove(QLatin1Char(']'));
        name = name.mid(name.lastIndexOf(QLatin1Char('.')) + 1);
        keys.emplace_back(field(name).m_index, descending);
    }
    std::sort(m_order.begin(), m_order.end());
    const auto& rows = m_rows->rows;
    std::stable_sort(m_order.begin(), m_order.end(), [&](int a, int b) {
        for (const auto& [column, descending] : keys) {
            const int c = compareStored(rows[size_t(a)][size_t(column)], rows[size_t(b)][size_t(column)]);
            if (c != 0)
                return descending ? c > 0 : c < 0;
        }
        return false;
    });
}

std::unique_ptr<Recordset> Recordset::clone() const
{
    requireOpen();
    std::unique_ptr<Recordset> copy(new Recordset(*m_connection, m_sql, m_params, Lock::ReadOnly));
    copy->m_rows = m_rows;
    copy->m_order = m_order;
    copy->m_sort = m_sort;
    copy->m_position = m_editMode == EditMode::Add ? m_positionBeforeAdd : m_position;
    copy->m_onDeleted = m_onDeleted;
    copy->makeFields();
    return copy;
}

void Recordset::requery()
{
    requireOpen();
    if (m_editMode != EditMode::None)
        fail(QStringLiteral("Operation is not allowed while a row is being edited."));
    load();
    currentRowChanged();
}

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
    requireOpen();
    if (m_editMode == EditMode::InProgress)
        storeEdit();
    else if (m_editMode == EditMode::Add)
        storeNew();
    m_editMode = EditMode::None;
    m_buffer.clear();
    resetChunks();
}

namespace {

// The condition that finds the row whose values are `row`, with its parameters.
QString keyCondition(const RowSet& rows, const std::vector<QVariant>& row, QVariantList& params)
{
    QStringList terms;
    for (int column : rows.keyColumns) {
        terms << quotedName(rows.columns[size_t(column)].column) + QLatin1String(" IS ?");
        params << row[size_t(column)];
    }
    if (rows.keyIsWholeRow)
        return QStringLiteral("rowid = (SELECT rowid FROM %1 WHERE %2 LIMIT 1)")
            .arg(quotedName(rows.baseTable), terms.join(QLatin1String(" AND ")));
    return terms.join(QLatin1String(" AND "));
}

// Stored documents are held by size in lazily read columns.
QVariant kept(const ColumnInfo& column, const QVariant& value)
{
    if (column.lazyBlob && value.typeId() == QMetaType::QByteArray)
        return qint64(value.toByteArray().size());
    return value;
}

} // namespace

void Recordset::storeEdit()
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
    std::vector<QVariant>& row = m_rows->rows[size_t(m_order[size_t(m_position)])];
    const QString where = keyCondition(*m_rows, row, params);
    Statement statement(m_connection->handle(), QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                                                    .arg(quotedName(m_rows->baseTable),
                                                         assignments.join(QLatin1String(", ")), where));
    statement.bind(params);
    statement.step();
    if (sqlite3_changes(m_connection->handle()) == 0)
        fail(QStringLiteral("Row cannot be located for updating. Some values may have been changed since it was last read."));
    for (size_t i = 0; i < row.size(); ++i)
        if (m_changed[i])
            row[i] = kept(m_rows->columns[i], m_buffer[i]);
}

void Recordset::storeNew()
{
    QStringList names;
    QStringList marks;
    QVariantList params;
    for (size_t i = 0; i < m_changed.size(); ++i) {
        if (!m_changed[i])
            continue;
        names << quotedName(m_rows->columns[i].column);
        marks << QStringLiteral("?");
        params << m_buffer[i];
    }
    const QString table = quotedName(m_rows->baseTable);
    sqlite3* db = m_connection->handle();
    {
        Statement insert(db, names.isEmpty() ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table)
                                             : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                                   .arg(table, names.join(QLatin1String(", ")),
                                                        marks.join(QLatin1String(", "))));
        insert.bind(params);
        insert.step();
    }
    // Read the stored row back: the new key and the defaults of the columns not written.
    std::vector<int> stored;
    QStringList columns;
    for (int i = 0; i < int(m_rows->columns.size()); ++i) {
        if (m_rows->columns[size_t(i)].table == m_rows->baseTable) {
            stored.push_back(i);
            columns << quotedName(m_rows->columns[size_t(i)].column);
        }
    }
    Statement reread(db, QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?").arg(columns.join(QLatin1String(", ")), table));
    reread.bind({sqlite3_last_insert_rowid(db)});
    std::vector<QVariant> row = m_buffer;
    if (reread.step())
        for (size_t j = 0; j < stored.size(); ++j)
            row[size_t(stored[j])] = ColumnTypes::read(reread.get(), int(j), m_rows->columns[size_t(stored[j])]);
    m_rows->rows.push_back(std::move(row));
    m_order.push_back(int(m_rows->rows.size()) - 1);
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
    m_editMode = EditMode::None;
    m_buffer.clear();
    QVariantList params;
    const QString where = keyCondition(*m_rows, m_rows->rows[size_t(m_order[size_t(m_position)])], params);
    Statement statement(m_connection->handle(),
                        QStringLiteral("DELETE FROM %1 WHERE %2").arg(quotedName(m_rows->baseTable), where));
    statement.bind(params);
    statement.step();
    m_order.erase(m_order.begin() + m_position);
    m_onDeleted = true;
}

void Recordset::close()
{
    m_editMode = EditMode::None;
    m_buffer.clear();
    m_rows.reset();
    m_fields.clear();
    m_order.clear();
}
