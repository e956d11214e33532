#pragma once
// What the match-scale benchmarks share: an engine that reads and writes no player data,
// and the frame their "budget_share" counters are measured against.

#include <benchmark/benchmark.h>

#include "engine/Engine.h"

namespace brenmoor::bench {

inline constexpr double kFrameMs = 1000.0 / 60.0;

inline engine::EngineSettings QuietEngineSettings() {
    engine::EngineSettings settings;
    settings.createDataPath = false;
    settings.dataPath = "/nonexistent/brenmoor-bench-data";
    return settings;
}

// Milliseconds per iteration under `counter`, and that as a share of the 16.7 ms frame.
inline void ReportFrameShare(benchmark::State& state, double totalMs, const char* counter) {
    const double perIteration = totalMs / static_cast<double>(state.iterations());
    state.counters[counter] = perIteration;
    state.counters["budget_share"] = perIteration / kFrameMs;
}

}  // namespace brenmoor::bench
