#pragma once

#include <QString>

// The stored query of an alert rule (AlertRule.SQL): a SELECT over the watched table whose
// conditions stand in a WHERE clause at its end.
namespace AlertRuleQuery {

// The rule's query restricted to one record: the text after its first WHERE outside quotes,
// brackets and parentheses goes into one pair of parentheses, followed by
// "AND (<table>.<keyField> = ?)", the "?" taking the record's key. So the key restricts every
// row, whether the conditions are joined by AND or by OR. Throws TovaroError when the text
// has no such WHERE.
QString forRecord(const QString& ruleSql, const QString& table, const QString& keyField);

} // namespace AlertRuleQuery
