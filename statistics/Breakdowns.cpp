#include "Breakdowns.h"

#include "core/basStringFunctions.h"
#include "db/StoredOrder.h"
#include "query/JetLiteral.h"

#include <QHash>
#include <algorithm>

using namespace report;

namespace Breakdowns {

namespace {

// The households with food service or a payment in the dates.
QString servedHouseholds(const Population& population)
{
    const QString from = JetLiteral::date(population.startDate);
    const QString to = JetLiteral::date(population.endDate);
    return QStringLiteral("SELECT FoodService.ClientID FROM FoodService WHERE FoodService.FoodServiceDate Between %1 And %2 "
                          "UNION SELECT Payments.ClientID FROM Payments WHERE Payments.PaymentDate Between %1 And %2")
        .arg(from, to);
}

QString chosen(const PersonSelect& person, const Population& population)
{
    if (!population.served)
        return person.select;
    return person.select + QStringLiteral(" WHERE ") + person.household + QStringLiteral(" IN (")
        + servedHouseholds(population) + QLatin1Char(')');
}

struct Line {
    QVariant value; // the first spelling found
    int total = 0;
};

// The lines of the values of `field`, ascending; the people without a value are left out.
std::vector<Line> linesOf(const RowSet& people, const QString& field)
{
    const int column = people.fieldIndex(field);
    std::vector<Line> lines;
    QHash<QString, size_t> lineOf; // by the value with its case folded
    for (int row = 0; row < people.rowCount(); ++row) {
        const QVariant value = people.value(row, column);
        if (value.isNull())
            continue;
        const QString key = value.toString().toCaseFolded();
        const auto found = lineOf.constFind(key);
        if (found != lineOf.cend()) {
            ++lines[*found].total;
            continue;
        }
        lineOf.insert(key, lines.size());
        lines.push_back({value, 1});
    }
    std::stable_sort(lines.begin(), lines.end(),
                     [](const Line& a, const Line& b) { return StoredOrder::compare(a.value, b.value) < 0; });
    return lines;
}

QString description(const Breakdown& breakdown, const QVariant& value)
{
    const QString text = value.toString();
    return breakdown.ordered ? basStringFunctions::GetDelimitedField(text, QStringLiteral("^"), 2) : text;
}

} // namespace

QString Selection(const Population& population, const PersonSelect& clients, const PersonSelect& familyMembers)
{
    // Each part selects every person once, so the parts are joined without a search for
    // repeated rows.
    QString selection = chosen(clients, population);
    if (population.individuals)
        selection += QStringLiteral(" UNION ALL ") + chosen(familyMembers, population);
    return selection;
}

RowSet Count(const RowSet& people, const QStringList& headerFields, const std::vector<Breakdown>& breakdowns)
{
    const int total = people.rowCount();
    RowSet report = RowSet::fabricate({{QStringLiteral("ParentID"), FieldKind::Integer},
                                       {QStringLiteral("TotalClients"), FieldKind::Integer}});
    report.addRow({1, total});

    std::vector<FieldSpec> breakdownFields = {{QStringLiteral("ChildID"), FieldKind::Integer},
                                              {QStringLiteral("ParentID1"), FieldKind::Integer}};
    for (const QString& field : headerFields)
        breakdownFields.push_back({field, FieldKind::Text});
    RowSet rows = RowSet::fabricate(breakdownFields);
    RowSet items = RowSet::fabricate({{QStringLiteral("GrandChildID"), FieldKind::Integer},
                                      {QStringLiteral("ChildID1"), FieldKind::Integer},
                                      {QStringLiteral("ItemDescription"), FieldKind::Text},
                                      {QStringLiteral("ItemTotal"), FieldKind::Integer}});

    for (size_t i = 0; i < breakdowns.size(); ++i) {
        if (total == 0 && i > 0)
            break;
        const Breakdown& breakdown = breakdowns[i];
        const int childID = int(i) + 1;
        QVariantList row = {childID, 1};
        for (const QString& header : breakdown.headers)
            row << header;
        rows.addRow(row);

        int item = 0;
        int counted = 0;
        for (const Line& line : linesOf(people, breakdown.field)) {
            items.addRow({++item, childID, description(breakdown, line.value), line.total});
            counted += line.total;
        }
        if (total > counted)
            items.addRow({++item, childID, QStringLiteral("Not Specified"), total - counted});
    }

    rows.relate(QStringLiteral("GrandChild"), items, QStringLiteral("ChildID"), QStringLiteral("ChildID1"));
    report.relate(QStringLiteral("Child"), rows, QStringLiteral("ParentID"), QStringLiteral("ParentID1"));
    return report;
}

} // namespace Breakdowns
