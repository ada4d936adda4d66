/*
 * Runs one SELECT and keeps its rows in memory behind a cursor that moves, finds, sorts and edits
 * in the manner of ADO. load() prepares the statement, describes its columns and reads the first
 * rows; readRows appends later slices while m_pending holds the unfinished statement. m_rows
 * stores rows in the order read, m_order lists their indices in the order shown, and m_position
 * points into m_order. Moves, counts and edits go through requireOpen, which reads the rest first;
 * rowIndexOf and fetchedRows work on what has arrived. An edit lives in m_buffer until leaveRow
 * has update() store it.
 */
#include "db/Recordset.h"

#include "core/TovaroError.h"
#include "db/ColumnTypes.h"
#include "db/Connection.h"
#include "db/JetSql.h"
#include "db/QueryRows.h"
#include "db/SqlText.h"
#include "db/StoredOrder.h"
#include "db/Statement.h"
#include "db/OutsideSqlRun.h"

#include <QElapsedTimer>
#include <algorithm>
#include <numeric>
#include <optional>
#include <sqlite3.h>

using SqlText::quotedName;

// Leaves by an exception, so callers need no return after it; field(name) ends with such a call.
void Recordset::fail(const QString& description)
{
    throw TovaroError(TovaroErrorNumber::Database, description);
}

namespace {

bool isAscii(QByteArrayView bytes)
{
    // A plain char may be signed, and a byte such as 0xC3 would then be negative and pass as ASCII
    // without the cast.
    for (const char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

bool equalAsciiWithoutCase(QByteArrayView a, QByteArrayView b)
{
    if (a.size() != b.size())
        return false;
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    for (qsizetype i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i]))
            return false;
    return true;
}

// The value Find looks for, read once, so that a scan of many rows converts nothing: a cell
// holding a number matches it as a number (when it reads as one), a cell holding text matches
// its text without regard to case; Null and documents never match.
class Sought {
public:
    explicit Sought(const QVariant& value)
    {
        // m_any stays false, so a search for Null matches no row, not even one whose cell is Null.
        if (value.isNull())
            return;
        m_text = value.toString();
        // Rows hold dates as ISO text, so the date sought has to be put in the same form to be
        // compared as text.
        if (value.typeId() == QMetaType::QDate)
            m_text = SqlText::isoDate(value.toDate());
        else if (value.typeId() == QMetaType::QDateTime)
            m_text = SqlText::isoDateTime(value.toDateTime());
        m_utf8 = m_text.toUtf8();
        m_ascii = isAscii(m_utf8);
        m_isNumber = StoredOrder::isNumber(value);
        m_number = m_isNumber ? value.toDouble() : m_text.trimmed().toDouble(&m_isNumber);
        m_any = true;
    }

    bool matches(const RowStore::Cell& cell) const
    {
        using Tag = RowStore::Cell::Tag;
        if (!m_any)
            return false;
        switch (cell.tag) {
        case Tag::Integer:
        case Tag::Boolean:
            return m_isNumber && double(cell.integer) == m_number;
        case Tag::Real:
            return m_isNumber && cell.real == m_number;
        case Tag::Text:
            // The quick way compares bytes without converting the cell; once either side holds a
            // character beyond ASCII, only the QString comparison folds case properly.
            if (m_ascii && isAscii(cell.bytes))
                return equalAsciiWithoutCase(cell.bytes, m_utf8);
            return QString::fromUtf8(cell.bytes).compare(m_text, Qt::CaseInsensitive) == 0;
        // Null, documents and the byte counts that stand for documents end here.
        default:
            return false;
        }
    }

private:
    bool m_any = false;
    QString m_text;
    QByteArray m_utf8;
    bool m_ascii = false;
    bool m_isNumber = false;
    double m_number = 0;
};

} // namespace

