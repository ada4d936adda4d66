// The reports on a generated database as the user waits for them: from the report command (the
// report made, its properties set, ExecuteReport) to its first page painted in the preview, for
// the largest reports a pantry asks for, each beside stepping its queries with SQLite's C API,
// with the largest resident size of the process while it shows; "Save as PDF" a page at a time;
// and the row set that relates a million food service rows to their clients.
#include "BenchDatabase.h"
#include "BenchTiming.h"
#include "FakePrompter.h"
#include "KeepingReporter.h"

#include "HistoryReports.h"
#include "PageView.h"
#include "ReportPreview.h"
#include "basDatabase.h"
#include "db/Connection.h"
#include "db/JetSql.h"
#include "engine/ShapeCommand.h"
#include "rptClientActivity.h"
#include "rptClientList.h"
#include "rptFoodService.h"
#include "rptGroceryLog.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <malloc.h>
#include <memory>
#include <sqlite3.h>

namespace {

const QString parents = QStringLiteral(
    "SELECT ClientID, LastName & IIf(Len(LastName) > 0, ', ', '') & FirstName & ' ' & MiddleInitial AS FullName, "
    "SocialSecurityNumber FROM Client ORDER BY LastName");
const QString children = QStringLiteral(
    "SELECT FoodServiceID, ClientID, FoodServiceDate, FoodServiceTypeID, NumberOfBags, Comments "
    "FROM FoodService ORDER BY FoodServiceDate");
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

report::ShapeCommand foodServiceByClient()
{
    return report::ShapeCommand::select(parents).relate(QStringLiteral("FoodService"),
                                                        report::ShapeCommand::select(children),
                                                        QStringLiteral("ClientID"), QStringLiteral("ClientID"));
}

// Steps the query as SQLite runs it; with `bytes`, adds up the size of every value SQLite hands
// over.
int step(const QByteArray& sql, qint64* bytes = nullptr)
{
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(programHandle(), sql.constData(), -1, &stmt, nullptr);
    int rows = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        ++rows;
        for (int i = 0; bytes && i < sqlite3_column_count(stmt); ++i) {
            const int type = sqlite3_column_type(stmt, i);
            *bytes += type == SQLITE_INTEGER || type == SQLITE_FLOAT ? 8
                      : type == SQLITE_NULL                          ? 0
                                                                     : sqlite3_column_bytes(stmt, i);
        }
    }
    sqlite3_finalize(stmt);
    return rows;
}

QByteArray sqlite(const QString& jetSql)
{
    return JetSql::translate(jetSql).toUtf8();
}

// The raw work of a report: stepping its queries, written as SQLite runs them.
void stepQueries(const QList<QByteArray>& queries)
{
    for (const QByteArray& query : queries)
        benchmark::DoNotOptimize(step(query));
}

void rawStepBoth(benchmark::State& state)
{
    const QList<QByteArray> queries{sqlite(parents), sqlite(children)};
    for (auto _ : state)
        stepQueries(queries);
}

void relate(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(basDatabase::GetShapedRecordset(foodServiceByClient())->rowCount());
}

// Largest resident sizes, by case, from the start of the case to its end.
std::map<std::string, double> residentMB;

void startResidentCount()
{
    malloc_trim(0);
    resetLargestResident();
}

// Until the viewport of the report's page view has painted.
void untilFirstPagePainted(ReportFrame& report)
{
    class PaintWatch : public QObject {
    public:
        bool painted = false;
        bool eventFilter(QObject*, QEvent* event) override
        {
            painted = painted || event->type() == QEvent::Paint;
            return false;
        }
    } watch;
    QWidget* view = report.findChild<PageView*>()->viewport();
    view->installEventFilter(&watch);
    while (!watch.painted)
        QCoreApplication::processEvents();
    view->removeEventFilter(&watch);
}

// From the report command to the first page painted in the preview, as the main window runs
// it (ShowModal but for its loop of events), in CPU time, beside stepping the report's queries;
// the report is let go untimed before the next run. Then the rest of the pages are laid out
// from the event loop, as the preview does while the user reads the first.
template <typename Report>
void firstPage(benchmark::State& state, const char* name, const std::function<void(Report&)>& setUp,
               const QList<QByteArray>& raw)
{
    std::unique_ptr<Report> report;
    double wall = 0;
    startResidentCount();
    timeInPairs(
        state, [&] { stepQueries(raw); },
        [&] {
            QElapsedTimer clock;
            clock.start();
            report = std::make_unique<Report>();
            setUp(*report);
            report->ExecuteReport();
            report->Preview();
            report->show();
            untilFirstPagePainted(*report);
            wall += double(clock.nsecsElapsed()) / 1e6;
        },
        [&] { report.reset(); });
    state.counters["wall_ms"] = wall / double(state.iterations());
    const double start = cpuSeconds();
    ReportPreview& preview = report->Preview();
    while (!preview.layoutComplete())
        QCoreApplication::processEvents();
    state.counters["count_ms"] = (cpuSeconds() - start) * 1e3;
    state.counters["pages"] = preview.pageCount();
    residentMB[name] = largestResidentMegabytes();
    report.reset();
}

