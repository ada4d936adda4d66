// The main window's report commands, from the Reports menu and the view bar: each asks for
// the report's criteria in a dialog, then hands the choices and the records of the client or
// volunteer window to the report, runs it and shows its preview.
#include "frmMain.h"

#include "WindowCatalog.h"
#include "core/Clock.h"
#include "core/ErrorTraps.h"
#include "core/Prompter.h"
#include "core/basTovaroFormat.h"
#include "ui/windows/CriteriaContracts.h"
#include "ui/windows/DataWindow.h"
#include "ui/windows/Forms.h"
#include "ui/windows/ReportContracts.h"

#include <QCoreApplication>
#include <QDialog>
#include <QPointer>
#include <functional>
#include <optional>
#include <type_traits>

using namespace CriteriaContract;
using namespace ReportContract;
using DataWindow::member;

namespace {

// What the user chose in a criteria dialog.
struct Criteria {
    // Code 2 reports on the current record and so needs one in the source window, which
    // noCurrentRecord checks. Stays 0 for a dialog that does not ask, such as ReportByDate.
    int reportType = 0;
    // 0 means no grouping; any other value selects the grouped form of a list report and is handed
    // on to it.
    int groupBy = 0;
    bool hideSSN = false;
    // The dates stay text from the dialog to the report; nothing here parses them or checks their
    // order.
    QString startDate;
    QString endDate;
    // When true, activityByCategory runs the report without showing its preview.
    bool exportToFile = false;
    // Chooses between the two report names in clientBreakdown.
    bool includeFamilyMembers = false;
};

// One of the read overloads, among which askCriteria chooses by the type of its dialog. Each
// copies only the results its dialog offers and leaves the other fields at their defaults. A new
// kind of criteria dialog needs an overload of its own, or askCriteria will not compile for it.
void read(const ReportBy& dialog, Criteria& criteria)
{
    criteria.reportType = dialog.ReportType();
    criteria.hideSSN = dialog.HideSSN();
}

void read(const ReportByGrouped& dialog, Criteria& criteria)
{
    criteria.groupBy = dialog.GroupBy();
    criteria.reportType = dialog.ReportType();
    criteria.hideSSN = dialog.HideSSN();
}

void read(const ReportByClientAndDate& dialog, Criteria& criteria)
{
    criteria.reportType = dialog.ReportType();
    criteria.startDate = dialog.StartDate();
    criteria.endDate = dialog.EndDate();
    criteria.hideSSN = dialog.HideSSN();
}

// Leaves reportType at 0 and hideSSN at false, since this dialog asks for neither.
void read(const ReportByDate& dialog, Criteria& criteria)
{
    criteria.startDate = dialog.StartDate();
    criteria.endDate = dialog.EndDate();
}

// The one overload that fills exportToFile.
void read(const ReportByDateAndExport& dialog, Criteria& criteria)
{
    criteria.startDate = dialog.StartDate();
    criteria.endDate = dialog.EndDate();
    criteria.reportType = dialog.ReportType();
    criteria.exportToFile = dialog.ExportToFile();
}

// The one overload that fills includeFamilyMembers.
void read(const ReportByClientsServedAndDate& dialog, Criteria& criteria)
{
    criteria.reportType = dialog.ReportType();
    criteria.includeFamilyMembers = dialog.IncludeFamilyMembers();
    criteria.startDate = dialog.StartDate();
    criteria.endDate = dialog.EndDate();
}

// Shows the criteria dialog `name` modally once `setUp` has set its inputs. Nothing when the
// user cancelled it; else its results, read before it unloads (some are read from its
// controls). Pending events run once it has gone, so the main window repaints where it was.
template <typename Kind>
std::optional<Criteria> askCriteria(const char* name, const std::function<void(Kind&)>& setUp)
{
    // The same object is used in two ways: as a QDialog to be shown, and through the contract Kind
    // for its inputs and results.
    auto* window = qobject_cast<QDialog*>(WindowCatalog::Get(QLatin1String(name)));
    Kind& dialog = member<Kind>(window);
    // Must come before the dialog is shown, so that the user sees the proposed values and only the
    // prompts that apply.
    setUp(dialog);
    Forms::showModal(window);
    std::optional<Criteria> criteria;
    // emplace creates a Criteria with default values inside the optional and read fills it in.
    // After a cancel the optional stays empty, which callers must test before using it.
    if (dialog.OKPressed())
        read(dialog, criteria.emplace());
    QCoreApplication::processEvents();
    return criteria;
}

// The report `name` for one run: `setUp` sets its properties, ExecuteReport builds its data,
// and the preview shows modally; a report whose ExecuteReport answers is shown only for true,
// and then only when `preview` holds. The report unloads when the run ends.
template <typename Kind>
void runReport(const char* name, const std::function<void(Kind&)>& setUp, bool preview = true)
{
    // A guarded pointer, because the window may be destroyed while the preview is open; the close
    // at the end is then skipped.
    const QPointer<QWidget> window = WindowCatalog::Get(QLatin1String(name));
    Kind& report = member<Kind>(window);
    // The properties are the input of ExecuteReport, so they have to be set first.
    setUp(report);
    bool built = true;
    // Decides at compile time whether this kind of report answers with a bool. The call inside
    // decltype is not executed, so the report is not built twice. An ordinary if would not compile
    // for a report returning void, because its result could not be assigned to built. For such a
    // report built stays true.
    if constexpr (std::is_same_v<decltype(report.ExecuteReport()), bool>)
        built = report.ExecuteReport();
    else
        report.ExecuteReport();
    if (built && preview)
        report.ShowModal();
    // Reached also when no preview was shown, so a report that built nothing or was exported is
    // unloaded too.
    if (window)
        window->close();
}

// The records of the window a report acts on: its current record's key (for code 2) and its
// query (for code 1); empty texts when there is no window.
struct SourceRecords {
    QString id;
    QString sql;
};

// Takes a snapshot of the client window's key and query. A window that is not null must offer both
// the HasClientID and the HasSQL contract. Callers pass a QPointer, which arrives as null if the
// window has gone, and the report then gets empty texts.
SourceRecords clientRecords(QWidget* window)
{
    if (!window)
        return {};
    return {member<DataWindow::HasClientID>(window).ClientID(), member<DataWindow::HasSQL>(window).SQL()};
}

// The volunteer counterpart of clientRecords, asking for HasVolunteerID instead.
SourceRecords volunteerRecords(QWidget* window)
{
    if (!window)
        return {};
    return {member<DataWindow::HasVolunteerID>(window).VolunteerID(), member<DataWindow::HasSQL>(window).SQL()};
}

// Code 2 with no current record in the window: says so under the report's name; no report then.
bool noCurrentRecord(const Criteria& criteria, const SourceRecords& records, const char* text, const char* title)
{
    // Only the pairing of code 2 with an empty key stops the report. Code 1 with an empty key
    // gives false and the report goes on with the query; code 2 with an empty key shows the
    // message and gives true, upon which the caller must return.
    if (criteria.reportType != 2 || !records.id.isEmpty())
        return false;
    prompter().message(QLatin1String(text), QLatin1String(title), Prompter::NoIcon, Prompter::OkOnly);
    return true;
}

// The dates proposed in the dialogs all pass through here, so they share one text form.
QString dateText(const QDate& date)
{
    return basTovaro::NullToString(date);
}

QString today()
{
    return dateText(Clock::today());
}

QString firstOfMonth()
{
    // The day is read once, so year and month belong to the same date even if midnight passes in
    // between.
    const QDate today = Clock::today();
    return dateText(QDate(today.year(), today.month(), 1));
}

// Goes to the first of the next month and one day back, which handles month lengths, leap years
// and the turn of the year. From 15 February in a leap year: 1 February, then 1 March, then 29
// February. From any day in December it passes 1 January and ends on 31 December.
QString lastOfMonth()
{
    const QDate today = Clock::today();
    return dateText(QDate(today.year(), today.month(), 1).addMonths(1).addDays(-1));
}

// Runs `body` as the main window's handler `handler`, which reports its errors under its name.
void command(const char* handler, const std::function<void()>& body)
{
    // The handler's name is prefixed for the error report, giving for example
    // "frmMain.mnuReportsGroceryLog_Click".
    reportErrors(QStringLiteral("frmMain.") + QLatin1String(handler), body);
}

// Food service and payment history by client: the client window's records with their history
// in the dates.
void clientHistory(QWidget* client, const char* reportName, const char* title)
{
    // The criteria dialog processes events, so the client window may be gone when it returns. The
    // guarded pointer is then null and clientRecords gives empty texts.
    const QPointer<QWidget> source = client;
    const auto criteria = askCriteria<ReportByClientAndDate>("frmReportByClientAndDate", [&](auto& dialog) {
        // Without a client window there is no current record or query to choose from, so the
        // question is left out and the type stays at the 0 set below.
        dialog.setPromptForReportType(source != nullptr);
        dialog.setFormType(QStringLiteral("Client"));
        dialog.setReportType(0);
        dialog.setPromptForHideSSN(true);
    });
    if (!criteria)
        return;
    // Read after the dialog, so the key and query are those the window has when the report starts.
    const SourceRecords records = clientRecords(source);
    if (noCurrentRecord(*criteria, records, "No client has been selected.", title))
        return;
    // The kind has to be named because it cannot be deduced from a generic lambda. Capturing by
    // reference works since runReport calls the lambda before it returns.
    runReport<ClientHistory>(reportName, [&](auto& report) {
        report.setClientID(records.id);
        report.setSQL(records.sql);
        report.setReportType(criteria->reportType);
        report.setStartDate(criteria->startDate);
        report.setEndDate(criteria->endDate);
        report.setHideSSN(criteria->hideSSN);
    });
}

// The grocery logs: the food service visits of the dates, the current month proposed.
void groceryLog(const char* reportName)
{
    // The month is only a proposal; the report receives the dates the dialog holds when OK is
    // pressed.
    const auto criteria = askCriteria<ReportByDate>("frmReportByDate", [](auto& dialog) {
        dialog.setStartDate(firstOfMonth());
        dialog.setEndDate(lastOfMonth());
    });
    if (!criteria)
        return;
    runReport<GroceryLog>(reportName, [&](auto& report) {
        report.setStartDate(criteria->startDate);
        report.setEndDate(criteria->endDate);
    });
}

// The activity reports by category, laid out for a landscape page: shown only when built and
// not written to a file.
void activityByCategory(const char* reportName, const QString& startDate, const QString& endDate)
{
    // The caller supplies the period to propose, which is how the daily and the monthly report
    // share this function.
    const auto criteria = askCriteria<ReportByDateAndExport>("frmReportByDateAndExport", [&](auto& dialog) {
        dialog.setStartDate(startDate);
        dialog.setEndDate(endDate);
    });
    if (!criteria)
        return;
    // With export chosen the last argument is false: ExecuteReport still runs, but the preview
    // does not appear.
    runReport<ActivityByCategory>(reportName, [&](auto& report) {
        report.setStartDate(criteria->startDate);
        report.setEndDate(criteria->endDate);
        report.setReportType(criteria->reportType);
        report.setExportToFile(criteria->exportToFile);
        // Set along with the other properties, so the orientation is in place before ExecuteReport
        // runs.
        report.setOrientation(Orientation::Landscape);
    }, !criteria->exportToFile);
}

// Demographics and geographic summary: the clients-only report or, with family members in the
// totals, its variant.
void clientBreakdown(const char* clientsOnly, const char* withFamily)
{
    // The report type is preset to 1 here, where the client and volunteer dialogs start at 0.
    const auto criteria = askCriteria<ReportByClientsServedAndDate>("frmReportByClientsServedAndDate", [](auto& dialog) {
        dialog.setReportType(1);
        dialog.setStartDate(firstOfMonth());
        dialog.setEndDate(lastOfMonth());
    });
    if (!criteria)
        return;
    // Both variants fulfil the ClientBreakdown contract, so only the name differs. For
    // Demographics, ticking family members runs rptDemographics2 instead of rptDemographics.
    runReport<ClientBreakdown>(criteria->includeFamilyMembers ? withFamily : clientsOnly, [&](auto& report) {
        report.setReportType(criteria->reportType);
        report.setStartDate(criteria->startDate);
        report.setEndDate(criteria->endDate);
    });
}

} // namespace

