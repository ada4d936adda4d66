#pragma once

#include "db/JetTokens.h"

#include <QString>
#include <vector>

// A name quoted for SQLite's own SQL ("Table" is a keyword; names may hold blanks).
QString quotedName(const QString& name);
// A name as a token holds it: bare, [bracketed], "quoted", `quoted` or 'quoted'.
QString unquotedName(const JetToken& token);

// A column declared anew, as the program declares it; each empty part keeps what the file
// declares, and the column's other constraints (UNIQUE, REFERENCES...) stay.
struct ColumnChange {
    QString column;
    QString type;               // the type to declare ("VARCHAR(11)")
    QString collation;          // with a type, its collation in place of the file's; empty: none
    bool mayBeEmpty = false;    // no NOT NULL
    bool mustBeFilled = false;  // NOT NULL
    QString defaultValue;       // the default in place of the file's
    bool noDefault = false;     // no default
    bool noChecks = false;      // no CHECK on the column, nor a CHECK of the table that names it
    bool autoNumberKey = false; // INTEGER PRIMARY KEY AUTOINCREMENT, the table's only key
    bool notStrict = false;     // the table not STRICT; `column` may be empty
    bool rowIds = false;        // the table not WITHOUT ROWID; `column` may be empty
};

// A stored CREATE TABLE statement cut into its column definitions and table constraints, so
// that a definition can be changed and the statement written again under another name.
class CreateTableText {
public:
    // Throws TovaroError when the text is no CREATE TABLE statement with a column list.
    explicit CreateTableText(const QString& createSql);

    // The definition of `column` (the name compared without regard to case); -1 when none.
    int columnDefinition(const QString& column) const;
    // True when the definition holds `word` after its name, outside quotes and parentheses.
    bool hasWord(int definition, QLatin1String word) const;
    void replace(int definition, const QString& text);
    void append(int definition, const QString& text);
    // Declares the column as `change` says; throws TovaroError when the table has no such column.
    void change(const ColumnChange& change);

    bool isStrict() const;
    bool isWithoutRowId() const;
    // The CHECK constraints that hold `column`: its own, then those of the table that name it,
    // each as written ("CHECK (NumberOfBags > 0)").
    QStringList checks(const QString& column) const;

    // The statement that creates `table` with the definitions as they now stand.
    QString statement(const QString& table) const;

private:
    // The table constraints that are CHECKs naming `column`.
    std::vector<size_t> tableChecksNaming(const QString& column) const;
    void dropFromTail(const QString& pattern);

    std::vector<JetTokens> m_definitions;
    QString m_tail; // after the column list: WITHOUT ROWID, STRICT
};
