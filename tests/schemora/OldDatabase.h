#pragma once

#include <QString>
#include <QStringList>

// The versions the update program takes a file from.
const QStringList& oldVersions();

// Writes a database file of an earlier schema version at `path`: version 1.0 from its DDL,
// each later one as the update steps left it, with its version row. Every table that holds
// records has rows; zip codes are numbers until 1.5.2; the highest client was deleted, so
// the client counter stands above the highest key.
void createOldDatabase(const QString& path, const QString& version);

// Declares `table` of the file at `path` anew, with `from` replaced by `to` in its definition (or
// `to` after it when `from` is empty: "WITHOUT ROWID"), as another tool would have made it: a
// new table takes the rows under the old name, with the indexes and the AutoNumber counter the
// table had.
void redeclareTable(const QString& path, const QString& table, const QString& from, const QString& to);

// Makes the file one that SQLite opens for reading only, whoever runs it (file permissions
// do not stop root): its header asks for a newer writer than SQLite is.
void makeReadOnly(const QString& path);

// The tables whose rows the update must keep, and so their counts.
const QStringList& recordTables(const QString& version);
