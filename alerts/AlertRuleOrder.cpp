#include "AlertRuleOrder.h"

#include "basDatabase.h"
#include "db/Connection.h"

#include <algorithm>

namespace AlertRuleOrder {

namespace {

struct Record {
    QString file;
    QString table;
    QString recordID;
    QList<qlonglong> rules;
};

// The records whose rules a display left out, the last one shown at the end. A clerk comes back
// to the few records shown last: older ones go beyond this many.
constexpr qsizetype RecordsKept = 200;

struct Order {
    QList<Record> records;
    // Where the other rules begin: the first rule the last display left out, by file and table.
    QHash<std::pair<QString, QString>, qlonglong> next;
};

Order& order()
{
    static Order kept;
    return kept;
}

QString file()
{
    return basDatabase::gadoConnection ? basDatabase::gadoConnection->path() : QString();
}

qsizetype indexOf(const QString& table, const QString& recordID)
{
    const QList<Record>& records = order().records;
    for (qsizetype i = 0; i < records.size(); ++i)
        if (records[i].file == file() && records[i].table.compare(table, Qt::CaseInsensitive) == 0
            && records[i].recordID == recordID)
            return i;
    return -1;
}

} // namespace

QList<qlonglong> forRecord(const QString& table, const QString& recordID, const QList<qlonglong>& rules)
{
    QList<qlonglong> tried;
    if (const qsizetype kept = indexOf(table, recordID); kept >= 0)
        for (qlonglong rule : std::as_const(order().records[kept].rules))
            if (rules.contains(rule))
                tried << rule;
    const qlonglong next = order().next.value({file(), table.toLower()});
    const auto from = std::find_if(rules.cbegin(), rules.cend(), [next](qlonglong rule) { return rule >= next; });
    for (auto rule = from; rule != rules.cend(); ++rule)
        if (!tried.contains(*rule))
            tried << *rule;
    for (auto rule = rules.cbegin(); rule != from; ++rule)
        if (!tried.contains(*rule))
            tried << *rule;
    return tried;
}

void leftOut(const QString& table, const QString& recordID, const QList<qlonglong>& rules)
{
    QList<Record>& records = order().records;
    if (const qsizetype kept = indexOf(table, recordID); kept >= 0)
        records.removeAt(kept);
    if (rules.isEmpty())
        return;
    records.append({file(), table, recordID, rules});
    if (records.size() > RecordsKept)
        records.removeFirst();
    order().next.insert({file(), table.toLower()}, rules.first());
}

} // namespace AlertRuleOrder
