#pragma once

#include "db/JetTokens.h"

// Rewrites of whole clauses, which SQLite states differently from Jet. Internal.
namespace JetClauses {

// DISTINCTROW removes only the duplicates that come from the same source records: it has no
// effect when every table of the FROM clause supplies an output column; otherwise the rows are
// grouped by the records of the tables that do.
void rewriteDistinctRow(JetTokens& tokens);

// Jet names a derived table "FROM (SELECT ... FROM T ...)" without alias after T; SQLite
// needs the alias to let the outer query name T.
void nameDerivedTables(JetTokens& tokens);

} // namespace JetClauses
