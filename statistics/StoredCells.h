#pragma once

#include "db/RowStore.h"

#include <optional>

// The cells of the rows a statistical report scans, read as the reports count them.
namespace StoredCells {

// Throws TovaroError "Type mismatch": a cell that cannot be read as the report needs it.
[[noreturn]] void throwTypeMismatch();

// A whole number: reals rounded (halves to the even number, as the program rounds), text read
// as a number; none for Null. Throws for other cells.
std::optional<qint64> wholeNumber(const RowStore::Cell& cell);

// The value of a scanned cell (Null, a whole number, a real, text or bytes) as a row set gives
// it back (RowSet::storedValue): the value that sorts and prints.
QVariant valueOf(const RowStore::Cell& cell);

} // namespace StoredCells
