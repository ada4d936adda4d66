#pragma once

#include "db/RowStore.h"

#include <QDate>
#include <optional>

// The cells of the rows a statistical report scans, read as the reports count them.
namespace StoredCells {

// Throws TovaroError "Type mismatch": a cell that cannot be read as the report needs it.
[[noreturn]] void throwTypeMismatch();

// wholeNumber of a cell that is neither Null nor a whole number.
std::optional<qint64> convertedWholeNumber(const RowStore::Cell& cell);

// A whole number, a key, as StoredCount reads it: reals rounded (halves to the even number, as
// the program rounds), text read as a number; none for Null. Throws for other cells. Inline for
// the keys of a million rows.
inline std::optional<qint64> wholeNumber(const RowStore::Cell& cell)
{
    if (cell.tag == RowStore::Cell::Integer)
        return cell.integer;
    if (cell.tag == RowStore::Cell::Null)
        return std::nullopt;
    return convertedWholeNumber(cell);
}

// Null, or an empty text: no value, which is never noted as one that cannot be read.
inline bool isNoValue(const RowStore::Cell& cell)
{
    return cell.tag == RowStore::Cell::Null || (cell.tag == RowStore::Cell::Text && cell.bytes.isEmpty());
}

// A stored count (StoredCount): no value counts none; nothing for a cell that holds no number.
std::optional<qint64> count(const RowStore::Cell& cell);

// The day of a stored date (StoredDate), with or without a time of day; none for any other cell.
std::optional<QDate> dateOf(const RowStore::Cell& cell);

} // namespace StoredCells
