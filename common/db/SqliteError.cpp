/*
 * Carries SQLite's result code inside the program's exception and lets handlers that hold a plain
 * std::exception ask what it means. Both functions find the code by a dynamic_cast, so other
 * exceptions yield None or an empty list.
 */
#include "db/SqliteError.h"

#include <sqlite3.h>

SqliteError::SqliteError(long number, QString description, int resultCode, std::source_location where)
    : TovaroError(number, std::move(description), where), m_resultCode(resultCode)
{
}

FileFault fileFault(const std::exception& e)
{
    const auto* error = dynamic_cast<const SqliteError*>(&e);
    if (!error)
        return FileFault::None;
    // The low byte of an extended code is its primary code: SQLITE_IOERR_READ, 266, becomes 10,
    // SQLITE_IOERR.
    switch (error->resultCode() & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return FileFault::InUse;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    // Met while writing, it is the journal beside the file that could not be made.
    case SQLITE_CANTOPEN:
        return FileFault::ReadOnly;
    case SQLITE_FULL:
        return FileFault::DiskFull;
    case SQLITE_IOERR:
        return FileFault::DiskError;
    default:
        return FileFault::None;
    }
}

QStringList uniqueClash(const std::exception& e)
{
    const auto* error = dynamic_cast<const SqliteError*>(&e);
    if (!error || (error->resultCode() != SQLITE_CONSTRAINT_UNIQUE && error->resultCode() != SQLITE_CONSTRAINT_PRIMARYKEY))
        return {};
    // "UNIQUE constraint failed: Client.LastName, Client.FirstName"
    const QString columns = error->description().section(QStringLiteral(": "), 1);
    // A description without ": " leaves an empty text here, and SkipEmptyParts turns that into an
    // empty list.
    return columns.split(QStringLiteral(", "), Qt::SkipEmptyParts);
}
