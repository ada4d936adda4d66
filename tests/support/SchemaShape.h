#pragma once

#include <QStringList>

class Connection;

// The schema of a database as lines of text in a fixed order: each table, its columns in
// their order with declared type, collation, null rule, default and key, its relationships
// and its indexes.
// Two files with the same lines have the same schema.
QStringList schemaShape(Connection& db);

// The rows of `table` in key order, each as its values joined by "|".
QStringList tableRows(Connection& db, const QString& table);