// Which table the recordset writes to, which of its columns find a row, and which of its
// documents are read only when asked for.
void Recordset::findBase(sqlite3* db, QueryRows& rows)
{
    auto& columns = rows.columns;
    // The first column that comes from a table decides the base table; a query of expressions
    // alone has none, and its fields cannot be updated.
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
    // In SQLite a lone primary key declared INTEGER is the rowid under another name, so the value
    // of that column can find the row in readBlob. keyType holds the last key column's type, which
    // is enough as the test asks for a single key.
    const bool rowidKey = keys.size() == 1 && keyType.compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0;
    for (int i = 0; i < int(columns.size()); ++i) {
        if (columns[size_t(i)].table != rows.baseTable)
            continue;
        if (keys.contains(columns[size_t(i)].column.toLower()))
            rows.keyColumns.push_back(i);
        if (rowidKey && columns[size_t(i)].column.compare(keys.first(), Qt::CaseInsensitive) == 0)
            rows.rowidColumn = i;
    }
    // A key counts only when it is complete: with a key of two columns and one of them selected,
    // the sizes are 1 and 2, and the part found is dropped for the whole row below.
    if (!keys.isEmpty() && int(rows.keyColumns.size()) == keys.size())
        return;
    rows.keyColumns.clear();
    rows.keyIsWholeRow = true;
    // Blob columns are left out of the whole-row key; rows may hold only the size of a document,
    // not a value to compare.
    for (int i = 0; i < int(columns.size()); ++i)
        if (columns[size_t(i)].table == rows.baseTable && columns[size_t(i)].kind != ColumnInfo::Kind::Blob)
            rows.keyColumns.push_back(i);
}

Recordset::Recordset(Connection& connection, QString sqliteSql, QVariantList params, Lock lock)
    : m_connection(&connection), m_sql(std::move(sqliteSql)), m_params(std::move(params)), m_lock(lock)
{
}

Recordset::~Recordset() = default;

std::unique_ptr<Recordset> Recordset::open(Connection& connection, const ProgramSql& jetSql,
                                           const QVariantList& params, Lock lock, Fetch fetch)
{
    // The constructor only stores the translated SQL and its parameters; load() prepares and runs
    // it, and an exception there destroys the half-made recordset.
    std::unique_ptr<Recordset> recordset(new Recordset(connection, JetSql::translate(jetSql.text()), params, lock));
    recordset->load(fetch);
    return recordset;
}

std::unique_ptr<Recordset> Recordset::openOutside(Connection& connection, const OutsideSql& jetSql, Fetch fetch)
{
    return openOutside(connection, jetSql, {}, Lock::ReadOnly, fetch);
}

std::unique_ptr<Recordset> Recordset::openOutside(Connection& connection, const OutsideSql& jetSql,
                                                  const QVariantList& params, Lock lock)
{
    return openOutside(connection, jetSql, params, lock, Fetch::All);
}

std::unique_ptr<Recordset> Recordset::openOutside(Connection& connection, const OutsideSql& jetSql,
                                                  const QVariantList& params, const OutsideSqlLimits& limits)
{
    return openOutside(connection, jetSql, params, Lock::ReadOnly, Fetch::All, limits);
}

// The other openOutside overloads end here. m_outside and m_limits must be set before load(),
// which chooses by m_outside how the statement is prepared and whether its reading is limited.
std::unique_ptr<Recordset> Recordset::openOutside(Connection& connection, const OutsideSql& jetSql,
                                                  const QVariantList& params, Lock lock, Fetch fetch,
                                                  std::optional<OutsideSqlLimits> limits)
{
    std::unique_ptr<Recordset> recordset(new Recordset(connection, JetSql::translate(jetSql.text()), params, lock));
    recordset->m_outside = true;
    recordset->m_limits = limits;
    recordset->load(fetch);
    return recordset;
}

void Recordset::checkOutside(Connection& connection, const OutsideSql& jetSql)
{
    // The statement is prepared and dropped at once, with no parameters bound and no row read
    // here, so what shows is whether it is accepted, not whether it runs to its end.
    OutsideSqlRun::prepareQuery(connection.handle(), JetSql::translate(jetSql.text()));
}

