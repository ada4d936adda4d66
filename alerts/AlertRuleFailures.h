#pragma once

#include <QString>

// The alert rules that could not be checked while the program runs: a rule that failed or was
// stopped once is not run again (it would cost every display the same), until the rule editor
// stores it anew. Rules are told apart by the open database file and their RuleID.
namespace AlertRuleFailures {

// Why the rule could not be checked; empty when it has not failed.
QString reason(qlonglong ruleID);
void add(qlonglong ruleID, const QString& reason);
void forget(qlonglong ruleID);

} // namespace AlertRuleFailures
