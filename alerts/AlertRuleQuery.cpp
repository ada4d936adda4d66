#include "AlertRuleQuery.h"

#include "core/TovaroError.h"
#include "db/JetTokens.h"

namespace AlertRuleQuery {

QString forRecord(const QString& ruleSql, const QString& table, const QString& keyField)
{
    const JetTokens tokens = JetTokenizer::tokenize(ruleSql);
    int depth = 0;
    for (size_t i = 0; i < tokens.size(); ++i) {
        const JetToken& token = tokens[i];
        if (token.isPunct(QLatin1String("(")))
            ++depth;
        else if (token.isPunct(QLatin1String(")")))
            --depth;
        else if (depth == 0 && token.isWord(QLatin1String("WHERE"))) {
            const JetTokens head(tokens.begin(), tokens.begin() + i);
            const JetTokens conditions(tokens.begin() + i + 1, tokens.end());
            return JetTokenizer::join(head) + QLatin1String("WHERE (")
                + JetTokenizer::join(conditions).trimmed() + QLatin1String(") AND (") + table
                + QLatin1Char('.') + keyField + QLatin1String(" = ?)");
        }
    }
    throw TovaroError(TovaroErrorNumber::General,
                      QStringLiteral("The rule's query has no WHERE clause to add the record to."));
}

} // namespace AlertRuleQuery
