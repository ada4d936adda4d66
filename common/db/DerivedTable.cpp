/*
 * Splits a query's text into tokens, trims and checks them, then joins them again between
 * parentheses. keyIn builds on of, and of on tokens, so each result has passed the same check. The
 * column and key go in as given.
 */
#include "db/DerivedTable.h"

#include "core/TovaroError.h"
#include "db/JetTokens.h"

namespace DerivedTable {

namespace {

// Parentheses in texts, names and comments are tokens of their own, and do not count.
bool parenthesesPair(const JetTokens& tokens)
{
    int depth = 0;
    for (const JetToken& token : tokens) {
        // Equal counts are not enough: in "a) UNION (b" the first closing parenthesis takes depth
        // to -1, and the scan ends there with false.
        if (token.isPunct(QLatin1String("(")))
            ++depth;
        else if (token.isPunct(QLatin1String(")")) && --depth < 0)
            return false;
    }
    return depth == 0;
}

} // namespace

JetTokens tokens(const QString& jetSql)
{
    JetTokens tokens = JetTokenizer::tokenize(jetSql);
    while (!tokens.empty() && (tokens.back().kind == JetToken::Space || tokens.back().isPunct(QLatin1String(";"))))
        tokens.pop_back();
    if (!parenthesesPair(tokens))
        throw TovaroError(TovaroErrorNumber::General, QStringLiteral("The query's parentheses do not pair."));
    for (JetToken& token : tokens)
        if (token.kind == JetToken::Space)
            token.text = QStringLiteral(" ");
    return tokens;
}

QString of(const QString& jetSql)
{
    return QLatin1Char('(') + JetTokenizer::join(tokens(jetSql)) + QLatin1Char(')');
}

QString keyIn(const QString& column, const QString& key, const QString& jetSql)
{
    return column + QStringLiteral(" IN (SELECT ") + key + QStringLiteral(" FROM ") + of(jetSql) + QLatin1Char(')');
}

} // namespace DerivedTable
