#include "StoredCells.h"

#include "core/Convert.h"
#include "core/TovaroError.h"

#include <cmath>

namespace StoredCells {

using Cell = RowStore::Cell;

void throwTypeMismatch()
{
    throw TovaroError(TovaroErrorNumber::TypeMismatch, QStringLiteral("Type mismatch"));
}

std::optional<qint64> wholeNumber(const Cell& cell)
{
    switch (cell.tag) {
    case Cell::Null:
        return std::nullopt;
    case Cell::Integer:
        return cell.integer;
    case Cell::Real:
        return std::llrint(cell.real);
    case Cell::Text:
        return Convert::toLong(QString::fromUtf8(cell.bytes));
    default:
        throwTypeMismatch();
    }
}

QVariant valueOf(const Cell& cell)
{
    switch (cell.tag) {
    case Cell::Integer:
        return cell.integer;
    case Cell::Real:
        return cell.real;
    case Cell::Text:
        return QString::fromUtf8(cell.bytes);
    case Cell::Blob:
        return cell.bytes.toByteArray();
    default:
        return {};
    }
}

} // namespace StoredCells
