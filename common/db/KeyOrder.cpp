/*
 * Moves keys and values between SQLite statements and the program: a key must turn into a whole
 * number or the call throws, while a StoredValue is taken from a column and bound again without a
 * change of type.
 */
#include "db/KeyOrder.h"

#include "core/TovaroError.h"

#include <sqlite3.h>

qint64 keyOf(const QVariant& value)
{
    bool ok = false;
    const qint64 key = value.toLongLong(&ok);
    if (!ok)
        throw TovaroError(TovaroErrorNumber::TypeMismatch,
                          QStringLiteral("The key \"%1\" is not a whole number.").arg(value.toString()));
    return key;
}

// An integer column is read directly. Other types go through their text, so a stored '42' is
// accepted, while 5.0 and NULL throw a type mismatch.
qint64 keyColumn(sqlite3_stmt* stmt, int index)
{
    if (sqlite3_column_type(stmt, index) == SQLITE_INTEGER)
        return sqlite3_column_int64(stmt, index);
    return keyOf(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, index))));
}

StoredValue StoredValue::column(sqlite3_stmt* stmt, int index)
{
    // Fills the one member that belongs to the type; the others keep their defaults, so ==
    // compares like with like.
    StoredValue value;
    value.type = sqlite3_column_type(stmt, index);
    switch (value.type) {
    case SQLITE_INTEGER:
        value.integer = sqlite3_column_int64(stmt, index);
        break;
    case SQLITE_FLOAT:
        value.real = sqlite3_column_double(stmt, index);
        break;
    case SQLITE_TEXT:
        value.bytes = QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(stmt, index)),
                                 sqlite3_column_bytes(stmt, index));
        break;
    case SQLITE_BLOB:
        value.bytes = QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt, index)),
                                 sqlite3_column_bytes(stmt, index));
        break;
    default:
        break;
    }
    return value;
}

void StoredValue::bind(sqlite3_stmt* stmt, int index) const
{
    switch (type) {
    case SQLITE_INTEGER:
        sqlite3_bind_int64(stmt, index, integer);
        break;
    case SQLITE_FLOAT:
        sqlite3_bind_double(stmt, index, real);
        break;
    case SQLITE_TEXT:
        // SQLITE_TRANSIENT makes SQLite copy the bytes, so the statement may outlive this value.
        sqlite3_bind_text(stmt, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
        break;
    case SQLITE_BLOB:
        sqlite3_bind_blob(stmt, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
        break;
    default:
        sqlite3_bind_null(stmt, index);
        break;
    }
}
