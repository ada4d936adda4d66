#include "db/JetSql.h"

#include "db/JetClauses.h"
#include "db/JetRewrites.h"

#include <QStringList>

namespace JetSql {

namespace {

using namespace JetTokenizer;

void applyTokenRules(JetTokens& tokens)
{
    for (size_t i = 0; i < tokens.size(); ++i) {
        for (const JetRewrites::TokenRule& rule : JetRewrites::tokenRules()) {
            if (!rule.applies(tokens, i))
                continue;
            const JetTokens replacement = rule.rewrite(tokens[i]);
            tokens.erase(tokens.begin() + long(i));
            tokens.insert(tokens.begin() + long(i), replacement.begin(), replacement.end());
            i = i + replacement.size() - 1; // wraps to i - 1 for an empty replacement
            break;
        }
    }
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

JetTokens trimmed(JetTokens tokens)
{
    while (!tokens.empty() && tokens.back().kind == JetToken::Space)
        tokens.pop_back();
    size_t first = 0;
    while (first < tokens.size() && tokens[first].kind == JetToken::Space)
        ++first;
    return JetTokens(tokens.begin() + long(first), tokens.end());
}

// One run of operands between two operand ends: a & b & c becomes a Null-safe
// concatenation; "&" binds looser than arithmetic, so a + b & c joins (a + b) and c.
void emitRun(const std::vector<JetTokens>& units, JetTokens& out)
{
    std::vector<JetTokens> operands(1);
    for (const JetTokens& unit : units) {
        if (unit.size() == 1 && unit[0].isPunct(QLatin1String("&")))
            operands.emplace_back();
        else
            operands.back().insert(operands.back().end(), unit.begin(), unit.end());
    }
    if (operands.size() == 1) {
        out.insert(out.end(), operands[0].begin(), operands[0].end());
        return;
    }
    JetTokens all;
    for (const JetTokens& operand : operands)
        all.insert(all.end(), operand.begin(), operand.end());
    size_t lead = 0;
    while (lead < all.size() && all[lead].kind == JetToken::Space)
        out.push_back(all[lead++]);
    const JetTokens open = tokenize(QStringLiteral("(jet_concat("));
    const JetTokens separator = tokenize(QStringLiteral(", "));
    const JetTokens close = tokenize(QStringLiteral(") COLLATE NOCASE)"));
    out.insert(out.end(), open.begin(), open.end());
    for (size_t i = 0; i < operands.size(); ++i) {
        if (i > 0)
            out.insert(out.end(), separator.begin(), separator.end());
        const JetTokens operand = trimmed(operands[i]);
        out.insert(out.end(), operand.begin(), operand.end());
    }
    out.insert(out.end(), close.begin(), close.end());
    JetTokens trail;
    for (auto it = all.rbegin(); it != all.rend() && it->kind == JetToken::Space; ++it)
        trail.insert(trail.begin(), *it);
    out.insert(out.end(), trail.begin(), trail.end());
}

// Rewrites "&" in tokens [begin, end), one level of parentheses at a time.
JetTokens rewriteConcatenation(const JetTokens& tokens, size_t begin, size_t end)
{
    JetTokens out;
    std::vector<JetTokens> run;
    for (size_t i = begin; i < end; ++i) {
        if (tokens[i].isPunct(QLatin1String("("))) {
            const size_t close = std::min(matchingClose(tokens, i), end);
            JetTokens group{tokens[i]};
            const JetTokens inner = rewriteConcatenation(tokens, i + 1, close);
            group.insert(group.end(), inner.begin(), inner.end());
            if (close < end)
                group.push_back(tokens[close]);
            run.push_back(group);
            i = close;
        } else if (endsOperand(tokens[i])) {
            emitRun(run, out);
            run.clear();
            out.push_back(tokens[i]);
        } else {
            run.push_back({tokens[i]});
        }
    }
    emitRun(run, out);
    return out;
}

// The arguments of the call whose "(" is at `open` and ")" at `close`.
std::vector<QString> callArguments(const JetTokens& tokens, size_t open, size_t close)
{
    std::vector<QString> args;
    if (nextSignificant(tokens, open + 1) == close)
        return args;
    args.emplace_back();
    int depth = 0;
    for (size_t i = open + 1; i < close; ++i) {
        if (tokens[i].isPunct(QLatin1String("(")))
            ++depth;
        else if (tokens[i].isPunct(QLatin1String(")")))
            --depth;
        if (depth == 0 && tokens[i].isPunct(QLatin1String(","))) {
            args.emplace_back();
            continue;
        }
        args.back() += tokens[i].text;
    }
    for (QString& arg : args)
        arg = arg.trimmed();
    return args;
}

// One pass over the template, so that an argument holding "$1" (in a string) stays as written.
QString expand(QLatin1String sqliteTemplate, const std::vector<QString>& args)
{
    QString text;
    for (qsizetype i = 0; i < sqliteTemplate.size(); ++i) {
        const QChar marker = i + 1 < sqliteTemplate.size() ? QChar(sqliteTemplate[i + 1]) : QChar();
        if (sqliteTemplate[i] != QLatin1Char('$') || !(marker == QLatin1Char('*') || marker.isDigit())) {
            text += QChar(sqliteTemplate[i]);
            continue;
        }
        ++i;
        if (marker == QLatin1Char('*')) {
            QStringList all;
            for (const QString& arg : args)
                all << arg;
            text += all.join(QLatin1String(", "));
        } else {
            text += args[size_t(marker.digitValue() - 1)];
        }
    }
    return text;
}

void applyFunctionRules(JetTokens& tokens)
{
    for (size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].kind != JetToken::Word)
            continue;
        const size_t open = nextSignificant(tokens, i + 1);
        if (open >= tokens.size() || !tokens[open].isPunct(QLatin1String("(")))
            continue;
        const long previous = previousSignificant(tokens, i);
        if (previous >= 0 && tokens[size_t(previous)].isPunct(QLatin1String(".")))
            continue;
        for (const JetRewrites::FunctionRule& rule : JetRewrites::functionRules()) {
            if (!tokens[i].isWord(rule.jetName))
                continue;
            const size_t close = matchingClose(tokens, open);
            if (close >= tokens.size())
                break;
            const std::vector<QString> args = callArguments(tokens, open, close);
            if (int(args.size()) < rule.minArgs || int(args.size()) > rule.maxArgs)
                break; // left for SQLite to refuse by name
            const JetTokens call = tokenize(expand(rule.sqliteTemplate, args));
            tokens.erase(tokens.begin() + long(i), tokens.begin() + long(close) + 1);
            tokens.insert(tokens.begin() + long(i), call.begin(), call.end());
            // Calls inside the arguments are rewritten as the scan goes on.
            break;
        }
    }
}

} // namespace

QString translate(const QString& jetSql)
{
    JetTokens tokens = tokenize(jetSql);
    applyTokenRules(tokens);
    JetClauses::rewriteDistinctRow(tokens);
    JetClauses::nameDerivedTables(tokens);
    tokens = rewriteConcatenation(tokens, 0, tokens.size());
    applyFunctionRules(tokens);
    return join(tokens);
}

} // namespace JetSql
