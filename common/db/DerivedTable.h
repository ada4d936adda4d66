#pragma once

#include <QString>

#include <vector>

struct JetToken;

// A query from outside the program (a window's filter, a stored alert rule, Jet text) placed
// inside another query. Its comments and a semicolon that ends it are dropped, and text whose
// parentheses do not pair is refused, so that nothing in it reaches past the parenthesis that
// closes it: "SELECT * FROM Client -- mine" stays a query of its own, and
// "SELECT * FROM Client) UNION SELECT * FROM (Client" is no query at all.
namespace DerivedTable {

// The query's tokens with its comments as blanks and without the semicolon that ends it.
// Throws TovaroError when its parentheses do not pair.
std::vector<JetToken> tokens(const QString& jetSql);

// "(" query ")". Throws TovaroError when the query's parentheses do not pair.
QString of(const QString& jetSql);

// "column IN (SELECT key FROM (query))": the rows whose column holds a key the query selects.
// Throws as of() does.
QString keyIn(const QString& column, const QString& key, const QString& jetSql);

} // namespace DerivedTable
