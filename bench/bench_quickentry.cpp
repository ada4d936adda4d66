// Quick entry of food service at scale: opening the window and Load of the busiest day, until the
// first screen has painted, and the commit of one row, each timed in CPU time against stepping
// the queries it runs with SQLite's C API.
#include "BenchDatabase.h"
#include "BenchTiming.h"
#include "BenchWindows.h"
#include "KeepingReporter.h"

#include "basDatabase.h"
#include "core/Clock.h"
#include "db/Connection.h"
#include "db/Recordset.h"
#include "frmQuickEntryFood.h"
#include "ui/grids/DataGrid.h"
#include "ui/windows/ChildWindows.h"
#include "ui/windows/Forms.h"

#include <QAbstractButton>
#include <QApplication>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

// The day with the most food service of the first type, and a client in the middle of the name
// order whom no duplicate check stops, with a row of that day.
QDate busiestDay;
// Filled by chooseDayAndClient through aggregate initialization, so the order of these members
// must match the order of the values given there. commitRow then takes its search values, and the
// row to update, from here.
struct Client {
    qint64 key = 0;
    QString address, city, state, ssn;
    qint64 serviceRow = 0;
} client;

// What the window reads to show a day: every client by name, and the service rows of the day.
void rawLoad()
{
    stepAllJet(QStringLiteral("SELECT ClientID, LastName, FirstName, MiddleInitial, Address, City, State, ZipCode, "
                              "SocialSecurityNumber, DriversLicenseNumber FROM Client ORDER BY LastName, FirstName"));
    // The date goes in as a Jet literal, month first and without leading zeros: 5 March 2024
    // becomes #3/5/2024#.
    stepAllJet(QStringLiteral("SELECT FoodServiceID, ClientID, FoodServiceDate, FoodServiceTypeID, NumberOfBags FROM "
                              "FoodService WHERE FoodServiceDate = #%1# AND FoodServiceTypeID = 1")
                   .arg(busiestDay.toString(QStringLiteral("M/d/yyyy"))));
}

// The timed step of openWindow, and the untimed preparation of load and commitRow.
frmQuickEntryFood* shownWindow()
{
    auto* window = Forms::get<frmQuickEntryFood>();
    // A fixed size, set before the window is shown, keeps the area to paint the same from run to
    // run.
    window->resize(1200, 800);
    ChildWindows::Show(window);
    return window;
}

// The day's rows of the quick entry window, painted.
QString missingDay(const PaintedWidgets& painted)
{
    const QWidget* window = Forms::find(QStringLiteral("frmQuickEntryFood"));
    // When the window is not found, a null grid is passed on rather than looked up through a null
    // pointer.
    return missingRows(painted, window ? window->findChild<DataGrid*>(QStringLiteral("SSDBGrid")) : nullptr, 1);
}

void openWindow(benchmark::State& state)
{
    PaintedWidgets painted;
    timeInPairsUntilPainted(state, rawLoad, [] { shownWindow(); }, closeWindows);
    // The check finds the window by its name, so the windows may be closed only after it.
    requireOnScreen(state, missingDay(painted));
    closeWindows();
}

void load(benchmark::State& state)
{
    auto* window = shownWindow();
    // Events still pending from opening the window are handled here, so that the first timed click
    // does not pay for them.
    QCoreApplication::processEvents();
    auto* button = window->findChild<QAbstractButton*>(QStringLiteral("cmdLoad"));
    PaintedWidgets painted;
    // The record of paints is emptied by the last callback, so that rows painted for an earlier
    // load cannot pass for those of a later one.
    timeInPairsUntilPainted(state, rawLoad, [button] { button->click(); }, [&] { painted.clear(); });
    requireOnScreen(state, missingDay(painted));
    closeWindows();
}

