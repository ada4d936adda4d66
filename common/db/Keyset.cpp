#include "db/Keyset.h"

#include "core/TovaroError.h"
#include "db/Connection.h"
#include "db/JetSql.h"
#include "db/Recordset.h"
#include "db/Statement.h"

#include <algorithm>
#include <sqlite3.h>

namespace {

qint64 keyOf(const QVariant& value)
{
    bool ok = false;
    const qint64 key = value.toLongLong(&ok);
    if (!ok)
        throw TovaroError(TovaroErrorNumber::TypeMismatch,
                          QStringLiteral("The key \"%1\" is not a whole number.").arg(value.toString()));
    return key;
}

// Whether the column numbers the table's rows: only such a column (an INTEGER PRIMARY KEY) may
// be AUTOINCREMENT, and it holds a whole number in every row, so a key read from it needs no check.
bool numbersTheRows(sqlite3* db, const QString& table, const QString& column)
{
    int autoIncrement = 0;
    return sqlite3_table_column_metadata(db, nullptr, table.toUtf8().constData(), column.toUtf8().constData(),
                                         nullptr, nullptr, nullptr, nullptr, &autoIncrement)
               == SQLITE_OK
           && autoIncrement;
}

} // namespace

Keyset::Keyset(Connection& connection, QString table, QString keyField)
    : m_connection(&connection), m_table(std::move(table)), m_keyField(std::move(keyField))
{
}

Keyset::~Keyset() = default;

std::unique_ptr<Keyset> Keyset::open(Connection& connection, const QString& table,
                                     const QString& keyField, const QString& clauses,
                                     const QVariantList& params)
{
    std::unique_ptr<Keyset> keyset(new Keyset(connection, table, keyField));
    keyset->m_clauses = clauses;
    keyset->m_params = params;
    keyset->readKeys();
    return keyset;
}

std::unique_ptr<Keyset> Keyset::openUntrusted(Connection& connection, const QString& table,
                                              const QString& keyField, const QString& jetSql)
{
    std::unique_ptr<Keyset> keyset(new Keyset(connection, table, keyField));
    keyset->m_untrustedSql = jetSql;
    keyset->readKeys();
    return keyset;
}

std::vector<qint64> Keyset::fetchKeys()
{
    m_keysVersion = fileVersion();
    std::vector<qint64> keys;
    if (m_untrustedSql.isEmpty()) {
        // Stepped here rather than through a recordset: a key per row is all it holds.
        Statement statement(m_connection->handle(),
                            JetSql::translate(QStringLiteral("SELECT %1 FROM %2%3").arg(m_keyField, m_table, m_clauses)));
        statement.bind(m_params);
        sqlite3_stmt* row = statement.get();
        if (numbersTheRows(m_connection->handle(), m_table, m_keyField)) {
            while (statement.step())
                keys.push_back(sqlite3_column_int64(row, 0));
        } else {
            while (statement.step())
                keys.push_back(sqlite3_column_type(row, 0) == SQLITE_INTEGER
                                   ? sqlite3_column_int64(row, 0)
                                   : keyOf(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(row, 0)))));
        }
    } else {
        const std::unique_ptr<Recordset> rs = Recordset::openUntrusted(*m_connection, m_untrustedSql);
        int column = -1;
        for (int i = 0; i < rs->fieldCount() && column < 0; ++i)
            if (rs->field(i).name().compare(m_keyField, Qt::CaseInsensitive) == 0)
                column = i;
        if (column < 0)
            throw TovaroError(TovaroErrorNumber::General,
                              QStringLiteral("The query has no %1 column, so its records cannot be shown here.")
                                  .arg(m_keyField));
        keys.reserve(size_t(rs->fetchedRows()));
        for (int row = 0; row < rs->fetchedRows(); ++row)
            keys.push_back(keyOf(rs->valueOfRow(row, column)));
    }
    return keys;
}

std::pair<qint64, qint64> Keyset::fileVersion() const
{
    Statement version(m_connection->handle(), QStringLiteral("PRAGMA data_version"));
    version.step();
    return {sqlite3_total_changes64(m_connection->handle()), sqlite3_column_int64(version.get(), 0)};
}

// Leaves the keyset standing on the first record, without announcing it.
void Keyset::readKeys()
{
    std::vector<qint64> keys = fetchKeys();
    dropPending();
    m_keys = std::move(keys);
    m_index = m_keys.empty() ? -1 : 0;
    // The first record is read when it is asked for: a window opening on another one never reads it.
    m_current.reset();
    m_currentUnread = true;
}

