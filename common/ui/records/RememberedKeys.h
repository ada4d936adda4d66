#pragma once

#include <QString>

// The key of the record a window showed or selected last, kept while the window is closed for
// the rest of the run, as the client summary reopens on its last client. A key belongs to the
// database file it came from: once another file is open, none is remembered.
namespace RememberedKeys {

// Empty when none is remembered for the open file.
QString get(const QString& window);
void set(const QString& window, const QString& key);

} // namespace RememberedKeys
