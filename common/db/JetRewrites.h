#pragma once

#include "db/JetTokens.h"

#include <span>

// The rows of the Jet-to-SQLite translation. A later need is met by adding a row here (and,
// for a function SQLite lacks, registering it in JetFunctions.cpp).
namespace JetRewrites {

// Replaces one token, where it stands, by the tokens that `rewrite` gives.
struct TokenRule {
    bool (*applies)(const JetTokens& tokens, size_t index);
    JetTokens (*rewrite)(const JetToken& token);
};

// A Jet function call Name(args) rewritten by a template: $1, $2, ... are the arguments,
// $* all of them separated by ", ", $W them taken in pairs as " WHEN first THEN second" (a call
// with an odd number of arguments is then left for SQLite to refuse).
struct FunctionRule {
    QLatin1String jetName;
    int minArgs;
    int maxArgs;
    QLatin1String sqliteTemplate;
};

std::span<const TokenRule> tokenRules();
std::span<const FunctionRule> functionRules();

// SQL keywords that end an operand of "&" and never name a table or an alias.
bool isClauseWord(const JetToken& token);

} // namespace JetRewrites
