#include "db/JetSql.h"

#include "core/TovaroError.h"
#include "db/JetClauses.h"
#include "db/JetRewrites.h"

#include <algorithm>

namespace JetSql {

namespace {

using namespace JetTokenizer;

// No SQLite accepts an expression nested deeper (SQLITE_MAX_EXPR_DEPTH); refusing it here
// also bounds the recursion of the passes below.
constexpr int MaxNesting = 1000;

void requireNestingWithinLimit(const JetTokens& tokens)
{
    int depth = 0;
    for (const JetToken& token : tokens) {
        if (token.isPunct(QLatin1String("(")) && ++depth > MaxNesting)
            throw TovaroError(TovaroErrorNumber::Database,
                              QStringLiteral("The statement nests parentheses more than %1 levels deep.")
                                  .arg(MaxNesting));
        if (token.isPunct(QLatin1String(")")))
            --depth;
    }
}

// For each "(", the index of the ")" that closes it; tokens.size() when none does.
std::vector<size_t> closingParens(const JetTokens& tokens)
{
    std::vector<size_t> closeOf(tokens.size(), tokens.size());
    std::vector<size_t> open;
    for (size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].isPunct(QLatin1String("("))) {
            open.push_back(i);
        } else if (tokens[i].isPunct(QLatin1String(")")) && !open.empty()) {
            closeOf[open.back()] = i;
            open.pop_back();
        }
    }
    return closeOf;
}

JetTokens applyTokenRules(const JetTokens& tokens)
{
    JetTokens out;
    out.reserve(tokens.size());
    for (size_t i = 0; i < tokens.size(); ++i) {
        bool replaced = false;
        for (const JetRewrites::TokenRule& rule : JetRewrites::tokenRules()) {
            if (rule.applies(tokens, i)) {
                const JetTokens replacement = rule.rewrite(tokens[i]);
                out.insert(out.end(), replacement.begin(), replacement.end());
                replaced = true;
                break;
            }
        }
        if (!replaced)
            out.push_back(tokens[i]);
    }
    return out;
}

bool endsOperand(const JetToken& token)
{
    static const QLatin1String stops[] = {
        QLatin1String(","), QLatin1String(";"), QLatin1String("="), QLatin1String("<"),
        QLatin1String(">"), QLatin1String("<="), QLatin1String(">="), QLatin1String("<>"),
        QLatin1String("!="), QLatin1String("=="),
    };
    if (token.kind == JetToken::Punct) {
        for (const QLatin1String& stop : stops)
            if (token.text == stop)
                return true;
        return false;
    }
    return JetRewrites::isClauseWord(token);
}

void appendTrimmed(JetTokens& out, JetTokens::const_iterator begin, JetTokens::const_iterator end)
{
    while (begin != end && begin->kind == JetToken::Space)
        ++begin;
    while (end != begin && (end - 1)->kind == JetToken::Space)
        --end;
    out.insert(out.end(), begin, end);
}

// The run of operands written to out from runStart on: a & b & c becomes a Null-safe
// concatenation; "&" binds looser than arithmetic, so a + b & c joins (a + b) and c.
void closeRun(JetTokens& out, size_t runStart, std::vector<size_t>& ampersands)
{
    if (ampersands.empty())
        return;
    const JetTokens run(out.begin() + long(runStart), out.end());
    out.resize(runStart);
    size_t lead = 0;
    while (lead < run.size() && (run[lead].kind == JetToken::Space || run[lead].isPunct(QLatin1String("&"))))
        if (run[lead++].kind == JetToken::Space)
            out.push_back(run[lead - 1]);
    static const JetTokens open = tokenize(QStringLiteral("(jet_concat("));
    static const JetTokens separator = tokenize(QStringLiteral(", "));
    static const JetTokens close = tokenize(QStringLiteral(") COLLATE JET_NOCASE)"));
    out.insert(out.end(), open.begin(), open.end());
    size_t operandStart = 0;
    for (size_t k = 0; k <= ampersands.size(); ++k) {
        const size_t operandEnd = k < ampersands.size() ? ampersands[k] - runStart : run.size();
        if (k > 0)
            out.insert(out.end(), separator.begin(), separator.end());
        appendTrimmed(out, run.begin() + long(operandStart), run.begin() + long(operandEnd));
        operandStart = operandEnd + 1;
    }
    out.insert(out.end(), close.begin(), close.end());
    size_t trail = run.size();
    while (trail > 0 && (run[trail - 1].kind == JetToken::Space || run[trail - 1].isPunct(QLatin1String("&"))))
        --trail;
    for (size_t i = trail; i < run.size(); ++i)
        if (run[i].kind == JetToken::Space)
            out.push_back(run[i]);
    ampersands.clear();
}

