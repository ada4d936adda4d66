// The client table at scale: the command that opens it until its first screen has painted, a
// sort toggled by a double click on a header, and Refresh, each timed in CPU time against
// stepping the grid query with SQLite's C API; and the memory of the open table.
#include "BenchDatabase.h"
#include "BenchTiming.h"
#include "BenchWindows.h"
#include "KeepingReporter.h"

#include "GridMouse.h"
#include "basDatabase.h"
#include "core/Clock.h"
#include "db/Connection.h"
#include "db/JetSql.h"
#include "frmClientGrid.h"
#include "ui/grids/FlexGrid.h"
#include "ui/windows/ChildWindows.h"
#include "ui/windows/Forms.h"

#include <QAbstractButton>
#include <QApplication>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

// The rows a maximised table shows.
constexpr int screenRows = 40;
QByteArray gridQuery;
int clientCount = 0;

void rawFirstScreen()
{
    benchmark::DoNotOptimize(stepFirst(programHandle(), gridQuery, screenRows));
}

void rawWholeQuery()
{
    benchmark::DoNotOptimize(stepAll(programHandle(), gridQuery));
}

// Delivers what is waiting, the painting among it, but leaves the timers: the rest of the rows,
// which the grid reads from the event loop after the first screen, is not part of a step.
void paint()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::X11ExcludeTimers);
}

frmClientGrid* openTable()
{
    auto* window = Forms::get<frmClientGrid>();
    window->resize(1200, 800);
    ChildWindows::Show(window);
    return window;
}

FlexGrid& gridOf(QWidget* window)
{
    return *window->findChild<FlexGrid*>(QStringLiteral("grdData"));
}

// Until every row has come in from the event loop.
void readEveryRow(QWidget* window)
{
    while (gridOf(window).model()->rowCount() < clientCount)
        QCoreApplication::processEvents();
}

// The table's first screen of rows, painted.
QString missingFirstScreen(const PaintedWidgets& painted)
{
    QWidget* window = Forms::find(QStringLiteral("frmClientGrid"));
    return missingRows(painted, window ? &gridOf(window) : nullptr, std::min(screenRows, clientCount));
}

void firstScreen(benchmark::State& state)
{
    PaintedWidgets painted;
    timeInPairs(
        state, rawFirstScreen, [] { openTable(); paint(); },
        [&] {
            closeWindows();
            painted.clear();
        });
    requireOnScreen(state, missingFirstScreen(painted));
    closeWindows();
}

void wholeQuery(benchmark::State& state)
{
    timeInPairs(state, rawWholeQuery, [] {});
}

// A double click on the header of column `col` (2 last name, 7 birth date): descending, then
// ascending, and so on.
void sortToggle(benchmark::State& state)
{
    auto* window = openTable();
    readEveryRow(window);
    const int col = int(state.range(0));
    PaintedWidgets painted;
    timeInPairs(
        state, rawWholeQuery,
        [&] {
            GridMouse::doubleClick(gridOf(window), 0, col);
            paint();
        },
        [&] { painted.clear(); });
    requireOnScreen(state, missingFirstScreen(painted));
    closeWindows();
}

// Refresh with every row read (argument 1), or while the rows of the Refresh before are still
// coming in (0).
void refresh(benchmark::State& state)
{
    auto* window = openTable();
    auto* button = window->findChild<QAbstractButton*>(QStringLiteral("cmdRefresh"));
    const bool everyRowRead = state.range(0) == 1;
    PaintedWidgets painted;
    timeInPairs(
        state, rawFirstScreen,
        [button] {
            button->click();
            paint();
        },
        [&] {
            if (everyRowRead)
                readEveryRow(window);
            painted.clear();
        });
    requireOnScreen(state, missingFirstScreen(painted));
    closeWindows();
}

// The largest resident size with the table open and every row read, in megabytes.
double openTableMegabytes()
{
    readEveryRow(openTable());
    const double megabytes = largestResidentMegabytes();
    closeWindows();
    return megabytes;
}

} // namespace

int main(int argc, char** argv)
{
    useOffscreenUnlessSet();
    Clock::readTimeZoneOnce();
    QApplication app(argc, argv);
    BenchDatabase sample(argc, argv);
    clientCount = int(sample.count(QStringLiteral("Client")));
    if (!basDatabase::OpenConnection(sample.path()))
        return 1;
    gridQuery = JetSql::translate(frmClientGrid().GridSQL()).toUtf8();
    // Measured first, before the cases have grown the heap.
    const double megabytes = openTableMegabytes();
    benchmark::Initialize(&argc, argv);
    const auto timed = [](const char* name, void (*run)(benchmark::State&), int iterations) {
        return benchmark::RegisterBenchmark(name, run)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(iterations);
    };
    timed("firstScreen", firstScreen, 10);
    timed("wholeQuery", wholeQuery, 3);
    timed("sortToggle", sortToggle, 6)->Arg(2)->Arg(7);
    timed("refresh", refresh, 10)->Arg(1)->Arg(0);
    KeepingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    basDatabase::CloseConnection();

    std::printf("\n%d clients; stepping the whole grid query takes %.1f ms, its first %d rows %.2f ms\n", clientCount,
                reporter.counter("wholeQuery", "raw_ms"), screenRows, reporter.counter("firstScreen", "raw_ms"));
    std::printf("%-28s %9s %9s %12s\n", "Client table (CPU)", "ms", "raw ms", "limit");
    struct Case {
        const char* name;
        const char* label;
        double limit;
    };
    const Case cases[] = {{"firstScreen", "first screen", 100},
                          {"sortToggle/2", "sort toggle, last name", 300},
                          {"sortToggle/7", "sort toggle, birth date", 300},
                          {"refresh/1", "refresh", 100},
                          {"refresh/0", "refresh while rows come in", 100}};
    for (const Case& shown : cases) {
        const double ms = reporter.counter(shown.name, "ms");
        std::printf("%-28s %9.1f %9.2f %9.0f ms %s\n", shown.label, ms, reporter.counter(shown.name, "raw_ms"),
                    shown.limit, verdict(ms <= shown.limit));
    }
    std::printf("%-28s %9.0f MB %21.0f MB %s\n", "largest resident size", megabytes, 150.0, verdict(megabytes <= 150));
    return reporter.exitCode();
}
