#pragma once

#include <QString>

// Which records keep the key of a lookup-list entry, so that an entry still referred to is
// never deleted. Zip codes are stored by their text, so nothing refers to a ZipCode entry.
namespace LookupTableReferences {

// True when any record refers to the entry with this key (a whole number). Throws TovaroError
// when a check cannot be made: an entry is never taken as unused without checking.
bool EntryInUse(const QString& TableName, const QString& Key);

} // namespace LookupTableReferences
