/*
 * Holds the two rule tables that drive the translation of Jet SQL, and the list of words that
 * bound an operand or a name. JetSql::translate() applies the token rules first, taking for each
 * token the first rule that applies, and does not scan the replacement again. The function rules
 * come last, while the text is written, so they also see the calls that token rules have made. The
 * order matters for Now: one table gives it parentheses, the other turns the finished call into
 * jet_now().
 */
#include "db/JetRewrites.h"

#include "db/SqlText.h"

#include <QDate>
#include <QRegularExpression>
#include <QSet>

namespace JetRewrites {

namespace {

using namespace JetTokenizer;

bool afterDot(const JetTokens& tokens, size_t index)
{
    const long previous = previousSignificant(tokens, index);
    return previous >= 0 && tokens[size_t(previous)].isPunct(QLatin1String("."));
}

bool beforeParenOrDot(const JetTokens& tokens, size_t index)
{
    const size_t next = nextSignificant(tokens, index + 1);
    return next < tokens.size()
        && (tokens[next].isPunct(QLatin1String("(")) || tokens[next].isPunct(QLatin1String(".")));
}

// Both neighbours are checked so that a column such as T.True keeps its name, and so that Now()
// does not get a second pair of parentheses.
bool isBareWord(const JetTokens& tokens, size_t index, QLatin1String word)
{
    return tokens[index].isWord(word) && !afterDot(tokens, index) && !beforeParenOrDot(tokens, index);
}

QString quoted(const QString& text)
{
    return QLatin1Char('\'') + QString(text).replace(QLatin1Char('\''), QLatin1String("''"))
        + QLatin1Char('\'');
}

// The number of digits written decides, not the value: "29" gives 2029 and "30" gives 1930, while
// "0029" stays the year 29.
int fullYear(int year, qsizetype digits)
{
    if (digits > 2)
        return year;
    return year < 30 ? 2000 + year : 1900 + year;
}

// #m/d/yyyy#, #m/d/yy#, #yyyy-m-d#, each with an optional time h:nn[:ss] [AM|PM].
QDateTime parseDateLiteral(const QString& text)
{
    // Groups 1 to 3 hold month, day and year of the slash form, 4 to 6 year, month and day of the
    // dash form, 7 to 9 the time and 10 the AM or PM. The code below reads them by number, so a
    // new group in the pattern shifts them.
    static const QRegularExpression pattern(QStringLiteral(
        "^\\s*(?:(\\d{1,2})/(\\d{1,2})/(\\d{2}|\\d{4})|(\\d{4})-(\\d{1,2})-(\\d{1,2}))"
        "(?:\\s+(\\d{1,2}):(\\d{2})(?::(\\d{2}))?\\s*([AaPp][Mm])?)?\\s*$"));
    const QRegularExpressionMatch m = pattern.match(text);
    if (!m.hasMatch())
        return {};
    const QDate date = m.capturedLength(1)
        ? QDate(fullYear(m.captured(3).toInt(), m.capturedLength(3)), m.captured(1).toInt(), m.captured(2).toInt())
        : QDate(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
    // Groups that did not take part read as 0, so a date without a time means midnight. The
    // twelve-hour clock is then undone: 1:05 PM becomes 13:05 and 12:30 AM becomes 0:30.
    int hour = m.captured(7).toInt();
    const QString half = m.captured(10).toUpper();
    if (half == QLatin1String("PM") && hour < 12)
        hour += 12;
    else if (half == QLatin1String("AM") && hour == 12)
        hour = 0;
    const QTime time(hour, m.captured(8).toInt(), m.captured(9).toInt());
    // The pattern checks only the count of digits; the calendar is checked here. Both 2/30/2024
    // and 13/5/2024 are refused, as month and day are not swapped to make a date fit.
    if (!date.isValid() || !time.isValid())
        return {};
    return QDateTime(date, time);
}

JetTokens isoDateLiteral(const JetToken& token)
{
    const QDateTime moment = parseDateLiteral(token.text.mid(1, token.text.size() - 2));
    if (!moment.isValid())
        return {token}; // left for SQLite to refuse
    return {{JetToken::String, quoted(SqlText::isoDateTime(moment))}};
}

// A closing quote is cut off only if there is one, since the token may have been left open.
// Doubled double quotes become single before quoted() doubles the apostrophes: "O'Neil ""Jr"""
// turns into 'O''Neil "Jr"'.
JetTokens singleQuoted(const JetToken& token)
{
    QString inner = token.text.mid(1, token.text.size() - (token.text.endsWith(QLatin1Char('"')) ? 2 : 1));
    return {{JetToken::String, quoted(inner.replace(QLatin1String("\"\""), QLatin1String("\"")))}};
}

// [Table!Field] names the field of a table.
JetTokens bangName(const JetToken& token)
{
    // The token is cut at its first "!" and each half keeps the outer bracket it already has, so
    // only the two inner ones are added: [Orders!Total] becomes [Orders].[Total].
    const qsizetype bang = token.text.indexOf(QLatin1Char('!'));
    return {{JetToken::Bracketed, token.text.left(bang) + QLatin1Char(']')},
            {JetToken::Punct, QStringLiteral(".")},
            {JetToken::Bracketed, QLatin1Char('[') + token.text.mid(bang + 1)}};
}

const TokenRule tokenRuleTable[] = {
    {[](const JetTokens& t, size_t i) { return t[i].kind == JetToken::DateLiteral; }, isoDateLiteral},
    {[](const JetTokens& t, size_t i) { return t[i].kind == JetToken::DoubleString; }, singleQuoted},
    {[](const JetTokens& t, size_t i) {
         // bangName() relies on the token's own "[" and "]", so a Bracketed token that opens with
         // another character is left alone.
         return t[i].kind == JetToken::Bracketed && t[i].text.startsWith(QLatin1Char('['))
             && t[i].text.contains(QLatin1Char('!'));
     },
     bangName},
    {[](const JetTokens& t, size_t i) { return isBareWord(t, i, QLatin1String("True")); },
     [](const JetToken&) { return JetTokens{{JetToken::Number, QStringLiteral("1")}}; }},
    {[](const JetTokens& t, size_t i) { return isBareWord(t, i, QLatin1String("False")); },
     [](const JetToken&) { return JetTokens{{JetToken::Number, QStringLiteral("0")}}; }},
    // Jet lets Now stand without its parentheses.
    {[](const JetTokens& t, size_t i) { return isBareWord(t, i, QLatin1String("Now")); },
     [](const JetToken& now) {
         // The word itself is passed on as written; the call made here has no arguments, which is
         // what the Now row of the function table expects.
         return JetTokens{now, {JetToken::Punct, QStringLiteral("(")}, {JetToken::Punct, QStringLiteral(")")}};
     }},
    // DELETE * FROM: the "*" goes.
    {[](const JetTokens& t, size_t i) {
         // The token before decides, blanks passed over, so the "*" of SELECT * or COUNT(*) stays.
         const long previous = previousSignificant(t, i);
         return t[i].isPunct(QLatin1String("*")) && previous >= 0 && t[size_t(previous)].isWord(QLatin1String("DELETE"));
     },
     [](const JetToken&) { return JetTokens{}; }},
};

// Text results compare and sort without regard to case, as Jet's do.
const FunctionRule functionRuleTable[] = {
    {QLatin1String("IsNull"), 1, 1, QLatin1String("($1 IS NULL)")},
    {QLatin1String("IIf"), 3, 3, QLatin1String("(CASE WHEN $1 THEN $2 ELSE $3 END)")},
    // Null when no condition holds, as in Jet.
    {QLatin1String("Switch"), 2, 254, QLatin1String("(CASE$W END)")},
    {QLatin1String("Len"), 1, 1, QLatin1String("length($1)")},
    {QLatin1String("Chr"), 1, 1, QLatin1String("char($1)")},
    {QLatin1String("Left"), 2, 2, QLatin1String("(jet_left($1, $2) COLLATE JET_NOCASE)")},
    {QLatin1String("InStr"), 2, 3, QLatin1String("jet_instr($*)")},
    {QLatin1String("Format$"), 2, 2, QLatin1String("(jet_format($1, $2) COLLATE JET_NOCASE)")},
    {QLatin1String("Format"), 2, 2, QLatin1String("(jet_format($1, $2) COLLATE JET_NOCASE)")},
    {QLatin1String("DateDiff"), 3, 3, QLatin1String("jet_datediff($1, $2, $3)")},
    {QLatin1String("CBool"), 1, 1, QLatin1String("jet_yesno($1)")},
    {QLatin1String("Date"), 0, 0, QLatin1String("jet_date()")},
    {QLatin1String("Now"), 0, 0, QLatin1String("jet_now()")},
};

} // namespace

std::span<const TokenRule> tokenRules()
{
    return tokenRuleTable;
}

// FunctionWriter stops at the first row whose name matches, even if the number of arguments is out
// of its range, so a second row for the same name would not be reached. It also takes $1, $2 and
// so on without a check, so a template must not use a number above the row's minArgs.
std::span<const FunctionRule> functionRules()
{
    return functionRuleTable;
}

bool isClauseWord(const JetToken& token)
{
    // Looked up in lower case, so new entries must be lower-case too. Only Word tokens are tested,
    // which leaves a bracketed [Order] usable as a name.
    static const QSet<QString> words = {
        QStringLiteral("select"), QStringLiteral("distinct"), QStringLiteral("distinctrow"),
        QStringLiteral("from"), QStringLiteral("where"), QStringLiteral("group"),
        QStringLiteral("order"), QStringLiteral("by"), QStringLiteral("having"),
        QStringLiteral("union"), QStringLiteral("as"), QStringLiteral("on"),
        QStringLiteral("join"), QStringLiteral("inner"), QStringLiteral("left"),
        QStringLiteral("right"), QStringLiteral("outer"), QStringLiteral("cross"),
        QStringLiteral("and"), QStringLiteral("or"), QStringLiteral("not"),
        QStringLiteral("between"), QStringLiteral("like"), QStringLiteral("is"),
        QStringLiteral("in"), QStringLiteral("case"), QStringLiteral("when"),
        QStringLiteral("then"), QStringLiteral("else"), QStringLiteral("end"),
        QStringLiteral("asc"), QStringLiteral("desc"), QStringLiteral("set"),
        QStringLiteral("values"), QStringLiteral("into"), QStringLiteral("limit"),
        QStringLiteral("escape"), QStringLiteral("collate"), QStringLiteral("top"),
    };
    return token.kind == JetToken::Word && words.contains(token.text.toLower());
}

} // namespace JetRewrites
