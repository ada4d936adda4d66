// The activity reports by category on a generated database: the monthly report over one year and
// the daily report over one month, as the user waits for them. The first run of each in a fresh
// process, from the command to its preview painted; and, repeated, each report built (read,
// counted and bound) on a connection opened afresh, so that SQLite's cache holds nothing of it,
// against stepping the rows it reads, on a fresh connection too, and SQLite's own aggregate
// queries of the same range (bags or money and distinct clients per period and type). Times are
// CPU times of the process; the first runs give the wall time beside.
#include "BenchDatabase.h"
#include "BenchTiming.h"
#include "KeepingReporter.h"

#include "ReportPreview.h"
#include "basDatabase.h"
#include "core/basTovaroFormat.h"
#include "db/Connection.h"
#include "db/Recordset.h"
#include "rptDailyActivity.h"
#include "rptMonthlyActivity.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

struct Range {
    QDate start;
    QDate end;
};

// The last year of the sample's food service, and the last whole month before its last day.
Range year;
Range month;
QString databasePath;

double processSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// The program's connection, opened again: SQLite's cache starts empty, as after File > Open.
void reopen()
{
    basDatabase::CloseConnection();
    basDatabase::OpenConnection(databasePath);
}

void findRanges()
{
    const auto rs = Recordset::open(*basDatabase::gadoConnection,
                                    QStringLiteral("SELECT Max(FoodServiceDate) AS Last FROM FoodService"));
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

// The report from the command to its preview painted, as the Reports menu shows it.
bool runToThePreview(const Case& c, double& builtSeconds)
{
    const double start = processSeconds();
    const std::unique_ptr<ActivityReport> report = makeReport(c);
    if (!report->ExecuteReport())
        return false;
    builtSeconds = processSeconds() - start;
    report->Preview();
    report->show();
    QCoreApplication::processEvents();
    return true;
}

// In a fresh process: one case's first run, or the raw step of its rows on a fresh connection.
int firstRun(const QString& which)
{
    for (const Case& c : cases) {
        if (which == QLatin1String(c.name)) {
            QElapsedTimer wall;
            wall.start();
            const double start = processSeconds();
            double built = 0;
            if (!runToThePreview(c, built))
                return 1;
            std::printf("FIRST %.1f %.1f %.1f\n", (processSeconds() - start) * 1e3, double(wall.nsecsElapsed()) / 1e6,
                        built * 1e3);
            return 0;
        }
        if (which == QLatin1String("raw-") + QLatin1String(c.name)) {
            const double start = processSeconds();
            stepRawRows(*c.range, c.monthly);
            std::printf("FIRST %.1f\n", (processSeconds() - start) * 1e3);
            return 0;
        }
    }
    return 1;
}

// The figures a fresh process printed for `which`.
QList<double> inAFreshProcess(const char* program, const QString& which)
{
    QProcess child;
    child.start(QString::fromLocal8Bit(program),
                {QStringLiteral("--database=") + databasePath, QStringLiteral("--first-run=") + which});
    child.waitForFinished(-1);
    QList<double> figures;
    for (const QByteArray& line : child.readAllStandardOutput().split('\n'))
        if (line.startsWith("FIRST "))
            for (const QByteArray& figure : line.mid(6).split(' '))
                figures << figure.toDouble();
    return figures;
}

// Each figure of `runs` fresh processes: its median, lowest and highest.
struct Spread {
    QList<double> median;
    QList<double> lowest;
    QList<double> highest;
};

Spread inFreshProcesses(const char* program, const QString& which, int runs, qsizetype figures)
{
    std::vector<QList<double>> byFigure(static_cast<std::size_t>(figures));
    for (int run = 0; run < runs; ++run) {
        const QList<double> printed = inAFreshProcess(program, which);
        if (printed.size() != figures)
            return {};
        for (qsizetype i = 0; i < figures; ++i)
            byFigure[size_t(i)] << printed[i];
    }
    Spread spread;
    for (QList<double>& values : byFigure) {
        std::sort(values.begin(), values.end());
        spread.median << values[values.size() / 2];
        spread.lowest << values.first();
        spread.highest << values.last();
    }
    return spread;
}

// Each iteration on fresh connections: the raw rows, then the report built.
void builtOnAFreshConnection(benchmark::State& state, const Case& c)
{
    double rawTotal = 0;
    double builtTotal = 0;
    for (auto _ : state) {
        reopen();
        double start = processSeconds();
        stepRawRows(*c.range, c.monthly);
        rawTotal += processSeconds() - start;
        reopen();
        start = processSeconds();
        if (!makeReport(c)->ExecuteReport())
            state.SkipWithError("the report found nothing to count");
        const double seconds = processSeconds() - start;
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

} // namespace

int main(int argc, char** argv)
{
    useOffscreenUnlessSet();
    QApplication app(argc, argv);
    QString firstRunOf;
    int firstRuns = 5;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--first-run=", 12) == 0)
            firstRunOf = QString::fromLocal8Bit(argv[i] + 12);
        else if (std::strncmp(argv[i], "--first-runs=", 13) == 0)
            firstRuns = std::max(1, std::atoi(argv[i] + 13));
    }
    BenchDatabase sample(argc, argv);
    databasePath = sample.path();
    basDatabase::OpenConnection(databasePath);
    findRanges();
    reopen();
    if (!firstRunOf.isEmpty())
        return firstRun(firstRunOf);

    std::printf("Year %s to %s, month %s to %s\n", qPrintable(year.start.toString(Qt::ISODate)),
                qPrintable(year.end.toString(Qt::ISODate)), qPrintable(month.start.toString(Qt::ISODate)),
                qPrintable(month.end.toString(Qt::ISODate)));
    Spread first[2];
    Spread rawFirst[2];
    for (int i = 0; i < 2; ++i) {
        first[i] = inFreshProcesses(argv[0], QLatin1String(cases[i].name), firstRuns, 3);
        rawFirst[i] = inFreshProcesses(argv[0], QLatin1String("raw-") + QLatin1String(cases[i].name), firstRuns, 1);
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

    std::printf("\nFirst runs, each in a fresh process (median of %d, lowest to highest):\n", firstRuns);
    std::printf("%-16s %30s %30s %26s\n", "", "to the preview, CPU (limit)", "of it built", "raw rows, CPU");
    for (int i = 0; i < 2; ++i) {
        const Spread& f = first[i];
        const Spread& r = rawFirst[i];
        std::printf("%-16s %5.0f ms (%4.0f-%4.0f) %-10s %5.0f ms (%4.0f-%4.0f) %9.0f ms (%4.0f-%4.0f)\n",
                    cases[i].name, f.median[0], f.lowest[0], f.highest[0], verdict(f.median[0] <= 500), f.median[2],
                    f.lowest[2], f.highest[2], r.median[0], r.lowest[0], r.highest[0]);
    }
    std::printf("\nBuilt on a fresh connection, CPU (mean of 3):\n");
    std::printf("%-16s %9s %9s %16s %16s\n", "", "built", "raw rows", "ratio (limit 2x)", "raw aggregates");
    for (const Case& c : cases) {
        const double built = reporter.counter(c.name, "ms");
        const double rawRows = reporter.counter(c.name, "raw_rows_ms");
        std::printf("%-16s %6.0f ms %6.0f ms %7.2fx %-8s %13.0f ms\n", c.name, built, rawRows, built / rawRows,
                    verdict(built <= 2 * rawRows), reporter.cpuTimeOf(std::string("aggregates/") + c.name) * 1e3);
    }
    basDatabase::CloseConnection();
    return 0;
}
