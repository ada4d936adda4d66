/*
 * Compiles, binds and steps one SQLite statement, and turns SQLite's error codes into exceptions.
 * The constructor prepares the text; bind passes each value to bindValue, step walks the rows, and
 * reset readies the statement for another bind and run. m_running tells the first step of a run
 * from the later ones. Failures of prepare and step go to throwSqliteError, which reads the error
 * the connection holds at that moment, so no other call on the connection may come between.
 */
#include "db/Statement.h"

#include "core/TovaroError.h"
#include "db/LongRead.h"
#include "db/SqlText.h"
#include "db/SqliteError.h"

#include <QDateTime>
#include <sqlite3.h>

Statement::Statement(sqlite3* db, const QString& sqliteSql) : m_db(db)
{
    requireNoNul(sqliteSql);
    // The tail pointer SQLite gives back points into these bytes, so they must outlive the look at
    // the tail below.
    const QByteArray text = sqliteSql.toUtf8();
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &m_stmt, &tail) != SQLITE_OK)
        throwSqliteError(db);
    // Text of blanks or comments alone prepares without an error but leaves a null statement.
    if (!m_stmt)
        throw TovaroError(TovaroErrorNumber::Database, QStringLiteral("The SQL text holds no statement."));
    // For "SELECT 1; SELECT 2" the tail starts after the first semicolon and is 9 bytes long; a
    // lone closing semicolon leaves nothing behind it.
    m_hasTail = tail && !SqlText::isBlank(QString::fromUtf8(tail, text.constData() + text.size() - tail));
}

std::unique_ptr<Statement> Statement::make(sqlite3* db, const QString& sqliteSql)
{
    // std::make_unique cannot reach the private constructor, hence the plain new.
    return std::unique_ptr<Statement>(new Statement(db, sqliteSql));
}

Statement::~Statement()
{
    sqlite3_finalize(m_stmt);
}

bool Statement::isReadOnly() const
{
    return sqlite3_stmt_readonly(m_stmt) != 0;
}

void Statement::bind(const QVariantList& params)
{
    const int expected = sqlite3_bind_parameter_count(m_stmt);
    if (expected != params.size())
        throw TovaroError(TovaroErrorNumber::Database,
                          QStringLiteral("The statement takes %1 parameters but %2 were given.")
                              .arg(expected).arg(params.size()));
    // SQLite numbers its parameters from 1, the list from 0.
    for (int i = 0; i < params.size(); ++i)
        bindValue(m_stmt, i + 1, params[i]);
}

bool Statement::step()
{
    // Only the start of a run looks for a cancel here; steps between rows skip it.
    if (!m_running)
        LongRead::throwIfCancelled();
    switch (sqlite3_step(m_stmt)) {
    case SQLITE_ROW:
        m_running = true;
        return true;
    case SQLITE_DONE:
        m_running = false;
        return false;
    default:
        // Cleared before the throw, so that a later step counts as the start of a new run.
        m_running = false;
        throwSqliteError(m_db);
    }
}

void Statement::reset()
{
    m_running = false;
    // SQLite's reset keeps the bound values; clearing them too means that parameters not bound
    // again are Null in the next run.
    sqlite3_reset(m_stmt);
    // A statement kept for its next run holds no copy of a document it was given.
    sqlite3_clear_bindings(m_stmt);
}

void requireNoNul(const QString& sql)
{
    // SQLite reads a statement only up to a NUL: the text after it would silently not run.
    if (sql.contains(QChar(0)))
        throw TovaroError(TovaroErrorNumber::Database,
                          QStringLiteral("The SQL text holds a NUL character, which no statement may hold."));
}

void throwSqliteError(sqlite3* db, std::source_location where)
{
    const int code = sqlite3_extended_errcode(db);
    // An extended code holds its primary code in the low byte: SQLITE_BUSY_SNAPSHOT is 517, and
    // 517 & 0xff is 5, SQLITE_BUSY. The exception carries the full code.
    switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        throw SqliteError(TovaroErrorNumber::Database,
                          QStringLiteral("The database is in use by another program; try again."), code, where);
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        throw SqliteError(TovaroErrorNumber::NotADatabase, QString::fromUtf8(sqlite3_errmsg(db)), code, where);
    default:
        throw SqliteError(TovaroErrorNumber::Database, QString::fromUtf8(sqlite3_errmsg(db)), code, where);
    }
}

void bindValue(sqlite3_stmt* stmt, int index, const QVariant& value)
{
    auto bindText = [&](const QString& text) {
        const QByteArray utf8 = text.toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the bytes, which are gone when this lambda returns.
        sqlite3_bind_text(stmt, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    };
    if (value.isNull()) {
        sqlite3_bind_null(stmt, index);
        return;
    }
    switch (value.typeId()) {
    case QMetaType::QDate:
        bindText(SqlText::isoDate(value.toDate()));
        break;
    case QMetaType::QDateTime:
        bindText(SqlText::isoDateTime(value.toDateTime()));
        break;
    case QMetaType::Bool:
        sqlite3_bind_int(stmt, index, value.toBool() ? 1 : 0);
        break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        sqlite3_bind_int64(stmt, index, value.toLongLong());
        break;
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        // SQLite's integers are signed, so a value past 2^63 - 1 wraps: 18446744073709551615 is
        // bound as -1.
        sqlite3_bind_int64(stmt, index, qint64(value.toULongLong()));
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        sqlite3_bind_double(stmt, index, value.toDouble());
        break;
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        sqlite3_bind_blob64(stmt, index, bytes.constData(), sqlite3_uint64(bytes.size()),
                            SQLITE_TRANSIENT);
        break;
    }
    default:
        bindText(value.toString());
    }
}
