// The client details window at scale, in the program as it stands once started: opening it on a
// household with its tabs and alerts (the first time in a fresh process, and again and again),
// moving to the next client, and the duplicate check of a save, each timed in CPU time against
// stepping the queries it runs with SQLite's C API.
#include "BenchDatabase.h"
#include "BenchTiming.h"
#include "ClientReads.h"
#include "FreshProcess.h"
#include "BenchWindows.h"
#include "KeepingReporter.h"
#include "StartedProgram.h"

#include "basDatabase.h"
#include "basTovaroDuplicates.h"
#include "core/Clock.h"
#include "db/Recordset.h"
#include "frmClientDetails.h"
#include "db/JetLiteral.h"
#include "ui/windows/Forms.h"

#include <QAbstractButton>
#include <QApplication>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

// A client in the middle of the name order, and the one after it; and the household opened: the
// first after the middle that has family members and food service, an unexpired manual alert and
// a rule of the sample that finds it, so that the window shows its two alerts.
qint64 middleClient = 0;
qint64 nextClient = 0;
qint64 alertedClient = 0;
// Its names, as SQL text.
QString alertedLastName;
QString alertedFirstName;
// The last names the client details window shows for the alerted client and the next one.
QString alertedShown;
QString nextShown;

QString missingHousehold(const PaintedWidgets& painted, const QString& lastName)
{
    return missingField(painted, QStringLiteral("frmClientDetails"), QStringLiteral("LastName"), lastName);
}

void openOnAHousehold(benchmark::State& state)
{
    PaintedWidgets painted;
    timeInPairsUntilPainted(
        state,
        [] {
            readOpen(alertedClient, alertedLastName, alertedFirstName);
            readAlerts(alertedClient);
        },
        [] { Forms::get<frmClientDetails>()->ViewRecord(QString::number(alertedClient)); }, closeWindows);
    requireOnScreen(state, missingHousehold(painted, alertedShown));
    closeWindows();
}

void moveToTheNextClient(benchmark::State& state)
{
    auto* window = Forms::get<frmClientDetails>();
    window->ViewRecord(QString::number(middleClient));
    QCoreApplication::processEvents();
    auto* next = window->findChild<QAbstractButton*>(QStringLiteral("cmdNext"));
    PaintedWidgets painted;
    timeInPairsUntilPainted(
        state, [] { stepAllJet(QStringLiteral("SELECT * FROM Client WHERE ClientID = %1").arg(nextClient)); },
        [next] { next->click(); },
        [&] {
            window->ViewRecord(QString::number(middleClient));
            painted.clear();
        });
    requireOnScreen(state, missingHousehold(painted, nextShown));
    closeWindows();
}

// A new client whom nobody matches: the address search and the Social Security number search
// run to their end and find nothing, so no chooser shows.
void duplicateCheck(benchmark::State& state)
{
    const basTovaro::ClientEntry entry{QString(), QStringLiteral("1 Nowhere Lane"), QStringLiteral("Noblesville"),
                                       QStringLiteral("IN"), QStringLiteral("987654320"), QString()};
    const QString columns = QStringLiteral("ClientId, LastName, FirstName, MiddleInitial, SocialSecurityNumber, "
                                           "DriversLicenseNumber, BirthDate, Gender");
    timeInPairs(
        state,
        [&] {
            stepAllJet(QStringLiteral("SELECT ClientID, LastName, FirstName, MiddleInitial, SocialSecurityNumber, "
                                      "Address, City, State, ZipCode From Client WHERE Address = '1 Nowhere Lane' "
                                      "AND City = 'Noblesville' AND State = 'IN' ORDER BY LastName, FirstName"));
            stepAllJet(QStringLiteral("SELECT %1 FROM Client WHERE SocialSecurityNumber = '987654320' UNION SELECT %1 "
                                      "FROM Family WHERE SocialSecurityNumber = '987654320' ORDER BY LastName, FirstName")
                           .arg(columns));
        },
        [&] {
            QString key;
            benchmark::DoNotOptimize(basTovaro::CheckClientForDuplicates(entry, QStringLiteral("frmClientDetails"), key));
        });
}

} // namespace

