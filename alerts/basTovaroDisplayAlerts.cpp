#include "basTovaroDisplayAlerts.h"

#include "AlertRuleFailures.h"
#include "AlertRuleOrder.h"
#include "AlertRuleQuery.h"
#include "AlertWindow.h"
#include "basDatabase.h"
#include "core/Clock.h"
#include "core/ErrorTraps.h"
#include "core/StoredYesNo.h"
#include "core/TovaroError.h"
#include "core/WaitCursor.h"
#include "core/basErrorHandler.h"
#include "core/basTovaroFormat.h"
#include "db/Connection.h"
#include "db/Recordset.h"
#include "db/TextStart.h"
#include "db/JetLiteral.h"
#include "db/SqlText.h"
#include "ui/records/basTovaroBinding.h"
#include "ui/windows/basTovaroGlobals.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocale>
#include <QScopeGuard>

#include <utility>

namespace basTovaro {

namespace {

bool g_showing = false;
QElapsedTimer g_display; // since the display began

// Paints what is queued; the user's input waits, so no window is acted on while a display runs.
void yield()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// A display the user would see pause shows what it found so far, and paints, between its reads;
// a quicker one paints the record and its alerts once, at its end, rather than each time.
constexpr qint64 PaintAfterMilliseconds = 100;
void pause()
{
    if (g_display.isValid() && g_display.elapsed() < PaintAfterMilliseconds)
        return;
    AlertWindow::showFound();
    yield();
}

int g_displayMilliseconds = DisplayMilliseconds;
// A rule is not started with less time left than this: it would only be stopped.
constexpr int LeastMilliseconds = 100;

// A stored query longer than this is not read: no rule is written so long.
constexpr qsizetype RuleSqlLength = AlertRuleQuery::TextBytes;
// A subject is read by its start: 80 characters are typed into it.
constexpr qsizetype SubjectLength = 200;

// An empty text, as another program may store for no date, never expires, as Null does.
bool expired(const Field& expiresOn)
{
    return !expiresOn.isNull() && !expiresOn.value().toString().isEmpty()
        && expiresOn.value().toDate() < Clock::today();
}

// A text of the row, read by its start.
QString start(const QString& table, const QString& column, qlonglong key, qsizetype length)
{
    return NullToString(TextStart::read(basDatabase::connection(), table, column, key, length));
}

// The alert's texts; the creation date in the program's date form, with the time of day where
// it has one.
ShownAlert alertOf(ShownAlert::Kind kind, const QString& table, qlonglong id, const QVariant& createdOn)
{
    ShownAlert alert;
    alert.kind = kind;
    alert.subject = start(table, QStringLiteral("Subject"), id, SubjectLength);
    alert.description = start(table, QStringLiteral("Description"), id, AlertWindow::TextLength);
    alert.createdOn = NullToString(createdOn);
    return alert;
}

// An active rule of the table, as a display tries it.
struct Rule {
    qlonglong id = 0;
    QVariant createdOn;
};

// A rule as a notice names it, after "Alert rule": 7 ("BANNED from service").
QString ruleLabel(qlonglong ruleID)
{
    QString subject = start(QStringLiteral("AlertRule"), QStringLiteral("Subject"), ruleID, SubjectLength);
    if (subject.size() > 80)
        subject = subject.left(79) + QChar(0x2026);
    return QStringLiteral("%1 (\"%2\")").arg(ruleID).arg(subject);
}

void notice(const QString& text)
{
    ShownAlert shown;
    shown.kind = ShownAlert::Kind::Notice;
    shown.notice = text;
    AlertWindow::add(std::move(shown));
}

QString sentence(QString reason)
{
    if (!reason.endsWith(QLatin1Char('.')))
        reason += QLatin1Char('.');
    return reason;
}

void logRule(qlonglong ruleID, const std::exception& e)
{
    basErrorHandler::SetError(e);
    const basErrorHandler::CurrentError error = basErrorHandler::Err();
    basErrorHandler::SetError(error.number, QStringLiteral("Alert rule %1: %2").arg(ruleID).arg(error.description),
                              error.line);
    basErrorHandler::HandleError(QStringLiteral("basTovaro.DisplayAlertRules"), true, QString(), true);
}

// The rule failed on the rows of this record; it is still tried for others.
void failedHere(qlonglong ruleID, const std::exception& e)
{
    notice(QStringLiteral("Alert rule %1 could not be checked for this record: %2")
               .arg(ruleLabel(ruleID), sentence(describe(e))));
}

// One rule of the display, given `milliseconds` on the wall; false when they ran out before its
// own limit of the processor's time, so that it waits for the next display. The first rule a
// display runs is given the longest time any query may take instead: whatever the machine's
// load, it ends within its own limit or is marked, and the display always checks one rule.
bool checkRule(const QString& TableName, qlonglong key, const Rule& rule, int milliseconds, bool first)
{
    const qlonglong ruleID = rule.id;
    std::unique_ptr<Recordset> found;
    try {
        const QVariant sql = TextStart::read(basDatabase::connection(), QStringLiteral("AlertRule"),
                                             QStringLiteral("SQL"), ruleID, RuleSqlLength);
        if (NullToString(sql).size() > RuleSqlLength)
            throw AlertRuleQuery::Failure(AlertRuleQuery::Failure::Kind::CannotRun,
                                          QStringLiteral("The rule's query is longer than any rule."));
        found = AlertRuleQuery::run(NullToString(sql), TableName, key,
                                    first ? basDatabase::connection().outsideSqlLimits().milliseconds : milliseconds);
    } catch (const AlertRuleQuery::Failure& e) {
        if (e.kind() == AlertRuleQuery::Failure::Kind::OutOfTime && !first)
            return false;
        logRule(ruleID, e);
        if (e.kind() == AlertRuleQuery::Failure::Kind::ThisRecord) {
            AlertRuleFailures::ranInTime(ruleID);
            failedHere(ruleID, e);
            return true;
        }
        // Its text cannot run, or it took its whole time (its own, or the longest any query may
        // take) at two runs in a row: it would cost every display the same.
        if (e.kind() == AlertRuleQuery::Failure::Kind::CannotRun) {
            AlertRuleFailures::add(ruleID, sentence(e.description()));
        } else if (!AlertRuleFailures::stoppedTwice(ruleID, sentence(e.description()))) {
            notice(QStringLiteral("Alert rule %1 could not be checked for this record: %2 It is switched off if it is "
                                  "stopped at its next run too.")
                       .arg(ruleLabel(ruleID), sentence(e.description())));
            return true;
        }
        notice(QStringLiteral("Alert rule %1 could not be checked: %2 It is not run again while Tovaro runs; the "
                              "Alert Manager marks it.")
                   .arg(ruleLabel(ruleID), sentence(e.description())));
        return true;
    } catch (const std::exception& e) {
        logRule(ruleID, e);
        failedHere(ruleID, e);
        return true;
    }
    AlertRuleFailures::ranInTime(ruleID);
    pause();
    if (found->recordCount() == 0)
        return true;
    ShownAlert matched = alertOf(ShownAlert::Kind::Rule, QStringLiteral("AlertRule"), ruleID, rule.createdOn);
    matched.rows = std::move(found);
    AlertWindow::add(std::move(matched));
    return true;
}

// The rules a display left out, named, and why.
QString leftOutNotice(const QList<qlonglong>& unchecked)
{
    QStringList named;
    for (qlonglong ruleID : unchecked)
        named << ruleLabel(ruleID);
    const QString seconds = QLocale(QLocale::English, QLocale::UnitedStates).toString(g_displayMilliseconds / 1000.0);
    if (named.size() == 1)
        return QStringLiteral("Alert rule %1 was not checked for this record: the %2 seconds a display may take ran "
                              "out before it. It is checked first when the record is shown again.")
            .arg(named.first(), seconds);
    return QStringLiteral("Alert rules %1 and %2 were not checked for this record: the %3 seconds a display may take "
                          "ran out before them. They are checked first when the record is shown again.")
        .arg(named.mid(0, named.size() - 1).join(QStringLiteral(", ")), named.last(), seconds);
}

} // namespace

void DisplayAlertManual(const QString& TableName, const QString& RecordID)
{
    reportErrors(QStringLiteral("basTovaro.DisplayAlertManual"), [&] {
        const auto alert = Recordset::open(
            basDatabase::connection(),
            "SELECT AlertID, CreatedOn, ExpiresOn FROM Alert WHERE TableName = ? AND RecordID = ?",
            {TableName, RecordID});
        if (alert->recordCount() == 0 || expired(alert->field(QStringLiteral("ExpiresOn"))))
            return;
        AlertWindow::add(alertOf(ShownAlert::Kind::Manual, QStringLiteral("Alert"),
                                 alert->field(QStringLiteral("AlertID")).value().toLongLong(),
                                 alert->field(QStringLiteral("CreatedOn")).value()));
    });
}

void DisplayAlertRules(const QString& TableName, const QString& RecordID)
{
    reportErrors(QStringLiteral("basTovaro.DisplayAlertRules"), [&] {
        // The table compares without regard to case (a NOCASE column): "client" watches clients.
        // The texts of a rule are read by their start, one rule at a time. Active is read as
        // other programs store it too (-1, "True").
        const auto rules = Recordset::open(basDatabase::connection(),
                                           ProgramSql("SELECT RuleID, CreatedOn, Active FROM AlertRule WHERE [Table] = ? "
                                                      "AND (%1 OR ExpiresOn >= Date()) ORDER BY RuleID")
                                               .arg(SqlText::noDate("ExpiresOn")),
                                           {TableName});
        pause();
        QHash<qlonglong, Rule> byID;
        QList<qlonglong> ids;
        for (; !rules->eof(); rules->moveNext()) {
            if (!StoredYesNo::read(rules->field(QStringLiteral("Active")).value()).value_or(false))
                continue;
            const Rule rule{rules->field(QStringLiteral("RuleID")).value().toLongLong(),
                            rules->field(QStringLiteral("CreatedOn")).value()};
            if (!AlertRuleFailures::reason(rule.id).isEmpty())
                continue;
            byID.insert(rule.id, rule);
            ids << rule.id;
        }
        if (ids.isEmpty())
            return;
        const WaitCursor busy;
        const QString keyField = TableMaster().GetPrimaryKeyFieldName(TableName);
        const qlonglong key = JetLiteral::canonical(QStringLiteral("Integer"), RecordID, keyField).toLongLong();
        QElapsedTimer display;
        display.start();
        QList<qlonglong> unchecked; // rules left without time
        bool first = true;
        for (qlonglong ruleID : AlertRuleOrder::forRecord(TableName, RecordID, ids)) {
            const qint64 left = g_displayMilliseconds - display.elapsed();
            if (!first && left < LeastMilliseconds)
                unchecked << ruleID;
            else if (!checkRule(TableName, key, byID.value(ruleID), int(left), std::exchange(first, false)))
                unchecked << ruleID;
        }
        AlertRuleOrder::leftOut(TableName, RecordID, unchecked);
        if (!unchecked.isEmpty())
            notice(leftOutNotice(unchecked));
        // Before the busy pointer goes: the display is not over until the user sees it.
        AlertWindow::showFound();
    });
}

int SetDisplayMilliseconds(int milliseconds)
{
    return std::exchange(g_displayMilliseconds, milliseconds);
}

void ShowAlerts(const QString& TableName, const QString& RecordID)
{
    if (g_showing)
        return;
    if (RecordID.isEmpty()) {
        AlertWindow::noRecord();
        return;
    }
    g_showing = true;
    g_display.start();
    const auto done = qScopeGuard([] {
        g_showing = false;
        g_display.invalidate();
    });
    AlertWindow::begin(TableName, RecordID);
    DisplayAlertManual(TableName, RecordID);
    DisplayAlertRules(TableName, RecordID);
    // Painted once, with every alert, before the user's next key is taken.
    AlertWindow::showFound();
    yield();
    AlertWindow::end();
}

} // namespace basTovaro
