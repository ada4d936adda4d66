#pragma once

#include "db/ProgramSql.h"
#include "schema/SchemaDifferences.h"

#include <QString>
#include <QStringList>
#include <memory>

class Connection;

// The database schema this program works with: one DDL resource and the rows a new file holds.
namespace DatabaseSchema {

// The version that a database made here carries in table `Tovaro`.
QString currentVersion();

// The versions before the current one that a database can carry (there was no 1.4), oldest
// first; a file without table `Tovaro` is of the first. The update program brings each up to
// the current version.
const QStringList& earlierVersions();

// Makes a new, empty database of the current version at `path`: every table, relationship
// and index, the version row dated today, the `Options` row and the reference rows.
// Throws TovaroError when the file exists or cannot be made; a half-made file is removed.
void createEmptyDatabase(const QString& path);

// The current version's indexes, each as a "CREATE INDEX IF NOT EXISTS" statement.
QList<ProgramSql> indexStatements();

// Makes those of the current version's indexes that the open database lacks; an index of the
// file under one of their names but defined otherwise gives way to the current version's. An
// index whose table or column the file lacks is not made.
void createMissingIndexes(Connection& connection);

// What would make the program fail on the open database, one sentence each, with the mend where
// the update can make one (see schemaDifferences); empty when the program can work on it.
QList<SchemaDifference> differencesFromNewFile(Connection& connection);

// The columns of the open database whose values the program reads as Yes/No, dates or amounts of
// money (see storedColumns).
QList<StoredColumn> storedColumnsOf(Connection& connection);

// A database in memory with every table, index, view and trigger of `file` and none of its
// rows but the version row, so that changes to the schema can be tried on it at once whatever
// the file's size; null when something of the file cannot be made again there.
std::unique_ptr<Connection> copyWithoutRows(Connection& file);

} // namespace DatabaseSchema