int main(int argc, char** argv)
{
    useOffscreenUnlessSet();
    Clock::readTimeZoneOnce();
    QApplication app(argc, argv);
    const FreshProcess::Options fresh = FreshProcess::takeOptions(argc, argv);
    BenchDatabase sample(argc, argv);
    // The households opened are found on the bench's own connection, so that the program's holds
    // in its cache only what the start read, as when the user opens the first household.
    {
        const std::unique_ptr<Recordset> keys =
            Recordset::open(sample.connection(), "SELECT ClientID, LastName FROM Client ORDER BY LastName");
        keys->setAbsolutePosition(keys->recordCount() / 2);
        middleClient = keys->value(QStringLiteral("ClientID")).toLongLong();
        keys->moveNext();
        nextClient = keys->value(QStringLiteral("ClientID")).toLongLong();
        nextShown = keys->value(QStringLiteral("LastName")).toString();
    }
    {
        const std::unique_ptr<Recordset> alerted = Recordset::open(
            sample.connection(),
            // The alerts' keys are gathered once, rather than each alert's compared with every client.
            "SELECT Client.ClientID FROM Client WHERE '' & Client.ClientID IN (SELECT RecordID FROM Alert "
            "WHERE TableName = 'Client' AND ExpiresOn Is Not Null) AND Client.HousingID = 6 "
            "AND Client.ClientID IN (SELECT ClientID FROM Family) AND Client.ClientID IN (SELECT "
            "ClientID FROM FoodService) AND Client.LastName >= ? ORDER BY Client.LastName",
            {Recordset::open(sample.connection(), "SELECT LastName FROM Client WHERE ClientID = ?",
                             {middleClient})
                 ->value(QStringLiteral("LastName"))});
        if (alerted->recordCount() == 0) {
            std::printf("No client of the sample has alerts to show.\n");
            return 1;
        }
        alertedClient = alerted->value(QStringLiteral("ClientID")).toLongLong();
        const std::unique_ptr<Recordset> names = Recordset::open(
            sample.connection(), "SELECT LastName, FirstName FROM Client WHERE ClientID = ?", {alertedClient});
        alertedShown = names->value(QStringLiteral("LastName")).toString();
        alertedLastName = JetLiteral::text(alertedShown).text();
        alertedFirstName = JetLiteral::text(names->value(QStringLiteral("FirstName")).toString()).text();
    }
    const StartedProgram program(sample.path());
    if (!program.started()) {
        std::printf("The program did not start on the sample.\n");
        return 1;
    }
    if (!fresh.which.isEmpty()) {
        // The first open of the process: nothing of the window is loaded yet, and SQLite's cache
        // holds only what the start read. Or, in the same state, the raw step of what it reads.
        const FreshProcess::Spent open = FreshProcess::measure([&] {
            if (fresh.which == QLatin1String("raw")) {
                readOpen(alertedClient, alertedLastName, alertedFirstName);
                readAlerts(alertedClient);
                return;
            }
            Forms::get<frmClientDetails>()->ViewRecord(QString::number(alertedClient));
            QCoreApplication::processEvents();
        });
        FreshProcess::print({open.cpuMs, open.wallMs, open.faults});
        return 0;
    }
    // The open and its raw step take turns, so that the load of the machine falls on them alike.
    const QList<FreshProcess::Spread> firsts = FreshProcess::runInTurn(
        argv[0], sample.path(), {{QStringLiteral("open"), 3}, {QStringLiteral("raw"), 3}}, fresh.runs);
    const FreshProcess::Spread& first = firsts[0];
    const FreshProcess::Spread& firstRaw = firsts[1];
    if (first.median.isEmpty() || firstRaw.median.isEmpty()) {
        std::printf("The first open failed.\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RegisterBenchmark("openOnAHousehold", openOnAHousehold)->UseManualTime()->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("moveToTheNextClient", moveToTheNextClient)->UseManualTime()->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("duplicateCheck", duplicateCheck)->UseManualTime()->Unit(benchmark::kMillisecond);
    KeepingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf("\n%-22s %9s %9s %9s %7s %12s\n", "Client details (CPU)", "ms", "painting", "raw ms", "ratio",
                "limit");
    std::printf("%-22s %9.2f %9s %9.2f %6.1fx %6.0f ms %s\n", "first open", first.median[0], "",
                firstRaw.median[0], first.median[0] / firstRaw.median[0], 50.0, verdict(first.median[0] <= 50));
    std::printf("  (median of %d fresh processes, %.2f to %.2f ms; on the clock %.2f ms, raw %.2f ms; faults on fresh "
                "memory %.0f, raw %.0f)\n",
                fresh.runs, first.lowest[0], first.highest[0], first.median[1], firstRaw.median[1], first.median[2],
                firstRaw.median[2]);
    const std::pair<const char*, double> cases[] = {
        {"openOnAHousehold", 50}, {"moveToTheNextClient", 10}, {"duplicateCheck", 20}};
    for (const auto& [name, limit] : cases) {
        const double ms = reporter.counter(name, "ms");
        const double raw = reporter.counter(name, "raw_ms");
        std::printf("%-22s %9.2f %9.2f %9.2f %6.1fx %6.0f ms %s\n", name, ms, reporter.counter(name, "paint_ms"), raw,
                    raw > 0 ? ms / raw : 0.0, limit, verdict(ms <= limit));
    }
    return reporter.exitCode();
}
