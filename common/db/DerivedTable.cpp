#include "db/DerivedTable.h"

#include "db/JetTokens.h"

namespace DerivedTable {

QString of(const QString& jetSql)
{
    JetTokens tokens = JetTokenizer::tokenize(jetSql);
    while (!tokens.empty() && (tokens.back().kind == JetToken::Space || tokens.back().isPunct(QLatin1String(";"))))
        tokens.pop_back();
    QString text = QStringLiteral("(");
    for (const JetToken& token : tokens)
        text += token.kind == JetToken::Space ? QStringLiteral(" ") : token.text;
    return text + QLatin1Char(')');
}

QString keyIn(const QString& column, const QString& key, const QString& jetSql)
{
    return column + QStringLiteral(" IN (SELECT ") + key + QStringLiteral(" FROM ") + of(jetSql) + QLatin1Char(')');
}

} // namespace DerivedTable
