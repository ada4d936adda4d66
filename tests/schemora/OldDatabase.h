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

// The tables whose rows the update must keep, and so their counts.
const QStringList& recordTables(const QString& version);
