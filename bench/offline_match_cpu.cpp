// A whole offline DeathMatch against 49 bots, drawn headless as the program draws it, from the
// main menu to the final ranking, on the shared random source seeded with a fixed seed: once
// with the scheduler's default pool and once with one worker thread. Counters: "wall_s" and
// "cpu_s" (the process's CPU time, every thread) from the match's start to its ranking,
// "cpu_per_wall", "frames" and "ranking_hash" (of the printed final ranking); of the engine's
// frames alone (the job's own step between them left out): "frame_cpu_ms" the CPU time a frame,
// "frame_median_ms", "frame_p99_ms", "frame_max_ms" and "frames_over_2ms" of their wall times;
// "jobs_inline_per_frame" and "jobs_to_pool_per_frame", the scheduler's jobs run where they were
// scheduled and handed to the pool (the pool can only speed up frames that hand it jobs), and of
// the frames that handed it at least one: "handoff_frames", "handoff_ms" (their wall time
// together) and "handoff_max_ms", to set the default pool beside one worker where it is used.
// The scheduler learns which kinds of job are short in the first run of a process: compare the
// two arguments each in a process of its own (--benchmark_filter) for the frames that hand off.
//
// The ranking is the check that a change left the game's behaviour alone: with
// BRENMOOR_RANKING_OUT=FILE the one-worker run writes its final ranking to FILE; with
// BRENMOOR_RANKING_REFERENCE=FILE it fails unless its ranking equals the one in FILE (made by
// the same run on the code before the change). The one-worker run is the reproducible one.
// With BRENMOOR_SLOW_FRAMES set, each frame over 2 ms of wall or CPU time (or over the number of
// milliseconds it is set to) is printed (its index, both times, the jobs it handed to the pool and
// the run's step) to find what a spike does, and so is each frame that handed the pool a job; on
// a busy machine the CPU time leaves out the time the frame waited for the core.
// With BRENMOOR_PROFILE_FRAMES=I,J,... those frames step through ProfiledFrameStep (callgrind
// --toggle-collect='*ProfiledFrameStep*' or a perf probe measures them alone) and the run stops
// after the last of them.

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <tbb/global_control.h>

#include "backend/BackendStandIn.h"
#include "bench/BenchSupport.h"
#include "bench/ReturningPlayer.h"
#include "data/saves/Prefs.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/jobs/JobCounts.h"
#include "engine/render/Display.h"
#include "engine/ui/UiRenderer.h"
#include "root/OfflineMatchRun.h"

namespace {

using namespace brenmoor;

constexpr float kFrame = 1.0f / 60.0f;
constexpr std::uint32_t kSeed = 20260060u;
// Start-up, the whole match and its end screens, with room to spare.
constexpr int kMaxFrames = 60 * 60 * 6;

// The frames BRENMOOR_PROFILE_FRAMES names, in order (none when unset).
std::vector<std::int64_t> ProfiledFrames() {
    std::vector<std::int64_t> frames;
    if (const char* list = std::getenv("BRENMOOR_PROFILE_FRAMES")) {
        std::stringstream in(list);
        std::string item;
        while (std::getline(in, item, ','))
            if (!item.empty()) frames.push_back(std::stoll(item));
    }
    std::sort(frames.begin(), frames.end());
    return frames;
}

// Not inlined: the profilers find the frames asked for by this name. Prints the frame's minor
// page faults (first touches of fresh memory) beside its times.
[[gnu::noinline]] void ProfiledFrameStep(engine::Engine& engine, std::int64_t frame) {
    rusage before{};
    getrusage(RUSAGE_SELF, &before);
    const auto start = std::chrono::steady_clock::now();
    engine.Step(kFrame);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    rusage after{};
    getrusage(RUSAGE_SELF, &after);
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec * 1e-6; };
    const double cpuMs = (seconds(after.ru_utime) + seconds(after.ru_stime) - seconds(before.ru_utime) -
                          seconds(before.ru_stime)) * 1000.0;
    std::fprintf(stderr, "profiled frame %lld: %.2f ms, cpu %.2f ms (system %.2f ms), %ld minor faults\n",
                 static_cast<long long>(frame), ms, cpuMs,
                 (seconds(after.ru_stime) - seconds(before.ru_stime)) * 1000.0, after.ru_minflt - before.ru_minflt);
}

std::filesystem::path DataFolder() {
    return std::filesystem::temp_directory_path() / ("brenmoor-bench-match-cpu-" + std::to_string(::getpid()));
}