// Asks for grouping, report type and SSN hiding, then runs one of two reports. The client window
// is held by a guarded pointer across the dialog, and its records are read only after OK.
void frmMain::mnuReportsClientList_Click()
{
    command("mnuReportsClientList_Click", [this] {
        const QPointer<QWidget> source = GetClientFormOpen();
        const auto criteria = askCriteria<ReportByGrouped>("frmReportByGrouped", [&](auto& dialog) {
            dialog.setFormType(QStringLiteral("Client"));
            dialog.setGroupBy(0);
            dialog.setReportType(0);
            dialog.setPromptForHideSSN(true);
            dialog.setPromptForReportType(source != nullptr);
        });
        if (!criteria)
            return;
        const SourceRecords records = clientRecords(source);
        if (noCurrentRecord(*criteria, records, "No client has been selected.", "Client List Report"))
            return;
        // The grouped list is a separate report whose contract adds GroupBy, so it needs its own
        // call and returns before the plain list would run as well.
        if (criteria->groupBy != 0) {
            runReport<GroupedClientRecords>("rptClientListGrouped", [&](auto& report) {
                report.setClientID(records.id);
                report.setSQL(records.sql);
                report.setHideSSN(criteria->hideSSN);
                report.setGroupBy(criteria->groupBy);
                report.setReportType(criteria->reportType);
            });
            return;
        }
        runReport<ClientRecords>("rptClientList", [&](auto& report) {
            report.setClientID(records.id);
            report.setSQL(records.sql);
            report.setHideSSN(criteria->hideSSN);
            report.setReportType(criteria->reportType);
        });
    });
}

