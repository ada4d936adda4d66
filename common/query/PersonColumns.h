#pragma once

#include "db/ProgramSql.h"

#include <QDate>
#include <QString>

// The computed person columns of the client and volunteer windows and reports, as Jet
// expressions in which a Null part counts as empty text. `table` qualifies the columns
// ("Client.LastName"); empty leaves them bare.
namespace PersonColumns {

// LastName, ", " when the last name is not empty, FirstName, a blank and MiddleInitial, named
// `alias`.
ProgramSql FullName(const QString& table = {}, const QString& alias = QStringLiteral("FullName"));
// Address (its lines joined by ", "), ", " when the address is not empty, City, a blank, State,
// a blank and ZipCode.
ProgramSql FullAddress(const QString& table = {});

// The Social Security number in the column `ssn` as the windows show it, "###-##-####" by
// digit position, named `alias`; Null for "000000000", which stands for a person without one.
ProgramSql SocialSecurityNumber(const QString& ssn, const QString& alias);

// The age in completed years on `reference` of the person whose birth date is the column
// `birthDate`: Null without a birth date and for one after `reference` (no one is born yet).
// A birthday on 29 February comes on 1 March in other years.
ProgramSql AgeOn(const QString& birthDate, const QDate& reference);

} // namespace PersonColumns
