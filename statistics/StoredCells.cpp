/*
 * Reads stored cells by their tag. Integers pass as they are, reals and texts go through
 * StoredCount or StoredDate, and a cell that gives no value comes back as nullopt, except as a
 * key, where it throws.
 */
#include "StoredCells.h"

#include "core/StoredCount.h"
#include "core/StoredDate.h"
#include "core/TovaroError.h"

namespace StoredCells {

using Cell = RowStore::Cell;

void throwTypeMismatch()
{
    throw TovaroError(TovaroErrorNumber::TypeMismatch, QStringLiteral("Type mismatch"));
}

std::optional<qint64> convertedWholeNumber(const Cell& cell)
{
    if (const std::optional<qint64> number = count(cell))
        return number;
    throwTypeMismatch();
}

std::optional<qint64> count(const Cell& cell)
{
    // Asked before the tag, so that an empty text counts 0 and is not handed to StoredCount::read.
    if (isNoValue(cell))
        return 0;
    switch (cell.tag) {
    case Cell::Null:
        return 0;
    case Cell::Integer:
        return cell.integer;
    case Cell::Real:
        return StoredCount::read(cell.real);
    case Cell::Text:
        return StoredCount::read(cell.bytes);
    default:
        return std::nullopt;
    }
}

std::optional<QDate> dateOf(const Cell& cell)
{
    if (cell.tag != Cell::Text)
        return std::nullopt;
    const std::optional<StoredDate::Moment> moment = StoredDate::read(cell.bytes);
    return moment ? std::optional<QDate>(moment->date()) : std::nullopt;
}

} // namespace StoredCells
