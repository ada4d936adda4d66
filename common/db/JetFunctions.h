#pragma once

struct sqlite3;

// The Jet functions and the text collation that translated SQL relies on. Internal.
namespace JetFunctions {
void registerAll(sqlite3* db);
} // namespace JetFunctions
