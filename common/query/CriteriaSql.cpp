/*
 * Turns criteria rows into calls on the SQL builder, in two ways: buildWhere() adds conditions and
 * joins to the caller's statement, while filterStatement() uses the builder as a scratch pad for
 * one sub-select per row. Both first run every condition through JetCondition, so a refused row
 * throws while the builder is still untouched. Names come from CriteriaRules::resolve(), and the
 * check and the real calls take their values from the same helper, so they see the same input.
 */
#include "CriteriaSql.h"

#include "CriteriaRules.h"
#include "JetCondition.h"
#include "clsSQLConstructor.h"
#include "clsTableMaster.h"

namespace CriteriaSql {

namespace {

// The values the builder gets: a "List" field's keys in place of its descriptions.
std::pair<QString, QString> builderValues(const CriteriaRules::RowNames& names,
                                          const CriteriaRow& row)
{
    QString value1 = row[CriteriaRow::Value1];
    QString value2 = row[CriteriaRow::Value2];
    if (names.type == QLatin1String("List")) {
        value1 = row[CriteriaRow::Value1Key];
        // An emptied second value stays empty here, whatever its key cell holds; the first value
        // is replaced by its key in any case.
        if (!value2.isEmpty())
            value2 = row[CriteriaRow::Value2Key];
    }
    return {value1, value2};
}

// The condition of every row that has one, as the builder will write it, so that a row it
// would refuse is refused here, with its number, before any part reaches the builder.
void requireConditionsTheBuilderTakes(const clsTableMaster& dictionary, const QList<CriteriaRow>& rows)
{
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const CriteriaRow& row = rows[i];
        if (row.isBlank() || row[CriteriaRow::Condition].isEmpty())
            continue;
        const CriteriaRules::RowNames names = CriteriaRules::resolve(dictionary, row);
        const auto [value1, value2] = builderValues(names, row);
        try {
            // The text is thrown away: the field's name as the user sees it stands for the column.
            JetCondition::text(row[CriteriaRow::Field], names.type, row[CriteriaRow::Condition], value1, value2);
        } catch (const TovaroError& e) {
            // The user sees a list field's descriptions, never the keys that failed.
            const QString reason = names.type == QLatin1String("List")
                ? QStringLiteral("The value of %1 must be chosen from its list.").arg(row[CriteriaRow::Field])
                : e.description();
            // Skipped rows count too: if the first row is blank and the second is refused, the
            // message says "Row 2".
            throw RowRefused(e.number(), QStringLiteral("Row %1: %2").arg(i + 1).arg(reason));
        }
    }
}

} // namespace

void addSearchFields(const clsTableMaster& dictionary, clsSQLConstructor& builder,
                     const QList<CriteriaRow>& rows)
{
    for (const CriteriaRow& row : rows) {
        if (row[CriteriaRow::Table].isEmpty() && row[CriteriaRow::Field].isEmpty())
            continue;
        const CriteriaRules::RowNames names = CriteriaRules::resolve(dictionary, row);
        builder.AddField(names.table, names.field, QString());
    }
}

void buildWhere(const clsTableMaster& dictionary, clsSQLConstructor& builder,
                const QList<CriteriaRow>& rows)
{
    requireConditionsTheBuilderTakes(dictionary, rows);
    QStringList joined;
    bool joinAdded = false;
    for (const CriteriaRow& row : rows) {
        if (row.isBlank())
            continue;
        const CriteriaRules::RowNames names = CriteriaRules::resolve(dictionary, row);
        const auto [value1, value2] = builderValues(names, row);
        // A child row without a condition adds nothing here but still goes on to the join below.
        if (!row[CriteriaRow::Condition].isEmpty())
            builder.AddWhere(names.table, names.field, row[CriteriaRow::Condition], value1, value2,
                             row[CriteriaRow::AndOr]);
        if (names.parent.isEmpty())
            continue;
        // Joined once, however many rows name the child table, so conditions on it joined by And
        // must hold for the same child record.
        if (!joined.contains(names.table)) {
            builder.AddJoin(QStringLiteral("INNER JOIN"), names.table,
                            dictionary.GetParentKeyFieldName(names.table), QStringLiteral(" = "),
                            names.parent, dictionary.GetPrimaryKeyFieldName(names.parent));
            joinAdded = true;
        }
        joined << names.table;
    }
    // A parent with three matching child records would come out of the join three times;
    // DISTINCTROW makes Jet return it once.
    if (joinAdded)
        builder.setPredicate(QStringLiteral("DISTINCTROW"));
}

QString filterStatement(const clsTableMaster& dictionary, clsSQLConstructor& builder,
                        const QString& tableName, const QList<CriteriaRow>& rows)
{
    requireConditionsTheBuilderTakes(dictionary, rows);
    const QString key = dictionary.GetPrimaryKeyFieldName(tableName);
    QString terms;
    for (const CriteriaRow& row : rows) {
        if (row.isBlank() || row[CriteriaRow::Condition].isEmpty())
            continue;
        const CriteriaRules::RowNames names = CriteriaRules::resolve(dictionary, row);
        // The sub-select must return values of tableName's primary key: a child table supplies
        // them from its column pointing to the parent, a table without a parent from the key
        // column itself. Rows are therefore expected to name tableName or its children.
        const QString link =
            names.parent.isEmpty() ? key : dictionary.GetParentKeyFieldName(names.table);
        const auto [value1, value2] = builderValues(names, row);
        // Without this the sub-select would carry the fields and conditions of the row before.
        // After the loop the builder still holds the last row's sub-select.
        builder.Clear();
        builder.AddFieldNoAlias(names.table, link, QString());
        builder.setFromTable(names.table);
        builder.AddWhere(names.table, names.field, row[CriteriaRow::Condition], value1, value2,
                         QStringLiteral("AND"));
        // The first term's And/Or is dropped, as nothing stands before it. Two rows with key ID
        // and OR in the second give " ID IN(...) OR ID IN(...)"; the leading space separates it
        // from WHERE. No brackets are added, so AND binds tighter than OR.
        if (!terms.isEmpty())
            terms += QLatin1Char(' ') + row[CriteriaRow::AndOr];
        terms += QLatin1Char(' ') + key + QLatin1String(" IN(") + builder.SQL() + QLatin1Char(')');
    }
    return terms.isEmpty() ? QString()
                           : QLatin1String("SELECT * FROM ") + tableName + QLatin1String(" WHERE")
                                 + terms;
}

} // namespace CriteriaSql
