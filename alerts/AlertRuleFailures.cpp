#include "AlertRuleFailures.h"

#include "basDatabase.h"
#include "db/Connection.h"

#include <QHash>
#include <utility>

namespace AlertRuleFailures {

namespace {

using RuleKey = std::pair<QString, qlonglong>;

QHash<RuleKey, QString>& failures()
{
    static QHash<RuleKey, QString> reasons;
    return reasons;
}

RuleKey keyOf(qlonglong ruleID)
{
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
}

} // namespace AlertRuleFailures
