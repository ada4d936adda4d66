#pragma once

#include "schema/CreateTableText.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

class Connection;

// A relationship of a table to its parent, as the file defines it.
struct Relationship {
    QStringList columns; // the child table's
    QString parent;
    QStringList parentColumns; // an empty name: the parent's key, which the file leaves unnamed
    QString onUpdate;    // "CASCADE", "NO ACTION"...
    QString onDelete;
};

// The relationships of `table` to its parents.
std::vector<Relationship> relationships(Connection& db, const QString& table);

// An index as the file defines it, a UNIQUE constraint's among them; a key's is none.
struct IndexDefinition {
    QString name;
    QStringList columns; // "(expression)" for an expression
    bool unique = false;
    bool partial = false;

    // "UNIQUE INDEX ON (LastName, FirstName) WHERE ...".
    QString text() const;
};

// The indexes of `table`, by name.
std::vector<IndexDefinition> indexes(Connection& db, const QString& table);

// The structure of one table as the program relies on it, each part as SQL-like text.
struct TableShape {
    // Pairs of a name and its definition.
    using Parts = QList<std::pair<QString, QString>>;
    // In the table's order: "ClientID" with "INTEGER PRIMARY KEY AUTOINCREMENT".
    Parts columns;
    // By child columns: "RuleID" with "REFERENCES AlertRule (RuleID) ON UPDATE CASCADE ON DELETE CASCADE".
    Parts relationships;
    // By name: "ClientName" with "INDEX ON (LastName, FirstName)".
    Parts indexes;
};

// The shape of `table`; empty when the database has no such table.
TableShape tableShape(Connection& db, const QString& table);

// The database's tables, without SQLite's own, in name order.
QStringList tableNames(Connection& db);

// The definition of `table` as the file stores it, cut into its parts; empty when the file has
// no such table or its definition cannot be read so (a virtual table).
std::optional<CreateTableText> tableDefinition(Connection& db, const QString& table);