int Keyset::recordCount() const
{
    return int(m_keys.size()) + (m_adding ? 1 : 0);
}

int Keyset::absolutePosition() const
{
    if (m_adding)
        return int(m_keys.size()) + 1;
    if (bof())
        return Recordset::PositionBof;
    if (eof())
        return Recordset::PositionEof;
    return m_index + 1;
}

bool Keyset::bof() const
{
    return !m_adding && (m_keys.empty() || m_index < 0);
}

bool Keyset::eof() const
{
    return !m_adding && (m_keys.empty() || m_index >= int(m_keys.size()));
}

bool Keyset::adding() const
{
    return m_adding;
}

void Keyset::moveFirst()
{
    moveTo(m_keys.empty() ? -1 : 0);
}

void Keyset::moveLast()
{
    moveTo(int(m_keys.size()) - 1);
}

void Keyset::moveNext()
{
    // From a new record the move starts at the record that was current before it.
    moveTo((m_adding ? m_indexBeforeAdd : m_index) + 1);
}

void Keyset::movePrevious()
{
    moveTo((m_adding ? m_indexBeforeAdd : m_index) - 1);
}

bool Keyset::contains(qint64 key) const
{
    return std::find(m_keys.begin(), m_keys.end(), key) != m_keys.end();
}

bool Keyset::find(qint64 key)
{
    const auto at = std::find(m_keys.begin(), m_keys.end(), key);
    if (at == m_keys.end())
        return false;
    moveTo(int(at - m_keys.begin()));
    return true;
}

void Keyset::requery()
{
    readKeys();
    if (m_moveComplete)
        m_moveComplete();
}

void Keyset::refresh()
{
    if (fileVersion() == m_keysVersion)
        return;
    int& index = m_adding ? m_indexBeforeAdd : m_index;
    const bool onRecord = index >= 0 && index < int(m_keys.size());
    const qint64 key = onRecord ? m_keys[size_t(index)] : 0;
    std::vector<qint64> keys = fetchKeys();
    const auto at = onRecord ? std::find(keys.begin(), keys.end(), key) : keys.end();
    if (at != keys.end()) {
        index = int(at - keys.begin());
    } else if (onRecord) {
        index = std::min(index, int(keys.size()));
        keys.insert(keys.begin() + index, key);
    } else {
        index = index < 0 ? -1 : int(keys.size());
    }
    m_keys = std::move(keys);
}

Recordset& Keyset::current()
{
    if (std::exchange(m_currentUnread, false))
        readCurrent();
    if (!m_current)
        throw TovaroError(3021, QStringLiteral("Either BOF or EOF is True, or the current record has been deleted. "
                                               "Requested operation requires a current record."));
    return *m_current;
}

void Keyset::addNew()
{
    std::unique_ptr<Recordset> row = Recordset::open(
        *m_connection, QStringLiteral("SELECT * FROM %1 WHERE %2 IS NULL").arg(m_table, m_keyField), {},
        Recordset::Lock::Optimistic);
    row->addNew();
    if (!m_adding)
        m_indexBeforeAdd = m_index;
    m_current = std::move(row);
    m_currentUnread = false;
    m_adding = true;
    if (m_moveComplete)
        m_moveComplete();
}

void Keyset::update()
{
    Recordset& row = current();
    row.update();
    if (!m_adding)
        return;
    m_keys.push_back(keyOf(row.field(m_keyField).value()));
    m_index = int(m_keys.size()) - 1;
    m_adding = false;
}

void Keyset::cancelUpdate()
{
    if (!m_adding) {
        if (m_current)
            m_current->cancelUpdate();
        return;
    }
    moveTo(m_indexBeforeAdd);
}

void Keyset::moveTo(int index)
{
    dropPending();
    m_index = std::clamp(index, -1, int(m_keys.size()));
    readCurrent();
    if (m_moveComplete)
        m_moveComplete();
}

void Keyset::readCurrent()
{
    m_currentUnread = false;
    m_current.reset();
    while (m_index >= 0 && m_index < int(m_keys.size())) {
        std::unique_ptr<Recordset> row = Recordset::open(
            *m_connection, QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(m_table, m_keyField),
            {m_keys[size_t(m_index)]}, Recordset::Lock::Optimistic);
        if (row->recordCount() > 0) {
            m_current = std::move(row);
            return;
        }
        m_keys.erase(m_keys.begin() + m_index);
    }
}

void Keyset::dropPending()
{
    m_adding = false;
    if (m_current && m_current->editMode() != Recordset::EditMode::None)
        m_current->cancelUpdate();
}
