#pragma once

#include <QString>

namespace report {

// Throws ADO's "item not found in the collection" (3265) for a field, chapter, section or
// control name that is not there.
[[noreturn]] void throwItemNotFound(const QString& name);

} // namespace report
