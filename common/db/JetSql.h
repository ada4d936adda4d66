#pragma once

#include <QString>

// Translates Jet SQL text into SQLite's dialect. Quoted strings and bracketed names are never
// rewritten; the rewrites themselves are rows of a table (JetRewrites.cpp), the Jet functions
// that SQLite lacks are registered on every connection (JetFunctions.cpp).
namespace JetSql {
QString translate(const QString& jetSql);
} // namespace JetSql
