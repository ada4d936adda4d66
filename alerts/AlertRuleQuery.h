#pragma once

#include <QString>

#include <memory>

class Recordset;

// The stored query of an alert rule (AlertRule.SQL), a SELECT over the watched table, run for
// the one record that is shown.
namespace AlertRuleQuery {

// The most rows a rule's pop-up shows; the query reads one more, to tell that there are more.
constexpr int MaxRows = 1000;

// How long a rule's query may take at a display.
constexpr int RuleMilliseconds = 2000;

// The name of the column that carries the record's key in the rule's rows; it is not shown.
inline constexpr char KeyColumn[] = "Alert Rule Record Key";

// The rule's query for one record: the stored SELECT, with the watched table's key field put
// first in its select list, runs as a derived table whose key column must equal "?", the
// record's key. So the restriction stands outside the stored text, which cannot reach past
// it. Throws TovaroError when the text is no SELECT or its parentheses do not pair.
QString forRecord(const QString& ruleSql, const QString& table, const QString& keyField);

// Runs forRecord for the record whose key is `key`, stopped after `milliseconds`; at most
// MaxRows + 1 rows. Throws TovaroError, saying why, when the query is refused, fails or is
// stopped, or when its rows are not the watched table's: the key column must be the table's
// key field, and no column may come from a table of the other records (a volunteer's in a
// client's rule, say).
std::unique_ptr<Recordset> run(const QString& ruleSql, const QString& table, qlonglong key,
                               int milliseconds = RuleMilliseconds);

} // namespace AlertRuleQuery
