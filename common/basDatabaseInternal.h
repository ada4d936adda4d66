#pragma once

#include <QString>

// What the parts of basDatabase share; not for other modules.
namespace basDatabase::internal {

// A record key given as text; throws unless it is a whole number.
qlonglong wholeNumberKey(const QString& KeyValue);

} // namespace basDatabase::internal