void frmMain::mnuReportsClientDetail_Click()
{
    command("mnuReportsClientDetail_Click", [this] {
        const QPointer<QWidget> source = GetClientFormOpen();
        // Without a client window the report runs at once for every client, nothing hidden.
        std::optional<Criteria> criteria = Criteria();
        // The criteria start out filled with defaults and are replaced only when the dialog is
        // shown. An empty optional therefore means a cancelled dialog, not a missing window.
        // Without a window the type is 0, so noCurrentRecord lets the report through with an empty
        // key and query.
        if (source)
            criteria = askCriteria<ReportBy>("frmReportBy", [](auto& dialog) {
                dialog.setFormType(QStringLiteral("Client"));
                dialog.setReportType(0);
                dialog.setPromptForHideSSN(true);
            });
        if (!criteria)
            return;
        const SourceRecords records = clientRecords(source);
        if (noCurrentRecord(*criteria, records, "No client has been selected.", "Client Detail Report"))
            return;
        runReport<ClientRecords>("rptClientDetail", [&](auto& report) {
            report.setClientID(records.id);
            report.setSQL(records.sql);
            report.setReportType(criteria->reportType);
            report.setHideSSN(criteria->hideSSN);
        });
    });
}

// Follows the same steps as clientHistory, but its report has the ClientActivity contract, so it
// cannot go through that function.
void frmMain::mnuReportsClientActivity_Click()
{
    command("mnuReportsClientActivity_Click", [this] {
        const QPointer<QWidget> source = GetClientFormOpen();
        const auto criteria = askCriteria<ReportByClientAndDate>("frmReportByClientAndDate", [&](auto& dialog) {
            dialog.setFormType(QStringLiteral("Client"));
            // The report type is asked for only when a client window can supply records.
            dialog.setPromptForReportType(source != nullptr);
            dialog.setReportType(0);
            dialog.setPromptForHideSSN(true);
        });
        if (!criteria)
            return;
        const SourceRecords records = clientRecords(source);
        if (noCurrentRecord(*criteria, records, "No client has been selected.", "Client Activity Report"))
            return;
        runReport<ClientActivity>("rptClientActivity", [&](auto& report) {
            report.setClientID(records.id);
            report.setSQL(records.sql);
            report.setReportType(criteria->reportType);
            report.setStartDate(criteria->startDate);
            report.setEndDate(criteria->endDate);
            report.setHideSSN(criteria->hideSSN);
        });
    });
}

