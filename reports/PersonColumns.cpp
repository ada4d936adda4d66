/*
 * Builds select-list expressions that join a person's name or address parts inside the query.
 */
#include "PersonColumns.h"

namespace PersonColumns {

namespace {

QString column(const QString& table, const char* name)
{
    return table.isEmpty() ? QString::fromLatin1(name) : table + QLatin1Char('.') + QLatin1String(name);
}

} // namespace

QString FullName(const QString& table, const QString& alias)
{
    const QString lastName = column(table, "LastName");
    // Lee, Ann and B give "Lee, Ann B"; an empty last name gives "Ann B". One arg call fills all
    // markers in a single pass, so a % in a name is not replaced again.
    return QStringLiteral("%1 & IIf(Len(%1) > 0, ', ', '') & %2 & ' ' & %3 AS %4")
        .arg(lastName, column(table, "FirstName"), column(table, "MiddleInitial"), alias);
}

QString FullAddress(const QString& table)
{
    const QString address = column(table, "Address");
    return QStringLiteral("%1 & IIf(Len(%1) > 0, ', ', '') & %2 & ' ' & %3 & ' ' & %4 AS FullAddress")
        .arg(address, column(table, "City"), column(table, "State"), column(table, "ZipCode"));
}

} // namespace PersonColumns
