#include "engine/ItemNotFound.h"

#include "core/TovaroError.h"

namespace report {

void throwItemNotFound(const QString& name)
{
    constexpr long ItemNotFound = 3265;
    throw TovaroError(ItemNotFound, QStringLiteral("Item cannot be found in the collection corresponding "
                                                   "to the requested name or ordinal: %1.").arg(name));
}

} // namespace report
