/*
 * Walks a token list by index to find where a clause ends and which tables a FROM clause names,
 * without changing the tokens. levelEnd() and findAtLevel() count parentheses from their starting
 * point, so nested groups are stepped over. fromTables() instead reacts to each token that can
 * come before a table, and uses isName() and quotedName() to tell names and aliases from keywords
 * and values.
 */
#include "db/JetScan.h"

#include "db/JetRewrites.h"

namespace JetScan {

using namespace JetTokenizer;

// Leaving out clause words is what keeps WHERE in "FROM Orders WHERE" from being read as an alias
// of Orders.
bool isName(const JetToken& token)
{
    return (token.kind == JetToken::Word && !JetRewrites::isClauseWord(token)) || token.kind == JetToken::Bracketed;
}

namespace {

// The name of a table or alias written between quotes, which SQLite takes as a name; empty for
// any other token, and for a name that brackets cannot hold.
QString quotedName(const JetToken& token)
{
    if (token.kind != JetToken::String && token.kind != JetToken::DoubleString)
        return {};
    const QChar quote = token.text.front();
    const QString name = token.text.mid(1, token.text.size() - 2).replace(QString(2, quote), QString(quote));
    // The caller puts the name between brackets, where a "]" inside would end it early.
    return name.contains(QLatin1Char(']')) ? QString() : name;
}

} // namespace

size_t levelEnd(const JetTokens& tokens, size_t from)
{
    // Starting after the "(" of "(SELECT f(x) FROM t)", the ")" after x brings the depth back to 0
    // and the one after t to -1, which ends the level. A ";" inside parentheses is passed over.
    int depth = 0;
    for (size_t i = from; i < tokens.size(); ++i) {
        if (tokens[i].isPunct(QLatin1String("(")))
            ++depth;
        else if (tokens[i].isPunct(QLatin1String(")")) && --depth < 0)
            return i;
        else if (depth == 0 && tokens[i].isPunct(QLatin1String(";")))
            return i;
    }
    return tokens.size();
}

size_t findAtLevel(const JetTokens& tokens, size_t from, size_t end, std::initializer_list<QLatin1String> words)
{
    int depth = 0;
    for (size_t i = from; i < end; ++i) {
        if (tokens[i].isPunct(QLatin1String("(")))
            ++depth;
        else if (tokens[i].isPunct(QLatin1String(")")))
            --depth;
        else if (depth == 0)
            for (const QLatin1String& word : words)
                if (tokens[i].isWord(word))
                    return i;
    }
    return end;
}

std::vector<TableRef> fromTables(const JetTokens& tokens, size_t from, size_t end)
{
    std::vector<TableRef> refs;
    for (size_t i = from; i < end; ++i) {
        const JetToken& t = tokens[i];
        const bool opens = t.isWord(QLatin1String("FROM")) || t.isWord(QLatin1String("JOIN"))
            || t.isPunct(QLatin1String("(")) || t.isPunct(QLatin1String(","));
        if (!opens)
            continue;
        const size_t n = nextSignificant(tokens, i + 1);
        if (n >= end)
            continue;
        if (tokens[n].isWord(QLatin1String("SELECT")) || tokens[n].isWord(QLatin1String("WITH"))) {
            // The entry has no names but still counts as a table. Moving i to the closing
            // parenthesis keeps the inner FROM from adding tables of its own.
            refs.push_back({QString(), QString(), QString(), true});
            if (t.isPunct(QLatin1String("(")))
                i = std::min(matchingClose(tokens, i), end);
            continue;
        }
        size_t a = nextSignificant(tokens, n + 1);
        // A table's name between quotes, which SQLite takes as its name (after a "(" or "," a
        // quoted text is a value).
        const bool named = t.isWord(QLatin1String("FROM")) || t.isWord(QLatin1String("JOIN"));
        const QString quotedTable = named ? quotedName(tokens[n]) : QString();
        if ((!isName(tokens[n]) && quotedTable.isEmpty()) || (a < end && tokens[a].isPunct(QLatin1String("."))))
            continue; // a column of a join condition
        // The table stands for itself until an alias replaces reference and name; table keeps the
        // real name. "Orders AS O" ends with reference "O", name "o" and table "orders".
        TableRef ref = quotedTable.isEmpty()
            ? TableRef{tokens[n].text, nameOf(tokens[n]), nameOf(tokens[n])}
            : TableRef{QLatin1Char('[') + quotedTable + QLatin1Char(']'), quotedTable.toLower(), quotedTable.toLower()};
        if (a < end && tokens[a].isWord(QLatin1String("AS")))
            a = nextSignificant(tokens, a + 1);
        // AS is optional, so a name right after the table is taken as its alias too.
        if (a < end && isName(tokens[a])) {
            ref.reference = tokens[a].text;
            ref.name = nameOf(tokens[a]);
        } else if (const QString quoted = a < end ? quotedName(tokens[a]) : QString(); !quoted.isEmpty()) {
            ref.reference = QLatin1Char('[') + quoted + QLatin1Char(']');
            ref.name = quoted.toLower();
        }
        refs.push_back(ref);
    }
    return refs;
}

} // namespace JetScan
