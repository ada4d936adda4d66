/*
 * Edits a token list in place so that two Jet constructs become SQL that SQLite can run. Both
 * entry points walk the tokens from the start and use the JetScan searches to stay at the bracket
 * level of the word or parenthesis they found. For DISTINCTROW, the tables of the FROM clause are
 * compared with the qualifiers of the select list, and the word is then either dropped or replaced
 * by a GROUP BY on rowids. Positions are plain indexes, so an insertion or erasure shifts those
 * behind it and the order of edits matters.
 */
#include "db/JetClauses.h"

#include "db/JetScan.h"

#include <QSet>

namespace JetClauses {

namespace {

using namespace JetTokenizer;
using namespace JetScan;

// Qualifiers of the select list's columns (t of t.f and t.*); false when some column is
// not qualified or the list selects "*", so that every table may supply one.
bool selectQualifiers(const JetTokens& tokens, size_t from, size_t end, QSet<QString>& qualifiers)
{
    for (size_t i = from; i < end; ++i) {
        const JetToken& t = tokens[i];
        const long previous = previousSignificant(tokens, i);
        const bool afterDot = previous >= 0 && tokens[size_t(previous)].isPunct(QLatin1String("."));
        const bool afterAs = previous >= 0 && tokens[size_t(previous)].isWord(QLatin1String("AS"));
        const size_t next = nextSignificant(tokens, i + 1);
        const bool beforeDot = next < tokens.size() && tokens[next].isPunct(QLatin1String("."));
        const bool beforeParen = next < tokens.size() && tokens[next].isPunct(QLatin1String("("));
        // A subquery brings in names of its own tables, which this flat scan cannot tell from the
        // outer ones, so the list counts as not qualified.
        if (t.isWord(QLatin1String("SELECT")))
            return false;
        // A star is an item of the list only at its start or after a comma; in "A.x * 2" a name
        // precedes it, so it multiplies and is passed over.
        if (t.isPunct(QLatin1String("*")) && !afterDot) {
            const bool item = previous < long(from) || tokens[size_t(previous)].isPunct(QLatin1String(","));
            if (item)
                return false;
        }
        static const QSet<QString> values = {QStringLiteral("null")};
        // Of "A.Total AS Amount" only A is wanted: Total follows a dot and Amount follows AS. A
        // name before "(" is a function, and Null is no column.
        if (!isName(t) || afterDot || afterAs || beforeParen || values.contains(nameOf(t)))
            continue;
        if (!beforeDot)
            return false;
        qualifiers.insert(nameOf(t));
    }
    return true;
}

void eraseWithSpace(JetTokens& tokens, size_t index)
{
    // One space goes with the word, so "SELECT DISTINCTROW A.x" becomes "SELECT A.x" without a
    // double space.
    const bool spaceAfter = index + 1 < tokens.size() && tokens[index + 1].kind == JetToken::Space;
    tokens.erase(tokens.begin() + long(index), tokens.begin() + long(index) + (spaceAfter ? 2 : 1));
}

void rewriteOne(JetTokens& tokens, size_t distinctRow)
{
    // "SELECT DISTINCTROW A.x FROM A INNER JOIN B ON A.id = B.id ORDER BY A.x" shows columns of A
    // alone, so "GROUP BY A.rowid " goes in before ORDER and DISTINCTROW goes out.
    const size_t end = levelEnd(tokens, distinctRow);
    const size_t from = findAtLevel(tokens, distinctRow, end, {QLatin1String("FROM")});
    const size_t fromEnd = findAtLevel(tokens, from, end,
        {QLatin1String("WHERE"), QLatin1String("GROUP"), QLatin1String("HAVING"),
         QLatin1String("ORDER"), QLatin1String("LIMIT"), QLatin1String("UNION")});
    // The new clause has to follow a WHERE, so this search leaves that word out.
    const size_t groupAt = findAtLevel(tokens, from, end,
        {QLatin1String("GROUP"), QLatin1String("HAVING"), QLatin1String("ORDER"), QLatin1String("LIMIT"),
         QLatin1String("UNION")});
    const std::vector<TableRef> tables = fromTables(tokens, from, fromEnd);
    QSet<QString> qualifiers;
    const bool qualified = selectQualifiers(tokens, distinctRow + 1, from, qualifiers);

    QStringList groupBy;
    bool everySupplies = true;
    for (const TableRef& ref : tables) {
        if (ref.derived || !qualified)
            return eraseWithSpace(tokens, distinctRow); // no records to tell apart: no effect
        if (qualifiers.contains(ref.name))
            groupBy << ref.reference + QLatin1String(".rowid");
        else
            everySupplies = false;
    }
    // Looking at the first clause found is enough: GROUP and HAVING stand before ORDER and LIMIT
    // in a SELECT.
    const bool grouped = groupAt < end
        && (tokens[groupAt].isWord(QLatin1String("GROUP")) || tokens[groupAt].isWord(QLatin1String("HAVING")));
    // A SELECT can hold just one GROUP BY, so a query that groups already keeps its own.
    if (everySupplies || groupBy.isEmpty() || grouped)
        return eraseWithSpace(tokens, distinctRow);
    JetTokens groupClause{{JetToken::Word, QLatin1String("GROUP BY ") + groupBy.join(QLatin1String(", "))}};
    const JetToken& before = tokens[groupAt - 1];
    // After a "--" comment the clause needs a line of its own, or the comment swallows it.
    if (before.text.startsWith(QLatin1String("--")))
        groupClause.insert(groupClause.begin(), {JetToken::Space, QStringLiteral("\n")});
    else if (before.kind != JetToken::Space)
        groupClause.insert(groupClause.begin(), {JetToken::Space, QStringLiteral(" ")});
    if (groupAt < tokens.size())
        groupClause.push_back({JetToken::Space, QStringLiteral(" ")});
    // Insert first, erase second: erasing DISTINCTROW, which stands earlier, would shift groupAt.
    tokens.insert(tokens.begin() + long(groupAt), groupClause.begin(), groupClause.end());
    eraseWithSpace(tokens, distinctRow);
}

} // namespace

void rewriteDistinctRow(JetTokens& tokens)
{
    for (size_t i = 0; i < tokens.size(); ++i)
        if (tokens[i].isWord(QLatin1String("DISTINCTROW")))
            rewriteOne(tokens, i);
}

void nameDerivedTables(JetTokens& tokens)
{
    // "FROM (SELECT x FROM T)" becomes "FROM (SELECT x FROM T) AS T". The alias goes in behind i,
    // so the loop continues inside the parenthesis and reaches nested derived tables too.
    for (size_t i = 0; i < tokens.size(); ++i) {
        if (!tokens[i].isPunct(QLatin1String("(")))
            continue;
        const long previous = previousSignificant(tokens, i);
        // A subquery after IN or a comparison also begins with "(SELECT" but takes no alias; the
        // word before the parenthesis tells them apart.
        const bool inFrom = previous >= 0
            && (tokens[size_t(previous)].isWord(QLatin1String("FROM"))
                || tokens[size_t(previous)].isWord(QLatin1String("JOIN")));
        const size_t first = nextSignificant(tokens, i + 1);
        if (!inFrom || first >= tokens.size() || !tokens[first].isWord(QLatin1String("SELECT")))
            continue;
        const size_t close = matchingClose(tokens, i);
        if (close >= tokens.size())
            return;
        const size_t after = nextSignificant(tokens, close + 1);
        if (after < tokens.size() && (isName(tokens[after]) || tokens[after].isWord(QLatin1String("AS"))))
            continue;
        const size_t innerFrom = findAtLevel(tokens, first, close, {QLatin1String("FROM")});
        const size_t table = nextSignificant(tokens, innerFrom + 1);
        // Where the inner FROM is followed by something other than a name, such as another
        // parenthesis, nothing is added.
        if (innerFrom >= close || table >= close || !isName(tokens[table]))
            continue;
        tokens.insert(tokens.begin() + long(close) + 1,
                      {JetToken::Word, QLatin1String(" AS ") + tokens[table].text});
    }
}

} // namespace JetClauses
