#pragma once

#include "core/TovaroError.h"

#include <QString>

#include <memory>

class Recordset;

// The stored query of an alert rule (AlertRule.SQL), a SELECT over the watched table, run for
// the one record that is shown.
namespace AlertRuleQuery {

// The most rows a rule's alert shows; the query reads one more, to tell that there are more.
constexpr int MaxRows = 1000;

// How much of the processor's time a rule's query may take at a display: a rule stopped there
// costs every display the same, whereas one slowed by a busy machine is not.
constexpr int RuleMilliseconds = 2000;

// The longest text or document a rule's query may read or make, in bytes: a longer one stops
// the query for the record that holds it, so that no single step of it takes long.
constexpr int TextBytes = 1 << 20;

// The name of the column that carries the record's key in the rule's rows; it is not shown.
inline constexpr char KeyColumn[] = "Alert Rule Record Key";

// The rule's query for one record. Each SELECT of the stored text keeps its own clauses and
// gets the key condition in its own WHERE: "WHERE (<its conditions>) AND <table>.<key> = ?",
// or "WHERE <table>.<key> = ?" when it has none, the table named by the alias the rule gives it.
// So GROUP BY, HAVING, ORDER BY and TOP act on the record's rows only. The key field is added
// at the end of the select list as KeyColumn; TOP n becomes LIMIT n; at most MaxRows + 1 rows
// are read. `keys` is the number of "?" in it, each to be bound to the key.
struct ForRecord {
    QString sql;
    int keys = 0;
};
// Throws TovaroError when the text is no SELECT, its parentheses do not pair, or a SELECT of it
// does not read the watched table in its FROM clause.
ForRecord forRecord(const QString& ruleSql, const QString& table, const QString& keyField);

// Why a rule gave no answer for a record.
class Failure : public TovaroError {
public:
    enum class Kind {
        CannotRun,  // its text cannot run for any record: refused, no query, a column missing
        ThisRecord, // it failed on this record's rows (an overflow, a text too long)
        Stopped,    // it used its own RuleMilliseconds of the processor's time
        OutOfTime,  // the time on the wall it was given ran out first
    };
    Failure(Kind kind, const QString& description) : TovaroError(TovaroErrorNumber::Database, description), m_kind(kind) {}
    Kind kind() const { return m_kind; }

private:
    Kind m_kind;
};

// Runs forRecord for the record whose key is `key`, stopped after RuleMilliseconds of the
// processor's time or `milliseconds` on the wall, whichever comes first; at most MaxRows + 1 rows. Throws Failure, saying why, when the query is refused, fails or is
// stopped, or when its rows are not the watched table's: the key column must be the table's
// key field, no column may come from a table of the other records (a volunteer's in a
// client's rule, say), and a rule that reads such a table shows only columns of its own.
std::unique_ptr<Recordset> run(const QString& ruleSql, const QString& table, qlonglong key,
                               int milliseconds = RuleMilliseconds);

} // namespace AlertRuleQuery
