// The statistical reports on a generated database, each built for the year of food service the
// sample holds and for its last whole month (ExecuteReport: the queries, the counting and the
// bound row set), against stepping with SQLite's C API the rows the report reads; and every page
// of the grocery logs laid out, as the preview does.
#include "BenchDatabase.h"
#include "BenchTiming.h"
#include "FreshProcess.h"
#include "KeepingReporter.h"

#include "basDatabase.h"
#include "db/Connection.h"
#include "engine/ReportPages.h"
#include "engine/RowSet.h"
#include "engine/TextMeasurer.h"
#include "rptDemographics.h"
#include "rptGeographicSummary.h"
#include "rptGroceryLog.h"

#include <QApplication>
#include <functional>

namespace {

// The year of food service in the sample, and its last whole month.
struct Range {
    QDate first;
    QDate last;
};
Range year;
Range month;
// The range of the running case, as ISO text for the raw queries.
QByteArray isoFirst;
QByteArray isoLast;

// The person's household had food service or a payment in the year.
QByteArray served(const QByteArray& household)
{
    return "EXISTS (SELECT * FROM FoodService WHERE FoodService.ClientID = " + household
        + " AND FoodService.FoodServiceDate BETWEEN '" + isoFirst + "' AND '" + isoLast
        + "') OR EXISTS (SELECT * FROM Payments WHERE Payments.ClientID = " + household
        + " AND Payments.PaymentDate BETWEEN '" + isoFirst + "' AND '" + isoLast + "')";
}

// The people of the served households with the columns `clientColumns` (and `familyColumns`
// with the family members).
QByteArray people(const QByteArray& clientColumns, const QByteArray& familyColumns = {})
{
    QByteArray sql = "SELECT Client.ClientID, " + clientColumns
        + " FROM Client LEFT JOIN EthnicOrigin ON Client.EthnicOriginID = EthnicOrigin.EthnicOriginID"
          " WHERE " + served("Client.ClientID");
    if (!familyColumns.isEmpty())
        sql += " UNION ALL SELECT Family.ClientID, " + familyColumns
            + " FROM Family LEFT JOIN Client ON Family.ClientID = Client.ClientID"
              " LEFT JOIN EthnicOrigin ON Family.EthnicOriginID = EthnicOrigin.EthnicOriginID"
              " WHERE " + served("Family.ClientID");
    return sql;
}

// Builds the report for the year (argument 0) or the month (1).
template <typename Report>
void build(benchmark::State& state, const std::function<QList<QByteArray>()>& rawQueries, int reportType = 1)
{
    const Range range = state.range(0) == 0 ? year : month;
    isoFirst = range.first.toString(Qt::ISODate).toLatin1();
    isoLast = range.last.toString(Qt::ISODate).toLatin1();
    const QList<QByteArray> raw = rawQueries();
    timeInPairs(
        state,
        [&] {
            for (const QByteArray& sql : raw)
                benchmark::DoNotOptimize(stepAll(programHandle(), sql));
        },
        [&] {
            Report report;
            if constexpr (std::is_base_of_v<BreakdownReport, Report>)
                report.setReportType(reportType);
            report.setStartDate(range.first.toString(QStringLiteral("M/d/yyyy")));
            report.setEndDate(range.last.toString(QStringLiteral("M/d/yyyy")));
            report.ExecuteReport();
            if (!report.DataSource())
                state.SkipWithError("the report bound nothing");
        },
        {}, FreshProcess::processSeconds);
}

const QByteArray demographics = "EthnicOrigin.EthnicOriginDescription, Client.Gender, Client.BirthDate";
const QByteArray familyDemographics = "EthnicOrigin.EthnicOriginDescription, Family.Gender, Family.BirthDate";
const QByteArray places = "Client.City, Client.ZipCode";

void demographicsClients(benchmark::State& state)
{
    build<rptDemographics>(state, [] { return QList<QByteArray>{people(demographics)}; });
}
void demographicsIndividuals(benchmark::State& state)
{
    build<rptDemographics2>(state, [] { return QList<QByteArray>{people(demographics, familyDemographics)}; });
}
void geographicClients(benchmark::State& state)
{
    build<rptGeographicSummary>(state, [] { return QList<QByteArray>{people(places)}; });
}
void geographicIndividuals(benchmark::State& state)
{
    build<rptGeographicSummary2>(state, [] { return QList<QByteArray>{people(places, places)}; });
}

// Lays out every page of a grocery log for the year (argument 0) or the month (1), with the fonts'
// own metrics, as the preview does from the event loop after the first page, keeping where each
// page starts: the lines are read a few days at a time as the pages reach them.
template <typename Report>
void layOut(benchmark::State& state)
{
    const Range range = state.range(0) == 0 ? year : month;
    Report report;
    report.setStartDate(range.first.toString(QStringLiteral("M/d/yyyy")));
    report.setEndDate(range.last.toString(QStringLiteral("M/d/yyyy")));
    report.ExecuteReport();
    int pages = 0;
    for (auto _ : state) {
        const double start = cpuSeconds();
        report::ReportPages laidOut(report.Definition(), report.DataSource(), std::make_unique<report::FontMetricsMeasurer>(),
                                    QDate::currentDate());
        while (laidOut.layOutNext()) {
        }
        state.SetIterationTime(cpuSeconds() - start);
        pages = laidOut.pageCount();
    }
    state.counters["pages"] = double(pages);
}
void groceryLogLayout(benchmark::State& state)
{
    layOut<rptGroceryLog>(state);
}
void groceryLogFamilyLayout(benchmark::State& state)
{
    layOut<rptGroceryLog2>(state);
}

BENCHMARK(demographicsClients)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3)->Arg(0)->Arg(1);
BENCHMARK(demographicsIndividuals)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3)->Arg(0)->Arg(1);
BENCHMARK(geographicClients)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3)->Arg(0)->Arg(1);
BENCHMARK(geographicIndividuals)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3)->Arg(0)->Arg(1);
BENCHMARK(groceryLogLayout)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Arg(0)->Arg(1);
BENCHMARK(groceryLogFamilyLayout)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Arg(0)->Arg(1);

} // namespace

