#include "RecordsQuery.h"

#include "db/DerivedTable.h"
#include "db/JetLiteral.h"

namespace RecordsQuery {

QString From(const QString& table, const QString& key, int reportType, const QString& sql, const QString& id)
{
    const QString byLastName = QStringLiteral(" ORDER BY ") + table + QStringLiteral(".LastName");
    switch (reportType) {
    case 0:
        // The order of the index on the name, which holds the key: the keys alone are read from
        // it without a sort and without the table.
        return QStringLiteral(" FROM %1 ORDER BY %1.LastName, %1.FirstName, %1.%2").arg(table, key);
    case 1:
        // The window's query runs inside the report's, which runs only as one read-only SELECT.
        return QStringLiteral(" FROM ") + DerivedTable::of(sql) + QStringLiteral(" AS ") + table + byLastName;
    default:
        return QStringLiteral(" FROM ") + table + QStringLiteral(" WHERE ")
            + KeyCondition(table + QLatin1Char('.') + key, key, reportType, sql, id);
    }
}

QString Keys(const QString& table, const QString& key, int reportType, const QString& sql, const QString& id,
             const QString& also)
{
    QString select = QStringLiteral("SELECT ") + table + QLatin1Char('.') + key;
    if (!also.isEmpty())
        select += QStringLiteral(", ") + table + QLatin1Char('.') + also;
    return select + From(table, key, reportType, sql, id);
}

ProgramSql OfKeys(const ProgramSql& select, const QString& table, const QString& key)
{
    return ProgramSql("%1 FROM %2 WHERE %2.%3 IN (%4) ORDER BY %2.%3").arg(select, table, key, ProgramSql("%1"));
}

QString KeyCondition(const QString& column, const QString& key, int reportType, const QString& sql,
                     const QString& id)
{
    switch (reportType) {
    case 0:
        return {};
    case 1:
        if (sql.isEmpty())
            return {};
        return DerivedTable::keyIn(column, key, sql);
    default:
        return column + QLatin1Char('=') + JetLiteral::forField(QStringLiteral("Integer"), id, key).text();
    }
}

} // namespace RecordsQuery
