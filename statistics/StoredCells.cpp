#include "StoredCells.h"

#include "core/Convert.h"
#include "core/TovaroError.h"
#include "core/StoredDate.h"

#include <cmath>

namespace StoredCells {

using Cell = RowStore::Cell;

void throwTypeMismatch()
{
    throw TovaroError(TovaroErrorNumber::TypeMismatch, QStringLiteral("Type mismatch"));
}

std::optional<qint64> convertedWholeNumber(const Cell& cell)
{
    switch (cell.tag) {
    case Cell::Real:
        return std::llrint(cell.real);
    case Cell::Text:
        return Convert::toLong(QString::fromUtf8(cell.bytes));
    default:
        throwTypeMismatch();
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