double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The seeded generator behind a lock, as the default source is: jobs may draw too.
class LockedSeededSource final : public engine::IRandomSource {
public:
    explicit LockedSeededSource(std::uint32_t seed) : random_(seed) {}
    float Value() override {
        std::lock_guard lock(mutex_);
        return random_.Value();
    }
    std::int32_t Range(std::int32_t minInclusive, std::int32_t maxExclusive) override {
        std::lock_guard lock(mutex_);
        return random_.Range(minInclusive, maxExclusive);
    }
    float Range(float minInclusive, float maxInclusive) override {
        std::lock_guard lock(mutex_);
        return random_.Range(minInclusive, maxInclusive);
    }

private:
    std::mutex mutex_;
    engine::SeededRandom random_;
};

struct MatchResult {
    std::string ranking;  // the ranking lines, one a line
    double wallSeconds = 0.0;
    double cpuSeconds = 0.0;
    std::int64_t frames = 0;
    // Each engine frame alone (the job's own step between frames left out).
    std::vector<double> frameMs;
    // The run's step at each frame (OfflineMatchRun::Step), for the slow frames' lines.
    std::vector<OfflineMatchRun::Step> frameSteps;
    std::vector<double> frameCpuMs;
    std::vector<std::uint64_t> frameHandedOff;  // jobs each frame handed to the pool
    double frameCpuSeconds = 0.0;
    engine::JobCounts jobs;  // over the match
    std::string error;
};

// One match in a fresh application, from the main menu back to it.
MatchResult PlayMatch() {
    MatchResult result;
    LockedSeededSource random(kSeed);
    engine::ScopedRandomSource seeded(random);
    std::filesystem::remove_all(DataFolder());
    std::filesystem::create_directories(DataFolder());
    {
        engine::EngineSettings settings;
        settings.dataPath = DataFolder();
        engine::Engine engine(settings);
        engine::DisplaySettings displaySettings;
        displaySettings.rasterize = false;
        std::unique_ptr<engine::Display> display = engine::Display::Create(engine, displaySettings, &result.error);
        if (display) {
            engine::Subscription canvases = engine::UiRenderer::Attach(display->sceneRenderer());
            if (bench::StartAtMainMenu(engine, kFrame, result.error)) {
                bool ranked = false;
                OfflineMatchRun run(GameMode::DeathMatch, [&](const std::string& line) {
                    if (line.find(" ended") != std::string::npos) ranked = true;
                    if (line.find(": rank ") != std::string::npos) result.ranking += line + "\n";
                });
                using Clock = std::chrono::steady_clock;
                const double cpuStart = CpuSeconds();
                const engine::JobCounts jobsStart = engine::ScheduledJobCounts();
                const auto start = Clock::now();
                bool done = false;
                result.frameMs.reserve(static_cast<std::size_t>(kMaxFrames));
                result.frameSteps.reserve(static_cast<std::size_t>(kMaxFrames));
                result.frameCpuMs.reserve(static_cast<std::size_t>(kMaxFrames));
                result.frameHandedOff.reserve(static_cast<std::size_t>(kMaxFrames));
                const std::vector<std::int64_t> profiled = ProfiledFrames();
                for (; result.frames < kMaxFrames && !ranked && !done; ++result.frames) {
                    if (!profiled.empty() && result.frames > profiled.back()) {
                        result.error = "stopped after the profiled frames";
                        break;
                    }
                    result.frameSteps.push_back(run.step());
                    const double frameCpuStart = CpuSeconds();
                    const std::uint64_t handedBefore = engine::ScheduledJobCounts().handedToPool;
                    const auto frameStart = Clock::now();
                    if (std::binary_search(profiled.begin(), profiled.end(), result.frames))
                        ProfiledFrameStep(engine, result.frames);
                    else
                        engine.Step(kFrame);
                    result.frameMs.push_back(
                        std::chrono::duration<double, std::milli>(Clock::now() - frameStart).count());
                    const double frameCpu = CpuSeconds() - frameCpuStart;
                    result.frameCpuSeconds += frameCpu;
                    result.frameCpuMs.push_back(frameCpu * 1000.0);
                    result.frameHandedOff.push_back(engine::ScheduledJobCounts().handedToPool - handedBefore);
                    done = run.Tick();
                }
                result.wallSeconds = std::chrono::duration<double>(Clock::now() - start).count();
                result.cpuSeconds = CpuSeconds() - cpuStart;
                const engine::JobCounts jobsEnd = engine::ScheduledJobCounts();
                result.jobs.ranInline = jobsEnd.ranInline - jobsStart.ranInline;
                result.jobs.handedToPool = jobsEnd.handedToPool - jobsStart.handedToPool;
                if (result.error.empty() && run.failed())
                    result.error = "the offline match failed";
                else if (result.error.empty() && !ranked)
                    result.error = "the match did not end with a ranking";
            }
            canvases.Unsubscribe();
        }
        display.reset();
    }
    BackendStandIn::Set(nullptr);
    engine::Log::SetSink({});
    Prefs::CloseStore();
    std::filesystem::remove_all(DataFolder());
    return result;
}

