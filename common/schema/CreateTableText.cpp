/*
 * Takes a CREATE TABLE statement apart, changes columns or table options in it and writes it out
 * again. The constructor splits the text into one token list for each column or table constraint,
 * kept in m_definitions, and the options behind the closing bracket, kept in m_tail. ColumnParts
 * cuts one column's list further, so that change can drop or add a constraint and turn the parts
 * back into tokens. Positions in m_definitions hold only until change removes a definition.
 */
#include "schema/CreateTableText.h"

#include "core/TovaroError.h"

#include <QRegularExpression>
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

bool isWordIn(const JetToken& token, std::initializer_list<const char*> words)
{
    for (const char* word : words)
        if (token.isWord(QLatin1String(word)))
            return true;
    return false;
}

// A column definition cut into its name, its type and its constraints, each constraint under
// its keyword (a "CONSTRAINT name" goes with the constraint it names).
struct ColumnParts {
    struct Constraint {
        QString keyword; // upper case: "NOT", "DEFAULT", "REFERENCES"...
        JetTokens tokens;
    };
    QString name;
    JetTokens type;
    std::vector<Constraint> constraints;

    // Opens a new constraint at each keyword outside brackets; what follows goes to the constraint
    // last opened. From id INTEGER CONSTRAINT pk PRIMARY KEY NOT NULL it gets the name id, the
    // type INTEGER, the constraint PRIMARY with the text CONSTRAINT pk PRIMARY KEY, and the
    // constraint NOT with NOT NULL. A definition of blanks alone leaves everything empty.
    ColumnParts(const JetTokens& tokens)
    {
        std::vector<size_t> significant;
        for (size_t i = 0; i < tokens.size(); ++i)
            if (tokens[i].kind != JetToken::Space)
                significant.push_back(i);
        if (significant.empty())
            return;
        name = tokens[significant[0]].text;
        const auto word = [&](size_t k) { return k < significant.size() ? tokens[significant[k]] : JetToken{}; };
        int depth = 0;
        bool named = false; // a CONSTRAINT and its name, whose constraint keyword comes next
        for (size_t k = 1; k < significant.size(); ++k) {
            const JetToken& token = tokens[significant[k]];
            bool starts = false;
            if (depth == 0 && token.kind == JetToken::Word) {
                const JetToken& before = word(k - 1);
                starts = isWordIn(token, {"CONSTRAINT", "PRIMARY", "NOT", "NULL", "UNIQUE", "CHECK", "DEFAULT",
                                          "COLLATE", "REFERENCES", "GENERATED", "AS"})
                         // words inside a constraint: ON DELETE SET NULL, NOT NULL, DEFAULT NULL,
                         // NOT DEFERRABLE, GENERATED ALWAYS AS, the name after CONSTRAINT
                         && !(isWordIn(token, {"NULL", "DEFAULT"}) && before.isWord(QLatin1String("SET")))
                         && !(token.isWord(QLatin1String("NULL")) && isWordIn(before, {"NOT", "DEFAULT"}))
                         && !(token.isWord(QLatin1String("NOT")) && word(k + 1).isWord(QLatin1String("DEFERRABLE")))
                         && !(token.isWord(QLatin1String("AS")) && before.isWord(QLatin1String("ALWAYS")))
                         && !before.isWord(QLatin1String("CONSTRAINT"));
            }
            if (token.isPunct(QLatin1String("(")))
                ++depth;
            else if (token.isPunct(QLatin1String(")")))
                --depth;
            // The constraint opened by CONSTRAINT takes the keyword of what it names, so
            // drop("PRIMARY") also finds a named key and removes the name with it.
            if (starts && named) {
                constraints.back().keyword = token.text.toUpper();
                named = false;
            } else if (starts) {
                constraints.push_back({token.text.toUpper(), {}});
                named = token.isWord(QLatin1String("CONSTRAINT"));
            }
            // Until the first constraint opens, tokens belong to the type, which can have several,
            // as in VARCHAR(20), or none.
            JetTokens& into = constraints.empty() ? type : constraints.back().tokens;
            // The blanks before a token go with it, so that each part is written as it was.
            const size_t from = significant[k - 1] + 1;
            into.insert(into.end(), tokens.begin() + long(from), tokens.begin() + long(significant[k]) + 1);
        }
    }

    void drop(const char* keyword)
    {
        std::erase_if(constraints, [&](const Constraint& c) { return c.keyword == QLatin1String(keyword); });
    }

    // The keyword must be upper case and the one that the text begins with, since drop and the
    // test for NOT in change look at the keyword alone.
    void add(const QString& keyword, const QString& text) { constraints.push_back({keyword, tokenize(text)}); }

