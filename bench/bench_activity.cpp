// The activity reports by category on a generated database: the monthly report over one year and
// the daily report over one month, as the user waits for them. The first run of each in a fresh
// process, from the command to its preview painted; and, repeated, each report built (read,
// counted and bound) on a connection opened afresh, so that SQLite's cache holds nothing of it,
// against stepping the rows it reads, on a fresh connection too, and SQLite's own aggregate
// queries of the same range (bags or money and distinct clients per period and type). Times are
// CPU times of the process; the first runs give the wall time beside, which is what the user waits
// for where the reports read in runs on several threads at once. Last, Cancel pressed at several
// moments of the monthly report's reading of the year's rows: on the clock, from Cancel until that
// read has ended, every run of it on its own connection too.
#include "BenchDatabase.h"
#include "BenchTiming.h"
#include "BenchWindows.h"
#include "FreshProcess.h"
#include "KeepingReporter.h"

#include "PageView.h"
#include "ReportPreview.h"
#include "basDatabase.h"
#include "core/HeapMemory.h"
#include "core/basTovaroFormat.h"
#include "db/Connection.h"
#include "db/LongRead.h"
#include "db/Recordset.h"
#include "rptDailyActivity.h"
#include "rptMonthlyActivity.h"

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <optional>
#include <thread>

