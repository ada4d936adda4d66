#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QString>
#include <functional>

// First runs, as the user meets them: the bench runs itself again, once per figure wanted, so
// that nothing of the step (SQLite's cache, the fonts, the code of a window or a report) was
// loaded before it.
namespace FreshProcess {

// The options "--first-run=WHICH" (the step a child measures) and "--first-runs=N" (how many
// children run each step, 5 unless given), taken out of argv.
struct Options {
    QString which;
    int runs = 5;
};
Options takeOptions(int& argc, char** argv);

// In the child: the figures of the step, in the form the parent reads.
void print(const QList<double>& figures);

// Each of the `count` figures that `runs` children of `program` printed for `which` on the
// database: its median, lowest and highest; all empty when a child printed none.
struct Spread {
    QList<double> median;
    QList<double> lowest;
    QList<double> highest;
};
Spread run(const char* program, const QString& database, const QString& which, int runs, qsizetype count);

// The same for several steps, whose children run in turn (one of each step, then again), so
// that a change in the load of a shared machine falls on every step alike; a spread per step.
struct Step {
    QString which;
    qsizetype count;
};
QList<Spread> runInTurn(const char* program, const QString& database, const QList<Step>& steps, int runs);

// CPU time of the whole process (all its threads), in seconds.
double processSeconds();

// The faults of the process so far on memory it touched for the first time.
long minorFaults();

// Runs the step and returns its CPU time of the whole process and its time on the clock, in ms:
// what the user waits for, the machine's load aside and included; and the faults on memory it
// touched first, each a cost of the system that a step run again does not pay. Under callgrind
// started with --collect-atstart=no, only the step's instructions are counted.
struct Spent {
    double cpuMs;
    double wallMs;
    double faults;
};
Spent measure(const std::function<void()>& step);

// The same for a step that ends elsewhere than where it starts (in a handler of the event loop).
class Stopwatch {
public:
    void start();
    Spent stop();

private:
    long m_faultsStart = 0;
    double m_cpuStart = 0;
    QElapsedTimer m_wall;
};

} // namespace FreshProcess
