#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

class Connection;

// The structure of one table as the program relies on it, each part as SQL-like text.
struct TableShape {
    // Pairs of a name and its definition.
    using Parts = QList<std::pair<QString, QString>>;
    // In the table's order: "ClientID" with "INTEGER PRIMARY KEY AUTOINCREMENT".
    Parts columns;
    // By child columns: "RuleID" with "REFERENCES AlertRule (RuleID) ON UPDATE CASCADE ON DELETE CASCADE".
    Parts relationships;
    // By name: "ClientName" with "INDEX ON (LastName, FirstName)"; a key's own index is its column's.
    Parts indexes;
};

// The shape of `table`; empty when the database has no such table.
TableShape tableShape(Connection& db, const QString& table);

// The database's tables, without SQLite's own, in name order.
QStringList tableNames(Connection& db);

// How `file` differs from `reference` in what the program relies on, one sentence each: a
// table of the reference that is missing, and in each such table a column, relationship or
// index that is missing, defined otherwise or added. An added index that is not unique
// changes no result and is no difference; other tables and views are the file's own, and
// the order of the columns does not matter (the program names them).
QStringList shapeDifferences(Connection& file, Connection& reference);
