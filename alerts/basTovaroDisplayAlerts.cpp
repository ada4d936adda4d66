#include "basTovaroDisplayAlerts.h"

#include "AlertPopups.h"
#include "AlertRuleFailures.h"
#include "AlertRuleQuery.h"
#include "basDatabase.h"
#include "core/Clock.h"
#include "core/ErrorTraps.h"
#include "core/TovaroError.h"
#include "core/WaitCursor.h"
#include "core/basErrorHandler.h"
#include "core/basTovaroFormat.h"
#include "db/Connection.h"
#include "db/Recordset.h"
#include "query/JetLiteral.h"
#include "ui/basTovaroBinding.h"
#include "ui/basTovaroGlobals.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QScopeGuard>

#include <optional>

namespace basTovaro {

namespace {

bool g_showing = false;

// Paints what is queued; the user's input waits, so no window is acted on while a display runs.
void yield()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// The rules of one display together may take this long (each at most
// AlertRuleQuery::RuleMilliseconds), so that showing a record never holds the program long.
constexpr int DisplayMilliseconds = 4500;

bool expired(const Field& expiresOn)
{
    return !expiresOn.isNull() && expiresOn.value().toDate() < Clock::today();
}

// The texts every pop-up shows; the creation date in the program's date form, with the time
// of day where it has one.
AlertPopups::Alert alertOf(const QString& TableName, const QString& RecordID, const Recordset& alert)
{
    return {TableName,
            RecordID,
            GetFieldValue(alert.field(QStringLiteral("Subject"))),
            GetFieldValue(alert.field(QStringLiteral("Description"))),
            NullToString(alert.field(QStringLiteral("CreatedOn")).value()),
            nullptr,
            {}};
}

// The rule's pop-up saying why it was not checked for the record.
void showNotChecked(const QString& TableName, const QString& RecordID, const Recordset& rule, const QString& why)
{
    AlertPopups::Alert notice = alertOf(TableName, RecordID, rule);
    notice.failure = why;
    AlertPopups::show(std::move(notice));
}

// A rule that cannot be checked is said once, in its pop-up and in the log, and not run again
// while the program runs.
void ruleFailed(const QString& TableName, const QString& RecordID, const Recordset& rule, const std::exception& e)
{
    const qlonglong ruleID = rule.field(QStringLiteral("RuleID")).value().toLongLong();
    QString reason = describe(e);
    if (!reason.endsWith(QLatin1Char('.')))
        reason += QLatin1Char('.');
    AlertRuleFailures::add(ruleID, reason);
    basErrorHandler::SetError(e);
    const basErrorHandler::CurrentError error = basErrorHandler::Err();
    basErrorHandler::SetError(error.number, QStringLiteral("Alert rule %1: %2").arg(ruleID).arg(error.description),
                              error.line);
    basErrorHandler::HandleError(QStringLiteral("basTovaro.DisplayAlertRules"), true, QString(), true);
    showNotChecked(TableName, RecordID, rule,
                   QStringLiteral("Alert rule %1 could not be checked: %2 It is not run again while Tovaro runs; "
                                  "the Alert Manager marks it.")
                       .arg(QString::number(ruleID), reason));
}

} // namespace

void DisplayAlertManual(const QString& TableName, const QString& RecordID)
{
    reportErrors(QStringLiteral("basTovaro.DisplayAlertManual"), [&] {
        const auto alert = Recordset::open(basDatabase::connection(),
                                           QStringLiteral("SELECT * FROM Alert WHERE TableName = ? AND RecordID = ?"),
                                           {TableName, RecordID});
        if (alert->recordCount() == 0 || expired(alert->field(QStringLiteral("ExpiresOn"))))
            return;
        yield();
        AlertPopups::show(alertOf(TableName, RecordID, *alert));
    });
}

void DisplayAlertRules(const QString& TableName, const QString& RecordID)
{
    reportErrors(QStringLiteral("basTovaro.DisplayAlertRules"), [&] {
        Connection& connection = basDatabase::connection();
        // The table compares without regard to case (a NOCASE column): "client" watches clients.
        const auto rules = Recordset::open(
            connection,
            QStringLiteral("SELECT * FROM AlertRule WHERE [Table] = ? AND Active = True "
                           "AND (ExpiresOn Is Null OR ExpiresOn >= Date()) ORDER BY RuleID"),
            {TableName});
        yield();
        if (rules->recordCount() == 0)
            return;
        const WaitCursor busy;
        const QString keyField = TableMaster().GetPrimaryKeyFieldName(TableName);
        const qlonglong key = JetLiteral::canonical(QStringLiteral("Integer"), RecordID, keyField).toLongLong();
        QElapsedTimer display;
        display.start();
        std::optional<int> firstUnchecked; // the position of the first rule left without time
        int unchecked = 0;
        for (; !rules->eof(); rules->moveNext()) {
            if (!AlertRuleFailures::reason(rules->field(QStringLiteral("RuleID")).value().toLongLong()).isEmpty())
                continue;
            const qint64 left = DisplayMilliseconds - display.elapsed();
            if (left <= 0) {
                if (unchecked++ == 0)
                    firstUnchecked = rules->absolutePosition();
                continue;
            }
            std::unique_ptr<Recordset> found;
            try {
                found = AlertRuleQuery::run(GetFieldValue(rules->field(QStringLiteral("SQL"))), TableName, key,
                                            int(std::min<qint64>(left, AlertRuleQuery::RuleMilliseconds)));
            } catch (const std::exception& e) {
                ruleFailed(TableName, RecordID, *rules, e);
                continue;
            }
            yield();
            if (found->recordCount() == 0)
                continue;
            yield();
            AlertPopups::Alert matched = alertOf(TableName, RecordID, *rules);
            matched.rows = std::move(found);
            AlertPopups::show(std::move(matched));
        }
        // Rules stopped by their time leave the next display theirs, so it checks these.
        if (firstUnchecked) {
            rules->setAbsolutePosition(*firstUnchecked);
            showNotChecked(TableName, RecordID, *rules,
                           unchecked == 1 ? QStringLiteral("This rule was not checked for this record: the rules "
                                                           "before it took the time a display may take. Show the "
                                                           "record again to check it.")
                                          : QStringLiteral("This rule and %1 more were not checked for this record: "
                                                           "the rules before them took the time a display may take. "
                                                           "Show the record again to check them.")
                                                .arg(unchecked - 1));
        }
    });
}

void ShowAlerts(const QString& TableName, const QString& RecordID)
{
    if (g_showing)
        return;
    g_showing = true;
    const auto done = qScopeGuard([] { g_showing = false; });
    AlertPopups::clear();
    DisplayAlertManual(TableName, RecordID);
    DisplayAlertRules(TableName, RecordID);
}

} // namespace basTovaro
