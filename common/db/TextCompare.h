#pragma once

#include <QString>
#include <optional>

struct sqlite3;

// Text compared without regard to case for every letter, as Jet compares it; SQLite's own
// NOCASE and LIKE fold A-Z only. Registered on every connection: LIKE in place of SQLite's,
// and the collation JET_NOCASE that translated SQL names. The file's columns keep NOCASE, so
// its indexes stay in the order every reader of the file expects.
namespace TextCompare {

void registerAll(sqlite3* db);

// Bounds in NOCASE order, low included and high not.
struct LikeRange {
    QString low;
    QString high;
};

// The range of a NOCASE column that holds every text the LIKE `pattern` (without ESCAPE)
// matches, from the pattern's start up to its first wildcard or letter beyond ASCII: a search
// reads that range of the column's index, and compares only its rows. None when the pattern
// starts with neither.
std::optional<LikeRange> beginningOf(const QString& pattern);

} // namespace TextCompare
