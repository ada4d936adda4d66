#include "PersonColumns.h"

#include "core/basTovaroFormat.h"
#include "db/JetLiteral.h"

namespace PersonColumns {

namespace {

QString column(const QString& table, const char* name)
{
    return table.isEmpty() ? QString::fromLatin1(name) : table + QLatin1Char('.') + QLatin1String(name);
}

} // namespace

ProgramSql FullName(const QString& table, const QString& alias)
{
    const QString lastName = column(table, "LastName");
    return ProgramSql("%1 & IIf(Len(%1) > 0, ', ', '') & %2 & ' ' & %3 AS %4")
        .arg(lastName, column(table, "FirstName"), column(table, "MiddleInitial"), alias);
}

ProgramSql FullAddress(const QString& table)
{
    const QString address = column(table, "Address");
    // An address of several lines is put on one, its lines joined by ", " as the parts after it.
    return ProgramSql("Replace(Replace(Replace(%1, Chr(13) & Chr(10), ', '), Chr(13), ', '), Chr(10), ', ') "
                      "& IIf(Len(%1) > 0, ', ', '') & %2 & ' ' & %3 & ' ' & %4 AS FullAddress")
        .arg(address, column(table, "City"), column(table, "State"), column(table, "ZipCode"));
}

ProgramSql SocialSecurityNumber(const QString& ssn, const QString& alias)
{
    return ProgramSql("IIf(%1 = %2, Null, Format$(%1, '###-##-####')) AS %3")
        .arg(ssn, JetLiteral::text(basTovaro::NoSocialSecurityNumber), alias);
}

ProgramSql AgeOn(const QString& birthDate, const QDate& reference)
{
    // Jet has no completed-years function and its DateDiff counts calendar years, so the
    // stored ISO text is cut with SQLite's substr: the years less one before the birthday.
    return ProgramSql("IIf(substr(%2, 1, 10) > %4, Null, %1 - CAST(substr(%2, 1, 4) AS INTEGER) - (substr(%2, 6, 5) > %3))")
        .arg(reference.year(), birthDate, JetLiteral::text(reference.toString(QStringLiteral("MM-dd"))),
             JetLiteral::text(reference.toString(Qt::ISODate)));
}

} // namespace PersonColumns
