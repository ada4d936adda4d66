/*
 * Turns the grid's columns into calls on the SQL builder and supplies the WHERE texts for a
 * window's view or a single record. build works through the columns with the dictionary, which
 * translates display names to real ones; the caller sets a restriction afterwards, because build
 * starts by clearing the builder.
 */
#include "ExportStatement.h"

#include "db/DerivedTable.h"
#include "query/clsSQLConstructor.h"
#include "query/clsTableMaster.h"

namespace ExportStatement {

namespace {

QString sortOption(const QString& sort)
{
    if (sort == QLatin1String("Ascending"))
        return QStringLiteral("ASC");
    if (sort == QLatin1String("Descending"))
        return QStringLiteral("DESC");
    return {};
}

} // namespace

void build(const clsTableMaster& dictionary, clsSQLConstructor& builder, const QString& mainTable,
           const QList<Column>& columns)
{
    builder.Clear();
    QStringList joined;
    for (const Column& column : columns) {
        const QString table = dictionary.GetTableName(column.table);
        const QString parent = dictionary.GetParentTableName(table);
        // A whole table is added field by field, and the column's sort cell is not looked at here.
        if (column.field == AllFields) {
            QStringList fields;
            dictionary.GetTableFields(table, QStringLiteral("Field_Name"), fields);
            for (const QString& field : std::as_const(fields))
                if (!field.isEmpty())
                    builder.AddField(table, field);
        } else if (const QString field = dictionary.GetFieldName(table, column.field); !field.isEmpty()) {
            builder.AddField(table, field, sortOption(column.sort));
        }
        // A table without a parent, such as the main one, needs no join. The list stops a second
        // column of the same child table from joining it again.
        if (!parent.isEmpty() && !joined.contains(table)) {
            builder.AddJoin(QStringLiteral("INNER JOIN"), table, dictionary.GetParentKeyFieldName(table),
                            QStringLiteral(" = "), parent, dictionary.GetPrimaryKeyFieldName(parent));
            joined << table;
        }
    }
    builder.setFromTable(mainTable);
}

QString viewRestriction(const QString& mainTable, const QString& key, const QString& windowSQL)
{
    // The key is qualified for the outer statement, where a joined table may have a column of the
    // same name, and plain for the window's query.
    return QStringLiteral(" WHERE ") + DerivedTable::keyIn(mainTable + QLatin1Char('.') + key, key, windowSQL);
}

QString recordRestriction(const QString& mainTable, const QString& key)
{
    return QStringLiteral(" WHERE (%1.%2 = ?)").arg(mainTable, key);
}

} // namespace ExportStatement
