#pragma once

#include <QString>
#include <vector>

class Connection;

// How one column of a table is declared, as the file keeps it.
struct ColumnDeclaration {
    QString name;
    QString declaredType; // "VARCHAR(20)", "INTEGER"; empty when none was declared
    QString collation;    // "NOCASE", "BINARY"
    QString defaultValue; // as written in the definition; empty for none
    bool notNull = false;
    bool primaryKey = false;
    bool autoIncrement = false;
};

// The columns of `table` in their order; empty when the file has no such table.
std::vector<ColumnDeclaration> tableColumns(Connection& connection, const QString& table);
