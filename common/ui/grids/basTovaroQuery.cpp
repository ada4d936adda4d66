/*
 * Wraps the SQL text as OutsideSql and opens it as a recordset on basDatabase's connection.
 */
#include "ui/grids/basTovaroQuery.h"

#include "basDatabase.h"
#include "db/Recordset.h"

namespace basTovaro {

std::unique_ptr<Recordset> OpenQuery(const QString& SQL, Recordset::Fetch fetch)
{
    return Recordset::openOutside(basDatabase::connection(), OutsideSql(SQL), fetch);
}

} // namespace basTovaro
