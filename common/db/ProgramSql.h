#pragma once

#include <QString>
#include <QStringList>
#include <QUtf8StringView>
#include <concepts>
#include <cstddef>

// SQL the two kinds of open tell apart by type, so that text from outside the program cannot
// reach the opens that trust it: ProgramSql runs as written (Recordset::open, RowScan::scan,
// Keyset::open, Connection::execute), OutsideSql only as one read-only SELECT within limits
// (the *Outside opens).

// SQL of the program's own, made only of string literals of its source, names, numbers and
// values quoted by JetLiteral; values from outside are bound as "?" parameters or quoted so. A
// QString does not convert, and no text made at run time becomes one but through the friends
// below, each of which says what it takes.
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
    // Every marker is filled at once (a piece for each of %1 to the highest), so that a marker
    // within a value already placed, a quoted "%2", is never filled by a later call.
    template <typename... Pieces>
    ProgramSql arg(const Pieces&... pieces) const
    {
        checkMarkers(sizeof...(Pieces));
        return fromBuilder(text().arg(piece(pieces)...));
    }
    ProgramSql& operator+=(const ProgramSql& more);
    friend ProgramSql operator+(ProgramSql sql, const ProgramSql& more) { return sql += more; }
    // The pieces with `separator` between them.
    static ProgramSql join(const QList<ProgramSql>& pieces, const ProgramSql& separator);
    // The name (see arg), checked.
    static ProgramSql name(const QString& name);
    // The names (see arg), checked, with `separator` between them.
    static ProgramSql names(const QStringList& names, const ProgramSql& separator);
    // Throws TovaroError as arg does for each of `names` that is no name.
    static void checkNames(const QStringList& names);

    QString text() const { return m_literal.isNull() ? m_text : m_literal.toString(); }

private:
    // The routines that make statements of text: JetLiteral quotes values, SchemaSql quotes the
    // names of a file's schema and takes its stored definitions, TestSql is the tests' own and is
    // built into no program.
    friend class JetLiteral;
    friend class SchemaSql;
    friend struct TestSql;
    static ProgramSql fromBuilder(QString text);

    void checkMarkers(qsizetype pieces) const;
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
