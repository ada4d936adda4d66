// The schema routines of the driver module: a column's type and size, and fixed rows.
#include "basADOX.h"
#include "basSchemora.h"
#include "core/TovaroError.h"

namespace basSchemora {

bool ModifyFieldSize(const QString& table, const QString& column, const QString& typeWord, const QString& size)
{
    return LogErrors(QStringLiteral("basSchemora.ModifyFieldSize"), [&] {
        bool ok = false;
        const int width = size.toInt(&ok);
        // toInt clears ok for text such as "" or "2.5"; zero and negative widths are stopped here
        // too, before the column is touched.
        if (!ok || width <= 0)
            throw TovaroError(TovaroErrorNumber::General, QStringLiteral("The size '%1' is no whole number.").arg(size));
        Catalog().changeColumnType(table, {column, AdoType(basADOX::ConvertTypeToInteger(typeWord)), width});
    });
}

bool PopulateRecord(const QString& table, const QString& keyField, const QString& keyValue,
                    const FieldValues& values)
{
    return LogErrors(QStringLiteral("basSchemora.PopulateRecord"),
                     [&] { Catalog().updateRow(table, keyField, keyValue, values); });
}

bool PopulateTable(const QString& table, const QList<FieldValues>& records)
{
    return LogErrors(QStringLiteral("basSchemora.PopulateTable"), [&] {
        // One existing row is enough to skip every record: the records are not compared with what
        // the table holds.
        if (Catalog().rowCount(table) > 0)
            return;
        for (const FieldValues& record : records)
            Catalog().insertRow(table, record);
    });
}

bool CreateLookupList(const QString& table, const QString& item, const QStringList& rows)
{
    const QString description = item + QStringLiteral("Description");
    QList<FieldValues> records;
    for (const QString& row : rows)
        records.append(FieldValues{{description, row}});
    // The order matters: the table is made with its key alone, the description column follows, and
    // the rows come last because they name that column. With item "OtherAssistance" the columns
    // are OtherAssistanceID and OtherAssistanceDescription. Each call has its own trap, and the
    // first false one stops the rest.
    return basADOX::CreateTable(table, {{item + QStringLiteral("ID"), QStringLiteral("Number")}})
           && basADOX::UpdateTable(table, {{description, QStringLiteral("Text")}}) && PopulateTable(table, records);
}

} // namespace basSchemora
