/*
 * Remembers, for as long as the program runs, why rules failed and which were stopped at their
 * last run. A first stop is only noted; a second without ranInTime or forget between them becomes
 * a failure with its reason.
 */
#include "AlertRuleFailures.h"

#include "basDatabase.h"
#include "db/Connection.h"

#include <QHash>
#include <QSet>
#include <utility>

namespace AlertRuleFailures {

namespace {

using RuleKey = std::pair<QString, qlonglong>;

QHash<RuleKey, QString>& failures()
{
    static QHash<RuleKey, QString> reasons;
    return reasons;
}

// The rules stopped at their last run.
QSet<RuleKey>& stopped()
{
    static QSet<RuleKey> rules;
    return rules;
}

RuleKey keyOf(qlonglong ruleID)
{
    // The path keeps equal RuleIDs of different databases apart; with no connection it is empty.
    return {basDatabase::gadoConnection ? basDatabase::gadoConnection->path() : QString(), ruleID};
}

} // namespace

QString reason(qlonglong ruleID)
{
    return failures().value(keyOf(ruleID));
}

void add(qlonglong ruleID, const QString& reason)
{
    failures().insert(keyOf(ruleID), reason);
}

void forget(qlonglong ruleID)
{
    failures().remove(keyOf(ruleID));
    // Clears the earlier stop too, so a rule stored anew has both its runs again.
    stopped().remove(keyOf(ruleID));
}

bool stoppedTwice(qlonglong ruleID, const QString& reason)
{
    if (!stopped().contains(keyOf(ruleID))) {
        stopped().insert(keyOf(ruleID));
        return false;
    }
    add(ruleID, reason);
    return true;
}

void ranInTime(qlonglong ruleID)
{
    stopped().remove(keyOf(ruleID));
}

} // namespace AlertRuleFailures
