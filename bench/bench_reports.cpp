// Every report as the user waits for it, on a generated database: in a fresh process, the program
// as started on the sample, the report's command from the Reports menu, its criteria answered as
// a user answers them; from OK (or the command, where there are no criteria) to the preview's
// first page painted, on the clock and in CPU time; then every other page laid out from the event
// loop, as the preview does while the user reads the first; and the largest resident size of the
// process. Beside each, stepping the rows of the report's data with SQLite's C API, in a fresh
// process too, the two taking turns so that the load of the machine falls on both alike. Then
// "Save as PDF" of the month's food service a page at a time, and, repeated, the layout of a
// client list and the activity report of one client.
#include "BenchDatabase.h"
#include "BenchTiming.h"
#include "FakePrompter.h"
#include "FreshProcess.h"
#include "KeepingReporter.h"
#include "StartedProgram.h"

#include "HistoryReports.h"
#include "PageView.h"
#include "ReportFrame.h"
#include "ReportPreview.h"
#include "basDatabase.h"
#include "db/Connection.h"
#include "db/JetSql.h"
#include "frmMain.h"
#include "query/PersonColumns.h"
#include "rptClientActivity.h"
#include "rptClientList.h"
#include "rptFoodService.h"
#include "ui/windows/CriteriaContracts.h"
#include "ui/windows/DataWindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <sqlite3.h>

