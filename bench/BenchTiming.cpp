/*
 * Gives benches their clocks, their memory figure and a raw baseline to compare with. The baseline
 * steps SQLite statements without reading a column, and timeInPairs runs it next to the measured
 * work in each iteration.
 */
#include "BenchTiming.h"

#include "basDatabase.h"
#include "db/Connection.h"
#include "db/JetSql.h"

#include <climits>
#include <ctime>
#include <sys/resource.h>
#include <sqlite3.h>

int stepAll(sqlite3* db, const QByteArray& sqliteSql)
{
    return stepFirst(db, sqliteSql, INT_MAX);
}

int stepFirst(sqlite3* db, const QByteArray& sqliteSql, int rows)
{
    // Stays null when the SQL does not prepare; stepping then returns an error code and the result
    // is 0.
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, sqliteSql.constData(), -1, &stmt, nullptr);
    int stepped = 0;
    // The limit is tested first, so that no row beyond it is computed.
    while (stepped < rows && sqlite3_step(stmt) == SQLITE_ROW)
        ++stepped;
    sqlite3_finalize(stmt);
    return stepped;
}

sqlite3* programHandle()
{
    return basDatabase::gadoConnection->handle();
}

int stepAllJet(const QString& jetSql)
{
    return stepAll(programHandle(), JetSql::translate(jetSql).toUtf8());
}

double cpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

void timeInPairs(benchmark::State& state, const std::function<void()>& raw, const std::function<void()>& measured,
                 const std::function<void()>& untimed, double (*clock)())
{
    double rawTotal = 0;
    double measuredTotal = 0;
    for (auto _ : state) {
        if (untimed)
            untimed();
        double start = clock();
        raw();
        rawTotal += clock() - start;
        start = clock();
        measured();
        const double seconds = clock() - start;
        measuredTotal += seconds;
        // Only the measured work counts as the iteration's time; raw shows up in its counter
        // alone.
        state.SetIterationTime(seconds);
    }
    // Mean in milliseconds: 0.5 s over 100 iterations gives 5.
    state.counters["raw_ms"] = rawTotal / double(state.iterations()) * 1e3;
    state.counters["ms"] = measuredTotal / double(state.iterations()) * 1e3;
}

void useOffscreenUnlessSet()
{
    // A variable set to an empty text counts as unset.
    if (qgetenv("QT_QPA_PLATFORM").isEmpty())
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

const char* verdict(bool withinLimit)
{
    return withinLimit ? "ok" : "OVER LIMIT";
}

double largestResidentMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux gives ru_maxrss in kilobytes: 204800 becomes 200 MB.
    return double(usage.ru_maxrss) / 1024.0;
}
