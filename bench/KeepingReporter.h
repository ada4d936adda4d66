#pragma once

#include <benchmark/benchmark.h>
#include <map>
#include <string>

// Google Benchmark's console table, keeping the mean real time of every benchmark so that the
// program can print its ratios and limits after it.
class KeepingReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> seconds;

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            seconds[run.benchmark_name()] = run.real_accumulated_time / double(run.iterations);
        ConsoleReporter::ReportRuns(runs);
    }

    // The mean time, in seconds, of the first benchmark whose name begins with `prefix`.
    double timeOf(const std::string& prefix) const
    {
        for (const auto& [name, time] : seconds)
            if (name.rfind(prefix, 0) == 0)
                return time;
        return 0;
    }
};
