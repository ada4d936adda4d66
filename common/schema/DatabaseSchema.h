#pragma once

#include <QString>
#include <QStringList>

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
QStringList indexStatements();

// Makes those of the current version's indexes that the open database lacks; its tables must
// be those of the current version.
void createMissingIndexes(Connection& connection);

// How the open database's schema differs from a new file's, one sentence each (see
// shapeDifferences); empty when it has every table, column, relationship and index of a new
// file as a new file has them.
QStringList differencesFromNewFile(Connection& connection);

} // namespace DatabaseSchema