void Recordset::load(Fetch fetch)
{
    sqlite3* db = m_connection->handle();
    auto rows = std::make_shared<QueryRows>();
    // Only a statement from outside has its tables recorded, so tablesRead() is empty for the
    // program's own SQL.
    std::unique_ptr<Statement> statement = m_outside ? OutsideSqlRun::prepareQuery(db, m_sql, &rows->tablesRead)
                                                       : Statement::make(db, m_sql);
    const int columnCount = sqlite3_column_count(statement->get());
    // The column count turns away statements that read nothing yet count as read-only; a second
    // statement after the first is refused, not ignored.
    const bool oneQuery = !statement->hasMoreStatements() && statement->isReadOnly() && columnCount > 0;
    if (!oneQuery)
        fail(QStringLiteral("A recordset is opened on one SELECT statement."));
    statement->bind(m_params);

    for (int i = 0; i < columnCount; ++i)
        rows->columns.push_back(ColumnTypes::describe(statement->get(), i));
    findBase(db, *rows);
    // A document can be left in the file only if its row can be found again, which takes the rowid
    // column findBase has just looked for. This must be settled before readRows, as appendFrom is
    // handed these columns.
    for (ColumnInfo& column : rows->columns)
        column.lazyBlob = column.kind == ColumnInfo::Kind::Blob && rows->rowidColumn >= 0
            && column.table == rows->baseTable;
    rows->rows = RowStore(columnCount);

    // The old rows are replaced only now, so a statement that fails to prepare or bind leaves the
    // recordset as it was. Clones go on holding the old QueryRows.
    m_rows = std::move(rows);
    m_pending = std::move(statement);
    m_order.clear();
    makeFields();
    // A screenful and then some, so that the first screen never waits for the second; a
    // multiple of 64, as readRows asks every 64 rows.
    constexpr int FirstRows = 256;
    // For Fetch::First the question is put at 0, 64, 128 and 192 rows and answered no at 256, so
    // exactly 256 rows are read if the query has them.
    readRows([fetch](int read) { return fetch == Fetch::All || read < FirstRows; });
    if (!m_sort.isEmpty())
        applySort();
    m_position = m_order.empty() ? -1 : 0;
    m_onDeleted = false;
}

// Appends one slice of rows and drops m_pending when the statement ends; `more` is asked before
// the first row and after each 64. A statement that ends just as `more` says no is still pending,
// and the next slice finds nothing.
void Recordset::readRows(const std::function<bool(int read)>& more) const
{
    QueryRows& rows = *m_rows;
    const int first = rows.rows.rowCount();
    // Each slice of an outside statement runs within the limits: the rows and bytes count
    // from the first slice on, the time from the start of the slice.
    std::optional<OutsideSqlRun::RunLimits> limits;
    // Limits given to openOutside go before those of the connection; the program's own SQL is
    // stepped without any.
    if (m_outside)
        limits.emplace(m_connection->handle(), m_limits ? *m_limits : m_connection->outsideSqlLimits());
    try {
        // Asked every 64 rows: a row takes a microsecond or two.
        for (int read = 0; read % 64 != 0 || more(read); ++read) {
            if (!(limits ? limits->step(*m_pending) : m_pending->step())) {
                m_pending.reset();
                break;
            }
            rows.rows.appendFrom(m_pending->get(), rows.columns, m_connection->textIsUtf8());
            // These are totals of all rows held, so reading in many slices gains no extra room.
            if (limits)
                limits->countRow(rows.rows.rowCount(), rows.rows.byteCount());
        }
    } catch (...) {
        // A statement that failed is dropped, so that no later requireOpen steps it again.
        m_pending.reset();
        throw;
    }
    const size_t held = m_order.size();
    m_order.resize(held + size_t(rows.rows.rowCount() - first));
    // New rows are shown in the order read: after 256 rows, a slice of 64 adds the indices 256 to
    // 319.
    std::iota(m_order.begin() + qsizetype(held), m_order.end(), first);
    // Expression columns take the type of their values: those of the first rows until all
    // are read.
    if (first == 0 || !m_pending)
        for (int i = 0; i < int(rows.columns.size()); ++i)
            ColumnTypes::typeExpression(rows.columns[size_t(i)], rows.rows, i);
}

void Recordset::readRest() const
{
    // `more` always agrees, so the reading stops only at the end of the statement or with an
    // exception.
    if (m_pending)
        readRows([](int) { return true; });
}

