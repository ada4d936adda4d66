#include "basTovaroDisplayAlerts.h"

#include "AlertPopups.h"
#include "AlertRuleQuery.h"
#include "basDatabase.h"
#include "core/Clock.h"
#include "core/ErrorTraps.h"
#include "core/TovaroError.h"
#include "core/basErrorHandler.h"
#include "core/basTovaroFormat.h"
#include "db/Connection.h"
#include "db/Recordset.h"
#include "query/JetLiteral.h"
#include "ui/basTovaroBinding.h"
#include "ui/basTovaroGlobals.h"

#include <QCoreApplication>
#include <QScopeGuard>

namespace basTovaro {

namespace {

bool g_showing = false;

// Paints what is queued; the user's input waits, so no window is acted on while a display runs.
void yield()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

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
            nullptr};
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
        const auto rules = Recordset::open(
            connection,
            QStringLiteral("SELECT * FROM AlertRule WHERE [Table] = ? AND Active = True "
                           "AND (ExpiresOn Is Null OR ExpiresOn >= Date()) ORDER BY RuleID"),
            {TableName});
        yield();
        if (rules->recordCount() == 0)
            return;
        const QString keyField = TableMaster().GetPrimaryKeyFieldName(TableName);
        const qlonglong key = JetLiteral::canonical(QStringLiteral("Integer"), RecordID, keyField).toLongLong();
        for (; !rules->eof(); rules->moveNext()) {
            std::unique_ptr<Recordset> found;
            try {
                // Stored text runs only as one read-only SELECT, with the key bound.
                found = Recordset::openUntrusted(
                    connection,
                    AlertRuleQuery::forRecord(GetFieldValue(rules->field(QStringLiteral("SQL"))), TableName, keyField),
                    {key});
            } catch (const std::exception& e) {
                // A broken rule does not keep the others from being shown; the log says which.
                basErrorHandler::SetError(e);
                const basErrorHandler::CurrentError error = basErrorHandler::Err();
                basErrorHandler::SetError(error.number,
                                          QStringLiteral("Alert rule %1: %2")
                                              .arg(GetFieldValue(rules->field(QStringLiteral("RuleID"))),
                                                   error.description),
                                          error.line);
                basErrorHandler::HandleError(QStringLiteral("basTovaro.DisplayAlertRules"), true, QString(), true);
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
