// The report engine on a generated database: relating a million food service rows to a hundred
// thousand clients against stepping the two queries with SQLite's C API; laying out and writing
// to PDF a client list of about 100 pages; the food service history of one month over every
// client and the activity report of one client, built and laid out, against stepping their
// queries.
#include "BenchDatabase.h"
#include "BenchTiming.h"
#include "KeepingReporter.h"

#include "basDatabase.h"
#include "db/Connection.h"
#include "db/JetSql.h"
#include "db/Recordset.h"
#include "engine/ReportPainter.h"
#include "engine/ShapeCommand.h"
#include "HistoryReports.h"
#include "rptClientActivity.h"
#include "rptClientList.h"
#include "rptFoodService.h"

#include <QApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <malloc.h>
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

report::ShapeCommand foodServiceByClient()
{
    return report::ShapeCommand::select(parents).relate(QStringLiteral("FoodService"),
                                                        report::ShapeCommand::select(children),
                                                        QStringLiteral("ClientID"), QStringLiteral("ClientID"));
}

// Steps the query as SQLite runs it; with `bytes`, adds up the size of every value SQLite hands
// over.
int step(const QString& jetSql, qint64* bytes = nullptr)
{
    const QByteArray sql = JetSql::translate(jetSql).toUtf8();
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(basDatabase::gadoConnection->handle(), sql.constData(), -1, &stmt, nullptr);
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

void rawStepBoth(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(step(parents) + step(children));
}

void relate(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(basDatabase::GetShapedRecordset(foodServiceByClient())->rowCount());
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

void listPdf(benchmark::State& state)
{
    const report::LaidOutReport laidOut = listReport()->LayOut();
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("list.pdf"));
    for (auto _ : state)
        benchmark::DoNotOptimize(report::writePdf(laidOut, path, QStringLiteral("Client List")));
    state.counters["MB"] = double(QFileInfo(path).size()) / 1e6;
}

// The last whole month of the sample's food service, as the criteria dialog gives it.
std::pair<QString, QString> lastWholeMonth()
{
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(basDatabase::gadoConnection->handle(), "SELECT MAX(FoodServiceDate) FROM FoodService", -1, &stmt, nullptr);
    sqlite3_step(stmt);
    const QDate last = QDate::fromString(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))).left(10),
                                         Qt::ISODate);
    sqlite3_finalize(stmt);
    const QDate first = QDate(last.year(), last.month(), 1).addMonths(-1);
    const auto text = [](const QDate& date) { return QStringLiteral("%1/%2/%3").arg(date.month()).arg(date.day()).arg(date.year()); };
    return {text(first), text(first.addMonths(1).addDays(-1))};
}

// The client whose activity is reported: the middle one.
const QString activityClient = QStringLiteral("50000");

// The raw work of a report: stepping its queries, as the report builds them.
void stepQueries(const QStringList& jetQueries)
{
    for (const QString& query : jetQueries)
        benchmark::DoNotOptimize(step(query));
}

void foodServiceMonth(benchmark::State& state)
{
    const auto [start, end] = lastWholeMonth();
    const QStringList queries = {
        HistoryReports::ParentQuery(HistoryReports::clients, 0, {}, {}),
        HistoryReports::FoodServiceRows(start, end, {}),
    };
    rptFoodService report;
    size_t pages = 0;
    timeInPairs(state, [&] { stepQueries(queries); }, [&] {
        report.setStartDate(start);
        report.setEndDate(end);
        report.ExecuteReport();
        pages = report.LayOut().pages.size();
    });
    state.counters["clients"] = double(report.DataSource()->rowCount());
    state.counters["pages"] = double(pages);
}

void activityOneClient(benchmark::State& state)
{
    const QString client = QStringLiteral("FoodService.ClientID=") + activityClient;
    const QStringList queries = {
        HistoryReports::ParentColumns(HistoryReports::clients) + QStringLiteral(" FROM Client WHERE Client.ClientID=") + activityClient,
        HistoryReports::FoodServiceRows(QStringLiteral("1/1/1900"), QStringLiteral("12/31/9999"), client),
        HistoryReports::PaymentRows(QStringLiteral("1/1/1900"), QStringLiteral("12/31/9999"),
                                    QStringLiteral("Payments.ClientID=") + activityClient),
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

BENCHMARK(rawStepBoth)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(relate)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(listLayout)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(listPdf)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(foodServiceMonth)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();
BENCHMARK(activityOneClient)->Unit(benchmark::kMillisecond)->Iterations(20)->UseManualTime();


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
    step(parents, &bytes);
    step(children, &bytes);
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
    BenchDatabase sample(argc, argv);
    // The reports read through the program's connection.
    basDatabase::gadoConnection = Connection::open(sample.path());
    benchmark::Initialize(&argc, argv);

    double heapMB = 0;
    double rowsMB = 0;
    memoryFigures(heapMB, rowsMB);

    KeepingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const double raw = reporter.timeOf("rawStepBoth");
    const double build = reporter.timeOf("relate");
    const double layout = reporter.timeOf("listLayout");
    const double pdf = reporter.timeOf("listPdf");
    const size_t pages = listReport()->LayOut().pages.size();
    std::printf("\nRelate / raw step of both queries: %.0f ms / %.0f ms = %.2fx (limit 3x) %s\n", build * 1e3,
                raw * 1e3, build / raw, verdict(build <= 3 * raw));
    std::printf("Related rows' heap / values' size: %.0f MB / %.0f MB = %.2fx (limit 2x) %s\n", heapMB, rowsMB,
                heapMB / rowsMB, verdict(heapMB <= 2 * rowsMB));
    std::printf("Layout of %zu pages:             %.0f ms (limit 200 ms) %s\n", pages, layout * 1e3,
                verdict(layout <= 0.2));
    std::printf("PDF of %zu pages:                %.0f ms (limit 2000 ms) %s\n", pages, pdf * 1e3, verdict(pdf <= 2));
    const double month = reporter.counter("foodServiceMonth", "ms");
    std::printf("Food service of a month, %.0f clients in %.0f pages (CPU): %.0f ms, raw step %.0f ms = %.2fx (limit 1000 ms) %s\n",
                reporter.counter("foodServiceMonth", "clients"), reporter.counter("foodServiceMonth", "pages"), month,
                reporter.counter("foodServiceMonth", "raw_ms"), month / reporter.counter("foodServiceMonth", "raw_ms"),
                verdict(month <= 1000));
    const double activity = reporter.counter("activityOneClient", "ms");
    std::printf("Activity of one client, all dates (CPU): %.1f ms, raw step %.1f ms = %.2fx (limit 50 ms) %s\n", activity,
                reporter.counter("activityOneClient", "raw_ms"), activity / reporter.counter("activityOneClient", "raw_ms"),
                verdict(activity <= 50));
    delete listReport();
    basDatabase::CloseConnection();
    return 0;
}