namespace {

// Clients of the list report: 56 lines fill a page, and the last page keeps room for the count.
constexpr int listClients = 99 * 56 + 50;

// The dates of the sample's food service (one year), and its last whole month, as the criteria
// dialogs give them.
struct Range {
    QDate first;
    QDate last;
    QString start() const { return first.toString(QStringLiteral("M/d/yyyy")); }
    QString end() const { return last.toString(QStringLiteral("M/d/yyyy")); }
    QByteArray isoFirst() const { return first.toString(Qt::ISODate).toLatin1(); }
    QByteArray isoAfter() const { return last.addDays(1).toString(Qt::ISODate).toLatin1(); }
};
Range year;
Range month;
// Every date the criteria dialogs accept: the whole file.
const Range everyDate{QDate(1990, 1, 1), QDate(2100, 12, 31)};

QByteArray sqlite(const QString& jetSql)
{
    return JetSql::translate(jetSql).toUtf8();
}

// The raw work of a report: stepping the rows of its data, written as SQLite runs them.
void stepQueries(const QList<QByteArray>& queries)
{
    for (const QByteArray& query : queries)
        benchmark::DoNotOptimize(stepAll(programHandle(), query));
}

// "WHERE column >= first AND column < the day after last", as ISO text.
QByteArray inRange(const char* column, const Range& range)
{
    return QByteArray(column) + " >= '" + range.isoFirst() + "' AND " + column + " < '" + range.isoAfter() + "'";
}

// The raw rows of each kind of report.
QList<QByteArray> listRows(const char* table, const char* key, const char* columns)
{
    const QString person = QLatin1String(table);
    return {sqlite(QStringLiteral("SELECT %1, %2, %3, %4 FROM %5 ORDER BY LastName")
                       .arg(QLatin1String(key), PersonColumns::FullName(person).text(), PersonColumns::FullAddress(person).text(),
                            QLatin1String(columns), person))};
}

// The people's columns by last name, as the reports of the people with their history read them.
QByteArray peopleRows()
{
    return sqlite(HistoryReports::ParentColumns(HistoryReports::clients).text()
                  + QStringLiteral(" FROM Client ORDER BY Client.LastName, Client.FirstName, Client.ClientID"));
}

QList<QByteArray> historyRows(const char* table, const char* dateColumn, const Range& range)
{
    return {peopleRows(),
            "SELECT * FROM " + QByteArray(table) + " WHERE +" + inRange(dateColumn, range)};
}

QList<QByteArray> activityRows(const Range& range)
{
    return {peopleRows(), "SELECT * FROM FoodService WHERE +" + inRange("FoodServiceDate", range),
            "SELECT * FROM Payments WHERE +" + inRange("PaymentDate", range)};
}

QList<QByteArray> categoryRows(const Range& range)
{
    return {"SELECT FoodServiceDate, ClientID, FoodServiceTypeID, NumberOfBags FROM FoodService WHERE "
                + inRange("FoodServiceDate", range) + " UNION ALL SELECT PaymentDate, ClientID, PaymentsTypeID, "
                + "AmountPaid FROM Payments WHERE " + inRange("PaymentDate", range),
            "SELECT ClientID FROM Family"};
}

// The people of the households served in the range, with the columns a breakdown counts.
QList<QByteArray> breakdownRows(const Range& range, bool withFamily)
{
    const QByteArray served = " IN (SELECT ClientID FROM FoodService WHERE " + inRange("FoodServiceDate", range)
        + " UNION SELECT ClientID FROM Payments WHERE " + inRange("PaymentDate", range) + ")";
    QList<QByteArray> rows{"SELECT ClientID, EthnicOriginID, Gender, BirthDate, City, ZipCode FROM Client WHERE ClientID"
                           + served};
    if (withFamily)
        rows << "SELECT ClientID, EthnicOriginID, Gender, BirthDate FROM Family WHERE ClientID" + served;
    return rows;
}

QList<QByteArray> groceryRows(const Range& range, bool withFamily)
{
    QList<QByteArray> rows{"SELECT FoodService.ClientID, Client.LastName, Client.FirstName, Client.MiddleInitial, "
                           "Client.BirthDate, FoodService.FoodServiceDate, FoodService.NumberOfBags FROM FoodService "
                           "LEFT JOIN Client ON FoodService.ClientID = Client.ClientID WHERE "
                           + inRange("FoodService.FoodServiceDate", range) + " AND FoodService.NumberOfBags > 0"};
    if (withFamily)
        rows << "SELECT ClientID, BirthDate FROM Family";
    return rows;
}

using DialogAnswer = std::function<void(QWidget* dialog)>;

void click(QWidget* dialog, const char* name)
{
    if (auto* button = dialog->findChild<QAbstractButton*>(QLatin1String(name)))
        button->click();
}

DialogAnswer dates(const Range& range, const char* also = nullptr)
{
    return [&range, also](QWidget* dialog) {
        auto& dates = DataWindow::member<CriteriaContract::DateRange>(dialog);
        dates.setStartDate(range.start());
        dates.setEndDate(range.end());
        if (also)
            click(dialog, also);
    };
}

DialogAnswer grouped(const char* option)
{
    return [option](QWidget* dialog) { click(dialog, option); };
}

struct Case {
    const char* name;
    const char* caption;
    void (frmMain::*command)();
    DialogAnswer answer; // none: the command asks nothing
    std::function<QList<QByteArray>()> raw;
};

const std::vector<Case>& cases()
{
    static const std::vector<Case> all = {
        {"clientList", "Client list", &frmMain::mnuReportsClientList_Click, [](QWidget*) {},
         [] { return listRows("Client", "ClientID", "SocialSecurityNumber, HomePhone, City, ZipCode"); }},
        {"clientListByCity", "Client list grouped by city", &frmMain::mnuReportsClientList_Click,
         grouped("optGroupByCity"),
         [] { return listRows("Client", "ClientID", "SocialSecurityNumber, HomePhone, City, ZipCode"); }},
        {"clientDetail", "Client detail", &frmMain::mnuReportsClientDetail_Click, {},
         [] {
             return QList<QByteArray>{"SELECT * FROM Client ORDER BY LastName",
                                      "SELECT Family.*, Relationships.RelationshipDescription FROM Family LEFT JOIN "
                                      "Relationships ON Family.RelationshipID = Relationships.RelationshipID"};
         }},
        {"clientActivity", "Client activity, every date", &frmMain::mnuReportsClientActivity_Click, dates(everyDate),
         [] { return activityRows(everyDate); }},
        {"foodServiceYear", "Food service history, the year", &frmMain::mnuReportsFoodServiceByClient_Click, dates(year),
         [] { return historyRows("FoodService", "FoodServiceDate", year); }},
        {"foodServiceMonth", "Food service history, the month", &frmMain::mnuReportsFoodServiceByClient_Click,
         dates(month), [] { return historyRows("FoodService", "FoodServiceDate", month); }},
        {"paymentHistoryYear", "Payment history, the year", &frmMain::mnuReportsPaymentHistoryByClient_Click, dates(year),
         [] { return historyRows("Payments", "PaymentDate", year); }},
        {"dailyActivityMonth", "Daily activity, the month", &frmMain::mnuReportsDailyActivity_Click, dates(month),
         [] { return categoryRows(month); }},
        {"monthlyActivityYear", "Monthly activity, the year", &frmMain::mnuReportsMonthlyActivity_Click, dates(year),
         [] { return categoryRows(year); }},
        {"demographicsYear", "Demographics, the year", &frmMain::mnuReportsDemographics_Click, dates(year),
         [] { return breakdownRows(year, false); }},
        {"demographics2Year", "Demographics with family, the year", &frmMain::mnuReportsDemographics_Click,
         dates(year, "chkIncludeFamilyMembers"), [] { return breakdownRows(year, true); }},
        {"geographicYear", "Geographic summary, the year", &frmMain::mnuReportsGeographicSummary_Click, dates(year),
         [] { return breakdownRows(year, false); }},
        {"geographic2Year", "Geographic summary with family, the year", &frmMain::mnuReportsGeographicSummary_Click,
         dates(year, "chkIncludeFamilyMembers"), [] { return breakdownRows(year, true); }},
        {"groceryLogYear", "Grocery log, the year", &frmMain::mnuReportsGroceryLog_Click, dates(year),
         [] { return groceryRows(year, false); }},
        {"groceryLog2Year", "Grocery log with family breakdown, the year", &frmMain::mnuReportsGroceryLog2_Click,
         dates(year), [] { return groceryRows(year, true); }},
        {"volunteerList", "Volunteer list", &frmMain::mnuReportsVolunteerList_Click, [](QWidget*) {},
         [] { return listRows("Volunteer", "VolunteerID", "HomePhone, WorkPhone, City, ZipCode"); }},
        {"volunteerListByZip", "Volunteer list grouped by zip code", &frmMain::mnuReportsVolunteerList_Click,
         grouped("optGroupByZipCode"),
         [] { return listRows("Volunteer", "VolunteerID", "HomePhone, WorkPhone, City, ZipCode"); }},
        {"volunteerDetail", "Volunteer detail", &frmMain::mnuReportsVolunteerDetail_Click, {},
         [] { return QList<QByteArray>{"SELECT * FROM Volunteer ORDER BY LastName"}; }},
        {"volunteerServiceYear", "Volunteer service, the year", &frmMain::mnuReportsVolunteerService_Click, dates(year),
         [] { return QList<QByteArray>{"SELECT * FROM Volunteer ORDER BY LastName", "SELECT * FROM VolunteerService"}; }},
    };
    return all;
}

// What the user waits for, in the child: the figures of one report's run.
struct Waited {
    double firstPageMs = 0;    // on the clock, from OK to the first page painted
    double firstPageCpuMs = 0; // CPU time of the process in the same span
    double pages = 0;
    double allPagesMs = 0;     // on the clock, from OK until every page is laid out
    double peakMB = 0;
};

// Watches the run of one report from its command: answers the criteria dialog, stamps the time
// when the preview has painted its first page, waits until every page is laid out, then closes
// the preview, which ends the command.
class ReportRun : public QObject {
public:
    explicit ReportRun(const Case& c) : m_case(c)
    {
        qApp->installEventFilter(this);
        connect(&m_poll, &QTimer::timeout, this, [this] { poll(); });
        m_poll.start(1);
    }
    ~ReportRun() override { qApp->removeEventFilter(this); }