void frmMain::mnuReportsFoodServiceByClient_Click()
{
    command("mnuReportsFoodServiceByClient_Click", [this] {
        // The first text names the report to load; the second serves only as the title of the
        // message about a missing client.
        clientHistory(GetClientFormOpen(), "rptFoodService", "Food Service History By Client Report");
    });
}

void frmMain::mnuReportsPaymentHistoryByClient_Click()
{
    command("mnuReportsPaymentHistoryByClient_Click", [this] {
        clientHistory(GetClientFormOpen(), "rptPaymentHistory", "Payment History By Client Report");
    });
}

void frmMain::mnuReportsGroceryLog_Click()
{
    // Both grocery logs share the dialog and the GroceryLog contract; only the report's name
    // differs.
    command("mnuReportsGroceryLog_Click", [] { groceryLog("rptGroceryLog"); });
}

void frmMain::mnuReportsGroceryLog2_Click()
{
    command("mnuReportsGroceryLog2_Click", [] { groceryLog("rptGroceryLog2"); });
}

void frmMain::mnuReportsDailyActivity_Click()
{
    // The same day as start and end proposes a period of one day.
    command("mnuReportsDailyActivity_Click", [] { activityByCategory("rptDailyActivity", today(), today()); });
}

void frmMain::mnuReportsMonthlyActivity_Click()
{
    // Proposes the whole current month, from its first to its last day, where the daily report
    // proposes a single day.
    command("mnuReportsMonthlyActivity_Click",
            [] { activityByCategory("rptMonthlyActivity", firstOfMonth(), lastOfMonth()); });
}

