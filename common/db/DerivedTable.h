#pragma once

#include <QString>

// A query from outside the program (a window's filter, Jet text) placed inside another query.
// Its comments and a semicolon that ends it are dropped, so that nothing in it reaches past
// the parenthesis that closes it: "SELECT * FROM Client -- mine" stays a query of its own.
namespace DerivedTable {

// "(" query ")".
QString of(const QString& jetSql);

// "column IN (SELECT key FROM (query))": the rows whose column holds a key the query selects.
QString keyIn(const QString& column, const QString& key, const QString& jetSql);

} // namespace DerivedTable
