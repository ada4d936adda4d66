// The client details window at scale: opening it on one client with its tabs, moving to the
// next client, and the duplicate check of a save, each timed in CPU time against stepping the
// queries it runs with SQLite's C API.
#include "BenchDatabase.h"
#include "BenchTiming.h"
#include "BenchWindows.h"
#include "KeepingReporter.h"

#include "basDatabase.h"
#include "basTovaroDuplicates.h"
#include "core/Clock.h"
#include "db/Recordset.h"
#include "db/Connection.h"
#include "frmClientDetails.h"
#include "ui/ChildWindows.h"
#include "ui/Forms.h"
#include "ui/basTovaroGlobals.h"

#include <QAbstractButton>
#include <QApplication>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

// A client in the middle of the name order, and the one after it.
qint64 middleClient = 0;
qint64 nextClient = 0;

const char* const lists[] = {"States",       "ZipCode",        "MaritalStatus",       "Gender",
                             "EthnicOrigin", "EducationLevel", "Housing",             "ReligiousPreference",
                             "OtherAssistance", "States",      "ZipCode",             "States",
                             "ZipCode",      "ReasonForNeed"};

// What the window reads to open on a client: the keys in name order, the client, its lists.
void rawOpen()
{
    stepAllJet(QStringLiteral("SELECT ClientID FROM Client ORDER BY LastName"));
    stepAllJet(QStringLiteral("SELECT * FROM Client WHERE ClientID = %1").arg(middleClient));
    for (const char* table : lists)
        stepAllJet(QStringLiteral("SELECT * from ") + QLatin1String(table));
}

void openOnAClient(benchmark::State& state)
{
    timeInPairsUntilPainted(
        state, rawOpen, [] { Forms::get<frmClientDetails>()->ViewRecord(QString::number(middleClient)); },
        closeWindows);
    closeWindows();
}

void moveToTheNextClient(benchmark::State& state)
{
    auto* window = Forms::get<frmClientDetails>();
    window->ViewRecord(QString::number(middleClient));
    QCoreApplication::processEvents();
    auto* next = window->findChild<QAbstractButton*>(QStringLiteral("cmdNext"));
    timeInPairsUntilPainted(
        state, [] { stepAllJet(QStringLiteral("SELECT * FROM Client WHERE ClientID = %1").arg(nextClient)); },
        [next] { next->click(); }, [window] { window->ViewRecord(QString::number(middleClient)); });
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
    BenchDatabase sample(argc, argv);
    if (!basDatabase::OpenConnection(sample.path()) || !basDatabase::GetDatabaseOptions(basDatabase::gablnOptions))
        return 1;
    {
        const std::unique_ptr<Recordset> keys = Recordset::open(
            basDatabase::connection(), QStringLiteral("SELECT ClientID FROM Client ORDER BY LastName"));
        keys->setAbsolutePosition(keys->recordCount() / 2);
        middleClient = keys->value(QStringLiteral("ClientID")).toLongLong();
        keys->moveNext();
        nextClient = keys->value(QStringLiteral("ClientID")).toLongLong();
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RegisterBenchmark("openOnAClient", openOnAClient)->UseManualTime()->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("moveToTheNextClient", moveToTheNextClient)->UseManualTime()->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("duplicateCheck", duplicateCheck)->UseManualTime()->Unit(benchmark::kMillisecond);
    KeepingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    basDatabase::CloseConnection();

    std::printf("\n%-22s %9s %9s %9s %7s %12s\n", "Client details (CPU)", "ms", "painting", "raw ms", "ratio",
                "limit");
    const std::pair<const char*, double> cases[] = {
        {"openOnAClient", 20}, {"moveToTheNextClient", 10}, {"duplicateCheck", 20}};
    for (const auto& [name, limit] : cases) {
        const double ms = reporter.counter(name, "ms");
        const double raw = reporter.counter(name, "raw_ms");
        std::printf("%-22s %9.2f %9.2f %9.2f %6.1fx %6.0f ms %s\n", name, ms, reporter.counter(name, "paint_ms"), raw,
                    raw > 0 ? ms / raw : 0.0, limit, ms <= limit ? "ok" : "OVER LIMIT");
    }
    return 0;
}
