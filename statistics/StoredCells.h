#pragma once

#include "db/RowStore.h"

#include <QDate>
#include <optional>

// The cells of the rows a statistical report scans, read as the reports count them.
namespace StoredCells {

// Throws TovaroError "Type mismatch": a cell that cannot be read as the report needs it.
[[noreturn]] void throwTypeMismatch();

// A whole number: reals rounded (halves to the even number, as the program rounds), text read
// as a number; none for Null. Throws for other cells.
std::optional<qint64> wholeNumber(const RowStore::Cell& cell);

// The day of a stored date, with or without a time of day; none for any other cell.
std::optional<QDate> dateOf(const RowStore::Cell& cell);

} // namespace StoredCells