QList<QByteArray> historyQueries(const Range& range)
{
    return {sqlite(HistoryReports::ParentQuery(HistoryReports::clients, 0, {}, {})),
            sqlite(HistoryReports::FoodServiceRows(range.start(), range.end(), {}))};
}

void foodServiceYear(benchmark::State& state)
{
    firstPage<rptFoodService>(
        state, "foodServiceYear",
        [](rptFoodService& report) {
            report.setStartDate(year.start());
            report.setEndDate(year.end());
        },
        historyQueries(year));
}

void foodServiceMonth(benchmark::State& state)
{
    firstPage<rptFoodService>(
        state, "foodServiceMonth",
        [](rptFoodService& report) {
            report.setStartDate(month.start());
            report.setEndDate(month.end());
        },
        historyQueries(month));
}

void clientActivityAllDates(benchmark::State& state)
{
    const QString first = QStringLiteral("1/1/1900");
    const QString last = QStringLiteral("12/31/9999");
    firstPage<rptClientActivity>(
        state, "clientActivityAllDates",
        [](rptClientActivity& report) {
            report.setReportType(0);
            report.setStartDate({});
            report.setEndDate({});
        },
        {sqlite(HistoryReports::ParentColumns(HistoryReports::clients)
                + QStringLiteral(" FROM Client WHERE EXISTS (SELECT * FROM FoodService WHERE FoodService.ClientID=Client.ClientID) "
                                 "Or EXISTS (SELECT * FROM Payments WHERE Payments.ClientID=Client.ClientID)")),
         sqlite(HistoryReports::FoodServiceRows(first, last, {})), sqlite(HistoryReports::PaymentRows(first, last, {}))});
}

void groceryLogFamilyYear(benchmark::State& state)
{
    firstPage<rptGroceryLog2>(
        state, "groceryLogFamilyYear",
        [](rptGroceryLog2& report) {
            report.setStartDate(year.start());
            report.setEndDate(year.end());
        },
        {"SELECT FoodService.FoodServiceID, FoodService.ClientID, Client.LastName, Client.FirstName, "
         "Client.MiddleInitial, Client.BirthDate, FoodService.FoodServiceDate, FoodService.NumberOfBags "
         "FROM FoodService LEFT JOIN Client ON FoodService.ClientID = Client.ClientID "
         "WHERE FoodService.FoodServiceDate >= '" + year.isoFirst() + "' AND FoodService.FoodServiceDate < '"
             + year.isoAfter() + "' AND FoodService.NumberOfBags > 0",
         "SELECT ClientID, BirthDate FROM Family"});
}

// "Save as PDF" of the month's food service from its preview, once its pages are laid out:
// every page written, one at a time. The resident size counts from the report command on.
void pdfOfMonth(benchmark::State& state)
{
    startResidentCount();
    rptFoodService report;
    report.setStartDate(month.start());
    report.setEndDate(month.end());
    report.ExecuteReport();
    ReportPreview& preview = report.Preview();
    while (!preview.layoutComplete())
        QCoreApplication::processEvents();
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("month.pdf"));
    FakePrompter prompter;
    double seconds = 0;
    for (auto _ : state) {
        prompter.fileNames << path;
        const double start = cpuSeconds();
        benchmark::DoNotOptimize(preview.saveAsPdf());
        seconds += cpuSeconds() - start;
        state.SetIterationTime(cpuSeconds() - start);
    }
    state.counters["pages"] = preview.pageCount();
    state.counters["ms_a_page"] = seconds / double(state.iterations()) / preview.pageCount() * 1e3;
    state.counters["MB"] = double(QFileInfo(path).size()) / 1e6;
    residentMB["pdfOfMonth"] = largestResidentMegabytes();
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
    const QString client = QStringLiteral("FoodService.ClientID=") + activityClient;
    const QList<QByteArray> queries = {
        sqlite(HistoryReports::ParentColumns(HistoryReports::clients) + QStringLiteral(" FROM Client WHERE Client.ClientID=")
               + activityClient),
        sqlite(HistoryReports::FoodServiceRows(QStringLiteral("1/1/1900"), QStringLiteral("12/31/9999"), client)),
        sqlite(HistoryReports::PaymentRows(QStringLiteral("1/1/1900"), QStringLiteral("12/31/9999"),
                                           QStringLiteral("Payments.ClientID=") + activityClient)),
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

BENCHMARK(foodServiceYear)->Unit(benchmark::kMillisecond)->Iterations(2)->UseManualTime();
BENCHMARK(clientActivityAllDates)->Unit(benchmark::kMillisecond)->Iterations(2)->UseManualTime();
BENCHMARK(groceryLogFamilyYear)->Unit(benchmark::kMillisecond)->Iterations(2)->UseManualTime();
BENCHMARK(foodServiceMonth)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();
BENCHMARK(pdfOfMonth)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
BENCHMARK(activityOneClient)->Unit(benchmark::kMillisecond)->Iterations(20)->UseManualTime();
BENCHMARK(rawStepBoth)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(relate)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(listLayout)->Unit(benchmark::kMillisecond)->Iterations(5);

// Bytes allocated, in the arenas and in mapped blocks.
size_t heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// The heap the related row set holds, against the size of the values SQLite hands over.
void memoryFigures(double& heapMB, double& rowsMB)
{
    qint64 bytes = 0;
    step(sqlite(parents), &bytes);
    step(sqlite(children), &bytes);
    malloc_trim(0);
    const size_t before = heapInUse();
    const std::optional<report::RowSet> related = basDatabase::GetShapedRecordset(foodServiceByClient());
    heapMB = double(heapInUse() - before) / 1e6;
    rowsMB = double(bytes) / 1e6;
}

void printFirstPage(const KeepingReporter& reporter, const char* name, const char* what, double limitMs, double limitMB)
{
    const double ms = reporter.counter(name, "ms");
    const double raw = reporter.counter(name, "raw_ms");
    const double mb = residentMB[std::string(name)];
    std::printf("%-52s %6.0f ms (wall %6.0f) / raw %5.0f ms = %4.1fx, %5.0f pages counted in %6.0f ms; %4.0f MB  "
                "(limits %.0f ms, %.0f MB) %s\n",
                what, ms, reporter.counter(name, "wall_ms"), raw, ms / raw, reporter.counter(name, "pages"),
                reporter.counter(name, "count_ms"), mb, limitMs, limitMB, verdict(ms <= limitMs && mb <= limitMB));
}

} // namespace