bool Recordset::fetchMore(int milliseconds)
{
    checkOpen();
    if (!m_pending)
        return false;
    QElapsedTimer clock;
    clock.start();
    // The first 64 rows are read even when no time is given, so each call makes progress; the
    // clock is looked at only between blocks of 64 and can be overrun by one block.
    readRows([&](int read) { return read == 0 || clock.elapsed() < milliseconds; });
    return m_pending != nullptr;
}

void Recordset::stopFetching()
{
    checkOpen();
    if (!m_pending)
        return;
    // From here the rows read so far are the whole recordset: requireOpen finds nothing pending,
    // and recordCount() counts only them. Expression columns are therefore typed again, by the
    // values that stay.
    m_pending.reset();
    for (int i = 0; i < int(m_rows->columns.size()); ++i)
        ColumnTypes::typeExpression(m_rows->columns[size_t(i)], m_rows->rows, i);
}

// Unlike recordCount(), this does not read the rest first, so a view can ask it while rows are
// still arriving.
int Recordset::fetchedRows() const
{
    checkOpen();
    return int(m_order.size());
}

// Turns a row as shown, counted from 0, into its index in m_rows, and throws for one not yet
// fetched instead of waiting for it.
int Recordset::rowIndexOf(int row, int column) const
{
    checkOpen();
    if (row < 0 || row >= int(m_order.size()) || column < 0 || column >= int(m_rows->columns.size()))
        fail(QStringLiteral("The row %1 or the column %2 is outside the recordset.").arg(row).arg(column));
    return m_order[size_t(row)];
}

// Gives a shortened value for display, and reads no more of a document than that needs. For a
// shownLength of 100 the limit is 303 bytes; a character cut in two there lies beyond the first
// 100, so the part shown is whole.
QVariant Recordset::valueOfRow(int row, int column, qsizetype shownLength) const
{
    // Enough bytes for more than shownLength characters of any text: a character of UTF-16
    // takes at most three bytes of UTF-8.
    const qsizetype bytes = 3 * (shownLength + 1);
    const int index = rowIndexOf(row, column);
    const RowStore::Cell cell = m_rows->rows.cell(index, column);
    if (cell.tag == RowStore::Cell::Text && cell.bytes.size() > bytes)
        return QString::fromUtf8(cell.bytes.first(bytes));
    if (cell.tag == RowStore::Cell::Blob && cell.bytes.size() > bytes)
        return cell.bytes.first(bytes).toByteArray();
    if (cell.tag == RowStore::Cell::BlobSize && cell.integer > bytes)
        return readBlob(column, m_rows->rows.value(index, m_rows->rowidColumn), bytes);
    return valueOfRow(row, column);
}

QVariant Recordset::valueOfRow(int row, int column) const
{
    const int index = rowIndexOf(row, column);
    const ColumnInfo& info = m_rows->columns[size_t(column)];
    const QVariant stored = m_rows->rows.value(index, column);
    // A lazy column holds a LongLong only where a byte count stands for the document; a Null has
    // another type and goes on to toVisible.
    if (info.lazyBlob && stored.typeId() == QMetaType::LongLong)
        return readBlob(column, m_rows->rows.value(index, m_rows->rowidColumn));
    return ColumnTypes::toVisible(stored, info);
}

void Recordset::makeFields()
{
    // Field i belongs to column i, which find and applySort rely on through m_index. References to
    // fields taken before a requery() end here.
    m_fields.clear();
    for (int i = 0; i < int(m_rows->columns.size()); ++i)
        m_fields.push_back(Field(this, i));
}

void Recordset::checkOpen() const
{
    if (!m_rows)
        fail(QStringLiteral("Operation is not allowed when the object is closed."));
}

// The check for methods whose answer depends on every row, such as eof() and recordCount(): the
// first of them called after a partial fetch waits for the whole query.
void Recordset::requireOpen() const
{
    checkOpen();
    readRest();
}

