/*
 * Turns a database's schema, or the rows of one table, into lists of text lines, so that two
 * databases can be compared by comparing lists. Both functions only read.
 */
#include "SchemaShape.h"

#include "db/Recordset.h"
#include "schema/TableShape.h"

QStringList schemaShape(Connection& db)
{
    QStringList shape;
    for (const QString& table : tableNames(db)) {
        // Every line names its table, so a line that differs shows by itself where the schemas
        // part.
        shape << QStringLiteral("table ") + table;
        const TableShape parts = tableShape(db, table);
        for (const auto& [name, definition] : parts.columns)
            shape << QStringLiteral("%1.%2 %3").arg(table, name, definition);
        for (const auto& [columns, definition] : parts.relationships)
            shape << QStringLiteral("%1 (%2) %3").arg(table, columns, definition);
        for (const auto& [name, definition] : parts.indexes)
            shape << QStringLiteral("%1 index %2 %3").arg(table, name, definition);
    }
    return shape;
}

QStringList tableRows(Connection& db, const QString& table)
{
    QStringList lines;
    // Sorts by the first column, which gives key order only when the key comes first.
    for (auto rs = Recordset::open(db, ProgramSql("SELECT * FROM [%1] ORDER BY 1").arg(table)); !rs->eof();
         rs->moveNext()) {
        QStringList values;
        // Null and empty text both become an empty part between the bars.
        for (int i = 0; i < rs->fieldCount(); ++i)
            values << rs->field(i).value().toString();
        lines << values.join(QLatin1Char('|'));
    }
    return lines;
}
