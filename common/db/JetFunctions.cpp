#include "db/JetFunctions.h"

#include <sqlite3.h>

namespace JetFunctions {

void registerAll(sqlite3* db)
{
}

} // namespace JetFunctions
