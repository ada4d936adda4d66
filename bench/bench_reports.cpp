// The reports on a generated database as the user waits for them. The first run of each of the
// largest reports a pantry asks for, in a fresh process: from the report command (the report
// made, its properties set, ExecuteReport) to its first page painted in the preview, then every
// page laid out from the event loop, with the largest resident size of the process; beside
// stepping its queries with SQLite's C API, in a fresh process too. "Save as PDF" of the month's
// food service a page at a time, in a fresh process. Then, repeated: the row set that relates a
// million food service rows to their clients, the layout of a client list, the activity of one
// client.
#include "BenchDatabase.h"
#include "BenchTiming.h"
#include "FakePrompter.h"
#include "FreshProcess.h"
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

// Every page laid out from the event loop, as the preview does while the user reads the first.
void untilEveryPageIsLaidOut(ReportFrame& report)
{
    while (!report.Preview().layoutComplete())
        QCoreApplication::processEvents();
}

QList<QByteArray> historyQueries(const Range& range)
{
    return {sqlite(HistoryReports::ParentQuery(HistoryReports::clients, 0, {}, {})),
            sqlite(HistoryReports::FoodServiceRows(range.start(), range.end(), {}))};
}

struct Case {
    const char* name;
    const char* caption;
    double limitMs;
    double limitMB;
    std::function<std::unique_ptr<ReportFrame>()> report; // made and its properties set
    std::function<bool(ReportFrame&)> execute;
    std::function<QList<QByteArray>()> queries;           // stepped raw
};

template <typename Report>
std::unique_ptr<ReportFrame> dated(const Range& range)
{
    auto report = std::make_unique<Report>();
    report->setStartDate(range.start());
    report->setEndDate(range.end());
    return report;
}

template <typename Report>
bool execute(ReportFrame& report)
{
    if constexpr (std::is_same_v<decltype(static_cast<Report&>(report).ExecuteReport()), bool>)
        return static_cast<Report&>(report).ExecuteReport();
    static_cast<Report&>(report).ExecuteReport();
    return report.DataSource() != nullptr;
}

const std::vector<Case>& cases()
{
    static const std::vector<Case> all = {
        {"foodServiceYear", "Food service history, the year", 2000, 500, [] { return dated<rptFoodService>(year); },
         execute<rptFoodService>, [] { return historyQueries(year); }},
        {"clientActivityAllDates", "Client activity, all dates", 3000, 600,
         [] {
             auto report = std::make_unique<rptClientActivity>();
             report->setReportType(0);
             return std::unique_ptr<ReportFrame>(std::move(report));
         },
         execute<rptClientActivity>,
         [] {
             const QString first = QStringLiteral("1/1/1900");
             const QString last = QStringLiteral("12/31/9999");
             return QList<QByteArray>{
                 sqlite(HistoryReports::ParentColumns(HistoryReports::clients)
                        + QStringLiteral(" FROM Client WHERE EXISTS (SELECT * FROM FoodService WHERE FoodService.ClientID="
                                         "Client.ClientID) Or EXISTS (SELECT * FROM Payments WHERE Payments.ClientID=Client.ClientID)")),
                 sqlite(HistoryReports::FoodServiceRows(first, last, {})), sqlite(HistoryReports::PaymentRows(first, last, {}))};
         }},
        {"groceryLogFamilyYear", "Grocery log with family breakdown, the year", 3000, 600,
         [] { return dated<rptGroceryLog2>(year); }, execute<rptGroceryLog2>,
         [] {
             return QList<QByteArray>{
                 "SELECT FoodService.FoodServiceID, FoodService.ClientID, Client.LastName, Client.FirstName, "
                 "Client.MiddleInitial, Client.BirthDate, FoodService.FoodServiceDate, FoodService.NumberOfBags "
                 "FROM FoodService LEFT JOIN Client ON FoodService.ClientID = Client.ClientID "
                 "WHERE FoodService.FoodServiceDate >= '" + year.isoFirst() + "' AND FoodService.FoodServiceDate < '"
                     + year.isoAfter() + "' AND FoodService.NumberOfBags > 0",
                 "SELECT ClientID, BirthDate FROM Family"};
         }},
        {"foodServiceMonth", "Food service history, the month", 1000, 500, [] { return dated<rptFoodService>(month); },
         execute<rptFoodService>, [] { return historyQueries(month); }},
    };
    return all;
}

