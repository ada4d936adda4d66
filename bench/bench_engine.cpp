// Opening the client list into a Recordset against stepping it with SQLite's C API, the cost
// of Find in the family members (three to a client), and a one-field Update against the same
// save with the C API, on a generated database.
#include "BenchDatabase.h"
#include "BenchTiming.h"
#include "KeepingReporter.h"

#include "db/Connection.h"
#include "db/Recordset.h"

#include <random>
#include <sqlite3.h>

namespace {

const ProgramSql clientList("SELECT * FROM Client ORDER BY LastName, FirstName");
BenchDatabase* database = nullptr;
int clientCount = 0;

void recordsetOpen(benchmark::State& state)
{
    const QByteArray sql = clientList.text().toUtf8();
    timeInPairs(
        state, [&] { benchmark::DoNotOptimize(stepAll(database->connection().handle(), sql)); },
        [&] { benchmark::DoNotOptimize(Recordset::open(database->connection(), clientList)->recordCount()); });
}

void findKey(benchmark::State& state)
{
    auto rs = Recordset::open(database->connection(), "SELECT * FROM Family");
    rs->moveLast();
    const QString last = rs->value(QStringLiteral("FamilyMemberID")).toString();
    for (auto _ : state) {
        // As the record windows look a record up: from the first row, the key as text; the
        // last row's key, so every row is looked at.
        rs->moveFirst();
        benchmark::DoNotOptimize(rs->find(QStringLiteral("FamilyMemberID"), last));
    }
    state.counters["rows"] = rs->recordCount();
}

void updateOneField(benchmark::State& state)
{
    auto rs = Recordset::open(database->connection(), "SELECT * FROM Client", {}, Recordset::Lock::Optimistic);
    sqlite3* db = database->connection().handle();
    // The raw baseline: the same save of one field with SQLite's C API, its statement prepared
    // once, on another column, so that the recordset's rows stay as the file holds them.
    sqlite3_stmt* raw = nullptr;
    sqlite3_prepare_v2(db, "UPDATE Client SET WorkPhone = ? WHERE ClientID = ?", -1, &raw, nullptr);
    // Seeded anew on each run: a run on a file written by an earlier one with the same numbers
    // would save values the rows already hold, which SQLite does not write.
    std::mt19937 random(std::random_device{}());
    const auto phone = [&] { return 5550000000LL + random() % 10000; };
    timeInPairs(
        state,
        [&] {
            sqlite3_bind_int64(raw, 1, phone());
            sqlite3_bind_int(raw, 2, int(1 + random() % clientCount));
            sqlite3_step(raw);
            sqlite3_reset(raw);
        },
        [&] {
            rs->setAbsolutePosition(int(1 + random() % clientCount));
            rs->field(QStringLiteral("HomePhone")).setValue(QString::number(phone()));
            rs->update();
        });
    sqlite3_finalize(raw);
}

BENCHMARK(recordsetOpen)->Unit(benchmark::kMillisecond)->Iterations(10)->UseManualTime();
BENCHMARK(findKey)->Unit(benchmark::kMillisecond);
BENCHMARK(updateOneField)->Unit(benchmark::kMicrosecond)->UseManualTime();

} // namespace

int main(int argc, char** argv)
{
    BenchDatabase sample(argc, argv);
    database = &sample;
    clientCount = int(sample.count(QStringLiteral("Client")));
    benchmark::Initialize(&argc, argv);

    KeepingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const double raw = reporter.counter("recordsetOpen", "raw_ms") / 1e3;
    const double open = reporter.counter("recordsetOpen", "ms") / 1e3;
    const double find = reporter.timeOf("findKey");
    const double update = reporter.counter("updateOneField", "ms") / 1e3;
    const double rawUpdate = reporter.counter("updateOneField", "raw_ms") / 1e3;
    const double maxMegabytes = largestResidentMegabytes();
    std::printf("\nRecordset open / raw step (CPU): %.1f ms / %.1f ms = %.2fx (limit 2x) %s\n", open * 1e3, raw * 1e3,
                open / raw, verdict(open <= 2 * raw));
    std::printf("Find of the last key:       %.2f ms (limit 20 ms) %s\n", find * 1e3, verdict(find <= 20e-3));
    std::printf("Update of one field (CPU):  %.3f ms, raw %.3f ms (limit 1 ms) %s\n", update * 1e3, rawUpdate * 1e3,
                verdict(update <= 1e-3));
    std::printf("Largest resident size:      %.0f MB (limit 300 MB) %s\n", maxMegabytes, verdict(maxMegabytes < 300));
    return reporter.exitCode();
}