namespace {

struct Range {
    QDate start;
    QDate end;
};

// The last year of the sample's food service, and the last whole month before its last day.
Range year;
Range month;
QString databasePath;

// The program's connection, opened again: SQLite's cache starts empty, as after File > Open.
void reopen()
{
    basDatabase::CloseConnection();
    basDatabase::OpenConnection(databasePath);
}

void findRanges()
{
    const auto rs = Recordset::open(*basDatabase::gadoConnection,
                                    "SELECT Max(FoodServiceDate) AS Last FROM FoodService");
    const QDate last = QDate::fromString(rs->value(QStringLiteral("Last")).toString().left(10), Qt::ISODate);
    year = {last.addYears(-1).addDays(1), last};
    month.start = QDate(last.year(), last.month(), 1).addMonths(-1);
    month.end = month.start.addMonths(1).addDays(-1);
}

// SQLite's GROUP BY over both service tables: per period (the first `periodLength` characters
// of the date) and type, the sum of the amounts and the number of distinct clients.
QByteArray rawAggregates(const Range& range, int periodLength)
{
    const QString where = QStringLiteral("%1 >= '%2' AND %1 < '%3'");
    const QString start = range.start.toString(Qt::ISODate);
    const QString end = range.end.addDays(1).toString(Qt::ISODate);
    return QStringLiteral("SELECT substr(FoodServiceDate, 1, %1) AS Period, FoodServiceTypeID, Sum(NumberOfBags), "
                          "Count(DISTINCT ClientID) FROM FoodService WHERE %2 GROUP BY Period, FoodServiceTypeID "
                          "UNION ALL "
                          "SELECT substr(PaymentDate, 1, %1) AS Period, PaymentsTypeID, Sum(AmountPaid), "
                          "Count(DISTINCT ClientID) FROM Payments WHERE %3 GROUP BY Period, PaymentsTypeID")
        .arg(periodLength)
        .arg(where.arg(QStringLiteral("FoodServiceDate"), start, end), where.arg(QStringLiteral("PaymentDate"), start, end))
        .toUtf8();
}

// The rows of the range the reports read, stepped as they read them: straight through the
// tables for the year, which holds all their days, and through the date indexes for the month;
// and the households of the family members.
void stepRawRows(const Range& range, bool wholeTables)
{
    const QString start = range.start.toString(Qt::ISODate);
    const QString end = range.end.addDays(1).toString(Qt::ISODate);
    const QString plus = wholeTables ? QStringLiteral("+") : QString();
    stepAll(programHandle(), QStringLiteral("SELECT FoodServiceDate, ClientID, FoodServiceTypeID, NumberOfBags FROM "
                                            "FoodService WHERE %3FoodServiceDate >= '%1' AND %3FoodServiceDate < '%2' "
                                            "UNION ALL SELECT PaymentDate, ClientID, PaymentsTypeID, AmountPaid FROM "
                                            "Payments WHERE %3PaymentDate >= '%1' AND %3PaymentDate < '%2'")
                                 .arg(start, end, plus)
                                 .toUtf8());
    stepAll(programHandle(), "SELECT ClientID FROM Family");
}

struct Case {
    const char* name;
    const Range* range;
    bool monthly;
};
const Case cases[] = {{"monthlyForAYear", &year, true}, {"dailyForAMonth", &month, false}};

std::unique_ptr<ActivityReport> makeReport(const Case& c)
{
    std::unique_ptr<ActivityReport> report;
    if (c.monthly)
        report = std::make_unique<rptMonthlyActivity>();
    else
        report = std::make_unique<rptDailyActivity>();
    report->setStartDate(basTovaro::NullToString(c.range->start));
    report->setEndDate(basTovaro::NullToString(c.range->end));
    report->setReportType(3);
    report->setOrientation(ReportContract::Orientation::Landscape);
    return report;
}

// The report from the command to its preview painted, as the Reports menu shows it; false when
// the preview's first page is not on the screen then.
bool runToThePreview(const Case& c, double& builtSeconds, double& builtWallSeconds)
{
    PaintedWidgets painted;
    QElapsedTimer wall;
    wall.start();
    const double start = FreshProcess::processSeconds();
    const std::unique_ptr<ActivityReport> report = makeReport(c);
    if (!report->ExecuteReport())
        return false;
    builtSeconds = FreshProcess::processSeconds() - start;
    builtWallSeconds = double(wall.nsecsElapsed()) / 1e9;
    report->Preview();
    report->show();
    QCoreApplication::processEvents();
    const auto* page = report->findChild<PageView*>();
    const bool shown = page && report->Preview().pageCount() > 0 && painted.painted(page->viewport());
    if (!shown)
        std::printf("%s: not on the screen: its first page\n", c.name);
    return shown;
}

// In a fresh process: one case's first run, or the raw step of its rows on a fresh connection.
int firstRun(const QString& which)
{
    for (const Case& c : cases) {
        if (which == QLatin1String(c.name)) {
            QElapsedTimer wall;
            wall.start();
            const double start = FreshProcess::processSeconds();
            double built = 0;
            double builtWall = 0;
            if (!runToThePreview(c, built, builtWall))
                return 1;
            FreshProcess::print({(FreshProcess::processSeconds() - start) * 1e3, double(wall.nsecsElapsed()) / 1e6,
                                 built * 1e3, builtWall * 1e3});
            return 0;
        }
        if (which == QLatin1String("raw-") + QLatin1String(c.name)) {
            QElapsedTimer wall;
            wall.start();
            const double start = FreshProcess::processSeconds();
            stepRawRows(*c.range, c.monthly);
            FreshProcess::print({(FreshProcess::processSeconds() - start) * 1e3, double(wall.nsecsElapsed()) / 1e6});
            return 0;
        }
    }
    return 1;
}

// Each iteration on fresh connections: the raw rows, then the report built.
void builtOnAFreshConnection(benchmark::State& state, const Case& c)
{
    double rawTotal = 0;
    double builtTotal = 0;
    for (auto _ : state) {
        reopen();
        double start = FreshProcess::processSeconds();
        stepRawRows(*c.range, c.monthly);
        rawTotal += FreshProcess::processSeconds() - start;
        reopen();
        start = FreshProcess::processSeconds();
        if (!makeReport(c)->ExecuteReport())
            state.SkipWithError("the report found nothing to count");
        const double seconds = FreshProcess::processSeconds() - start;
        builtTotal += seconds;
        state.SetIterationTime(seconds);
    }
    state.counters["raw_rows_ms"] = rawTotal / double(state.iterations()) * 1e3;
    state.counters["ms"] = builtTotal / double(state.iterations()) * 1e3;
}

void aggregates(benchmark::State& state, const Case& c)
{
    const QByteArray sql = rawAggregates(*c.range, c.monthly ? 7 : 10);
    for (auto _ : state)
        benchmark::DoNotOptimize(stepAll(programHandle(), sql));
}

// Waits for each long read of a report as the windows do, looking every 0.1 ms, and presses
// Cancel `cancelAfter` milliseconds into the first (none: no Cancel): notes, on the clock, how
// long that read took, and how long it went on after Cancel until it had ended with all its runs.
class CancelInTheRead final : public LongRead::Waiting {
public:
    explicit CancelInTheRead(std::optional<double> cancelAfter) : m_cancelAfter(cancelAfter) {}

