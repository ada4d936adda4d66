#include "db/ProgramSql.h"

#include "core/TovaroError.h"

#include <QRegularExpression>

namespace {

// A name, plain or in brackets, with the names it is qualified by; a list of them by commas.
bool isNameList(QStringView text)
{
    static const QRegularExpression names(QStringLiteral(
        R"(^\s*(?:[A-Za-z_][A-Za-z0-9_]*|\[[^\]]+\])(?:\.(?:[A-Za-z_][A-Za-z0-9_]*|\[[^\]]+\]))*)"
        R"((?:\s*,\s*(?:[A-Za-z_][A-Za-z0-9_]*|\[[^\]]+\])(?:\.(?:[A-Za-z_][A-Za-z0-9_]*|\[[^\]]+\]))*)*\s*$)"));
    return names.match(text).hasMatch();
}

} // namespace

ProgramSql& ProgramSql::operator+=(const ProgramSql& more)
{
    m_text = text() + more.text();
    m_literal = {};
    return *this;
}

ProgramSql ProgramSql::join(const QList<ProgramSql>& pieces, const ProgramSql& separator)
{
    QStringList texts;
    for (const ProgramSql& sql : pieces)
        texts << sql.text();
    return fromBuilder(texts.join(separator.text()));
}

ProgramSql ProgramSql::names(const QStringList& names, const ProgramSql& separator)
{
    QStringList texts;
    for (const QString& name : names)
        texts << piece(QStringView(name));
    return fromBuilder(texts.join(separator.text()));
}

ProgramSql ProgramSql::fromBuilder(QString text)
{
    ProgramSql sql;
    sql.m_text = std::move(text);
    return sql;
}

QString ProgramSql::piece(QStringView name)
{
    if (!isNameList(name))
        throw TovaroError(TovaroErrorNumber::General,
                          QStringLiteral("\"%1\" is not the name of a table or column.").arg(name));
    return name.toString();
}
