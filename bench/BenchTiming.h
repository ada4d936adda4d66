#pragma once

#include <QByteArray>
#include <QString>
#include <benchmark/benchmark.h>
#include <functional>

struct sqlite3;

// The raw baseline: prepares the SQLite text and steps through its rows with the C API, reading
// nothing; returns the number of rows.
int stepAll(sqlite3* db, const QByteArray& sqliteSql);
// The same for the first `rows` rows only, as a screen of a list shows them.
int stepFirst(sqlite3* db, const QByteArray& sqliteSql, int rows);
// The handle of the program's connection (basDatabase::gadoConnection).
sqlite3* programHandle();
// stepAll of a Jet statement, translated as the program translates it, on the program's
// connection.
int stepAllJet(const QString& jetSql);

// CPU time of the calling thread, in seconds: what a bench on a shared machine compares.
double cpuSeconds();

// Runs `raw` and then `measured` once per iteration of `state`, each timed in CPU time (of the
// thread, or as `clock` gives it: the process's, for a step that reads on a thread of its own),
// so that both see the same load of the machine; `untimed` (if any) runs before each pair. The
// counters "raw_ms" and "ms" hold their means; the iteration time is the measured one
// (register the benchmark with UseManualTime()).
void timeInPairs(benchmark::State& state, const std::function<void()>& raw, const std::function<void()>& measured,
                 const std::function<void()>& untimed = {}, double (*clock)() = cpuSeconds);

// Benches draw on no display unless QT_QPA_PLATFORM names one; call it before the QApplication.
void useOffscreenUnlessSet();

// "ok" or "OVER LIMIT", after a figure and its limit.
const char* verdict(bool withinLimit);

// The largest resident size of the process so far, in MB.
double largestResidentMegabytes();