// Writes tokens [begin, end) to out with "&" rewritten, one level of parentheses at a time.
void rewriteConcatenation(const JetTokens& tokens, const std::vector<size_t>& closeOf, size_t begin,
                          size_t end, JetTokens& out)
{
    size_t runStart = out.size();
    std::vector<size_t> ampersands; // positions in out
    for (size_t i = begin; i < end; ++i) {
        if (tokens[i].isPunct(QLatin1String("("))) {
            const size_t close = std::min(closeOf[i], end);
            out.push_back(tokens[i]);
            rewriteConcatenation(tokens, closeOf, i + 1, close, out);
            if (close < end)
                out.push_back(tokens[close]);
            i = close;
        } else if (endsOperand(tokens[i])) {
            closeRun(out, runStart, ampersands);
            out.push_back(tokens[i]);
            runStart = out.size();
        } else {
            if (tokens[i].isPunct(QLatin1String("&")))
                ampersands.push_back(out.size());
            out.push_back(tokens[i]);
        }
    }
    closeRun(out, runStart, ampersands);
}

bool isComparison(const JetToken& token)
{
    static const QLatin1String operators[] = {
        QLatin1String("="), QLatin1String("=="), QLatin1String("<>"), QLatin1String("!="),
        QLatin1String("<"), QLatin1String("<="), QLatin1String(">"), QLatin1String(">="),
    };
    for (const QLatin1String& op : operators)
        if (token.isPunct(op))
            return true;
    return token.isWord(QLatin1String("BETWEEN")) || token.isWord(QLatin1String("AND"));
}

bool hasLettersBeyondAscii(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() > 0x7f; });
}

// In a query, a text with letters beyond A-Z that is compared gets JET_NOCASE, so that it
// matches as Jet matches (a NOCASE column folds A-Z alone). Text of ASCII compares alike both
// ways, and keeps the column's index. Not in other statements, which may store SQL in the file.
JetTokens collateComparedText(const JetTokens& tokens)
{
    if (!isQuery(tokens))
        return tokens;
    static const JetTokens collation = tokenize(QStringLiteral(" COLLATE JET_NOCASE"));
    JetTokens out;
    out.reserve(tokens.size());
    for (size_t i = 0; i < tokens.size(); ++i) {
        out.push_back(tokens[i]);
        if (tokens[i].kind != JetToken::String || !hasLettersBeyondAscii(tokens[i].text))
            continue;
        const long previous = previousSignificant(tokens, i);
        const size_t next = nextSignificant(tokens, i + 1);
        if ((previous >= 0 && isComparison(tokens[size_t(previous)]))
            || (next < tokens.size() && isComparison(tokens[next]) && !tokens[next].isWord(QLatin1String("AND"))))
            out.insert(out.end(), collation.begin(), collation.end());
    }
    return out;
}

// Writes the tokens as text, each Jet call that a rule names rewritten by its template. The
// arguments are written in place of the template's markers, calls inside them rewritten in
// turn, so every token is written once.
class FunctionWriter {
public:
    explicit FunctionWriter(const JetTokens& tokens) : m_tokens(tokens), m_closeOf(closingParens(tokens)) {}

    QString text()
    {
        write(0, m_tokens.size());
        return m_text;
    }

private:
    struct Range {
        size_t begin;
        size_t end;
    };

    void write(size_t begin, size_t end)
    {
        for (size_t i = begin; i < end; ++i) {
            if (const size_t close = rewriteCall(i, end); close != 0) {
                i = close;
                continue;
            }
            m_text += m_tokens[i].text;
        }
    }

