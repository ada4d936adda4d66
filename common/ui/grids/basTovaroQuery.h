#pragma once

#include "db/Recordset.h"

#include <QString>
#include <memory>

namespace basTovaro {

// The rows of one read-only SELECT on the open database, for the routines that fill grids
// and lists. Throws when no database is open or the query fails.
std::unique_ptr<Recordset> OpenQuery(const QString& SQL, Recordset::Fetch fetch = Recordset::Fetch::All);

} // namespace basTovaro
