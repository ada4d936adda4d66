#pragma once

#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

// Google Benchmark's console table, keeping the mean real and CPU time and the counters of
// every benchmark so that the program can print its ratios and limits after it.
class KeepingReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> seconds; // real time
    std::map<std::string, double> cpuSeconds;
    std::map<std::string, std::map<std::string, double>> counters;
    std::vector<std::string> failures; // the name and error of each benchmark that failed

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.error_occurred)
                failures.push_back(run.benchmark_name() + ": " + run.error_message);
            seconds[run.benchmark_name()] = run.real_accumulated_time / double(run.iterations);
            cpuSeconds[run.benchmark_name()] = run.cpu_accumulated_time / double(run.iterations);
            for (const auto& [name, value] : run.counters)
                counters[run.benchmark_name()][name] = value;
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // Prints the benchmarks that failed, whose figures mean nothing; the bench's exit code, 1 when
    // one failed.
    int exitCode() const
    {
        for (const std::string& failure : failures)
            std::printf("FAILED %s\n", failure.c_str());
        return failures.empty() ? 0 : 1;
    }

    // The mean time, in seconds, of the first benchmark whose name begins with `prefix`.
    double timeOf(const std::string& prefix) const { return first(seconds, prefix); }
    double cpuTimeOf(const std::string& prefix) const { return first(cpuSeconds, prefix); }
    // A counter of the first benchmark whose name begins with `prefix`; 0 when there is none.
    double counter(const std::string& prefix, const std::string& name) const
    {
        for (const auto& [benchmark, values] : counters)
            if (benchmark.rfind(prefix, 0) == 0 && values.count(name))
                return values.at(name);
        return 0;
    }

private:
    static double first(const std::map<std::string, double>& times, const std::string& prefix)
    {
        for (const auto& [name, time] : times)
            if (name.rfind(prefix, 0) == 0)
                return time;
        return 0;
    }
};