void frmMain::mnuReportsDemographics_Click()
{
    // The first name is the clients-only report, the second the one that includes family members;
    // swapping them would reverse the user's choice without any error.
    command("mnuReportsDemographics_Click", [] { clientBreakdown("rptDemographics", "rptDemographics2"); });
}

void frmMain::mnuReportsGeographicSummary_Click()
{
    command("mnuReportsGeographicSummary_Click",
            [] { clientBreakdown("rptGeographicSummary", "rptGeographicSummary2"); });
}

void frmMain::mnuReportsVolunteerList_Click()
{
    command("mnuReportsVolunteerList_Click", [this] {
        const QPointer<QWidget> source = GetVolunteerFormOpen();
        // Read before the dialog, unlike in the client reports, so the report uses the volunteer
        // and query that were current when the command was chosen, even if the window goes away in
        // the meantime.
        const SourceRecords records = volunteerRecords(source);
        const auto criteria = askCriteria<ReportByGrouped>("frmReportByGrouped", [&](auto& dialog) {
            dialog.setFormType(QStringLiteral("Volunteer"));
            dialog.setGroupBy(0);
            dialog.setReportType(0);
            dialog.setPromptForReportType(source != nullptr);
            // Volunteer reports do not ask about hiding the SSN, and no such setting is passed to
            // them below.
            dialog.setPromptForHideSSN(false);
        });
        // The order of the two tests matters: criteria may be dereferenced only once it is known
        // to hold a value, that is, after OK.
        if (!criteria || noCurrentRecord(*criteria, records, "No volunteer has been selected.", "Volunteer List Report"))
            return;
        // Any grouping other than 0 goes to the grouped report, which alone takes the GroupBy
        // value.
        if (criteria->groupBy != 0) {
            runReport<GroupedVolunteerRecords>("rptVolunteerListGrouped", [&](auto& report) {
                report.setVolunteerID(records.id);
                report.setSQL(records.sql);
                report.setGroupBy(criteria->groupBy);
                report.setReportType(criteria->reportType);
            });
            return;
        }
        runReport<VolunteerRecords>("rptVolunteerList", [&](auto& report) {
            report.setVolunteerID(records.id);
            report.setSQL(records.sql);
            report.setReportType(criteria->reportType);
        });
    });
}

void frmMain::mnuReportsVolunteerDetail_Click()
{
    command("mnuReportsVolunteerDetail_Click", [this] {
        const QPointer<QWidget> source = GetVolunteerFormOpen();
        const SourceRecords records = volunteerRecords(source);
        // Without a volunteer window the report runs at once for every volunteer.
        std::optional<Criteria> criteria = Criteria();
        // As with the client detail report, the defaults stand when there is no volunteer window:
        // type 0 with an empty key and query, which noCurrentRecord does not stop.
        if (source)
            criteria = askCriteria<ReportBy>("frmReportBy", [](auto& dialog) {
                dialog.setFormType(QStringLiteral("Volunteer"));
                dialog.setReportType(0);
                dialog.setPromptForHideSSN(false);
            });
        if (!criteria || noCurrentRecord(*criteria, records, "No volunteer has been selected.", "Volunteer Detail Report"))
            return;
        runReport<VolunteerRecords>("rptVolunteerDetail", [&](auto& report) {
            report.setVolunteerID(records.id);
            report.setSQL(records.sql);
            report.setReportType(criteria->reportType);
        });
    });
}

// Reuses the criteria dialog of the client reports, switched to volunteers by its form type. The
// records are taken before the dialog opens, and the dates come from the dialog with none proposed
// here.
void frmMain::mnuReportsVolunteerService_Click()
{
    command("mnuReportsVolunteerService_Click", [this] {
        const QPointer<QWidget> source = GetVolunteerFormOpen();
        const SourceRecords records = volunteerRecords(source);
        const auto criteria = askCriteria<ReportByClientAndDate>("frmReportByClientAndDate", [&](auto& dialog) {
            dialog.setFormType(QStringLiteral("Volunteer"));
            dialog.setReportType(0);
            // Without a volunteer window the question is left out and the type keeps the 0 set
            // above.
            dialog.setPromptForReportType(source != nullptr);
            dialog.setPromptForHideSSN(false);
        });
        if (!criteria || noCurrentRecord(*criteria, records, "No volunteer has been selected.", "Volunteer Service Report"))
            return;
        runReport<VolunteerService>("rptVolunteerService", [&](auto& report) {
            report.setVolunteerID(records.id);
            report.setSQL(records.sql);
            report.setReportType(criteria->reportType);
            report.setStartDate(criteria->startDate);
            report.setEndDate(criteria->endDate);
        });
    });
}
