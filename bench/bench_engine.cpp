// Opening the client list into a Recordset against stepping it with SQLite's C API, and the
// cost of Find and of a one-field Update, on a generated database.
#include "BenchDatabase.h"
#include "KeepingReporter.h"

#include "db/Connection.h"
#include "db/Recordset.h"

#include <random>
#include <sqlite3.h>
#include <sys/resource.h>

namespace {

const QString clientList = QStringLiteral("SELECT * FROM Client ORDER BY LastName, FirstName");
BenchDatabase* database = nullptr;
int clientCount = 0;

void rawStep(benchmark::State& state)
{
    const QByteArray sql = clientList.toUtf8();
    for (auto _ : state) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(database->connection().handle(), sql.constData(), -1, &stmt, nullptr);
        int rows = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW)
            ++rows;
        sqlite3_finalize(stmt);
        benchmark::DoNotOptimize(rows);
    }
}

void recordsetOpen(benchmark::State& state)
{
    for (auto _ : state) {
        auto rs = Recordset::open(database->connection(), clientList);
        benchmark::DoNotOptimize(rs->recordCount());
    }
}

void findKey(benchmark::State& state)
{
    auto rs = Recordset::open(database->connection(), QStringLiteral("SELECT * FROM Client"));
    std::mt19937 random(1);
    for (auto _ : state) {
        // As the record windows look a record up: from the first row, the key as text.
        rs->moveFirst();
        benchmark::DoNotOptimize(rs->find(QStringLiteral("ClientID"), QString::number(1 + random() % clientCount)));
    }
}

void updateOneField(benchmark::State& state)
{
    auto rs = Recordset::open(database->connection(), QStringLiteral("SELECT * FROM Client"), {}, Recordset::Lock::Optimistic);
    std::mt19937 random(2);
    for (auto _ : state) {
        rs->setAbsolutePosition(int(1 + random() % clientCount));
        rs->field(QStringLiteral("HomePhone")).setValue(QString::number(5550000000LL + random() % 10000));
        rs->update();
    }
}

BENCHMARK(rawStep)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(recordsetOpen)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(findKey)->Unit(benchmark::kMicrosecond);
BENCHMARK(updateOneField)->Unit(benchmark::kMicrosecond);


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

    const double raw = reporter.timeOf("rawStep");
    const double open = reporter.timeOf("recordsetOpen");
    const double find = reporter.timeOf("findKey");
    const double update = reporter.timeOf("updateOneField");
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const double maxMegabytes = double(usage.ru_maxrss) / 1024.0;
    auto verdict = [](bool ok) { return ok ? "ok" : "OVER LIMIT"; };
    std::printf("\nRecordset open / raw step: %.1f ms / %.1f ms = %.2fx (limit 3x) %s\n", open * 1e3, raw * 1e3,
                open / raw, verdict(open <= 3 * raw));
    std::printf("Find of a key:          %.3f ms (limit 1 ms) %s\n", find * 1e3, verdict(find < 1e-3));
    std::printf("Update of one field:    %.3f ms (limit 1 ms) %s\n", update * 1e3, verdict(update < 1e-3));
    std::printf("Largest resident size:  %.0f MB (limit 300 MB) %s\n", maxMegabytes, verdict(maxMegabytes < 300));
    return 0;
}
