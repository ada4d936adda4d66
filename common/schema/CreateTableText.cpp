#include "schema/CreateTableText.h"

#include "core/TovaroError.h"

#include <QStringList>

namespace {

using namespace JetTokenizer;

bool isTableConstraint(const JetToken& first)
{
    for (const char* word : {"CONSTRAINT", "PRIMARY", "UNIQUE", "CHECK", "FOREIGN"})
        if (first.isWord(QLatin1String(word)))
            return true;
    return false;
}

QString trimmedText(const JetTokens& tokens)
{
    return join(tokens).trimmed();
}

} // namespace

QString quotedName(const QString& name)
{
    return QLatin1Char('"') + QString(name).replace(QStringLiteral("\""), QStringLiteral("\"\"")) + QLatin1Char('"');
}

QString unquotedName(const JetToken& token)
{
    const QString& text = token.text;
    switch (token.kind) {
    case JetToken::Bracketed:
        return text.mid(1, text.size() - 2);
    case JetToken::DoubleString:
        return text.mid(1, text.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\""));
    case JetToken::String:
        return text.mid(1, text.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
    default:
        return text;
    }
}

CreateTableText::CreateTableText(const QString& createSql)
{
    const JetTokens tokens = tokenize(createSql);
    size_t open = 0;
    while (open < tokens.size() && !tokens[open].isPunct(QLatin1String("(")))
        ++open;
    const size_t close = open < tokens.size() ? matchingClose(tokens, open) : tokens.size();
    const size_t first = nextSignificant(tokens, 0);
    if (close >= tokens.size() || first >= tokens.size() || !tokens[first].isWord(QLatin1String("CREATE")))
        throw TovaroError(TovaroErrorNumber::General,
                          QStringLiteral("The table definition cannot be read: %1").arg(createSql));
    JetTokens current;
    int depth = 0;
    for (size_t i = open + 1; i < close; ++i) {
        const JetToken& token = tokens[i];
        if (token.isPunct(QLatin1String("(")))
            ++depth;
        else if (token.isPunct(QLatin1String(")")))
            --depth;
        if (depth == 0 && token.isPunct(QLatin1String(","))) {
            m_definitions.push_back(current);
            current.clear();
        } else if (token.kind == JetToken::Space) {
            // Comments go: one ending a definition would swallow the comma written after it.
            current.push_back({JetToken::Space, QStringLiteral(" ")});
        } else {
            current.push_back(token);
        }
    }
    m_definitions.push_back(current);
    m_tail = join(JetTokens(tokens.begin() + long(close) + 1, tokens.end()));
}

int CreateTableText::columnDefinition(const QString& column) const
{
    for (size_t i = 0; i < m_definitions.size(); ++i) {
        const JetTokens& tokens = m_definitions[i];
        const size_t first = nextSignificant(tokens, 0);
        if (first < tokens.size() && !isTableConstraint(tokens[first])
            && unquotedName(tokens[first]).compare(column, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

bool CreateTableText::hasWord(int definition, QLatin1String word) const
{
    const JetTokens& tokens = m_definitions[size_t(definition)];
    int depth = 0;
    // The first token is the column's name, which may be any word.
    for (size_t i = nextSignificant(tokens, 0) + 1; i < tokens.size(); ++i) {
        const JetToken& token = tokens[i];
        if (token.isPunct(QLatin1String("(")))
            ++depth;
        else if (token.isPunct(QLatin1String(")")))
            --depth;
        else if (depth == 0 && token.isWord(word))
            return true;
    }
    return false;
}

void CreateTableText::replace(int definition, const QString& text)
{
    m_definitions[size_t(definition)] = tokenize(text);
}

void CreateTableText::append(int definition, const QString& text)
{
    replace(definition, trimmedText(m_definitions[size_t(definition)]) + QLatin1Char(' ') + text);
}

QString CreateTableText::statement(const QString& table) const
{
    QStringList definitions;
    for (const JetTokens& tokens : m_definitions)
        definitions << QStringLiteral("    ") + trimmedText(tokens);
    return QStringLiteral("CREATE TABLE ") + quotedName(table) + QStringLiteral(" (\n")
           + definitions.join(QStringLiteral(",\n")) + QStringLiteral("\n)") + m_tail;
}