    // Each part is trimmed because its tokens carry the blanks before them; without that the
    // joined text would gain blanks with each rewriting. A column without a type leaves no gap.
    QString text() const
    {
        QStringList words{name};
        if (!trimmedText(type).isEmpty())
            words << trimmedText(type);
        for (const Constraint& constraint : constraints)
            words << trimmedText(constraint.tokens);
        return words.join(QLatin1Char(' '));
    }
};

} // namespace

QString quotedName(const QString& name)
{
    return QLatin1Char('"') + QString(name).replace(QStringLiteral("\""), QStringLiteral("\"\"")) + QLatin1Char('"');
}

// Takes the outer marks off and undoes the doubling that goes with them: "a""b" gives a"b, and
// 'it''s' gives it's. For a bracketed name nothing is undone, and a plain word comes back as it
// is.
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

// The first opening bracket and its partner enclose the definitions; the words before them, the
// table's name among them, are not kept. Throws when there is no such pair or the text does not
// begin with CREATE.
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
        // Commas inside brackets do not separate definitions: price DECIMAL(10,2), note TEXT gives
        // two of them, not three.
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

// Gives a position in m_definitions, or -1. Names are compared without their quotes and regardless
// of case, so [Name] is found when name is asked for.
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

// Needs a valid position, so a -1 from columnDefinition must be sorted out before. Words in
// brackets do not count: for qty INTEGER CHECK (qty IS NOT NULL) the word NULL is not found.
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

// Applies the table's options first and then the column's changes in a fixed order, where the
// later step wins: a default value given together with noDefault is still set, and mustBeFilled
// restores what mayBeEmpty dropped. Without a column only the table's options change.
void CreateTableText::change(const ColumnChange& change)
{
    if (change.notStrict) {
        dropFromTail(QStringLiteral("STRICT"));
        // Outside a STRICT table a column of type ANY would turn text that looks like a number
        // ("007") into one; a column without a type keeps every value as it is, as ANY did.
        for (JetTokens& definition : m_definitions) {
            const size_t first = nextSignificant(definition, 0);
            if (first >= definition.size() || isTableConstraint(definition[first]))
                continue;
            ColumnParts parts(definition);
            if (trimmedText(parts.type).compare(QLatin1String("ANY"), Qt::CaseInsensitive) == 0) {
                parts.type.clear();
                definition = tokenize(parts.text());
            }
        }
    }
    if (change.rowIds)
        dropFromTail(QStringLiteral("WITHOUT\\s+ROWID"));
    if (change.column.isEmpty())
        return;
    const int index = columnDefinition(change.column);
    if (index < 0)
        throw TovaroError(TovaroErrorNumber::General, QStringLiteral("The table has no column %1.").arg(change.column));
    ColumnParts parts(m_definitions[size_t(index)]);
    if (change.autoNumberKey) {
        // SQLite accepts AUTOINCREMENT only on a column of type INTEGER that is the PRIMARY KEY,
        // so the old type and key constraint give way.
        parts.type = tokenize(QStringLiteral("INTEGER"));
        parts.drop("PRIMARY");
        parts.constraints.insert(parts.constraints.begin(),
                                 ColumnParts::Constraint{QStringLiteral("PRIMARY"), tokenize(QStringLiteral("PRIMARY KEY AUTOINCREMENT"))});
        // The column is now the table's key; a table's own key names no other.
        std::erase_if(m_definitions, [](const JetTokens& tokens) {
            const size_t first = nextSignificant(tokens, 0);
            // Steps over the constraint's name to the word behind it: in CONSTRAINT pk PRIMARY KEY
            // (id) it passes pk and lands on PRIMARY.
            const size_t second = nextSignificant(tokens, nextSignificant(tokens, first + 1) + 1);
            return first < tokens.size()
                   && (tokens[first].isWord(QLatin1String("PRIMARY"))
                       || (tokens[first].isWord(QLatin1String("CONSTRAINT")) && second < tokens.size()
                           && tokens[second].isWord(QLatin1String("PRIMARY"))));
        });
        // A table without row ids cannot count its keys.
        dropFromTail(QStringLiteral("WITHOUT\\s+ROWID"));
    }
    if (!change.type.isEmpty()) {
        parts.type = tokenize(change.type);
        // A collation goes with the type: the old one is dropped on a change of type, and a new
        // one is looked at only when a type is given too.
        parts.drop("COLLATE");
        if (!change.collation.isEmpty())
            parts.add(QStringLiteral("COLLATE"), QStringLiteral("COLLATE ") + change.collation);
    }
    if (change.mayBeEmpty)
        parts.drop("NOT");
    // A NOT NULL already there is left alone, with its name if it has one, rather than written
    // twice.
    if (change.mustBeFilled && std::none_of(parts.constraints.begin(), parts.constraints.end(),
                                            [](const ColumnParts::Constraint& c) { return c.keyword == QLatin1String("NOT"); }))
        parts.add(QStringLiteral("NOT"), QStringLiteral("NOT NULL"));
    if (change.noDefault)
        parts.drop("DEFAULT");
    if (change.noChecks) {
        parts.drop("CHECK");
        const std::vector<size_t> checks = tableChecksNaming(change.column);
        // Removes from the back, so that the positions still to come stay right: with 3 and 5,
        // taking 3 first would move the other to 4.
        for (auto check = checks.rbegin(); check != checks.rend(); ++check)
            m_definitions.erase(m_definitions.begin() + long(*check));
    }
    if (!change.defaultValue.isEmpty()) {
        // The value is put in as SQL text, so a text default has to come with its quotes.
        parts.drop("DEFAULT");
        parts.add(QStringLiteral("DEFAULT"), QStringLiteral("DEFAULT ") + change.defaultValue);
    }
    // Looked up again because the steps above may have removed definitions before the column,
    // which makes index stale.
    const int at = columnDefinition(change.column);
    m_definitions[size_t(at)] = tokenize(parts.text());
}