bool Recordset::onRow() const
{
    // A row being added counts as the current one although it is not in m_order yet.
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

// Needs a current row, which requireRow ensures for the callers. During an edit the buffer
// answers, so a value just set is read back before it is stored.
QVariant Recordset::storedValue(int column) const
{
    if (m_editMode != EditMode::None)
        return m_buffer[size_t(column)];
    return m_rows->rows.value(m_order[size_t(m_position)], column);
}

QVariant Recordset::currentValue(int column) const
{
    requireRow();
    const ColumnInfo& info = m_rows->columns[size_t(column)];
    const QVariant stored = storedValue(column);
    // During an edit the buffer may hold the new bytes of a document in place of its size; those
    // are returned without a look at the file. The rowid in the buffer stays true, as
    // setCurrentValue refuses to change that column.
    if (info.lazyBlob && stored.typeId() == QMetaType::LongLong)
        return readBlob(column, storedValue(m_rows->rowidColumn));
    return ColumnTypes::toVisible(stored, info);
}

// Reads a document from the file as it is now, not as it was when the rows were read; the row may
// be gone by then. A negative length reads all of it, otherwise substr takes that many bytes from
// the first.
QByteArray Recordset::readBlob(int column, const QVariant& rowid, qint64 length) const
{
    const ColumnInfo& info = m_rows->columns[size_t(column)];
    const QString value = length < 0 ? quotedName(info.column)
                                     : QStringLiteral("substr(%1, 1, %2)").arg(quotedName(info.column)).arg(length);
    Statement statement(m_connection->handle(), QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?")
                                                    .arg(value, quotedName(info.table)));
    statement.bind({rowid});
    if (!statement.step())
        fail(QStringLiteral("The row of this document no longer exists."));
    const int size = sqlite3_column_bytes(statement.get(), 0);
    // The bytes are copied, since SQLite's pointer ends with the statement.
    return QByteArray(static_cast<const char*>(sqlite3_column_blob(statement.get(), 0)), size);
}

void Recordset::setCurrentValue(int column, const QVariant& value)
{
    requireRow();
    const ColumnInfo& info = m_rows->columns[size_t(column)];
    if (m_lock == Lock::ReadOnly)
        fail(QStringLiteral("Current Recordset does not support updating."));
    // Only columns of the base table can be written: expressions and columns joined from other
    // tables are refused, and so is the rowid, by which the row is found.
    if (info.table.isEmpty() || info.table != m_rows->baseTable || column == m_rows->rowidColumn)
        fail(QStringLiteral("Field '%1' cannot be updated.").arg(info.name));
    // Converted before the edit begins, so that an exception here leaves the recordset without a
    // pending edit.
    const QVariant stored = ColumnTypes::toStored(value, info);
    if (m_editMode == EditMode::None)
        beginEdit();
    m_buffer[size_t(column)] = stored;
    m_changed[size_t(column)] = true;
}

void Recordset::beginEdit()
{
    // The buffer starts as the whole stored row, and m_changed tells the values that were set from
    // those only copied.
    m_buffer = m_rows->rows.values(m_order[size_t(m_position)]);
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
    // m_order has no entry for a row being added, hence the one on top.
    return int(m_order.size()) + (m_editMode == EditMode::Add ? 1 : 0);
}

int Recordset::absolutePosition() const
{
    requireOpen();
    if (m_editMode == EditMode::Add)
        return int(m_order.size()) + 1;
    // Asked before bof() and eof(), which look at the position alone and know nothing of the
    // deletion. For an empty recordset both are true, and PositionBof is the answer.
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
    // Positions count from 1 here and from 0 in m_position. One out of range is refused before
    // leaveRow, so a pending edit stays pending.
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
    // -1 stands before the first row and the size of m_order after the last, so stepping on past
    // either end stays there.
    m_position = std::clamp(position, -1, int(m_order.size()));
    m_onDeleted = false;
    currentRowChanged();
}

void Recordset::currentRowChanged()
{
    // The chunks are reset before the handler runs, so that what it reads from a field starts
    // afresh on the new row.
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
    // On a deleted row the position already is that of the row that followed, and adding one would
    // skip it.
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
    checkOpen();
    return int(m_fields.size());
}

Field& Recordset::field(int index)
{
    // Casting const away is allowed here, as this overload is called only on a recordset that is
    // not const.
    return const_cast<Field&>(std::as_const(*this).field(index));
}

const Field& Recordset::field(int index) const
{
    checkOpen();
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
    checkOpen();
    // Names are compared without regard to case, and when two columns share one, the first is
    // taken; the other is reached by its index.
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
    // Looked up first, so an unknown field throws before a pending edit is stored.
    const int column = field(fieldName).m_index;
    requireOpen();
    if (m_order.empty())
        return false;
    leaveRow();
    const Sought sought(value);
    // The search begins with the current row itself, so finding the next match takes a moveNext()
    // first; from before the first row it begins at the first.
    int position = std::max(m_position, 0);
    while (position < int(m_order.size()) && !sought.matches(m_rows->rows.cell(m_order[size_t(position)], column)))
        ++position;
    // Without a match the position is the size of m_order, which leaves the cursor at eof().
    moveTo(position);
    return position < int(m_order.size());
}

void Recordset::setSort(const QString& orderBy)
{
    requireOpen();
    leaveRow();
    m_sort = orderBy.trimmed();
    // Remembered by its index in m_rows, which sorting does not change, so the cursor can follow
    // the row to its new place. Taken after leaveRow, as storing an edit may alter the rows.
    // Without a current row the -1 is found nowhere, and the cursor goes to the first row.
    const int row = onRow() ? m_order[size_t(m_position)] : -1;
    applySort();
    const auto at = std::find(m_order.begin(), m_order.end(), row);
    moveTo(at == m_order.end() ? (m_order.empty() ? -1 : 0) : int(at - m_order.begin()));
}

void Recordset::applySort()
{
    struct Key {
        std::vector<QVariant> values; // by row index
        bool descending;
    };
    std::vector<Key> keys;
    for (const StoredOrder::SortKey& sortKey : StoredOrder::parseSort(m_sort)) {
        const int column = field(sortKey.field).m_index;
        Key key{{}, sortKey.descending};
        key.values.reserve(size_t(m_rows->rows.rowCount()));
        // Filled for every stored row, not just those in m_order, because before() looks values up
        // by row index.
        for (int row = 0; row < m_rows->rows.rowCount(); ++row)
            key.values.push_back(m_rows->rows.value(row, column));
        keys.push_back(std::move(key));
    }
    const auto before = [&](int a, int b) {
        for (const Key& key : keys) {
            const int c = StoredOrder::compare(key.values[size_t(a)], key.values[size_t(b)]);
            if (c != 0)
                return key.descending ? c > 0 : c < 0;
        }
        return false;
    };
    // Back to the order read first, so that rows equal on all keys keep the query's order and not
    // that of an earlier sort; the stable sort below preserves it.
    std::sort(m_order.begin(), m_order.end());
    // A query that orders its rows already, as a sort on its first column asks, is left as it is.
    if (!std::is_sorted(m_order.begin(), m_order.end(), before))
        std::stable_sort(m_order.begin(), m_order.end(), before);
}

std::shared_ptr<const QueryRows> Recordset::rows() const
{
    requireOpen();
    return m_rows;
}

QStringList Recordset::tablesRead() const
{
    checkOpen();
    return m_rows->tablesRead;
}

// Like clone(), but throws when there is no current row to stand on.
std::unique_ptr<Recordset> Recordset::cloneOnCurrentRow() const
{
    requireRow();
    return clone();
}

std::unique_ptr<Recordset> Recordset::clone() const
{
    requireOpen();
    std::unique_ptr<Recordset> copy(new Recordset(*m_connection, m_sql, m_params, Lock::ReadOnly));
    // The rows are shared, not copied, while order and position are the clone's own. A pending
    // edit is not passed on: the clone shows the stored row, and during an add it stands where the
    // cursor was before.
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
    // Runs the same SQL and parameters again, applies m_sort anew and puts the cursor on the first
    // row, wherever it stood before.
    load(Fetch::All);
    currentRowChanged();
}

void Recordset::close()
{
    // A pending edit is discarded here, not stored as a move would do. Clones keep the rows
    // through their own share of m_rows; in this recordset its absence is what checkOpen reports
    // as closed.
    m_pending.reset();
    m_editMode = EditMode::None;
    m_buffer.clear();
    m_rows.reset();
    m_fields.clear();
    m_order.clear();
}
