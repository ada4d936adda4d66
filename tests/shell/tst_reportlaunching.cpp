/*
 * Checks that a Reports command, chosen from the main window's menu or its view bar, shows the
 * right criteria dialog, hands the right report its properties in order and shows it, or ends in a
 * message, a logged error or nothing. A test builds a MainWindowFixture, opens source windows if
 * the case needs them, installs recording reports through RecordedReports and then runs the
 * command. Dialogs are answered in one of two ways: a PlaceholderDialog whose whileShown callback
 * writes the answers, or the built dialog, worked by a timer in whileDialogShown(). Recorders and
 * callbacks must be in place before the command starts, since the command runs through to its end
 * inside the call.
 */
#include "MainWindowFixture.h"

#include "PlaceholderReport.h"
#include "core/Clock.h"
#include "core/TovaroError.h"
#include "ui/controls/DateBox.h"

#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <memory>

namespace {

// RecordedReports loads and reads reports by this list, so a report left out of it is not replaced
// and used() does not mention it. The order here is also the order of the names that used()
// returns.
const char* const reportNames[] = {
    "rptClientList", "rptClientListGrouped", "rptClientDetail", "rptClientActivity", "rptFoodService",
    "rptPaymentHistory", "rptVolunteerList", "rptVolunteerListGrouped", "rptVolunteerDetail",
    "rptVolunteerService", "rptDailyActivity", "rptMonthlyActivity", "rptDemographics", "rptDemographics2",
    "rptGeographicSummary", "rptGeographicSummary2", "rptGroceryLog", "rptGroceryLog2"};

// Each command of the Reports menu, its view-bar item and its criteria dialog.
struct Command {
    // The name that choose() looks up as a QAction; it also tags the rows of cancelDoesNothing.
    const char* menuItem;
    // Passed as it stands to SSListBar_ListItemClick, so it must match the view bar's item key
    // letter for letter.
    const char* viewBarKey;
    // The dialog shown when the command asks for criteria. The two detail commands skip it while
    // no matching client or volunteer window is open, so a test that expects it for them must open
    // one first.
    const char* dialog;
};
// Feeds the rows of the cancel and view-bar tests, so a command added here is covered by both
// without further code.
const Command reportCommands[] = {
    {"mnuReportsClientList", "Client List Report", "frmReportByGrouped"},
    {"mnuReportsClientDetail", "Client Detail Report", "frmReportBy"},
    {"mnuReportsClientActivity", "Client Activity Report", "frmReportByClientAndDate"},
    {"mnuReportsFoodServiceByClient", "Food Service Report", "frmReportByClientAndDate"},
    {"mnuReportsPaymentHistoryByClient", "Payment History Report", "frmReportByClientAndDate"},
    {"mnuReportsGroceryLog", "Grocery Log Report", "frmReportByDate"},
    {"mnuReportsGroceryLog2", "Grocery Log Report 2", "frmReportByDate"},
    {"mnuReportsDailyActivity", "Daily Activity Report", "frmReportByDateAndExport"},
    {"mnuReportsMonthlyActivity", "Monthly Activity Report", "frmReportByDateAndExport"},
    {"mnuReportsDemographics", "Demographics Report", "frmReportByClientsServedAndDate"},
    {"mnuReportsGeographicSummary", "Geographics Report", "frmReportByClientsServedAndDate"},
    {"mnuReportsVolunteerList", "Volunteer List Report", "frmReportByGrouped"},
    {"mnuReportsVolunteerDetail", "Volunteer Detail Report", "frmReportBy"},
    {"mnuReportsVolunteerService", "Volunteer Service Report", "frmReportByClientAndDate"},
};

// The distinct dialogs named in reportCommands. The view-bar test replaces them all up front
// because it does not know which one a command will show; a new dialog has to be added here as
// well.
const char* const criteriaNames[] = {"frmReportBy", "frmReportByGrouped", "frmReportByClientAndDate",
                                     "frmReportByDate", "frmReportByDateAndExport",
                                     "frmReportByClientsServedAndDate"};

// Every report loaded as a stand-in that records what it is given, in place of the built ones.
struct RecordedReports {
    // The QPointer turns null when the window is deleted, but the raw recorder pointer beside it
    // does not. The window therefore has to be tested before the recorder is used.
    QHash<QString, std::pair<QPointer<QWidget>, PlaceholderRecorder*>> loaded;

