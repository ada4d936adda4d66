/*
 * Opens a recordset for an SQL text on the one connection basDatabase holds, and throws
 * ObjectNotSet when there is no connection.
 */
#include "basTovaroQuery.h"

#include "basDatabase.h"
#include "core/TovaroError.h"
#include "db/Recordset.h"

namespace basTovaro {

std::unique_ptr<Recordset> OpenQuery(const QString& SQL, Recordset::Fetch fetch)
{
    if (!basDatabase::gadoConnection)
        throw TovaroError(TovaroErrorNumber::ObjectNotSet, QStringLiteral("No database is open."));
    return Recordset::openUntrusted(*basDatabase::gadoConnection, SQL, fetch);
}

} // namespace basTovaro
