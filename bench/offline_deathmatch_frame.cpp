// A full offline DeathMatch frame as the program draws it: the application starts as the program
// starts it (the headless display and the menus' canvases over the scene), plays an offline
// DeathMatch against 49 bots from the main menu (the program's --offline-match job), and once
// every snake is in the arena one engine frame is measured: the device's server, collisions,
// spawners, bots, the client's managers, grids and views, and the headless renderer drawing the
// scene and the canvases. The same frames are measured with the scheduler's pool and with one
// worker thread, alternately in blocks of 30 frames in one run. Counters per side ("pool_" and
// "one_worker_"): "frame_ms" the mean frame, "median_ms", "p99_ms" and "max_ms" over every frame measured,
// "cpu_ms" the process's CPU time per frame (every thread) and "cpu_per_wall" that over the
// frame; "budget_share" the pool frame as a share of the 16.7 ms frame, "snakes" the snakes alive
// at the end, "draw_calls" the renderer's draws in the last frame. Run with repetitions, under
// `taskset -c N` for one-core figures, and read the medians: the machine is shared.

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <tbb/global_control.h>

#include "backend/BackendStandIn.h"
#include "backend/offline/StoredUserRecordStandIn.h"
#include "bench/BenchSupport.h"
#include "bench/ReturningPlayer.h"
#include "core/app/GameActionQueue.h"
#include "core/app/GameConstants.h"
#include "data/descriptions/GameModeDescription.h"
#include "data/saves/Prefs.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/render/Display.h"
#include "engine/ui/UiRenderer.h"
#include "match/controller/GameController.h"
#include "match/controller/SnakeManager.h"
#include "offline/server/OfflineFakeServer.h"
#include "root/AppLauncher.h"
#include "root/AppScenes.h"
#include "root/MainController.h"
#include "root/OfflineMatchRun.h"

namespace {

using namespace brenmoor;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFramesPerSide = 30;
constexpr int kSnakes = 50;
// Match time played before measuring: the countdown, the hatching and the bots spreading out.
constexpr float kWarmUpSeconds = 15.0f;

std::filesystem::path DataFolder() {
    return std::filesystem::temp_directory_path() / ("brenmoor-bench-offline-" + std::to_string(::getpid()));
}

engine::EngineSettings Settings() {
    engine::EngineSettings settings;
    settings.dataPath = DataFolder();
    return settings;
}

std::size_t SnakesAlive() {
    SnakeManager* snakes = GameController::instance != nullptr ? GameController::instance->snakeManager() : nullptr;
    return snakes != nullptr ? snakes->GetSnakes().size() : 0;
}

// The application with its offline DeathMatch, shared by every repetition.
struct OfflineDeathMatch {
    std::optional<engine::Engine> engine;
    std::unique_ptr<engine::Display> display;
    engine::Subscription canvases;
    std::unique_ptr<OfflineMatchRun> run;
    bool ready = false;
    std::string error;

    OfflineDeathMatch() {
        std::filesystem::remove_all(DataFolder());
        std::filesystem::create_directories(DataFolder());
        engine.emplace(Settings());
        // Drawn as the program draws headless: recorded, not rasterised.
        engine::DisplaySettings displaySettings;
        displaySettings.rasterize = false;
        display = engine::Display::Create(*engine, displaySettings, &error);
        if (!display) return;
        canvases = engine::UiRenderer::Attach(display->sceneRenderer());
        if (!bench::StartAtMainMenu(*engine, kFrame, error)) return;
        run = std::make_unique<OfflineMatchRun>(GameMode::DeathMatch, [](const std::string&) {});
        const auto started = [] {
            OfflineFakeServer* server = OfflineFakeServer::current();
            return server != nullptr && server->gameStarted() && SnakesAlive() == kSnakes;
        };
        if (!StepUntil(started, 60 * 60)) {
            error = "the match did not start with every snake";
            return;
        }
        const float warmUpEnd = engine::Time::time() + kWarmUpSeconds;
        StepUntil([warmUpEnd] { return engine::Time::time() >= warmUpEnd; }, 60 * 60);
        ready = !run->failed() && OfflineFakeServer::current() != nullptr;
        if (!ready) error = "the match stopped while warming up";
    }