    // Runs before the command so that the command finds these windows under the reports' names.
    // The factory passed to Forms::get decides which kind of recorder is built.
    RecordedReports()
    {
        for (const char* name : reportNames) {
            const QString report = QLatin1String(name);
            // Picks out the three reports whose ExecuteReport returns a result. The suffix matches
            // rptDailyActivity and rptMonthlyActivity; rptClientActivity ends in "ntActivity", so
            // it has to be named in full.
            const bool answers = report == "rptClientActivity" || report.endsWith("lyActivity");
            QWidget* window = Forms::get(report, [&]() -> QWidget* {
                if (answers)
                    return new PlaceholderCheckedReport(report);
                return new PlaceholderReport(report);
            });
            // The window is held as a QWidget, so dynamic_cast is needed to reach its recorder
            // part. It would give null for a window that is not a recorder, and operator[] does
            // not test for that.
            loaded.insert(report, {window, dynamic_cast<PlaceholderRecorder*>(window)});
        }
    }

    // The name must be one of reportNames: value() returns a null recorder for any other, and it
    // is dereferenced at once. The report must also still be alive, which is checked in used() but
    // not here.
    PlaceholderRecorder& operator[](const QString& name) { return *loaded.value(name).second; }

    // The reports that were given anything, and the calls of each.
    QStringList used() const
    {
        // Collects in the order of reportNames, not in the order the reports were called, so the
        // result tells which reports were touched but not which came first.
        QStringList names;
        for (const char* name : reportNames) {
            const auto& [window, recorder] = loaded.value(QLatin1String(name));
            // A deleted report would leave a dangling recorder, so the program stops here with the
            // report's name instead of reading freed memory.
            if (!window)
                qFatal("%s was deleted before it was read", name);
            if (!recorder->calls.isEmpty())
                names << QLatin1String(name);
        }
        return names;
    }
};

// Chooses by prefix alone: frmClientGrid, frmClientDetails and plain "frmClient" all give the
// Client query, and any other name gives the Volunteer one. The rows of commands_data build their
// expected SQL from the same function, so both sides change together.
QString sqlOf(const QString& window)
{
    return window.startsWith("frmClient") ? "SELECT * FROM Client WHERE City = 'Dover'" : "SELECT * FROM Volunteer";
}

// Opens the source window, if any, with that current record.
void openSource(MainWindowFixture& f, const QString& window, const QString& key)
{
    // An empty name means that the case runs with no source window open.
    if (window.isEmpty())
        return;
    f.open(window);
    // An empty key stands for a window without a current record, which is what leads to the "has
    // been selected" messages when the dialog answers ReportType 2.
    f.state(window).key = key;
    f.state(window).sql = sqlOf(window);
}

// The Reports menu's command, as the user chooses it from the menu.
void choose(MainWindowFixture& f, const QString& command)
{
    // Runs the menu's own click handler first, as opening the menu would, so that the enabled
    // state tested below is the one the user would meet.
    f.main->mnuReports_Click();
    QAction* item = f.action(command);
    // A disabled QAction ignores trigger(), so without this check a test that expects nothing to
    // happen could pass on a command that did not run.
    if (!item || !item->isEnabled())
        qFatal("%s cannot be chosen", qPrintable(command));
    item->trigger();
}

// Runs `script` on the criteria dialog `name` while `command` shows it modally; true when it ran.
bool whileDialogShown(const QString& name, const std::function<void(QDialog&)>& script,
                      const std::function<void()>& command)
{
    // Shared with the timer's callback, because the callback may run after this function has
    // returned if the command does not start an event loop.
    auto ran = std::make_shared<bool>(false);
    // The command blocks in the dialog's modal loop, so the script has to be queued beforehand.
    // The zero timer fires once that loop starts handling events, when the dialog is already on
    // screen. If the dialog is absent or hidden at that moment, the script is skipped and the
    // result stays false.
    QTimer::singleShot(0, [name, script, ran] {
        auto* dialog = qobject_cast<QDialog*>(Forms::find(name));
        if (!dialog || !dialog->isVisible())
            return;
        *ran = true;
        script(*dialog);
        // Ends the modal loop when the script has only read the dialog; otherwise command() would
        // not return. A script that clicked OK or Cancel has already hidden the dialog, so its
        // result is left alone.
        if (dialog->isVisible())
            dialog->reject();
    });
    command();
    return *ran;
}

// The pattern has no leading zeros, so 1 February 2012 reads "2/1/2012", the form used in the
// expected values. Both pickers must exist in the dialog, as the lookups are not tested for null.
QStringList pickerDates(const QDialog& dialog)
{
    return {dialog.findChild<DateBox*>("dtpStartDate")->date().toString("M/d/yyyy"),
            dialog.findChild<DateBox*>("dtpEndDate")->date().toString("M/d/yyyy")};
}

void click(const QDialog& dialog, const char* button)
{
    // Looked up by object name, not by caption, so a reworded or translated button is still found.
    auto* found = dialog.findChild<QPushButton*>(QLatin1String(button));
    if (!found)
        qFatal("no button %s", button);
    found->click();
}

// frmReportByClientAndDate proposes the start of the month and today again.
void forgetKeptDates()
{
    // Gets the built dialog, empties both ends of its range and closes it, so that the next
    // command to show it falls back to the default dates.
    QWidget* dialog = WindowCatalog::Get("frmReportByClientAndDate");
    auto& dates = DataWindow::member<CriteriaContract::DateRange>(dialog);
    dates.setStartDate("");
    dates.setEndDate("");
    dialog->close();
}

} // namespace

