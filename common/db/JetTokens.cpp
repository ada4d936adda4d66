/*
 * Cuts SQL text into tokens in one pass from left to right and offers small lookups on the
 * resulting list. tokenize() picks the kind from the character at hand, finds where that token
 * stops and carries on from there, so the tokens lie edge to edge and join() gives the same text
 * back. The helpers that look for a neighbour step over Space tokens, which hold the comments too.
 * Nothing is kept between calls.
 */
#include "db/JetTokens.h"

namespace JetTokenizer {

namespace {

bool isWordStart(QChar c)
{
    return c.isLetter() || c == QLatin1Char('_');
}

bool isWordPart(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// End of a run quoted by `quote`, where a doubled quote stands for one; the text's end when open.
qsizetype quotedEnd(const QString& text, qsizetype start, QChar quote)
{
    // Starts behind the opening quote. In 'it''s' the quotes at 3 and 4 are skipped as a pair and
    // the one at 6 ends the run, giving 7.
    qsizetype i = start + 1;
    while (i < text.size()) {
        if (text[i] == quote) {
            if (i + 1 < text.size() && text[i + 1] == quote) {
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    return text.size();
}

// Takes digits, a point with optional digits, and an exponent if digits follow it. In 1.5e-3 the
// end is 6.
qsizetype numberEnd(const QString& text, qsizetype i)
{
    while (i < text.size() && text[i].isDigit())
        ++i;
    if (i < text.size() && text[i] == QLatin1Char('.')) {
        ++i;
        while (i < text.size() && text[i].isDigit())
            ++i;
    }
    if (i + 1 < text.size() && (text[i] == QLatin1Char('e') || text[i] == QLatin1Char('E'))) {
        qsizetype j = i + 1;
        if (text[j] == QLatin1Char('+') || text[j] == QLatin1Char('-'))
            ++j;
        // The exponent counts when a digit is there: in 2e+x the number ends at 1 and the e
        // becomes a word of its own.
        if (j < text.size() && text[j].isDigit()) {
            while (j < text.size() && text[j].isDigit())
                ++j;
            i = j;
        }
    }
    return i;
}

} // namespace

// The order of the tests matters: comment marks come before the punctuation they are made of, and
// .5 is tested as a number before the lone point. An unclosed comment, string or name runs to the
// text's end.
JetTokens tokenize(const QString& text)
{
    static const QLatin1String twoCharPuncts[] = {
        QLatin1String("<="), QLatin1String(">="), QLatin1String("<>"), QLatin1String("!="),
        QLatin1String("=="), QLatin1String("||"),
    };
    JetTokens tokens;
    qsizetype i = 0;
    const qsizetype n = text.size();
    // Cuts from i to end and moves i there. Each branch passes an end beyond i, so the loop
    // advances and no character is lost.
    auto push = [&](JetToken::Kind kind, qsizetype end) {
        tokens.push_back({kind, text.mid(i, end - i)});
        i = end;
    };
    while (i < n) {
        const QChar c = text[i];
        const QStringView rest = QStringView(text).mid(i);
        if (c.isSpace()) {
            qsizetype end = i;
            while (end < n && text[end].isSpace())
                ++end;
            push(JetToken::Space, end);
        } else if (rest.startsWith(QLatin1String("--"))) {
            const qsizetype end = text.indexOf(QLatin1Char('\n'), i);
            push(JetToken::Space, end < 0 ? n : end);
        } else if (rest.startsWith(QLatin1String("/*"))) {
            const qsizetype end = text.indexOf(QLatin1String("*/"), i + 2);
            push(JetToken::Space, end < 0 ? n : end + 2);
        } else if (isWordStart(c)) {
            qsizetype end = i + 1;
            while (end < n && isWordPart(text[end]))
                ++end;
            if (end < n && text[end] == QLatin1Char('$'))
                ++end;
            push(JetToken::Word, end);
        } else if (c.isDigit() || (c == QLatin1Char('.') && i + 1 < n && text[i + 1].isDigit())) {
            push(JetToken::Number, numberEnd(text, i));
        } else if (c == QLatin1Char('\'')) {
            push(JetToken::String, quotedEnd(text, i, c));
        } else if (c == QLatin1Char('"')) {
            push(JetToken::DoubleString, quotedEnd(text, i, c));
        } else if (c == QLatin1Char('[')) {
            const qsizetype end = text.indexOf(QLatin1Char(']'), i + 1);
            push(JetToken::Bracketed, end < 0 ? n : end + 1);
        } else if (c == QLatin1Char('`')) {
            // SQLite's other way of quoting a name: a parenthesis inside is part of the name.
            push(JetToken::Bracketed, quotedEnd(text, i, c));
        } else if (c == QLatin1Char('#')) {
            // A # without a partner becomes one punctuation character, so the text behind it is
            // still cut as usual.
            const qsizetype end = text.indexOf(QLatin1Char('#'), i + 1);
            push(end < 0 ? JetToken::Punct : JetToken::DateLiteral, end < 0 ? i + 1 : end + 1);
        } else if (c == QLatin1Char('?')) {
            push(JetToken::Parameter, i + 1);
        } else {
            qsizetype end = i + 1;
            for (const QLatin1String& punct : twoCharPuncts) {
                if (rest.startsWith(punct)) {
                    end = i + 2;
                    break;
                }
            }
            push(JetToken::Punct, end);
        }
    }
    return tokens;
}

QString join(const JetTokens& tokens)
{
    QString text;
    for (const JetToken& token : tokens)
        text += token.text;
    return text;
}

size_t nextSignificant(const JetTokens& tokens, size_t from)
{
    while (from < tokens.size() && tokens[from].kind == JetToken::Space)
        ++from;
    return from;
}

long previousSignificant(const JetTokens& tokens, size_t from)
{
    long i = long(from) - 1;
    while (i >= 0 && tokens[size_t(i)].kind == JetToken::Space)
        --i;
    return i;
}

// Counts depth from the token at open: in (a(b)) the inner close takes it from 2 to 1 and the last
// one to 0. Parentheses in strings, names and comments are part of other tokens and do not count.
size_t matchingClose(const JetTokens& tokens, size_t open)
{
    int depth = 0;
    for (size_t i = open; i < tokens.size(); ++i) {
        if (tokens[i].isPunct(QLatin1String("(")))
            ++depth;
        else if (tokens[i].isPunct(QLatin1String(")")) && --depth == 0)
            return i;
    }
    return tokens.size();
}

QString nameOf(const JetToken& token)
{
    if (token.kind == JetToken::Bracketed)
        return token.text.mid(1, token.text.size() - 2).toLower();
    return token.text.toLower();
}

bool isQuery(const JetTokens& tokens)
{
    for (const JetToken& token : tokens) {
        if (token.kind != JetToken::Space && !token.isPunct(QLatin1String("(")))
            return token.isWord(QLatin1String("SELECT")) || token.isWord(QLatin1String("WITH"));
    }
    return false;
}

} // namespace JetTokenizer