bool CreateTableText::isStrict() const
{
    static const QRegularExpression strict(QStringLiteral("\\bSTRICT\\b"), QRegularExpression::CaseInsensitiveOption);
    return strict.match(m_tail).hasMatch();
}

bool CreateTableText::isWithoutRowId() const
{
    static const QRegularExpression withoutRowId(QStringLiteral("\\bWITHOUT\\s+ROWID\\b"),
                                                 QRegularExpression::CaseInsensitiveOption);
    return withoutRowId.match(m_tail).hasMatch();
}

QStringList CreateTableText::checks(const QString& column) const
{
    QStringList found;
    if (const int index = columnDefinition(column); index >= 0) {
        for (const ColumnParts::Constraint& constraint : ColumnParts(m_definitions[size_t(index)]).constraints)
            if (constraint.keyword == QLatin1String("CHECK"))
                found << trimmedText(constraint.tokens);
    }
    for (size_t check : tableChecksNaming(column))
        found << trimmedText(m_definitions[check]);
    return found;
}

// Positions come in rising order, which change needs to remove them from the back. A check is
// found with or without CONSTRAINT and a name before it.
std::vector<size_t> CreateTableText::tableChecksNaming(const QString& column) const
{
    std::vector<size_t> found;
    for (size_t i = 0; i < m_definitions.size(); ++i) {
        const JetTokens& tokens = m_definitions[i];
        size_t first = nextSignificant(tokens, 0);
        if (first < tokens.size() && tokens[first].isWord(QLatin1String("CONSTRAINT")))
            first = nextSignificant(tokens, nextSignificant(tokens, first + 1) + 1);
        if (first >= tokens.size() || !tokens[first].isWord(QLatin1String("CHECK")))
            continue;
        // A text between single quotes is a value, never a name.
        const bool names = std::any_of(tokens.begin() + long(first) + 1, tokens.end(), [&](const JetToken& token) {
            return (token.kind == JetToken::Word || token.kind == JetToken::Bracketed
                    || token.kind == JetToken::DoubleString)
                   && unquotedName(token).compare(column, Qt::CaseInsensitive) == 0;
        });
        if (names)
            found.push_back(i);
    }
    return found;
}

// The pattern is a piece of regular expression, not plain text. The commas on both sides go along
// with the option: from " STRICT, WITHOUT ROWID" dropping STRICT leaves " WITHOUT ROWID", and
// dropping the other leaves " STRICT".
void CreateTableText::dropFromTail(const QString& pattern)
{
    const QRegularExpression option(QStringLiteral("\\s*,?\\s*\\b%1\\b\\s*,?").arg(pattern),
                                    QRegularExpression::CaseInsensitiveOption);
    // Of the two options, the other one stays whole.
    const QString rest = QString(m_tail).replace(option, QStringLiteral(" ")).trimmed();
    m_tail = rest.isEmpty() ? QString() : QLatin1Char(' ') + rest;
}

// The table's name comes from the caller, so the same definitions can be written for a table of
// another name.
QString CreateTableText::statement(const QString& table) const
{
    QStringList definitions;
    for (const JetTokens& tokens : m_definitions)
        definitions << QStringLiteral("    ") + trimmedText(tokens);
    return QStringLiteral("CREATE TABLE ") + quotedName(table) + QStringLiteral(" (\n")
           + definitions.join(QStringLiteral(",\n")) + QStringLiteral("\n)") + m_tail;
}
