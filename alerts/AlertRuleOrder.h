#pragma once

#include <QList>
#include <QString>

// The order in which a display tries the rules, so that each active rule is checked for each
// record within a few displays when the rules together take longer than a display may: the
// rules a record's display left out come first when that record is shown again, and the others
// take turns across the records shown. Rules are told apart by the open database file and
// their RuleID, records by their table and key.
namespace AlertRuleOrder {

// `rules` (in RuleID order) in the order a display of the record tries them: those its last
// display left out first, then the others from the first one the display before this left out.
QList<qlonglong> forRecord(const QString& table, const QString& recordID, const QList<qlonglong>& rules);

// The display of the record left these rules out, in the order it would have tried them; none
// when it checked them all.
void leftOut(const QString& table, const QString& recordID, const QList<qlonglong>& rules);

} // namespace AlertRuleOrder
