/*
 * Converts the tally into the flat row set that the report's detail section is bound to, one row
 * per period. Field names come from categoryField and the style's totalsPrefix, which the layout
 * uses as well, so a control finds its value by name.
 */
#include "ActivityRows.h"

#include "core/Money.h"

namespace Activity {

using report::FieldKind;

// Column 3 with "Total" gives "Category3Total".
QString categoryField(int column, const char* what)
{
    return QStringLiteral("Category") + QString::number(column) + QLatin1String(what);
}

report::RowSet reportRows(const ActivityData& data, const ReportStyle& style, int reportType)
{
    // addRow gets bare values, so they must follow this order: the date, the amounts of all
    // columns, then their families, then their people, then four totals. With 13 columns that
    // makes 1 + 39 + 4 = 44 fields.
    std::vector<report::FieldDef> fields{{QStringLiteral("Date"), FieldKind::Date}};
    for (const auto& [what, kind] : {std::pair{"Total", FieldKind::Text}, std::pair{"Clients", FieldKind::Integer},
                                     std::pair{"People", FieldKind::Integer}})
        for (int column = 1; column <= data.columnCount; ++column)
            fields.push_back({categoryField(column, what), kind});
    for (const char* total : {"FoodServiceTotal", "PaymentsTotal", "ClientsTotal", "PeopleTotal"})
        fields.push_back({style.totalsPrefix + QLatin1String(total), FieldKind::Text});

    report::RowSet rows = report::RowSet::fabricate(fields);
    for (const PeriodRow& period : data.periods) {
        QVariantList totals;
        QVariantList families;
        QVariantList people;
        for (const Cell& cell : period.cells) {
            // An unserved cell gives nulls instead of zeros.
            const bool served = cell.served();
            totals << (served ? QVariant(amountText(cell)) : QVariant());
            families << (served ? QVariant(cell.families) : QVariant());
            people << (served ? QVariant(cell.people) : QVariant());
        }
        const Cell& total = period.total;
        rows.addRow(QVariantList{period.date} + totals + families + people
                    + QVariantList{reportType != 2 ? QVariant(QString::number(total.bags)) : QVariant(),
                                   reportType != 1 ? QVariant(Money::shown(total.money)) : QVariant(),
                                   QString::number(total.families), QString::number(total.people)});
    }
    return rows;
}

} // namespace Activity
