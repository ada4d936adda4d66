#include "Breakdowns.h"

#include "core/basStringFunctions.h"
#include "db/StoredOrder.h"
#include "query/JetLiteral.h"

#include <QHash>
#include <algorithm>

using namespace report;

namespace Breakdowns {

namespace {

// The person's household had food service or a payment in the dates. Asked of each person,
// which the indexes on the client's key and the date answer at once.
QString chosen(const PersonSelect& person, const Population& population)
{
    if (!population.served)
        return person.select;
    return QStringLiteral(" WHERE EXISTS (SELECT * FROM FoodService WHERE FoodService.ClientID = %1 "
                          "And FoodService.FoodServiceDate Between %2 And %3) "
                          "OR EXISTS (SELECT * FROM Payments WHERE Payments.ClientID = %1 "
                          "And Payments.PaymentDate Between %2 And %3)")
        .arg(person.household, JetLiteral::date(population.startDate), JetLiteral::date(population.endDate))
        .prepend(person.select);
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
    QHash<QString, size_t> lineOf;       // by the value with its case folded
    QHash<QString, size_t> spellingLine; // by the value as stored, which mostly repeats
    for (int row = 0; row < people.rowCount(); ++row) {
        const QVariant value = people.value(row, column);
        if (value.isNull())
            continue;
        const QString spelling = value.toString();
        auto line = spellingLine.constFind(spelling);
        if (line == spellingLine.cend()) {
            const QString key = spelling.toCaseFolded();
            if (!lineOf.contains(key)) {
                lineOf.insert(key, lines.size());
                lines.push_back({value, 0});
            }
            line = spellingLine.insert(spelling, lineOf.value(key));
        }
        ++lines[*line].total;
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
