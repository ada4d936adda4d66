#pragma once

#include <QString>
#include <vector>

// Jet SQL text cut into tokens that keep every character, so that joining them gives the
// text back. Internal to the translator.
struct JetToken {
    enum Kind {
        Space,       // blanks and comments
        Word,        // names and keywords; may end in "$" (Format$)
        Number,
        String,      // 'text'
        DoubleString, // "text"
        Bracketed,   // [name], `name`
        DateLiteral, // #m/d/yyyy#
        Parameter,   // ?
        Punct,       // operators and punctuation, "<=" and the like as one token
    };
    Kind kind;
    QString text;

    bool isWord(QLatin1String word) const { return kind == Word && text.compare(word, Qt::CaseInsensitive) == 0; }
    bool isPunct(QLatin1String punct) const { return kind == Punct && text == punct; }
};

using JetTokens = std::vector<JetToken>;

namespace JetTokenizer {
JetTokens tokenize(const QString& text);
QString join(const JetTokens& tokens);
// Index of the next token at or after `from` that is not Space; tokens.size() when none.
size_t nextSignificant(const JetTokens& tokens, size_t from);
// Index of the previous token before `from` that is not Space; -1 when none.
long previousSignificant(const JetTokens& tokens, size_t from);
// Index of the ")" that closes the "(" at `open`; tokens.size() when unbalanced.
size_t matchingClose(const JetTokens& tokens, size_t open);
// The name of a Word or Bracketed token, without brackets, lower-cased.
QString nameOf(const JetToken& token);
// The first word, after blanks, comments and "(", is SELECT or WITH.
bool isQuery(const JetTokens& tokens);
} // namespace JetTokenizer
