#pragma once

#include "db/ProgramSql.h"

#include <QString>

// The statements of a file's schema that the program runs: names quoted for SQLite, the
// program's own schema scripts, and the definitions the file stores (the CREATE statement of a
// table, index, view or trigger), made again as they stand when a table is rebuilt.
class SchemaSql {
public:
    SchemaSql() = delete;

    // A name of the file's schema quoted for SQLite's own SQL, whatever it holds ("Table" is a
    // keyword; names may hold blanks and quotes).
    static ProgramSql name(const QString& name);
    // The program's schema script in the resource `resource` (":/schema/..."). Throws
    // TovaroError when it is missing or the name is no resource's.
    static ProgramSql script(const QString& resource);
    // A stored definition: one CREATE statement, as sqlite_schema holds it. Throws TovaroError
    // for any other text, such as a second statement after it.
    static ProgramSql definition(const QString& createStatement);
};
