/*
 * Turns text into a ProgramSql in three ways: a name by quoting it, a script by reading it from a
 * resource, a stored definition by checking it and passing it on unchanged.
 */
#include "schema/SchemaSql.h"

#include "core/TovaroError.h"
#include "db/SqlText.h"
#include "schema/CreateTableText.h"

#include <QFile>
#include <QRegularExpression>

ProgramSql SchemaSql::name(const QString& name)
{
    return ProgramSql::fromBuilder(quotedName(name));
}

ProgramSql SchemaSql::script(const QString& resource)
{
    QFile file(resource);
    // The prefix is tested first, so a file on disk is refused even when it exists.
    if (!resource.startsWith(QLatin1String(":/")) || !file.open(QIODevice::ReadOnly))
        throw TovaroError(TovaroErrorNumber::General,
                          QStringLiteral("The schema script %1 is missing.").arg(resource));
    return ProgramSql::fromBuilder(QString::fromUtf8(file.readAll()));
}

ProgramSql SchemaSql::definition(const QString& createStatement)
{
    static const QRegularExpression create(QStringLiteral("^\\s*CREATE\\s"), QRegularExpression::CaseInsensitiveOption);
    // The pattern looks only at the start, so "CREATE TABLE a(x); DROP TABLE a" is left to
    // isOneStatement.
    if (!create.match(createStatement).hasMatch() || !SqlText::isOneStatement(createStatement))
        throw TovaroError(TovaroErrorNumber::General,
                          QStringLiteral("The stored definition \"%1\" is not one CREATE statement.").arg(createStatement));
    return ProgramSql::fromBuilder(createStatement);
}
