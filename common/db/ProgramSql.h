#pragma once

#include <QString>
#include <QStringList>
#include <QUtf8StringView>
#include <concepts>
#include <cstddef>

// SQL the two kinds of open tell apart by type, so that text from outside the program cannot
// reach the opens that trust it: ProgramSql runs as written (Recordset::open, RowScan::scan,
// Keyset::open), OutsideSql only as one read-only SELECT within limits (the *Outside opens).

// SQL of the program's own: a string literal, or a statement the program builds of such
// literals, names and numbers, with values bound as "?" parameters. A QString does not convert.
class ProgramSql {
public:
    ProgramSql() = default;
    // A literal of the program's source; consteval, so no text made at run time passes.
    template <std::size_t N>
    consteval ProgramSql(const char (&literal)[N]) // NOLINT(google-explicit-constructor)
        : m_literal(literal, qsizetype(N - 1))
    {
    }

    // Replaces %1, %2, ... as QString::arg does, each by a ProgramSql, a number, or a name. A name
    // is the name of a table or column, or a list of them separated by commas ("Client.LastName",
    // "[Table]", "LastName, FirstName"); any other text throws TovaroError and builds nothing.
    template <typename... Pieces>
    ProgramSql arg(const Pieces&... pieces) const
    {
        return fromBuilder(text().arg(piece(pieces)...));
    }
    ProgramSql& operator+=(const ProgramSql& more);
    friend ProgramSql operator+(ProgramSql sql, const ProgramSql& more) { return sql += more; }
    // The pieces with `separator` between them.
    static ProgramSql join(const QList<ProgramSql>& pieces, const ProgramSql& separator);
    // The names (see arg), checked, with `separator` between them.
    static ProgramSql names(const QStringList& names, const ProgramSql& separator);

    // The text a statement builder of the program made: its literals, names from the dictionary,
    // values quoted by one routine (JetLiteral) or bound. Never text that came from outside.
    static ProgramSql fromBuilder(QString text);

    QString text() const { return m_literal.isNull() ? m_text : m_literal.toString(); }

private:
    static QString piece(const ProgramSql& sql) { return sql.text(); }
    static QString piece(std::integral auto number) { return QString::number(number); }
    static QString piece(QStringView name);
    static QString piece(QLatin1StringView name) { return piece(QStringView(QString(name))); }
    static QString piece(const char* name) { return piece(QStringView(QString::fromUtf8(name))); }

    QUtf8StringView m_literal;
    QString m_text;
};

// SQL from outside the program: typed by the user, a window's filter, a stored alert rule, a
// file. It runs only through the limited opens (Recordset::openOutside, RowScan::scanOutside,
// Keyset::openOutside), as one SELECT that reads.
class OutsideSql {
public:
    explicit OutsideSql(QString text)
        : m_text(std::move(text))
    {
    }
    const QString& text() const { return m_text; }

private:
    QString m_text;
};
