/*
 * Measures steps in new processes, so that nothing an earlier run loaded into memory helps the
 * next. The parent's runInTurn starts the program with --first-run; the child finds the step's
 * name through takeOptions, and its figures come back as a line written by print. Both sides must
 * agree on the marker and on the number of figures.
 */
#include "FreshProcess.h"

#include <QProcess>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <sys/resource.h>
#include <valgrind/callgrind.h>
#include <vector>

namespace FreshProcess {

namespace {

constexpr char marker[] = "FIRST ";

QList<double> printedBy(const char* program, const QString& database, const QString& which)
{
    QProcess child;
    child.start(QString::fromLocal8Bit(program),
                {QStringLiteral("--database=") + database, QStringLiteral("--first-run=") + which});
    // Waits without a time limit. A child that does not start leaves no output, so the list stays
    // empty and runInTurn sees the wrong count.
    child.waitForFinished(-1);
    QList<double> figures;
    // "FIRST 1.50 2.25" gives {1.5, 2.25}; lines without the marker are skipped.
    for (const QByteArray& line : child.readAllStandardOutput().split('\n'))
        if (line.startsWith(marker))
            for (const QByteArray& figure : line.mid(int(std::strlen(marker))).split(' '))
                figures << figure.toDouble();
    return figures;
}

} // namespace

Options takeOptions(int& argc, char** argv)
{
    Options options;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        // The 12 characters include the '=', so "--first-runs=3" does not match here. Its count is
        // raised to at least 1, which the median needs.
        if (std::strncmp(argv[i], "--first-run=", 12) == 0)
            options.which = QString::fromLocal8Bit(argv[i] + 12);
        else if (std::strncmp(argv[i], "--first-runs=", 13) == 0)
            options.runs = std::max(1, std::atoi(argv[i] + 13));
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    return options;
}

void print(const QList<double>& figures)
{
    std::printf("%s", marker);
    for (qsizetype i = 0; i < figures.size(); ++i)
        std::printf(i == 0 ? "%.2f" : " %.2f", figures[i]);
    std::printf("\n");
}

QList<Spread> runInTurn(const char* program, const QString& database, const QList<Step>& steps, int runs)
{
    // By step, by figure: the values the children printed.
    std::vector<std::vector<QList<double>>> values;
    for (const Step& step : steps)
        values.emplace_back(static_cast<std::size_t>(step.count));
    // Each round runs every step once (A B A B, not A A B B), so that a change in the machine's
    // load touches all steps alike.
    for (int i = 0; i < runs; ++i) {
        for (std::size_t s = 0; s < values.size(); ++s) {
            const QList<double> printed = printedBy(program, database, steps[qsizetype(s)].which);
            // One child with the wrong number of figures voids the whole result: the list keeps an
            // entry for each step, but without figures.
            if (printed.size() != steps[qsizetype(s)].count)
                return QList<Spread>(steps.size());
            for (qsizetype figure = 0; figure < printed.size(); ++figure)
                values[s][std::size_t(figure)] << printed[figure];
        }
    }
    QList<Spread> spreads;
    for (std::vector<QList<double>>& byFigure : values) {
        Spread spread;
        for (QList<double>& figure : byFigure) {
            std::sort(figure.begin(), figure.end());
            // Needs at least one run. For an even number it takes the upper middle value: of 4
            // runs, the third smallest.
            spread.median << figure[figure.size() / 2];
            spread.lowest << figure.first();
            spread.highest << figure.last();
        }
        spreads << spread;
    }
    return spreads;
}

Spread run(const char* program, const QString& database, const QString& which, int runs, qsizetype count)
{
    return runInTurn(program, database, {{which, count}}, runs).first();
}

long minorFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// CPU time of all threads of the process, unlike cpuSeconds, which counts the calling thread only.
double processSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

Spent measure(const std::function<void()>& step)
{
    Stopwatch stopwatch;
    stopwatch.start();
    step();
    return stopwatch.stop();
}

void Stopwatch::start()
{
    m_faultsStart = minorFaults();
    m_cpuStart = processSeconds();
    m_wall.start();
    // Toggled last here and first in stop, so that Callgrind does not collect the reading of the
    // clocks. Each call flips the state, so start and stop must come in pairs.
    CALLGRIND_TOGGLE_COLLECT;
}

Spent Stopwatch::stop()
{
    CALLGRIND_TOGGLE_COLLECT;
    // Both times are in milliseconds: seconds times 1e3, and nanoseconds divided by 1e6.
    return {(processSeconds() - m_cpuStart) * 1e3, double(m_wall.nsecsElapsed()) / 1e6,
            double(minorFaults() - m_faultsStart)};
}

} // namespace FreshProcess