    // Rewrites the call named at `name`; the index of its ")", or 0 when it is no call a rule
    // rewrites (unknown name, unclosed, another number of arguments: left for SQLite).
    size_t rewriteCall(size_t name, size_t end)
    {
        if (m_tokens[name].kind != JetToken::Word)
            return 0;
        const size_t open = nextSignificant(m_tokens, name + 1);
        if (open >= end || !m_tokens[open].isPunct(QLatin1String("(")))
            return 0;
        const long previous = previousSignificant(m_tokens, name);
        if (previous >= 0 && m_tokens[size_t(previous)].isPunct(QLatin1String(".")))
            return 0;
        const size_t close = m_closeOf[open];
        if (close >= end)
            return 0;
        for (const JetRewrites::FunctionRule& rule : JetRewrites::functionRules()) {
            if (!m_tokens[name].isWord(rule.jetName))
                continue;
            const std::vector<Range> args = arguments(open, close);
            if (int(args.size()) < rule.minArgs || int(args.size()) > rule.maxArgs)
                return 0;
            if (args.size() % 2 != 0 && rule.sqliteTemplate.contains(QLatin1String("$W")))
                return 0;
            expand(rule.sqliteTemplate, args);
            return close;
        }
        return 0;
    }

    // The arguments between "(" and ")", blanks and comments around each left out.
    std::vector<Range> arguments(size_t open, size_t close) const
    {
        std::vector<Range> args;
        if (nextSignificant(m_tokens, open + 1) == close)
            return args;
        size_t start = open + 1;
        for (size_t i = open + 1; i <= close; ++i) {
            if (i < close && m_tokens[i].isPunct(QLatin1String("("))) {
                i = std::min(m_closeOf[i], close - 1);
            } else if (i == close || m_tokens[i].isPunct(QLatin1String(","))) {
                Range arg{start, i};
                while (arg.begin < arg.end && m_tokens[arg.begin].kind == JetToken::Space)
                    ++arg.begin;
                while (arg.end > arg.begin && m_tokens[arg.end - 1].kind == JetToken::Space)
                    --arg.end;
                args.push_back(arg);
                start = i + 1;
            }
        }
        return args;
    }

    // One pass over the template, so that an argument holding "$1" (in a string) stays as written.
    void expand(QLatin1String sqliteTemplate, const std::vector<Range>& args)
    {
        for (qsizetype i = 0; i < sqliteTemplate.size(); ++i) {
            const QChar marker = i + 1 < sqliteTemplate.size() ? QChar(sqliteTemplate[i + 1]) : QChar();
            if (sqliteTemplate[i] != QLatin1Char('$')
                || !(marker == QLatin1Char('*') || marker == QLatin1Char('W') || marker.isDigit())) {
                m_text += QChar(sqliteTemplate[i]);
                continue;
            }
            ++i;
            if (marker == QLatin1Char('W')) {
                for (size_t k = 0; k + 1 < args.size(); k += 2) {
                    m_text += QLatin1String(" WHEN ");
                    write(args[k].begin, args[k].end);
                    m_text += QLatin1String(" THEN ");
                    write(args[k + 1].begin, args[k + 1].end);
                }
            } else if (marker == QLatin1Char('*')) {
                for (size_t k = 0; k < args.size(); ++k) {
                    if (k > 0)
                        m_text += QLatin1String(", ");
                    write(args[k].begin, args[k].end);
                }
            } else {
                const Range& arg = args[size_t(marker.digitValue() - 1)];
                write(arg.begin, arg.end);
            }
        }
    }

    const JetTokens& m_tokens;
    const std::vector<size_t> m_closeOf;
    QString m_text;
};

} // namespace

QString translate(const QString& jetSql)
{
    JetTokens tokens = tokenize(jetSql);
    requireNestingWithinLimit(tokens);
    tokens = applyTokenRules(tokens);
    JetClauses::rewriteDistinctRow(tokens);
    JetClauses::nameDerivedTables(tokens);
    JetTokens concatenated;
    concatenated.reserve(tokens.size());
    rewriteConcatenation(tokens, closingParens(tokens), 0, tokens.size(), concatenated);
    return FunctionWriter(collateComparedText(concatenated)).text();
}

} // namespace JetSql