    void start()
    {
        m_wall.start();
        m_cpu = FreshProcess::processSeconds();
        m_started = true;
    }
    bool finished() const { return m_finished; }
    const Waited& waited() const { return m_waited; }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (m_started && !m_painted && event->type() == QEvent::Paint) {
            auto* viewport = qobject_cast<QWidget*>(watched);
            if (viewport && qobject_cast<PageView*>(viewport->parentWidget())) {
                m_painted = true;
                // After the paint has run.
                QMetaObject::invokeMethod(this, [this] { stampFirstPage(); }, Qt::QueuedConnection);
            }
        }
        return false;
    }

private:
    void stampFirstPage()
    {
        m_waited.firstPageMs = double(m_wall.nsecsElapsed()) / 1e6;
        m_waited.firstPageCpuMs = (FreshProcess::processSeconds() - m_cpu) * 1e3;
        m_firstPageShown = true;
    }

    void poll()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        if (!m_started && m_case.answer && modal->objectName().startsWith(QLatin1String("frmReportBy"))) {
            m_case.answer(modal);
            start();
            click(modal, "cmdOK");
            return;
        }
        auto* report = qobject_cast<ReportFrame*>(modal);
        if (!report || !m_firstPageShown || m_finished)
            return;
        if (!report->Preview().layoutComplete())
            return;
        m_waited.allPagesMs = double(m_wall.nsecsElapsed()) / 1e6;
        m_waited.pages = report->Preview().pageCount();
        m_waited.peakMB = largestResidentMegabytes();
        m_finished = true;
        report->close();
    }

    const Case& m_case;
    QTimer m_poll;
    QElapsedTimer m_wall;
    double m_cpu = 0;
    bool m_started = false;
    bool m_painted = false;
    bool m_firstPageShown = false;
    bool m_finished = false;
    Waited m_waited;
};