int main(int argc, char** argv)
{
    useOffscreenUnlessSet();
    QApplication app(argc, argv);
    BenchDatabase sample(argc, argv);
    // The reports read through the program's connection.
    basDatabase::gadoConnection = Connection::open(sample.path());
    const report::RowSet span = report::RowSet::open(
        *basDatabase::gadoConnection, QStringLiteral("SELECT Min(FoodServiceDate), Max(FoodServiceDate) FROM FoodService"));
    year = {span.value(0, 0).toDate(), span.value(0, 1).toDate()};
    const QDate lastMonth = year.last.addDays(1 - year.last.day()).addMonths(-1);
    month = {lastMonth, lastMonth.addMonths(1).addDays(-1)};
    std::printf("Food service from %s to %s; the month is %s to %s\n", qPrintable(year.first.toString(Qt::ISODate)),
                qPrintable(year.last.toString(Qt::ISODate)), qPrintable(month.first.toString(Qt::ISODate)),
                qPrintable(month.last.toString(Qt::ISODate)));
    benchmark::Initialize(&argc, argv);

    double heapMB = 0;
    double rowsMB = 0;
    memoryFigures(heapMB, rowsMB);

    KeepingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf("\nFrom the report command to the first page painted (CPU time), beside the raw step of its queries; "
                "then every page counted from the event loop; the largest resident size:\n");
    printFirstPage(reporter, "foodServiceYear", "Food service history, the year", 2000, 500);
    printFirstPage(reporter, "clientActivityAllDates", "Client activity, all dates", 3000, 600);
    printFirstPage(reporter, "groceryLogFamilyYear", "Grocery log with family breakdown, the year", 3000, 600);
    printFirstPage(reporter, "foodServiceMonth", "Food service history, the month", 1000, 500);
    const double pdfPage = reporter.counter("pdfOfMonth", "ms_a_page");
    const double pdfMB = residentMB["pdfOfMonth"];
    std::printf("Save as PDF of the month, %.0f pages (%.0f MB): %.2f ms a page (limit 5 ms); %.0f MB resident %s\n",
                reporter.counter("pdfOfMonth", "pages"), reporter.counter("pdfOfMonth", "MB"), pdfPage, pdfMB,
                verdict(pdfPage <= 5));

    const double activity = reporter.counter("activityOneClient", "ms");
    std::printf("Activity of one client, all dates (CPU): %.1f ms, raw step %.1f ms = %.2fx (limit 50 ms) %s\n", activity,
                reporter.counter("activityOneClient", "raw_ms"), activity / reporter.counter("activityOneClient", "raw_ms"),
                verdict(activity <= 50));
    const double raw = reporter.timeOf("rawStepBoth");
    const double build = reporter.timeOf("relate");
    std::printf("Relate / raw step of both queries: %.0f ms / %.0f ms = %.2fx (limit 3x) %s\n", build * 1e3, raw * 1e3,
                build / raw, verdict(build <= 3 * raw));
    std::printf("Related rows' heap / values' size: %.0f MB / %.0f MB = %.2fx (limit 2x) %s\n", heapMB, rowsMB,
                heapMB / rowsMB, verdict(heapMB <= 2 * rowsMB));
    const double layout = reporter.timeOf("listLayout");
    std::printf("Layout of the client list, %.0f pages: %.0f ms (limit 200 ms) %s\n",
                reporter.counter("listLayout", "pages"), layout * 1e3, verdict(layout <= 0.2));
    delete listReport();
    basDatabase::CloseConnection();
    return 0;
}
