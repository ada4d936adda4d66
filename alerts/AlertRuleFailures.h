#pragma once

#include <QString>

// The alert rules that could not be checked while the program runs: a rule that failed once, or
// was stopped at two of its runs in a row, is not run again (it would cost every display the
// same), until the rule editor stores it anew. Rules are told apart by the open database file
// and their RuleID.
namespace AlertRuleFailures {

// Why the rule could not be checked; empty when it has not failed.
QString reason(qlonglong ruleID);
void add(qlonglong ruleID, const QString& reason);
void forget(qlonglong ruleID);

// The rule used its whole time at this run: true, and it is added with `reason`, when it did at
// its run before too. A busy moment of the machine stops a healthy rule once, not twice.
bool stoppedTwice(qlonglong ruleID, const QString& reason);
// The rule ran to its end within its time: a stop before is forgotten.
void ranInTime(qlonglong ruleID);

} // namespace AlertRuleFailures