// In a fresh process: the program started on the sample, then the report of one case from its
// command, twice. Prints the figures; false when the report showed no pages.
bool waitFor(const Case& c, const QString& database)
{
    const StartedProgram program(database);
    if (!program.started())
        return false;
    // The report, then the same report again in the same session: the file in SQLite's caches
    // as the first run left them.
    std::vector<Waited> runs;
    for (int i = 0; i < 2; ++i) {
        ReportRun run(c);
        if (!c.answer)
            run.start();
        (program.mainWindow()->*c.command)();
        if (!run.finished())
            return false;
        runs.push_back(run.waited());
    }
    const Waited& w = runs[0];
    FreshProcess::print({w.firstPageMs, w.firstPageCpuMs, w.pages, w.allPagesMs, runs[1].peakMB, runs[1].firstPageMs,
                         runs[1].firstPageCpuMs});
    return true;
}

// In a fresh process: the month's food service saved as a PDF from its preview.
bool pdfOfMonth()
{
    rptFoodService report;
    report.setStartDate(month.start());
    report.setEndDate(month.end());
    report.ExecuteReport();
    if (!report.DataSource())
        return false;
    while (!report.Preview().layoutComplete())
        QCoreApplication::processEvents();
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("month.pdf"));
    FakePrompter prompter;
    prompter.fileNames << path;
    QElapsedTimer wall;
    wall.start();
    const double start = FreshProcess::processSeconds();
    if (!report.Preview().saveAsPdf())
        return false;
    const int pages = report.Preview().pageCount();
    FreshProcess::print({double(wall.nsecsElapsed()) / 1e6 / pages, (FreshProcess::processSeconds() - start) * 1e3 / pages,
                         double(pages), double(QFileInfo(path).size()) / 1e6, largestResidentMegabytes()});
    return true;
}

rptClientList* listReport()
{
    static rptClientList* report = [] {
        auto* r = new rptClientList;
        r->setReportType(1);
        r->setSQL(QStringLiteral("SELECT * FROM Client WHERE ClientID <= %1").arg(listClients));
        r->ExecuteReport();
        return r;
    }();
    return report;
}

void listLayout(benchmark::State& state)
{
    rptClientList* report = listReport();
    size_t pages = 0;
    for (auto _ : state)
        pages = report->LayOut().pages.size();
    state.counters["pages"] = double(pages);
}

// The client whose activity is reported: the middle one.
const QString activityClient = QStringLiteral("50000");

