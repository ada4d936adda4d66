#pragma once

#include "BenchTiming.h"

#include "ui/windows/basFormControl.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <functional>

// For the benches of windows: closing them between runs, and timing a step until the window
// has painted.

// Closes every loaded window, and lets them go.
inline void closeWindows()
{
    basFormControl::UnloadAllForms();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// timeInPairs, where the measured time is `work` and then the painting it caused; the mean time
// of the painting alone goes into the counter "paint_ms".
inline void timeInPairsUntilPainted(benchmark::State& state, const std::function<void()>& raw,
                                    const std::function<void()>& work, const std::function<void()>& untimed = {})
{
    double painting = 0;
    timeInPairs(
        state, raw,
        [&] {
            work();
            const double start = cpuSeconds();
            QCoreApplication::processEvents();
            painting += cpuSeconds() - start;
        },
        untimed);
    state.counters["paint_ms"] = painting / double(state.iterations()) * 1e3;
}