int main(int argc, char** argv)
{
    useOffscreenUnlessSet();
    QApplication app(argc, argv);
    BenchDatabase sample(argc, argv);
    basDatabase::gadoConnection = Connection::open(sample.path());
    const report::RowSet span = report::RowSet::open(
        *basDatabase::gadoConnection, QStringLiteral("SELECT Min(FoodServiceDate), Max(FoodServiceDate) FROM FoodService"));
    year = {span.value(0, 0).toDate(), span.value(0, 1).toDate()};
    const QDate lastMonth = year.last.addDays(1 - year.last.day()).addMonths(-1);
    month = {lastMonth, lastMonth.addMonths(1).addDays(-1)};
    std::printf("Food service from %s to %s: %lld rows; the month is %s to %s\n",
                qPrintable(year.first.toString(Qt::ISODate)), qPrintable(year.last.toString(Qt::ISODate)),
                sample.count(QStringLiteral("FoodService")), qPrintable(month.first.toString(Qt::ISODate)),
                qPrintable(month.last.toString(Qt::ISODate)));
    benchmark::Initialize(&argc, argv);

    KeepingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf("\nEach report built for the year (limit 500 ms) and the month, against the raw step of the "
                "rows it reads (CPU time):\n");
    for (const char* name : {"demographicsClients", "demographicsIndividuals", "geographicClients",
                             "geographicIndividuals"}) {
        for (const char* range : {"/0/", "/1/"}) {
            const std::string prefix = std::string(name) + range;
            const double built = reporter.counter(prefix, "ms");
            const double raw = reporter.counter(prefix, "raw_ms");
            const bool yearLong = range[1] == '0';
            std::printf("%-24s %-6s %6.0f ms / raw %6.0f ms = %5.2fx %s\n", name, yearLong ? "year" : "month", built,
                        raw, built / raw, !yearLong ? "" : built <= 500 ? "ok" : "OVER LIMIT");
        }
    }
    std::printf("\nEvery page of the grocery logs read and laid out, as the preview does (CPU time, no limit):\n");
    for (const char* name : {"groceryLogLayout", "groceryLogFamilyLayout"}) {
        for (const char* range : {"/0/", "/1/"}) {
            const std::string prefix = std::string(name) + range;
            std::printf("%-24s %-6s %6.0f ms, %6.0f pages\n", name, range[1] == '0' ? "year" : "month",
                        reporter.timeOf(prefix) * 1e3, reporter.counter(prefix, "pages"));
        }
    }
    basDatabase::CloseConnection();
    return reporter.exitCode();
}
