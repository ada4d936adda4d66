#pragma once

#include <QString>

// The computed person columns of the client and volunteer reports, as Jet expressions in
// which a Null part counts as empty text. `table` qualifies the columns ("Client.LastName");
// empty leaves them bare.
namespace PersonColumns {

// LastName, ", " when the last name is not empty, FirstName, a blank and MiddleInitial, named
// `alias`.
QString FullName(const QString& table = {}, const QString& alias = QStringLiteral("FullName"));
// Address, ", " when the address is not empty, City, a blank, State, a blank and ZipCode.
QString FullAddress(const QString& table = {});

} // namespace PersonColumns