void activityOneClient(benchmark::State& state)
{
    const QString first = QStringLiteral("1/1/1900");
    const QString last = QStringLiteral("12/31/9999");
    const QList<QByteArray> queries = {
        sqlite(HistoryReports::ParentColumns(HistoryReports::clients).text() + QStringLiteral(" FROM Client WHERE Client.ClientID=")
               + activityClient),
        sqlite(HistoryReports::FoodServiceRows(first, last).select.text() + QStringLiteral(" WHERE FoodService.ClientID=") + activityClient),
        sqlite(HistoryReports::PaymentRows(first, last).select.text() + QStringLiteral(" WHERE Payments.ClientID=") + activityClient),
    };
    rptClientActivity report;
    size_t pages = 0;
    timeInPairs(state, [&] { stepQueries(queries); }, [&] {
        report.setReportType(2);
        report.setClientID(activityClient);
        report.setStartDate({});
        report.setEndDate({});
        report.ExecuteReport();
        pages = report.LayOut().pages.size();
    });
    state.counters["pages"] = double(pages);
}

BENCHMARK(activityOneClient)->Unit(benchmark::kMillisecond)->Iterations(20)->UseManualTime();
BENCHMARK(listLayout)->Unit(benchmark::kMillisecond)->Iterations(5);

// The load average of the last minute, as uptime shows it.
double load()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    return file.open(QIODevice::ReadOnly) ? file.readAll().split(' ').value(0).toDouble() : 0;
}

// Takes "--cases=a,b" out of argv: the cases to run, all when absent.
QStringList takeCases(int& argc, char** argv)
{
    QStringList chosen;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--cases=", 8) == 0)
            chosen = QString::fromLocal8Bit(argv[i] + 8).split(QLatin1Char(','));
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    return chosen;
}

} // namespace

