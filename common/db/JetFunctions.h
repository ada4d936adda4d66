#pragma once

struct sqlite3;

// The Jet functions and the text collation that translated SQL relies on. Internal.
namespace JetFunctions {
void registerAll(sqlite3* db);
// True for the name of a function registerAll() registers, in any case.
bool isRegistered(const char* name);
} // namespace JetFunctions
