#pragma once

#include "db/JetTokens.h"

#include <initializer_list>
#include <vector>

// Finding the clauses of a statement and the tables of its FROM clause among its tokens, at
// one parenthesis level: what is inside a sub-query or a function's parentheses is passed over.
namespace JetScan {

// A name of a table or column: a word that is no keyword of a clause, or a bracketed name.
bool isName(const JetToken& token);

// End of the statement level that starts at `from`: the ")" closing its group, the ";" closing
// the statement, or the end.
size_t levelEnd(const JetTokens& tokens, size_t from);

// First token in [from, end) at the level of `from` that is one of `words`; `end` when none.
size_t findAtLevel(const JetTokens& tokens, size_t from, size_t end, std::initializer_list<QLatin1String> words);

struct TableRef {
    QString reference; // the alias or the table, as written; an alias between quotes in brackets
    QString name;      // the same, lower-cased and without brackets
    QString table;     // the table, lower-cased and without brackets; empty for a derived table
    bool derived = false;
};

// The tables of a FROM clause in [from, end): each name that follows FROM, "(", "," or JOIN,
// with its alias. A derived table "(SELECT ...)" counts as one, and its own tables are not
// looked at.
std::vector<TableRef> fromTables(const JetTokens& tokens, size_t from, size_t end);

} // namespace JetScan