// The client's bags changed, then committed: the duplicate checks, the cells, the transaction.
void commitRow(benchmark::State& state)
{
    auto* window = shownWindow();
    QCoreApplication::processEvents();
    auto* grid = window->findChild<DataGrid*>(QStringLiteral("SSDBGrid"));
    window->ViewRecord(QString::number(client.key));
    // Read after ViewRecord, which moves the grid to the client's row; the timed edits below all
    // go to this row.
    const int row = grid->currentRow();
    int bags = 1;
    const QString columns = QStringLiteral("ClientId, LastName, FirstName, MiddleInitial, SocialSecurityNumber, "
                                           "DriversLicenseNumber, BirthDate, Gender");
    // Makes an SQL text literal, doubling the apostrophes inside: O'Brien becomes 'O''Brien'. The
    // text is taken by value because replace changes it in place.
    const auto quoted = [](QString text) { return QLatin1Char('\'') + text.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\''); };
    timeInPairs(
        state,
        [&] {
            // The key fills %1 first, then one call fills %2 to %4 together, so an address that
            // itself contains "%3" is not taken for a placeholder.
            stepAllJet(QStringLiteral("SELECT ClientID, LastName, FirstName, MiddleInitial, SocialSecurityNumber, Address, "
                                      "City, State, ZipCode From Client WHERE ClientID <> %1 AND Address = %2 AND City = %3 "
                                      "AND State = %4 ORDER BY LastName, FirstName")
                           .arg(client.key)
                           .arg(quoted(client.address), quoted(client.city), quoted(client.state)));
            // The columns and the number each stand in both halves of the UNION, and one arg call
            // fills both places; the key then fills %3. The client was chosen to have no match
            // here or in the search by address.
            stepAllJet(QStringLiteral("SELECT %1 FROM Client WHERE SocialSecurityNumber = '%2' AND ClientID <> %3 UNION "
                                      "SELECT %1 FROM Family WHERE SocialSecurityNumber = '%2' ORDER BY LastName, FirstName")
                           .arg(columns, client.ssn)
                           .arg(client.key));
            // bags is captured by reference, so once the grid has committed, this writes the
            // number it last set and the table stays in step with the grid.
            stepAllJet(QStringLiteral("UPDATE FoodService SET NumberOfBags = %1 WHERE FoodServiceID = %2")
                           .arg(bags)
                           .arg(client.serviceRow));
        },
        [&] {
            // The number alternates 2, 1, 2 and so on, so that successive commits do not write the
            // same value.
            bags = bags == 1 ? 2 : 1;
            grid->model()->setData(grid->model()->index(row, 1), QString::number(bags), Qt::EditRole);
            grid->commitRow();
        });
    // Looked at once, after the last pass: a row still marked as changed was not committed, and
    // the case is then reported as an error instead of a time.
    if (grid->rowChanged())
        state.SkipWithError("the commit was refused");
    closeWindows();
}

