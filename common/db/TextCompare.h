#pragma once

struct sqlite3;

// Text compared without regard to case for every letter, as Jet compares it; SQLite's own
// NOCASE and LIKE fold A-Z only. Registered on every connection: LIKE in place of SQLite's,
// and the collation JET_NOCASE that translated SQL names. The file's columns keep NOCASE, so
// its indexes stay in the order every reader of the file expects. Internal.
namespace TextCompare {
void registerAll(sqlite3* db);
} // namespace TextCompare
