#pragma once

#include "core/TovaroError.h"

#include <QStringList>

// An error that SQLite returned, with its result code, so that a caller can tell a file that
// another program holds or that can only be read from a statement that failed.
class SqliteError : public TovaroError {
public:
    SqliteError(long number, QString description, int resultCode,
                std::source_location where = std::source_location::current());

    // SQLite's extended result code.
    int resultCode() const { return m_resultCode; }

private:
    int m_resultCode;
};

// What kept a file from being read or written, as staff can act on it.
enum class FileFault {
    None,      // no fault of the file: the statement itself failed, or no SQLite error
    InUse,     // another program holds the file
    ReadOnly,  // the file, or the folder its journal goes into, cannot be written
    DiskFull,
    DiskError, // the disk failed a read or a write
};

// The fault behind `e`; None unless SQLite raised it.
FileFault fileFault(const std::exception& e);

// The columns of the UNIQUE constraint or index that `e` says two rows would break
// ("Client.ZipCode", as SQLite names them); empty for any other error.
QStringList uniqueClash(const std::exception& e);