// In a fresh process: one case's first run, its raw step, or the PDF of the month. Prints the
// figures; false when the report failed.
bool firstRun(const QString& which)
{
    if (which == QLatin1String("pdfOfMonth")) {
        const std::unique_ptr<ReportFrame> report = dated<rptFoodService>(month);
        if (!execute<rptFoodService>(*report))
            return false;
        untilEveryPageIsLaidOut(*report);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("month.pdf"));
        FakePrompter prompter;
        prompter.fileNames << path;
        QElapsedTimer wall;
        wall.start();
        const double start = FreshProcess::processSeconds();
        if (!report->Preview().saveAsPdf())
            return false;
        const int pages = report->Preview().pageCount();
        FreshProcess::print({(FreshProcess::processSeconds() - start) * 1e3 / pages, double(wall.nsecsElapsed()) / 1e6 / pages, double(pages),
                       double(QFileInfo(path).size()) / 1e6, largestResidentMegabytes()});
        return true;
    }
    for (const Case& c : cases()) {
        if (which == QLatin1String("raw-") + QLatin1String(c.name)) {
            const QList<QByteArray> queries = c.queries();
            const double start = FreshProcess::processSeconds();
            stepQueries(queries);
            FreshProcess::print({(FreshProcess::processSeconds() - start) * 1e3});
            return true;
        }
        if (which != QLatin1String(c.name))
            continue;
        QElapsedTimer wall;
        wall.start();
        const double start = FreshProcess::processSeconds();
        const std::unique_ptr<ReportFrame> report = c.report();
        if (!c.execute(*report))
            return false;
        report->Preview();
        report->show();
        untilFirstPagePainted(*report);
        const double firstPage = (FreshProcess::processSeconds() - start) * 1e3;
        const double firstPageWall = double(wall.nsecsElapsed()) / 1e6;
        const double counting = FreshProcess::processSeconds();
        untilEveryPageIsLaidOut(*report);
        FreshProcess::print({firstPage, firstPageWall, double(report->Preview().pageCount()), (FreshProcess::processSeconds() - counting) * 1e3,
                       largestResidentMegabytes()});
        return true;
    }
    return false;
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

} // namespace

int main(int argc, char** argv)
{
    useOffscreenUnlessSet();
    QApplication app(argc, argv);
    FreshProcess::Options firstRuns = FreshProcess::takeOptions(argc, argv);
    BenchDatabase sample(argc, argv);
    // The reports read through the program's connection.
    basDatabase::gadoConnection = Connection::open(sample.path());
    const report::RowSet span = report::RowSet::open(
        *basDatabase::gadoConnection, QStringLiteral("SELECT Min(FoodServiceDate), Max(FoodServiceDate) FROM FoodService"));
    year = {span.value(0, 0).toDate(), span.value(0, 1).toDate()};
    const QDate lastMonth = year.last.addDays(1 - year.last.day()).addMonths(-1);
    month = {lastMonth, lastMonth.addMonths(1).addDays(-1)};
    if (!firstRuns.which.isEmpty()) {
        // As after File > Open: nothing of the file in SQLite's cache.
        basDatabase::CloseConnection();
        basDatabase::gadoConnection = Connection::open(sample.path());
        return firstRun(firstRuns.which) ? 0 : 1;
    }
    std::printf("Food service from %s to %s; the month is %s to %s\n", qPrintable(year.first.toString(Qt::ISODate)),
                qPrintable(year.last.toString(Qt::ISODate)), qPrintable(month.first.toString(Qt::ISODate)),
                qPrintable(month.last.toString(Qt::ISODate)));

    // The limits hold at 100,000 households; a larger sample shows how the figures grow.
    const bool atScale = sample.count(QStringLiteral("Client")) <= 100000;
    const auto fresh = [&](const QString& which, qsizetype figures) {
        return FreshProcess::run(argv[0], sample.path(), which, firstRuns.runs, figures);
    };
    std::printf("\nFirst runs, each in a fresh process (median of %d, lowest to highest), CPU time: from the report "
                "command to the first page painted, beside the raw step of its queries; then every page laid out from "
                "the event loop; the largest resident size:\n",
                firstRuns.runs);
    for (const Case& c : cases()) {
        const FreshProcess::Spread first = fresh(QLatin1String(c.name), 5);
        const FreshProcess::Spread raw = fresh(QStringLiteral("raw-") + QLatin1String(c.name), 1);
        if (first.median.isEmpty() || raw.median.isEmpty()) {
            std::printf("The first run of %s failed.\n", c.name);
            return 1;
        }
        std::printf("%-45s %5.0f ms (%5.0f-%5.0f, wall %5.0f) / raw %5.0f ms = %4.1fx; %5.0f pages in %5.0f ms; %4.0f MB "
                    "(limits %.0f ms, %.0f MB) %s\n",
                    c.caption, first.median[0], first.lowest[0], first.highest[0], first.median[1], raw.median[0],
                    first.median[0] / raw.median[0], first.median[2], first.median[3], first.median[4], c.limitMs, c.limitMB,
                    atScale ? verdict(first.median[0] <= c.limitMs && first.median[4] <= c.limitMB) : "");
    }
    const FreshProcess::Spread pdf = fresh(QStringLiteral("pdfOfMonth"), 5);
    if (pdf.median.isEmpty()) {
        std::printf("The PDF of the month failed.\n");
        return 1;
    }
    std::printf("Save as PDF of the month, %.0f pages (%.0f MB): %.2f ms a page (%.2f-%.2f, wall %.2f), limit 5 ms; "
                "%.0f MB resident %s\n",
                pdf.median[2], pdf.median[3], pdf.median[0], pdf.lowest[0], pdf.highest[0], pdf.median[1], pdf.median[4],
                verdict(pdf.median[0] <= 5));

    benchmark::Initialize(&argc, argv);
    double heapMB = 0;
    double rowsMB = 0;
    memoryFigures(heapMB, rowsMB);
    KeepingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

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