    void wait(const std::function<bool()>& finished, const std::function<void()>& cancel) override
    {
        const bool first = !m_firstRead;
        QElapsedTimer since;
        since.start();
        std::optional<qint64> cancelledAt;
        while (!finished()) {
            if (first && m_cancelAfter && !cancelledAt && double(since.nsecsElapsed()) >= *m_cancelAfter * 1e6) {
                cancel();
                cancelledAt = since.nsecsElapsed();
            }
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
        if (!first)
            return;
        m_firstRead = double(since.nsecsElapsed()) / 1e6;
        if (cancelledAt)
            m_afterCancel = double(since.nsecsElapsed() - *cancelledAt) / 1e6;
    }

    std::optional<double> firstRead() const { return m_firstRead; }
    std::optional<double> afterCancel() const { return m_afterCancel; }

private:
    std::optional<double> m_cancelAfter;
    std::optional<double> m_firstRead;
    std::optional<double> m_afterCancel;
};

// The monthly report over the year on the program's connection opened afresh, its reads waited
// for by `waiting`; whether it was built.
bool runWaitedFor(CancelInTheRead& waiting)
{
    reopen();
    LongRead::setWaiting(&waiting);
    const bool built = makeReport(cases[0])->ExecuteReport();
    LongRead::setWaiting(nullptr);
    return built;
}

// Cancel at a tenth, three, five and seven tenths of the reading of the year's rows, measured
// first without one (a read that ends before its Cancel is said so); false when none was
// cancelled.
bool cancelTheMonthly()
{
    CancelInTheRead whole(std::nullopt);
    if (!runWaitedFor(whole) || !whole.firstRead()) {
        std::printf("The monthly report for a year was not built.\n");
        return false;
    }
    std::printf("\nCancel of %s while it reads the year's rows (%.0f ms on the clock without Cancel); "
                "from Cancel to the read ended, every run of it too:\n",
                cases[0].name, *whole.firstRead());
    std::optional<double> longest;
    for (int tenths = 1; tenths <= 7; tenths += 2) {
        const double at = *whole.firstRead() * tenths / 10;
        CancelInTheRead cancelling(at);
        const bool built = runWaitedFor(cancelling);
        if (built || !cancelling.afterCancel()) {
            std::printf("  Cancel at %4.0f ms: the read had ended\n", at);
            continue;
        }
        std::printf("  Cancel at %4.0f ms: ended %6.1f ms after\n", at, *cancelling.afterCancel());
        longest = std::max(longest.value_or(0), *cancelling.afterCancel());
    }
    if (!longest) {
        std::printf("No read was cancelled.\n");
        return false;
    }
    std::printf("%-16s longest %6.1f ms %s (limit 100 ms)\n", "", *longest, verdict(*longest <= 100));
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    useOffscreenUnlessSet();
    QApplication app(argc, argv);
    // The heap as the program sets it up at its start: a report's read takes its memory there.
    HeapMemory::install();
    const FreshProcess::Options fresh = FreshProcess::takeOptions(argc, argv);
    BenchDatabase sample(argc, argv);
    databasePath = sample.path();
    basDatabase::OpenConnection(databasePath);
    findRanges();
    reopen();
    if (!fresh.which.isEmpty())
        return firstRun(fresh.which);

    std::printf("Year %s to %s, month %s to %s\n", qPrintable(year.start.toString(Qt::ISODate)),
                qPrintable(year.end.toString(Qt::ISODate)), qPrintable(month.start.toString(Qt::ISODate)),
                qPrintable(month.end.toString(Qt::ISODate)));
    // Each report's first run and the raw step of its rows take turns.
    QList<FreshProcess::Step> steps;
    for (const Case& c : cases)
        steps << FreshProcess::Step{QLatin1String(c.name), 4} << FreshProcess::Step{QLatin1String("raw-") + QLatin1String(c.name), 2};
    const QList<FreshProcess::Spread> spreads = FreshProcess::runInTurn(argv[0], databasePath, steps, fresh.runs);
    FreshProcess::Spread first[2];
    FreshProcess::Spread rawFirst[2];
    for (int i = 0; i < 2; ++i) {
        first[i] = spreads[2 * i];
        rawFirst[i] = spreads[2 * i + 1];
        if (first[i].median.isEmpty() || rawFirst[i].median.isEmpty()) {
            std::printf("The first run of %s failed.\n", cases[i].name);
            return 1;
        }
    }

    benchmark::Initialize(&argc, argv);
    for (const Case& c : cases) {
        benchmark::RegisterBenchmark(c.name, builtOnAFreshConnection, c)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
        benchmark::RegisterBenchmark((std::string("aggregates/") + c.name).c_str(), aggregates, c)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
    }
    KeepingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf("\nFirst runs, each in a fresh process (median of %d, lowest to highest):\n", fresh.runs);
    std::printf("%-16s %30s %30s %26s %30s %30s %26s\n", "", "to the preview, CPU (limit)", "of it built",
                "raw rows, CPU", "to the preview, wall", "of it built, wall", "raw rows, wall");
    for (int i = 0; i < 2; ++i) {
        const FreshProcess::Spread& f = first[i];
        const FreshProcess::Spread& r = rawFirst[i];
        std::printf("%-16s %5.0f ms (%4.0f-%4.0f) %-10s %5.0f ms (%4.0f-%4.0f) %9.0f ms (%4.0f-%4.0f) "
                    "%16.0f ms (%4.0f-%4.0f) %16.0f ms (%4.0f-%4.0f) %12.0f ms (%4.0f-%4.0f)\n",
                    cases[i].name, f.median[0], f.lowest[0], f.highest[0], verdict(f.median[0] <= 500), f.median[2],
                    f.lowest[2], f.highest[2], r.median[0], r.lowest[0], r.highest[0], f.median[1], f.lowest[1],
                    f.highest[1], f.median[3], f.lowest[3], f.highest[3], r.median[1], r.lowest[1], r.highest[1]);
    }
    std::printf("\nBuilt on a fresh connection, CPU (mean of 3):\n");
    std::printf("%-16s %9s %9s %16s %16s\n", "", "built", "raw rows", "ratio (limit 2x)", "raw aggregates");
    for (const Case& c : cases) {
        const double built = reporter.counter(c.name, "ms");
        const double rawRows = reporter.counter(c.name, "raw_rows_ms");
        std::printf("%-16s %6.0f ms %6.0f ms %7.2fx %-8s %13.0f ms\n", c.name, built, rawRows, built / rawRows,
                    verdict(built <= 2 * rawRows), reporter.cpuTimeOf(std::string("aggregates/") + c.name) * 1e3);
    }
    const bool cancelled = cancelTheMonthly();
    basDatabase::CloseConnection();
    return cancelled ? reporter.exitCode() : 1;
}