    ~OfflineDeathMatch() {
        run.reset();
        canvases.Unsubscribe();
        display.reset();
        engine.reset();
        BackendStandIn::Set(nullptr);
        engine::Log::SetSink({});
        Prefs::CloseStore();
        std::filesystem::remove_all(DataFolder());
    }

    // One frame as the program runs it: the engine's frame, then the job's own step (the
    // player's stand-in), which is not part of the frame measured.
    void Frame() { engine->Step(kFrame); }
    // The frames measured, kept out of line so that a profiler can collect them alone
    // (callgrind's --toggle-collect).
    [[gnu::noinline]] void MeasuredFrame() { Frame(); }
    void Job() {
        if (run && run->Tick()) run.reset();
    }

    template <typename Done>
    bool StepUntil(Done done, int maxFrames) {
        for (int i = 0; i < maxFrames && !done(); ++i) {
            Frame();
            Job();
        }
        return done();
    }
};

// Made by the first benchmark that needs it, stopped before the program ends.
std::unique_ptr<OfflineDeathMatch>& SharedMatch() {
    static std::unique_ptr<OfflineDeathMatch> match;
    return match;
}

OfflineDeathMatch& Shared() {
    if (!SharedMatch()) SharedMatch() = std::make_unique<OfflineDeathMatch>();
    return *SharedMatch();
}

double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The frames of one side: wall time of each, and the CPU time of them all.
struct FrameSamples {
    std::vector<double> ms;
    double cpuSeconds = 0.0;

    template <typename Frame>
    void Measure(Frame frame) {
        using Clock = std::chrono::steady_clock;
        const double cpuStart = CpuSeconds();
        const auto start = Clock::now();
        frame();
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        cpuSeconds += CpuSeconds() - cpuStart;
    }

    void Report(benchmark::State& state, const std::string& prefix) {
        if (ms.empty()) return;
        double total = 0.0;
        for (double m : ms) total += m;
        const double mean = total / static_cast<double>(ms.size());
        std::vector<double> sorted = ms;
        std::sort(sorted.begin(), sorted.end());
        const std::size_t p99 = std::min(sorted.size() - 1, static_cast<std::size_t>(0.99 * sorted.size()));
        state.counters[prefix + "frame_ms"] = mean;
        state.counters[prefix + "median_ms"] = sorted[sorted.size() / 2];
        state.counters[prefix + "p99_ms"] = sorted[p99];
        state.counters[prefix + "max_ms"] = sorted.back();
        state.counters[prefix + "cpu_ms"] = cpuSeconds * 1000.0 / static_cast<double>(ms.size());
        state.counters[prefix + "cpu_per_wall"] = cpuSeconds * 1000.0 / total;
    }
};

void BM_OfflineDeathMatchFrame(benchmark::State& state) {
    OfflineDeathMatch& match = Shared();
    if (!match.ready) {
        state.SkipWithError(match.error.c_str());
        return;
    }
    FrameSamples pool;
    FrameSamples oneWorker;
    for (auto _ : state) {
        for (int f = 0; f < kFramesPerSide; ++f) {
            pool.Measure([&] { match.MeasuredFrame(); });
            match.Job();
        }
        {
            // The main thread and one worker thread.
            tbb::global_control limit(tbb::global_control::max_allowed_parallelism, 2);
            for (int f = 0; f < kFramesPerSide; ++f) {
                oneWorker.Measure([&] { match.MeasuredFrame(); });
                match.Job();
            }
        }
        if (!match.run) {
            state.SkipWithError("the match ended while measuring");
            break;
        }
    }
    if (pool.ms.empty()) return;
    pool.Report(state, "pool_");
    oneWorker.Report(state, "one_worker_");
    state.counters["budget_share"] = state.counters["pool_frame_ms"] / bench::kFrameMs;
    state.counters["snakes"] = static_cast<double>(SnakesAlive());
    state.counters["draw_calls"] = static_cast<double>(match.display->renderer().stats().drawCalls);
}

}  // namespace

// 20 iterations of a second of match time each, five times: 100 s of the match's 180.
BENCHMARK(BM_OfflineDeathMatchFrame)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(20)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    SharedMatch().reset();
    benchmark::Shutdown();
    return 0;
}