int main(int argc, char** argv)
{
    useOffscreenUnlessSet();
    QApplication app(argc, argv);
    FreshProcess::Options firstRuns = FreshProcess::takeOptions(argc, argv);
    const QStringList chosen = takeCases(argc, argv);
    // A child is given the sample, and reads nothing of it before its step.
    std::optional<BenchDatabase> sample;
    QString database;
    for (int i = 1; i < argc && !firstRuns.which.isEmpty(); ++i)
        if (std::strncmp(argv[i], "--database=", 11) == 0)
            database = QString::fromLocal8Bit(argv[i] + 11);
    if (database.isEmpty())
        database = sample.emplace(argc, argv).path();
    {
        const std::unique_ptr<Connection> connection = Connection::open(database);
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(connection->handle(), "SELECT Min(FoodServiceDate), Max(FoodServiceDate) FROM FoodService", -1,
                           &stmt, nullptr);
        sqlite3_step(stmt);
        const auto day = [stmt](int column) {
            return QDate::fromString(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, column))).left(10),
                                     Qt::ISODate);
        };
        year = {day(0), day(1)};
        sqlite3_finalize(stmt);
    }
    const QDate lastMonth = year.last.addDays(1 - year.last.day()).addMonths(-1);
    month = {lastMonth, lastMonth.addMonths(1).addDays(-1)};
    if (!firstRuns.which.isEmpty()) {
        if (firstRuns.which.startsWith(QLatin1String("raw-"))) {
            // As after File > Open: nothing of the file in SQLite's cache.
            basDatabase::gadoConnection = Connection::open(database);
            for (const Case& c : cases()) {
                if (firstRuns.which != QLatin1String("raw-") + QLatin1String(c.name))
                    continue;
                const QList<QByteArray> queries = c.raw();
                QElapsedTimer wall;
                wall.start();
                const double start = FreshProcess::processSeconds();
                stepQueries(queries);
                FreshProcess::print({double(wall.nsecsElapsed()) / 1e6, (FreshProcess::processSeconds() - start) * 1e3});
                return 0;
            }
            return 1;
        }
        if (firstRuns.which == QLatin1String("pdfOfMonth")) {
            basDatabase::gadoConnection = Connection::open(database);
            return pdfOfMonth() ? 0 : 1;
        }
        for (const Case& c : cases())
            if (firstRuns.which == QLatin1String(c.name))
                return waitFor(c, database) ? 0 : 1;
        return 1;
    }
    std::printf("Food service from %s to %s; the month is %s to %s\n", qPrintable(year.first.toString(Qt::ISODate)),
                qPrintable(year.last.toString(Qt::ISODate)), qPrintable(month.first.toString(Qt::ISODate)),
                qPrintable(month.last.toString(Qt::ISODate)));

    std::printf("\nAs the user waits, each run in a fresh process (median of %d, lowest to highest), on the clock: from OK to "
                "the first page painted (CPU time beside), every page laid out, the largest resident size over two runs; "
                "the same report run again in the same session, to its first page; the raw step of the report's rows in "
                "a fresh process; the load average (1 min) before and after:\n",
                firstRuns.runs);
    std::printf("%-44s %24s %8s %16s %8s %16s %8s %18s %9s\n", "", "first page", "CPU", "raw rows (CPU)", "pages",
                "every page", "MB", "again (slowest)", "load");
    for (const Case& c : cases()) {
        if (!chosen.isEmpty() && !chosen.contains(QLatin1String(c.name)))
            continue;
        const double loadBefore = load();
        const QList<FreshProcess::Spread> spreads = FreshProcess::runInTurn(
            argv[0], database, {{QLatin1String(c.name), 7}, {QStringLiteral("raw-") + QLatin1String(c.name), 2}},
            firstRuns.runs);
        const FreshProcess::Spread& first = spreads[0];
        const FreshProcess::Spread& raw = spreads[1];
        if (first.median.isEmpty() || raw.median.isEmpty()) {
            std::printf("%-44s failed\n", c.caption);
            continue;
        }
        std::printf("%-44s %7.0f ms (%6.0f-%6.0f) %5.0f ms %6.0f ms (%5.0f) %8.0f %7.0f ms (%6.0f) %5.0f MB %6.0f ms (%6.0f) "
                    "%4.1f-%4.1f\n",
                    c.caption, first.median[0], first.lowest[0], first.highest[0], first.median[1], raw.median[0],
                    raw.median[1], first.median[2], first.median[3], first.highest[3], first.highest[4], first.median[5],
                    first.highest[5], loadBefore, load());
        std::fflush(stdout);
    }
    if (chosen.isEmpty() || chosen.contains(QLatin1String("pdfOfMonth"))) {
        const FreshProcess::Spread pdf = FreshProcess::run(argv[0], database, QStringLiteral("pdfOfMonth"), firstRuns.runs, 5);
        if (pdf.median.isEmpty())
            std::printf("The PDF of the month failed.\n");
        else
            std::printf("Save as PDF of the month, %.0f pages (%.0f MB): %.2f ms a page on the clock (%.2f-%.2f, CPU %.2f), "
                        "limit 5 ms; %.0f MB resident %s\n",
                        pdf.median[2], pdf.median[3], pdf.median[0], pdf.lowest[0], pdf.highest[0], pdf.median[1],
                        pdf.median[4], verdict(pdf.median[1] <= 5));
    }
    if (!chosen.isEmpty())
        return 0;

    basDatabase::gadoConnection = Connection::open(database);
    benchmark::Initialize(&argc, argv);
    KeepingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const double activity = reporter.counter("activityOneClient", "ms");
    std::printf("Activity of one client, all dates (CPU): %.1f ms, raw step %.1f ms = %.2fx (limit 50 ms) %s\n", activity,
                reporter.counter("activityOneClient", "raw_ms"), activity / reporter.counter("activityOneClient", "raw_ms"),
                verdict(activity <= 50));
    const double layout = reporter.timeOf("listLayout");
    std::printf("Layout of the client list, %.0f pages: %.0f ms (limit 200 ms) %s\n", reporter.counter("listLayout", "pages"),
                layout * 1e3, verdict(layout <= 0.2));
    delete listReport();
    basDatabase::CloseConnection();
    return reporter.exitCode();
}