// The fourteen report commands: the dialog each shows with its inputs, what the report is
// given and whether it is shown, the message for a missing record, and the dates proposed.
class TestReportLaunching : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The dialog is a stand-in that records its inputs and answers as scripted; the reports
    // record their properties. The clock stands on 3/5/2011.
    void commands_data()
    {
        // The columns come in the order of a case: the command, the source window and its key, the
        // expected dialog with its inputs, the scripted answers, and then the expected report, its
        // calls and the message. commands() fetches them by these names, so a renamed column must
        // be renamed there too.
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QStringList>("inputs");
        QTest::addColumn<QVariantMap>("answers");
        QTest::addColumn<QString>("report");
        QTest::addColumn<QStringList>("given");
        QTest::addColumn<QString>("message");
        // Keeps the rows short and fixes the column order in one place. The message defaults to
        // empty, which means that no message may appear; otherwise it is written as "text|title".
        const auto row = [](const char* tag, const char* command, const char* window, const char* key,
                            const char* dialog, const QStringList& inputs, const QVariantMap& answers,
                            const char* report, const QStringList& given, const char* message = "") {
            QTest::newRow(tag) << command << window << key << dialog << inputs << answers << report << given
                               << message;
        };
        // Only the prefix matters to sqlOf(), so "frmClient" gives the text expected for any of
        // the client windows: "SQL = SELECT * FROM Client WHERE City = 'Dover'".
        const QString dover = "SQL = " + sqlOf("frmClient");
        const QString volunteers = "SQL = " + sqlOf("frmVolunteer");
        // The two calls that end a successful run: the report is built first and then shown. An
        // export to a file stops after the first.
        const QStringList run = {"ExecuteReport", "shown modally"};
        const QStringList january = {"StartDate = 1/1/2011", "EndDate = 1/31/2011"};
        const QVariantMap inJanuary = {{"StartDate", "1/1/2011"}, {"EndDate", "1/31/2011"}};
        // The map is taken by value, so inJanuary stays unchanged for the other rows. Where both
        // maps hold a key, the value from `more` wins.
        const auto with = [](QVariantMap map, const QVariantMap& more) {
            map.insert(more);
            return map;
        };
        // Lists are compared element by element, so the order in which a command sets the dialog's
        // properties is part of the expectation.
        const QStringList clientAndDate = {"FormType = Client", "PromptForReportType = true", "ReportType = 0",
                                           "PromptForHideSSN = true", "shown modally"};
        // Holds the same five entries as clientAndDate in another order, because the payment
        // history command sets PromptForReportType before FormType. The two lists cannot be
        // merged.
        const QStringList historyInputs = {"PromptForReportType = true", "FormType = Client", "ReportType = 0",
                                           "PromptForHideSSN = true", "shown modally"};
        // The whole month around the clock's 3/5/2011, so it ends on the 31st and not on the
        // current day.
        const QStringList thisMonth = {"StartDate = 3/1/2011", "EndDate = 3/31/2011"};

        // With no client window there is no record or row set to choose from, so the dialog is
        // told not to ask for the report type, and the report gets an empty ClientID and SQL.
        row("client list, no client window", "mnuReportsClientList", "", "", "frmReportByGrouped",
            {"FormType = Client", "GroupBy = 0", "ReportType = 0", "PromptForHideSSN = true",
             "PromptForReportType = false", "shown modally"},
            {}, "rptClientList", QStringList{"ClientID = ", "SQL = ", "HideSSN = false", "ReportType = 0"} + run);
        // A GroupBy other than 0 switches to the grouped report, which is given GroupBy as an
        // extra property. The key 7 is passed along with the SQL although ReportType is 1; the
        // report receives both and the type tells them apart.
        row("client list by city, the window's rows, numbers hidden", "mnuReportsClientList", "frmClientGrid", "7",
            "frmReportByGrouped",
            {"FormType = Client", "GroupBy = 0", "ReportType = 0", "PromptForHideSSN = true",
             "PromptForReportType = true", "shown modally"},
            {{"GroupBy", 1}, {"ReportType", 1}, {"HideSSN", true}}, "rptClientListGrouped",
            QStringList{"ClientID = 7", dover, "HideSSN = true", "GroupBy = 1", "ReportType = 1"} + run);
        // ReportType 2 needs a current record. The key is empty, so the command stops after the
        // dialog with a message, and no report may receive even one property.
        row("client list, current record but none", "mnuReportsClientList", "frmClientDetails", "",
            "frmReportByGrouped",
            {"FormType = Client", "GroupBy = 0", "ReportType = 0", "PromptForHideSSN = true",
             "PromptForReportType = true", "shown modally"},
            {{"ReportType", 2}}, "", {}, "No client has been selected.|Client List Report");
        // Both the dialog name and the inputs are empty: the command goes straight to the report
        // with ReportType 0 and HideSSN false.
        row("client detail without a client window: no dialog", "mnuReportsClientDetail", "", "", "", {}, {},
            "rptClientDetail", QStringList{"ClientID = ", "SQL = ", "ReportType = 0", "HideSSN = false"} + run);
        row("client detail of the current client", "mnuReportsClientDetail", "frmClientSummary", "7", "frmReportBy",
            {"FormType = Client", "ReportType = 0", "PromptForHideSSN = true", "shown modally"},
            {{"ReportType", 2}, {"HideSSN", true}}, "rptClientDetail",
            QStringList{"ClientID = 7", dover, "ReportType = 2", "HideSSN = true"} + run);
        row("client detail, current record but none", "mnuReportsClientDetail", "frmClientDetails", "",
            "frmReportBy", {"FormType = Client", "ReportType = 0", "PromptForHideSSN = true", "shown modally"},
            {{"ReportType", 2}}, "", {}, "No client has been selected.|Client Detail Report");
        row("client activity", "mnuReportsClientActivity", "frmClientGrid", "7", "frmReportByClientAndDate",
            clientAndDate, with(inJanuary, {{"ReportType", 1}, {"HideSSN", true}}), "rptClientActivity",
            QStringList{"ClientID = 7", dover, "ReportType = 1"} + january + QStringList{"HideSSN = true"} + run);
        row("client activity, current record but none", "mnuReportsClientActivity", "frmClientGrid", "",
            "frmReportByClientAndDate", clientAndDate, {{"ReportType", 2}}, "", {},
            "No client has been selected.|Client Activity Report");
        row("food service history, no client window", "mnuReportsFoodServiceByClient", "", "",
            "frmReportByClientAndDate",
            {"PromptForReportType = false", "FormType = Client", "ReportType = 0", "PromptForHideSSN = true",
             "shown modally"},
            inJanuary, "rptFoodService",
            QStringList{"ClientID = ", "SQL = ", "ReportType = 0"} + january + QStringList{"HideSSN = false"} + run);
        row("payment history of the current client", "mnuReportsPaymentHistoryByClient", "frmClientDetails", "7",
            "frmReportByClientAndDate", historyInputs, with(inJanuary, {{"ReportType", 2}}), "rptPaymentHistory",
            QStringList{"ClientID = 7", dover, "ReportType = 2"} + january + QStringList{"HideSSN = false"} + run);
        // The title differs from the view-bar name "Payment History Report"; the message box adds
        // "By Client".
        row("payment history, current record but none", "mnuReportsPaymentHistoryByClient", "frmClientDetails",
            "", "frmReportByClientAndDate", historyInputs, {{"ReportType", 2}}, "", {},
            "No client has been selected.|Payment History By Client Report");
        row("grocery log", "mnuReportsGroceryLog", "", "", "frmReportByDate", thisMonth + QStringList{"shown modally"},
            inJanuary, "rptGroceryLog", january + run);
        // The answers are empty, so the dates the command proposed come back unchanged and reach
        // the report. The open client window has no effect on this command.
        row("grocery log with family breakdown", "mnuReportsGroceryLog2", "frmClientGrid", "7", "frmReportByDate",
            thisMonth + QStringList{"shown modally"}, {}, "rptGroceryLog2", thisMonth + run);
        row("daily activity, both", "mnuReportsDailyActivity", "", "", "frmReportByDateAndExport",
            {"StartDate = 3/5/2011", "EndDate = 3/5/2011", "shown modally"}, {{"ReportType", 3}},
            "rptDailyActivity",
            QStringList{"StartDate = 3/5/2011", "EndDate = 3/5/2011", "ReportType = 3", "ExportToFile = false",
                        "Orientation = 2"} + run);
        // With ExportToFile true the calls end at ExecuteReport: there is no "shown modally",
        // unlike in the row above.
        row("daily activity to a file: no preview", "mnuReportsDailyActivity", "", "", "frmReportByDateAndExport",
            {"StartDate = 3/5/2011", "EndDate = 3/5/2011", "shown modally"},
            {{"ReportType", 1}, {"ExportToFile", true}}, "rptDailyActivity",
            {"StartDate = 3/5/2011", "EndDate = 3/5/2011", "ReportType = 1", "ExportToFile = true",
             "Orientation = 2", "ExecuteReport"});
        row("monthly activity, payments", "mnuReportsMonthlyActivity", "", "", "frmReportByDateAndExport",
            thisMonth + QStringList{"shown modally"}, {{"ReportType", 2}}, "rptMonthlyActivity",
            thisMonth + QStringList{"ReportType = 2", "ExportToFile = false", "Orientation = 2"} + run);
        row("demographics of the clients served", "mnuReportsDemographics", "", "",
            "frmReportByClientsServedAndDate", QStringList{"ReportType = 1"} + thisMonth + QStringList{"shown modally"},
            {}, "rptDemographics", QStringList{"ReportType = 1"} + thisMonth + run);
        // IncludeFamilyMembers selects rptDemographics2 and is not passed on as a property.
        // ReportType 0 replaces the proposed 1 and does reach the report.
        row("demographics of all clients with family members", "mnuReportsDemographics", "", "",
            "frmReportByClientsServedAndDate", QStringList{"ReportType = 1"} + thisMonth + QStringList{"shown modally"},
            {{"ReportType", 0}, {"IncludeFamilyMembers", true}}, "rptDemographics2",
            QStringList{"ReportType = 0"} + thisMonth + run);
        row("geographic summary", "mnuReportsGeographicSummary", "", "", "frmReportByClientsServedAndDate",
            QStringList{"ReportType = 1"} + thisMonth + QStringList{"shown modally"}, inJanuary,
            "rptGeographicSummary", QStringList{"ReportType = 1"} + january + run);
        row("geographic summary with family members", "mnuReportsGeographicSummary", "", "",
            "frmReportByClientsServedAndDate", QStringList{"ReportType = 1"} + thisMonth + QStringList{"shown modally"},
            {{"IncludeFamilyMembers", true}}, "rptGeographicSummary2",
            QStringList{"ReportType = 1"} + thisMonth + run);
        // A client window is open with key 7, yet VolunteerID and SQL stay empty: a volunteer
        // command takes its source from volunteer windows alone. Volunteer reports are not given
        // HideSSN either.
        row("volunteer list, no volunteer window", "mnuReportsVolunteerList", "frmClientGrid", "7",
            "frmReportByGrouped",
            {"FormType = Volunteer", "GroupBy = 0", "ReportType = 0", "PromptForReportType = false",
             "PromptForHideSSN = false", "shown modally"},
            {}, "rptVolunteerList", QStringList{"VolunteerID = ", "SQL = ", "ReportType = 0"} + run);
        row("volunteer list by ZIP code, current record", "mnuReportsVolunteerList", "frmVolunteerGrid", "12",
            "frmReportByGrouped",
            {"FormType = Volunteer", "GroupBy = 0", "ReportType = 0", "PromptForReportType = true",
             "PromptForHideSSN = false", "shown modally"},
            {{"GroupBy", 2}, {"ReportType", 2}}, "rptVolunteerListGrouped",
            QStringList{"VolunteerID = 12", volunteers, "GroupBy = 2", "ReportType = 2"} + run);
        row("volunteer list, current record but none", "mnuReportsVolunteerList", "frmVolunteerDetails", "",
            "frmReportByGrouped",
            {"FormType = Volunteer", "GroupBy = 0", "ReportType = 0", "PromptForReportType = true",
             "PromptForHideSSN = false", "shown modally"},
            {{"ReportType", 2}}, "", {}, "No volunteer has been selected.|Volunteer List Report");
        row("volunteer detail without a volunteer window: no dialog", "mnuReportsVolunteerDetail", "", "", "", {},
            {}, "rptVolunteerDetail", QStringList{"VolunteerID = ", "SQL = ", "ReportType = 0"} + run);
        row("volunteer detail, the window's rows", "mnuReportsVolunteerDetail", "frmVolunteerGrid", "12",
            "frmReportBy", {"FormType = Volunteer", "ReportType = 0", "PromptForHideSSN = false", "shown modally"},
            {{"ReportType", 1}}, "rptVolunteerDetail",
            QStringList{"VolunteerID = 12", volunteers, "ReportType = 1"} + run);
        row("volunteer detail, current record but none", "mnuReportsVolunteerDetail", "frmVolunteerGrid", "",
            "frmReportBy", {"FormType = Volunteer", "ReportType = 0", "PromptForHideSSN = false", "shown modally"},
            {{"ReportType", 2}}, "", {}, "No volunteer has been selected.|Volunteer Detail Report");
        row("volunteer service", "mnuReportsVolunteerService", "frmVolunteerDetails", "12",
            "frmReportByClientAndDate",
            {"FormType = Volunteer", "ReportType = 0", "PromptForReportType = true", "PromptForHideSSN = false",
             "shown modally"},
            with(inJanuary, {{"ReportType", 1}}), "rptVolunteerService",
            QStringList{"VolunteerID = 12", volunteers, "ReportType = 1"} + january + run);
        row("volunteer service, current record but none", "mnuReportsVolunteerService", "frmVolunteerDetails", "",
            "frmReportByClientAndDate",
            {"FormType = Volunteer", "ReportType = 0", "PromptForReportType = true", "PromptForHideSSN = false",
             "shown modally"},
            {{"ReportType", 2}}, "", {}, "No volunteer has been selected.|Volunteer Service Report");
    }
    void commands()
    {
        QFETCH(QString, command);
        QFETCH(QString, window);
        QFETCH(QString, key);
        QFETCH(QString, dialog);
        QFETCH(QStringList, inputs);
        QFETCH(QVariantMap, answers);
        QFETCH(QString, report);
        QFETCH(QStringList, given);
        QFETCH(QString, message);
        MainWindowFixture f;
        f.connect();
        openSource(f, window, key);
        // Installed after the source window is open and before the command runs, so that the
        // command meets the recorders and not the built reports.
        RecordedReports reports;
        QStringList shownWith;
        if (!dialog.isEmpty()) {
            PlaceholderDialog& criteria = f.dialog(dialog);
            criteria.whileShown = [&] {
                // Copied before the answers go in, so the list holds just what the command set,
                // ending with "shown modally". For a row without a dialog it stays empty and
                // matches the empty inputs.
                shownWith = criteria.calls;
                criteria.values.insert(answers);
                // Inserted last, so the dialog counts as accepted whatever the row's answers
                // contain.
                criteria.values.insert("OKPressed", true);
            };
        }
        choose(f, command);

        QCOMPARE(shownWith, inputs);
        // Compares the full list of touched reports, so a command that also sets something on a
        // second report fails, as does one that touches a report after its message.
        QCOMPARE(reports.used(), report.isEmpty() ? QStringList() : QStringList{report});
        if (!report.isEmpty())
            QCOMPARE(reports[report].calls, given);
        QStringList messages;
        for (const FakePrompter::Message& shown : f.prompter.messages) {
            messages << shown.text + "|" + shown.title;
            QCOMPARE(shown.icon, Prompter::NoIcon);
            QCOMPARE(shown.buttons, Prompter::OkOnly);
        }
        QCOMPARE(messages, message.isEmpty() ? QStringList() : QStringList{message});
        // A command that throws is caught and logged by its handler, so the log is checked to keep
        // such a failure from going unnoticed.
        QVERIFY(f.env.errorLog().isEmpty());
    }

    // The three reports that answer whether they were built are not shown when they were not.
    void notBuiltIsNotShown_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("report");
        // Only the three reports that RecordedReports builds as PlaceholderCheckedReport belong
        // here; the others have no result to refuse with.
        QTest::newRow("client activity") << "mnuReportsClientActivity" << "frmReportByClientAndDate"
                                         << "rptClientActivity";
        QTest::newRow("daily activity") << "mnuReportsDailyActivity" << "frmReportByDateAndExport"
                                        << "rptDailyActivity";
        QTest::newRow("monthly activity") << "mnuReportsMonthlyActivity" << "frmReportByDateAndExport"
                                          << "rptMonthlyActivity";
    }
    void notBuiltIsNotShown()
    {
        QFETCH(QString, command);
        QFETCH(QString, dialog);
        QFETCH(QString, report);
        MainWindowFixture f;
        f.connect();
        RecordedReports reports;
        // Scripts the answer of ExecuteReport as "not built". It has to be set before the command
        // asks.
        reports[report].values.insert("ExecuteReport", false);
        PlaceholderDialog& criteria = f.dialog(dialog);
        criteria.whileShown = [&] {
            criteria.values.insert("OKPressed", true);
            // Type 3 gets by without a current record, so no source window is opened; type 2 would
            // end the client activity command in a message before the report is reached.
            criteria.values.insert("ReportType", 3);
        };
        choose(f, command);
        QVERIFY(!reports[report].calls.isEmpty());
        // ExecuteReport must be the last call: the command was refused there and may not go on to
        // show the report.
        QCOMPARE(reports[report].calls.last(), QStringLiteral("ExecuteReport"));
        QVERIFY(!reports[report].calls.contains("shown modally"));
        // The command must also take the unbuilt report out of Forms, so that a later run does not
        // meet it again. Its recorder is still read above, so the object itself has to outlive
        // that removal until then.
        QVERIFY(!Forms::find(report));
    }

    // Cancel (or the close box) ends the command: no report, no message.
    void cancelDoesNothing_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("dialog");
        for (const Command& command : reportCommands)
            QTest::newRow(command.menuItem) << command.menuItem << command.dialog;
    }
    void cancelDoesNothing()
    {
        QFETCH(QString, command);
        QFETCH(QString, dialog);
        MainWindowFixture f;
        f.connect();
        // Both kinds of window are opened because the two detail commands show no dialog without
        // one. The empty keys also make a wrongly continued command more likely to show itself
        // through a message.
        openSource(f, "frmClientGrid", "");
        openSource(f, "frmVolunteerGrid", "");
        RecordedReports reports;
        // Works the built dialog, since the point is what its own Cancel button leads to.
        const bool ran = whileDialogShown(dialog, [](QDialog& shown) { click(shown, "cmdCancel"); },
                                          [&] { choose(f, command); });
        QVERIFY(ran);
        QCOMPARE(reports.used(), QStringList());
        QVERIFY(f.prompter.messages.isEmpty());
    }

    // Each report item of the view bar runs the command of its menu item.
    void viewBarRunsTheMenuCommands_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("command");
        for (const Command& command : reportCommands)
            QTest::newRow(command.viewBarKey) << command.viewBarKey << command.menuItem;
    }
    void viewBarRunsTheMenuCommands()
    {
        QFETCH(QString, key);
        QFETCH(QString, command);
        // What a command does, as the dialogs it shows (accepted as they come) and the reports
        // it runs with what they are given.
        const auto transcript = [](MainWindowFixture& f, const std::function<void()>& run) {
            QStringList seen;
            for (const char* name : criteriaNames) {
                PlaceholderDialog& criteria = f.dialog(QLatin1String(name));
                // `name` is captured by value because the loop changes it, while `criteria` refers
                // to the dialog itself and stays valid after the loop.
                criteria.whileShown = [&seen, &criteria, name] {
                    seen << QLatin1String(name) + ": " + criteria.calls.join(", ");
                    // These answers steer towards the grouped reports and those with family
                    // members, so both routes must honour the dialog's answers to give equal
                    // transcripts.
                    criteria.values.insert(QVariantMap{{"OKPressed", true}, {"ReportType", 1}, {"GroupBy", 1},
                                                       {"IncludeFamilyMembers", true}});
                };
            }
            RecordedReports reports;
            run();
            for (const QString& report : reports.used())
                seen << report + ": " + reports[report].calls.join(", ");
            // Clears the dialogs and reports of this run so that the next transcript starts with
            // empty recorders. Their callbacks also refer to `seen`, which is gone once this
            // lambda returns.
            basFormControl::UnloadAllForms();
            // Objects released with deleteLater() wait for an event loop, and none runs between
            // the two transcripts, so their deletion is carried out here.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return seen;
        };
        MainWindowFixture f;
        f.connect();
        const QStringList byMenu = transcript(f, [&] { choose(f, command); });
        const QStringList byViewBar = transcript(f, [&] { f.main->SSListBar_ListItemClick(key); });
        // Two empty transcripts would compare equal, so the menu route must first be shown to have
        // done something.
        QVERIFY(!byMenu.isEmpty());
        QCOMPARE(byViewBar, byMenu);
    }

    // The dialogs open on the dates the commands propose: today for the daily activity, the
    // whole current month for the others, its last day found by the calendar.
    void proposedDates_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QStringList>("dates");
        // 2012 is a leap year, so the month must end on the 29th; the common February further down
        // must end on the 28th.
        QTest::newRow("grocery log in a leap February")
            << QDate(2012, 2, 10) << "mnuReportsGroceryLog" << "frmReportByDate" << QStringList{"2/1/2012", "2/29/2012"};
        // December is the month whose successor lies in another year, so a month end worked out
        // from the next month has to cross into 2012 and come back to 12/31/2011.
        QTest::newRow("grocery log 2 on New Year's Eve")
            << QDate(2011, 12, 31) << "mnuReportsGroceryLog2" << "frmReportByDate"
            << QStringList{"12/1/2011", "12/31/2011"};
        QTest::newRow("daily activity: today") << QDate(2012, 2, 10) << "mnuReportsDailyActivity"
                                               << "frmReportByDateAndExport" << QStringList{"2/10/2012", "2/10/2012"};
        QTest::newRow("monthly activity in a common February")
            << QDate(2011, 2, 1) << "mnuReportsMonthlyActivity" << "frmReportByDateAndExport"
            << QStringList{"2/1/2011", "2/28/2011"};
        QTest::newRow("demographics in April") << QDate(2011, 4, 30) << "mnuReportsDemographics"
                                               << "frmReportByClientsServedAndDate"
                                               << QStringList{"4/1/2011", "4/30/2011"};
        QTest::newRow("geographic summary on a leap day")
            << QDate(2012, 2, 29) << "mnuReportsGeographicSummary" << "frmReportByClientsServedAndDate"
            << QStringList{"2/1/2012", "2/29/2012"};
    }
    void proposedDates()
    {
        QFETCH(QDate, today);
        QFETCH(QString, command);
        QFETCH(QString, dialog);
        QFETCH(QStringList, dates);
        MainWindowFixture f;
        f.connect();
        // Set once the fixture is up, because tests that leave the clock alone count on 3/5/2011.
        // It must come before the command, which reads the date when it proposes the range.
        Clock::setNow(QDateTime(today, QTime(10, 0)));
        QStringList shown;
        // The script only reads the pickers, so whileDialogShown() rejects the dialog and the
        // command ends without a report; that is why no recorders are installed here.
        QVERIFY(whileDialogShown(dialog, [&](QDialog& criteria) { shown = pickerDates(criteria); },
                                 [&] { choose(f, command); }));
        QCOMPARE(shown, dates);
    }

    // The four commands of frmReportByClientAndDate share its dates: first the start of the
    // month to today, then the dates last accepted in any of them.
    void clientAndDateDatesAreShared()
    {
        MainWindowFixture f;
        f.connect();
        // Earlier uses of the dialog may have left dates behind, and the first expectation below
        // needs the defaults.
        forgetKeptDates();
        RecordedReports reports;

        QStringList proposed;
        QVERIFY(whileDialogShown("frmReportByClientAndDate",
                                 [&](QDialog& dialog) {
                                     proposed = pickerDates(dialog);
                                     auto* ranges = dialog.findChild<QComboBox*>("cboDateRange");
                                     ranges->setCurrentIndex(ranges->findText("Last Month"));
                                     // QComboBox emits activated() for a choice made by the user
                                     // but not for setCurrentIndex(), so the signal is sent by
                                     // hand to make the dialog apply the range.
                                     Q_EMIT ranges->activated(ranges->currentIndex());
                                     click(dialog, "cmdOK");
                                 },
                                 [&] { choose(f, "mnuReportsClientActivity"); }));
        // This dialog proposes the first of the month up to today, 3/5/2011, not the month's last
        // day as the others do.
        QCOMPARE(proposed, (QStringList{"3/1/2011", "3/5/2011"}));
        // "Last Month" seen from 3/5/2011 is February 2011, a common year, so the range runs from
        // 2/1 to 2/28.
        QVERIFY(reports["rptClientActivity"].calls.contains("StartDate = 2/1/2011"));
        QVERIFY(reports["rptClientActivity"].calls.contains("EndDate = 2/28/2011"));

        // These runs are rejected after reading, so they leave the accepted dates as they are. The
        // list ends with the command that set them, which must propose them again too.
        for (const char* command : {"mnuReportsFoodServiceByClient", "mnuReportsPaymentHistoryByClient",
                                    "mnuReportsVolunteerService", "mnuReportsClientActivity"}) {
            proposed.clear();
            QVERIFY(whileDialogShown("frmReportByClientAndDate", [&](QDialog& dialog) { proposed = pickerDates(dialog); },
                                     [&] { choose(f, command); }));
            QCOMPARE(proposed, (QStringList{"2/1/2011", "2/28/2011"}));
        }
        // Leaves the default dates behind for whatever uses the dialog next.
        forgetKeptDates();
    }

    // An error in a command is reported under its handler's name, and the command ends.
    void aFailingCommandIsReported()
    {
        MainWindowFixture f;
        f.connect();
        RecordedReports reports;
        // Throws while the report is being shown, after it has been built, so the error arises
        // deep inside the command and has to travel up to its handler.
        reports["rptGroceryLog"].whileShown = [] {
            throw TovaroError(TovaroErrorNumber::General, QStringLiteral("The preview failed."));
        };
        PlaceholderDialog& criteria = f.dialog("frmReportByDate");
        criteria.whileShown = [&] { criteria.values.insert("OKPressed", true); };
        choose(f, "mnuReportsGroceryLog");
        // Comparing the whole list also proves that there was a single message.
        QCOMPARE(f.prompter.titles(), QStringList{"Application Error"});
        QVERIFY(f.env.errorLog().contains("frmMain.mnuReportsGroceryLog_Click"));
        QVERIFY(f.env.errorLog().contains("The preview failed."));
    }
};

// Supplies main() with the application object that the widgets need. Since the Q_OBJECT class is
// declared in a .cpp file, its moc output has to be included after it, or the meta-object would be
// missing when linking.
QTEST_MAIN(TestReportLaunching)
#include "tst_reportlaunching.moc"
