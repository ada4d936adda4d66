#pragma once

#include <QString>

class Connection;

// What the parts of basDatabase share; not for other modules.
namespace basDatabase::internal {

// gadoConnection; throws when no database is open.
Connection& connection();
// A record key given as text; throws unless it is a whole number.
qlonglong wholeNumberKey(const QString& KeyValue);

} // namespace basDatabase::internal
