#include "SchemaShape.h"

#include "TestDatabase.h"
#include "db/Recordset.h"
#include "db/TableColumns.h"

namespace {

QStringList rows(Connection& db, const QString& sql, const QVariantList& params = {})
{
    QStringList lines;
    for (auto rs = Recordset::open(db, sql, params); !rs->eof(); rs->moveNext()) {
        QStringList values;
        for (int i = 0; i < rs->fieldCount(); ++i)
            values << rs->field(i).value().toString();
        lines << values.join(QLatin1Char('|'));
    }
    return lines;
}

} // namespace

QStringList schemaShape(Connection& db)
{
    QStringList shape;
    const QStringList tables = firstColumn(
        db, QStringLiteral("SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite%' ORDER BY name"));
    for (const QString& table : tables) {
        shape << QStringLiteral("table ") + table;
        for (const ColumnDeclaration& c : tableColumns(db, table))
            shape << QStringLiteral("%1.%2 %3 collate %4 notnull %5 default '%6' key %7 autonumber %8")
                         .arg(table, c.name, c.declaredType, c.collation)
                         .arg(c.notNull)
                         .arg(c.defaultValue)
                         .arg(c.primaryKey)
                         .arg(c.autoIncrement);
        for (const QString& key :
             rows(db, QStringLiteral("SELECT \"from\", \"table\", \"to\", on_update, on_delete "
                                     "FROM pragma_foreign_key_list(?) ORDER BY \"from\""),
                  {table}))
            shape << table + QStringLiteral(" refers ") + key;
        for (const QString& index :
             rows(db, QStringLiteral("SELECT name, \"unique\" FROM pragma_index_list(?) WHERE origin = 'c' ORDER BY name"),
                  {table})) {
            const QString name = index.section(QLatin1Char('|'), 0, 0);
            const QStringList columns = firstColumn(
                db, QStringLiteral("SELECT name FROM pragma_index_info('%1') ORDER BY seqno").arg(name));
            shape << QStringLiteral("%1 index %2 (%3)").arg(table, index, columns.join(QStringLiteral(", ")));
        }
    }
    return shape;
}

QStringList tableRows(Connection& db, const QString& table)
{
    return rows(db, QStringLiteral("SELECT * FROM [%1] ORDER BY 1").arg(table));
}