// Finds the day and the client the cases work on.
bool chooseDayAndClient()
{
    Connection& db = basDatabase::connection();
    // Only the first row is read, the day with the highest count. Without any food service of type
    // 1 there is no day to measure, and main ends with 1.
    const std::unique_ptr<Recordset> days = Recordset::open(
        db, "SELECT FoodServiceDate, Count(*) AS Rows FROM FoodService WHERE FoodServiceTypeID = 1 "
            "GROUP BY FoodServiceDate ORDER BY Count(*) DESC");
    if (days->eof())
        return false;
    busiestDay = days->value(QStringLiteral("FoodServiceDate")).toDate();
    const std::unique_ptr<Recordset> served = Recordset::open(
        db, "SELECT C.ClientID, C.Address, C.City, C.State, C.SocialSecurityNumber, F.FoodServiceID "
            "FROM Client AS C INNER JOIN FoodService AS F ON F.ClientID = C.ClientID "
            "WHERE F.FoodServiceDate = ? AND F.FoodServiceTypeID = 1 ORDER BY C.LastName, C.FirstName",
        {busiestDay});
    // With 201 rows the search starts at position 100 and goes forward only, so the clients
    // earlier in the name order are not tried.
    served->setAbsolutePosition(served->recordCount() / 2);
    for (; !served->eof(); served->moveNext()) {
        client = {served->value(QStringLiteral("ClientID")).toLongLong(), served->value(QStringLiteral("Address")).toString(),
                  served->value(QStringLiteral("City")).toString(), served->value(QStringLiteral("State")).toString(),
                  served->value(QStringLiteral("SocialSecurityNumber")).toString(),
                  served->value(QStringLiteral("FoodServiceID")).toLongLong()};
        // Joins the conditions of both duplicate checks in commitRow into one count over the other
        // clients. A count gives one row even when nothing matches, so N can be read without
        // testing eof.
        const std::unique_ptr<Recordset> twins = Recordset::open(
            db,
            "SELECT Count(*) AS N FROM Client WHERE ClientID <> ? AND ((Address = ? AND City = ? AND State = ?) "
            "OR SocialSecurityNumber = ?)",
            {client.key, client.address, client.city, client.state, client.ssn});
        // The second half of the number check: family members count as duplicates too.
        const std::unique_ptr<Recordset> members = Recordset::open(
            db, "SELECT Count(*) AS N FROM Family WHERE SocialSecurityNumber = ?", {client.ssn});
        if (twins->value(QStringLiteral("N")).toInt() == 0 && members->value(QStringLiteral("N")).toInt() == 0
            && client.ssn != QLatin1String("000000000"))
            return true;
    }
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    // Must come before QApplication, which picks its platform plugin while it is constructed.
    useOffscreenUnlessSet();
    Clock::readTimeZoneOnce();
    QApplication app(argc, argv);
    BenchDatabase sample(argc, argv);
    // The connection has to be open first, since chooseDayAndClient reads through it; the || keeps
    // that order and stops at the first failure.
    if (!basDatabase::OpenConnection(sample.path()) || !chooseDayAndClient())
        return 1;
    // The window opens on today: the busiest day.
    Clock::setNow(QDateTime(busiestDay, QTime(10, 0)));
    benchmark::Initialize(&argc, argv);
    // With manual time the library reports the times the timing helpers hand it, not its own
    // measure of the loop. The number of iterations is fixed, with more for the much shorter
    // commit.
    benchmark::RegisterBenchmark("openWindow", openWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
    benchmark::RegisterBenchmark("load", load)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
    benchmark::RegisterBenchmark("commitRow", commitRow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50);
    KeepingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // Counted now because the connection is closed before the results are printed.
    const long long dayRows = Recordset::open(basDatabase::connection(),
                                              "SELECT Count(*) AS N FROM FoodService WHERE "
                                              "FoodServiceDate = ? AND FoodServiceTypeID = 1",
                                              {busiestDay})
                                  ->value(QStringLiteral("N"))
                                  .toLongLong();
    basDatabase::CloseConnection();

    std::printf("\n%lld clients; the day %s has %lld rows of the first type\n", sample.count(QStringLiteral("Client")),
                qPrintable(busiestDay.toString(Qt::ISODate)), dayRows);
    std::printf("%-12s %9s %9s %9s %7s %9s\n", "Quick entry", "ms", "painting", "raw ms", "ratio", "limit");
    // The limits are in milliseconds. The names must be those registered above, since the
    // reporter's counters are looked up by them.
    const std::pair<const char*, double> cases[] = {{"openWindow", 300}, {"load", 300}, {"commitRow", 20}};
    for (const auto& [name, limit] : cases) {
        const double ms = reporter.counter(name, "ms");
        const double raw = reporter.counter(name, "raw_ms");
        // 120 ms against a raw 40 ms prints 3.0x; a raw time of zero prints 0.0x instead of
        // dividing by it.
        std::printf("%-12s %9.2f %9.2f %9.2f %6.1fx %6.0f ms %s\n", name, ms, reporter.counter(name, "paint_ms"), raw,
                    raw > 0 ? ms / raw : 0.0, limit, ms <= limit ? "ok" : "OVER LIMIT");
    }
    // A case over its limit is only marked in the table; the exit code comes from the reporter
    // alone.
    return reporter.exitCode();
}
