#pragma once

#include "db/ProgramSql.h"

#include <QString>

// The tests' own statements written at run time (a fixture's rows, a case's SQL, a fault to
// inject), run as the program runs its own. Only tests/support declares it, and no program
// links tests/support.
struct TestSql {
    static ProgramSql of(const QString& text) { return ProgramSql::fromBuilder(text); }
};