const char* StepName(OfflineMatchRun::Step step) {
    switch (step) {
        case OfflineMatchRun::Step::MainMenu: return "main menu";
        case OfflineMatchRun::Step::PowerUpSelection: return "power-up selection";
        case OfflineMatchRun::Step::Match: return "match";
        case OfflineMatchRun::Step::EndScreens: return "end screens";
        case OfflineMatchRun::Step::BackToMainMenu: return "back to main menu";
        case OfflineMatchRun::Step::Done: return "done";
    }
    return "?";
}

void PrintSlowFrames(const MatchResult& result, double thresholdMs) {
    for (std::size_t i = 0; i < result.frameMs.size(); ++i) {
        const bool slow = result.frameMs[i] > thresholdMs || result.frameCpuMs[i] > thresholdMs;
        if (!slow && result.frameHandedOff[i] == 0) continue;
        std::fprintf(stderr, "%s frame %zu: %.2f ms, cpu %.2f ms, %llu jobs to the pool (%s)\n",
                     slow ? "slow" : "hand-off", i, result.frameMs[i], result.frameCpuMs[i],
                     static_cast<unsigned long long>(result.frameHandedOff[i]), StepName(result.frameSteps[i]));
    }
}

std::string ReadFile(const char* path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Arg 0: the default pool; 1: the main thread and one worker thread.
void BM_SeededOfflineMatch(benchmark::State& state) {
    const bool oneWorker = state.range(0) == 1;
    MatchResult result;
    for (auto _ : state) {
        std::optional<tbb::global_control> limit;
        if (oneWorker) limit.emplace(tbb::global_control::max_allowed_parallelism, 2);
        result = PlayMatch();
    }
    if (const char* slow = std::getenv("BRENMOOR_SLOW_FRAMES")) {
        const double thresholdMs = std::atof(slow);
        PrintSlowFrames(result, thresholdMs > 0.0 ? thresholdMs : 2.0);
    }
    if (!result.error.empty()) {
        state.SkipWithError(result.error.c_str());
        return;
    }
    state.counters["wall_s"] = result.wallSeconds;
    state.counters["cpu_s"] = result.cpuSeconds;
    state.counters["cpu_per_wall"] = result.cpuSeconds / result.wallSeconds;
    state.counters["frames"] = static_cast<double>(result.frames);
    if (!result.frameMs.empty()) {
        std::vector<double> sorted = result.frameMs;
        std::sort(sorted.begin(), sorted.end());
        const std::size_t p99 = std::min(sorted.size() - 1, static_cast<std::size_t>(0.99 * sorted.size()));
        state.counters["frame_cpu_ms"] = result.frameCpuSeconds * 1000.0 / static_cast<double>(sorted.size());
        state.counters["frame_median_ms"] = sorted[sorted.size() / 2];
        state.counters["frame_p99_ms"] = sorted[p99];
        state.counters["frame_max_ms"] = sorted.back();
        state.counters["frames_over_2ms"] =
            static_cast<double>(sorted.end() - std::upper_bound(sorted.begin(), sorted.end(), 2.0));
        double handoffFrames = 0.0, handoffMs = 0.0, handoffMaxMs = 0.0;
        for (std::size_t i = 0; i < result.frameMs.size(); ++i) {
            if (result.frameHandedOff[i] == 0) continue;
            handoffFrames += 1.0;
            handoffMs += result.frameMs[i];
            handoffMaxMs = std::max(handoffMaxMs, result.frameMs[i]);
        }
        state.counters["handoff_frames"] = handoffFrames;
        state.counters["handoff_ms"] = handoffMs;
        state.counters["handoff_max_ms"] = handoffMaxMs;
    }
    if (result.frames > 0) {
        const auto frames = static_cast<double>(result.frames);
        state.counters["jobs_inline_per_frame"] = static_cast<double>(result.jobs.ranInline) / frames;
        state.counters["jobs_to_pool_per_frame"] = static_cast<double>(result.jobs.handedToPool) / frames;
    }
    state.counters["ranking_hash"] = static_cast<double>(std::hash<std::string>{}(result.ranking) % 1000000007u);
    if (!oneWorker) return;
    if (const char* out = std::getenv("BRENMOOR_RANKING_OUT")) std::ofstream(out) << result.ranking;
    if (const char* reference = std::getenv("BRENMOOR_RANKING_REFERENCE")) {
        if (ReadFile(reference) != result.ranking) {
            std::fprintf(stderr, "final ranking differs from %s:\n%s", reference, result.ranking.c_str());
            state.SkipWithError("the final ranking differs from the reference");
        }
    }
}

}  // namespace

BENCHMARK(BM_SeededOfflineMatch)->Arg(0)->Arg(1)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

BENCHMARK_MAIN();
