// The activity reports by category on a generated database: the monthly report over one year and
// the daily report over one month, built (read, counted and bound), against SQLite's own
// aggregate queries of the same range (bags or money and distinct clients per period and type)
// and against stepping the rows the reports read, all in CPU time.
#include "BenchDatabase.h"
#include "BenchTiming.h"
#include "KeepingReporter.h"

#include "basDatabase.h"
#include "core/basTovaroFormat.h"
#include "db/Connection.h"
#include "db/Recordset.h"
#include "rptDailyActivity.h"
#include "rptMonthlyActivity.h"

#include <QApplication>

namespace {

struct Range {
    QDate start;
    QDate end;
};

// The last year of the sample's food service, and the last whole month before its last day.
Range year;
Range month;

QDate lastServiceDay()
{
    const auto rs = Recordset::open(*basDatabase::gadoConnection,
                                    QStringLiteral("SELECT Max(FoodServiceDate) AS Last FROM FoodService"));
    return QDate::fromString(rs->value(QStringLiteral("Last")).toString().left(10), Qt::ISODate);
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
// tables for the year, which holds all their days, and through the date indexes for the month.
QByteArray rawRows(const Range& range, bool wholeTables)
{
    const QString start = range.start.toString(Qt::ISODate);
    const QString end = range.end.addDays(1).toString(Qt::ISODate);
    const QString plus = wholeTables ? QStringLiteral("+") : QString();
    return QStringLiteral("SELECT FoodServiceDate, ClientID, FoodServiceTypeID, NumberOfBags FROM FoodService "
                          "WHERE %3FoodServiceDate >= '%1' AND %3FoodServiceDate < '%2' UNION ALL "
                          "SELECT PaymentDate, ClientID, PaymentsTypeID, AmountPaid FROM Payments "
                          "WHERE %3PaymentDate >= '%1' AND %3PaymentDate < '%2'")
        .arg(start, end, plus)
        .toUtf8();
}

template <typename Report>
bool build(const Range& range)
{
    Report report;
    report.setStartDate(basTovaro::NullToString(range.start));
    report.setEndDate(basTovaro::NullToString(range.end));
    report.setReportType(3);
    return report.ExecuteReport();
}

void monthlyForAYear(benchmark::State& state)
{
    const QByteArray aggregates = rawAggregates(year, 7);
    timeInPairs(state, [&] { stepAll(programHandle(), aggregates); }, [] { build<rptMonthlyActivity>(year); });
}

void dailyForAMonth(benchmark::State& state)
{
    const QByteArray aggregates = rawAggregates(month, 10);
    timeInPairs(state, [&] { stepAll(programHandle(), aggregates); }, [] { build<rptDailyActivity>(month); });
}

void rowsOfAYear(benchmark::State& state)
{
    const QByteArray rows = rawRows(year, true);
    for (auto _ : state)
        benchmark::DoNotOptimize(stepAll(programHandle(), rows));
}

void rowsOfAMonth(benchmark::State& state)
{
    const QByteArray rows = rawRows(month, false);
    for (auto _ : state)
        benchmark::DoNotOptimize(stepAll(programHandle(), rows));
}

BENCHMARK(monthlyForAYear)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(dailyForAMonth)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(rowsOfAYear)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(rowsOfAMonth)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    useOffscreenUnlessSet();
    QApplication app(argc, argv);
    BenchDatabase sample(argc, argv);
    basDatabase::gadoConnection = Connection::open(sample.path());
    benchmark::Initialize(&argc, argv);

    const QDate last = lastServiceDay();
    year = {last.addYears(-1).addDays(1), last};
    month.start = QDate(last.year(), last.month(), 1).addMonths(-1);
    month.end = month.start.addMonths(1).addDays(-1);
    std::printf("Year %s to %s, month %s to %s\n", qPrintable(year.start.toString(Qt::ISODate)),
                qPrintable(year.end.toString(Qt::ISODate)), qPrintable(month.start.toString(Qt::ISODate)),
                qPrintable(month.end.toString(Qt::ISODate)));
    if (!build<rptMonthlyActivity>(year) || !build<rptDailyActivity>(month)) {
        std::printf("The reports found nothing to count.\n");
        return 1;
    }

    KeepingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    for (const char* name : {"monthlyForAYear", "dailyForAMonth"}) {
        const double built = reporter.counter(name, "ms");
        const double raw = reporter.counter(name, "raw_ms");
        const double rows = reporter.cpuTimeOf(std::string(name).rfind("monthly", 0) == 0 ? "rowsOfAYear" : "rowsOfAMonth") * 1e3;
        std::printf("%-16s built %4.0f ms (limit 500 ms) %s; raw aggregate queries %4.0f ms (%.2fx); "
                    "raw rows %4.0f ms\n",
                    name, built, verdict(built <= 500), raw, built / raw, rows);
    }
    basDatabase::CloseConnection();
    return 0;
}
