// The client table's grid: its 19-column query filled into a FlexGrid by PopulateDataGrid and
// shown, against stepping the same statement with SQLite's C API. The first screen is the
// time until the grid has painted its first rows; the whole table the time until every row
// is in the grid.
#include "BenchDatabase.h"
#include "BenchTiming.h"
#include "BenchWindows.h"
#include "KeepingReporter.h"

#include "basDatabase.h"
#include "core/Clock.h"
#include "db/Connection.h"
#include "db/JetSql.h"
#include "ui/grids/FlexGrid.h"
#include "ui/grids/basTovaroGrid.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

// The client table view's query over every client, and its header description.
const QString clientTable = QStringLiteral(
    "SELECT ClientID, ClientID, LastName, FirstName, MiddleInitial, "
    "Format$(SocialSecurityNumber, \"###-##-####\") AS SocialSecurityNumber, "
    "DriversLicenseNumber, BirthDate, Gender, "
    "(SELECT ReasonForNeedDescription FROM ReasonForNeed WHERE ReasonForNeedID=Client.ReasonForNeedID) "
    "AS ReasonForNeedDescription, "
    "(SELECT EthnicOriginDescription FROM EthnicOrigin WHERE EthnicOriginID=Client.EthnicOriginID) "
    "AS EthnicOriginDescription, "
    "(SELECT MaritalStatusDescription FROM MaritalStatus WHERE MaritalStatusID=Client.MaritalStatusID) "
    "AS MaritalStatusDescription, "
    "Address, City, State, ZipCode, Format$(HomePhone, \"(###) ###-####\") AS HomePhone, "
    "Format$(WorkPhone, \"(###) ###-####\") AS WorkPhone, Format$(MobilePhone, \"(###) ###-####\") AS MobilePhone, "
    "Comments FROM (SELECT * FROM Client) ORDER BY LastName, FirstName");
const QString clientTableHeader = QStringLiteral(
    ">ID,700|<Last Name,1400|<First Name,1200|<MI,400|^SSN,1000|^DLN,1000|^Birth Date,1000|^Gender,800|"
    "<Reason For Need,1700|<Ethnic Origin,1300|<Marital Status,1400|<Address,2500|<City,1100|^State,600|"
    "<Zip Code,1000|<Home Phone,1300|<Work Phone,1300|<Mobile Phone,1300|<Comments,4000");
// The rows a maximised table view shows.
constexpr int screenRows = 40;

int clientCount = 0;

// A table view's grid, on screen.
struct ShownGrid {
    FlexGrid grid;
    ShownGrid()
    {
        grid.resize(1200, 800);
        grid.show();
        grid.setProperty("tag", clientTableHeader);
        basTovaro::FormatDataGrid(&grid);
        QCoreApplication::processEvents();
    }
    // Until every row has come in from the event loop, as the user sees them arrive.
    void waitForAllRows()
    {
        while (grid.model()->rowCount() < clientCount)
            QCoreApplication::processEvents();
    }
};

void rawFirstScreen(benchmark::State& state)
{
    const QByteArray sql = JetSql::translate(clientTable).toUtf8();
    for (auto _ : state)
        benchmark::DoNotOptimize(stepFirst(programHandle(), sql, screenRows));
}

void gridFirstScreen(benchmark::State& state)
{
    PaintedWidgets painted;
    QString missing;
    for (auto _ : state) {
        state.PauseTiming();
        ShownGrid shown;
        painted.clear();
        state.ResumeTiming();
        basTovaro::PopulateDataGrid(&shown.grid, clientTable);
        shown.grid.viewport()->repaint();
        state.PauseTiming();
        missing = missingRows(painted, &shown.grid, std::min(screenRows, clientCount));
        shown.waitForAllRows();
        state.ResumeTiming();
    }
    requireOnScreen(state, missing);
}

// The whole table, until every row has come in from the event loop.
void wholeTable(benchmark::State& state)
{
    const QByteArray sql = JetSql::translate(clientTable).toUtf8();
    std::unique_ptr<ShownGrid> shown;
    PaintedWidgets painted;
    timeInPairs(
        state, [&] { benchmark::DoNotOptimize(stepAll(programHandle(), sql)); },
        [&] {
            basTovaro::PopulateDataGrid(&shown->grid, clientTable);
            shown->waitForAllRows();
        },
        [&] {
            shown.reset();
            shown = std::make_unique<ShownGrid>();
        });
    // Painted as the rows came in.
    requireOnScreen(state, missingRows(painted, &shown->grid, clientCount));
}

// Informational: a sort of the whole grid by a column (2 last name, 7 birth date), as a double
// click on its header asks, the column selected by the first click.
void gridSort(benchmark::State& state)
{
    ShownGrid shown;
    basTovaro::PopulateDataGrid(&shown.grid, clientTable);
    shown.waitForAllRows();
    shown.grid.selectColumn(int(state.range(0)));
    bool descending = true;
    PaintedWidgets painted;
    for (auto _ : state) {
        shown.grid.sortRows(int(state.range(0)), descending ? Qt::DescendingOrder : Qt::AscendingOrder);
        shown.grid.viewport()->repaint();
        descending = !descending;
    }
    requireOnScreen(state, missingRows(painted, &shown.grid, clientCount));
}

BENCHMARK(rawFirstScreen)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(gridFirstScreen)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(wholeTable)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();
BENCHMARK(gridSort)->Unit(benchmark::kMillisecond)->Iterations(4)->Arg(2)->Arg(7);

} // namespace

int main(int argc, char** argv)
{
    useOffscreenUnlessSet();
    // As the program starts.
    Clock::readTimeZoneOnce();
    QApplication app(argc, argv);
    BenchDatabase sample(argc, argv);
    clientCount = int(sample.count(QStringLiteral("Client")));
    const double clients = clientCount;
    if (!basDatabase::OpenConnection(sample.path()))
        return 1;
    benchmark::Initialize(&argc, argv);

    KeepingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    basDatabase::CloseConnection();

    auto timeOf = [&](const std::string& prefix) { return reporter.timeOf(prefix) * 1e3; };
    const double raw = reporter.counter("wholeTable", "raw_ms");
    const double grid = reporter.counter("wholeTable", "ms");
    const double maxMegabytes = largestResidentMegabytes();
    const double memoryLimit = clients > 150000 ? 400 : 150;
    std::printf("\nFirst screen:           %.1f ms (raw %.2f ms; limit 100 ms) %s\n", timeOf("gridFirstScreen"),
                timeOf("rawFirstScreen"), verdict(timeOf("gridFirstScreen") <= 100));
    std::printf("Whole table / raw step (CPU): %.1f ms / %.1f ms = %.2fx (limit 1.5x) %s\n", grid, raw, grid / raw,
                verdict(grid <= 1.5 * raw));
    std::printf("Sort by last name:      %.1f ms\n", timeOf("gridSort/2/"));
    std::printf("Sort by birth date:     %.1f ms\n", timeOf("gridSort/7/"));
    std::printf("Largest resident size:  %.0f MB at %.0f clients (limit %.0f MB) %s\n", maxMegabytes, clients,
                memoryLimit, verdict(maxMegabytes <= memoryLimit));
    return reporter.exitCode();
}
