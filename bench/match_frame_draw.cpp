// Drawing a frame of the main menu and of the offline DeathMatch against 49 bots (the program's
// --offline-match job) at the reference screen's 1280x720 and at half that, 640x360, side by
// side, beside the rest of the frame: the headless backend rasterising its picture, and the
// OpenGL backend in a window (run under xvfb-run; it skips without a display). The main menu's
// frames come first, before the match starts from it. Each frame is timed whole and its draw
// step alone (the display's handler of the engine's draw event,
// with the menus' canvases over the scene). Counters per frame: "draw_ms", "simulation_ms" (the
// frame without its draw step: the device's server, bots, the client's managers and views),
// "frame_ms" and "budget_share" (the whole frame as a share of the 16.7 ms frame), "snakes" the
// snakes alive, "draw_calls" and "triangles" what the backend was asked to draw. Run with repetitions and read the medians: the machine is shared.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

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
#include "engine/Random.h"
#include "engine/render/Display.h"
#include "engine/ui/UiRenderer.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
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
    return std::filesystem::temp_directory_path() / ("brenmoor-bench-draw-" + std::to_string(::getpid()));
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

// The application at its main menu, then with its offline DeathMatch, shared by every repetition.
struct OfflineDeathMatch {
    // The same arena and bots on every run, so that two builds draw the same frames.
    engine::SeededRandom seeded{58};
    engine::ScopedRandomSource random{seeded};
    std::optional<engine::Engine> engine;
    std::unique_ptr<OfflineMatchRun> run;
    bool atMainMenu = false;
    bool ready = false;
    std::string error;

    OfflineDeathMatch() {
        std::filesystem::remove_all(DataFolder());
        std::filesystem::create_directories(DataFolder());
        engine.emplace(Settings());
        atMainMenu = bench::StartAtMainMenu(*engine, kFrame, error);
    }

    // The match from the main menu, warmed up; once.
    bool StartMatch() {
        if (run || !error.empty() || !atMainMenu) return ready;
        atMainMenu = false;
        run = std::make_unique<OfflineMatchRun>(GameMode::DeathMatch, [](const std::string&) {});
        const auto started = [] {
            OfflineFakeServer* server = OfflineFakeServer::current();
            return server != nullptr && server->gameStarted() && SnakesAlive() == kSnakes;
        };
        if (!StepUntil(started, 60 * 60)) {
            error = "the match did not start with every snake";
            return false;
        }
        const float warmUpEnd = engine::Time::time() + kWarmUpSeconds;
        StepUntil([warmUpEnd] { return engine::Time::time() >= warmUpEnd; }, 60 * 60);
        ready = !run->failed() && OfflineFakeServer::current() != nullptr;
        if (!ready) error = "the match stopped while warming up";
        return ready;
    }

    ~OfflineDeathMatch() {
        run.reset();
        engine.reset();
        BackendStandIn::Set(nullptr);
        engine::Log::SetSink({});
        Prefs::CloseStore();
        std::filesystem::remove_all(DataFolder());
    }

    // One frame as the program runs it: the engine's frame, then the job's own step (the
    // player's stand-in), which is not part of the frame measured.
    void Frame() { engine->Step(kFrame); }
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

enum class Scene { MainMenu, Match };

// state.range(0) x state.range(1): the screen's size.
void MeasureDrawnFrames(benchmark::State& state, bool window, Scene scene) {
    OfflineDeathMatch& match = Shared();
    const bool ready = scene == Scene::MainMenu ? match.atMainMenu : match.StartMatch();
    if (!ready) {
        state.SkipWithError(match.error.empty() ? "the match has started" : match.error.c_str());
        return;
    }
    using Clock = std::chrono::steady_clock;
    // The draw step is timed between a handler subscribed before the display's and one after.
    Clock::time_point drawStart;
    double drawSeconds = 0.0;
    engine::Subscription before = match.engine->DrawEvent.Subscribe([&] { drawStart = Clock::now(); });
    engine::DisplaySettings settings;
    settings.window = window;
    settings.width = static_cast<int>(state.range(0));
    settings.height = static_cast<int>(state.range(1));
    std::string why;
    std::unique_ptr<engine::Display> display = engine::Display::Create(*match.engine, settings, &why);
    if (!display) {
        state.SkipWithError(("no display: " + why).c_str());
        return;
    }
    engine::Subscription menus = engine::UiRenderer::Attach(display->sceneRenderer());
    engine::Subscription after = match.engine->DrawEvent.Subscribe(
        [&] { drawSeconds += std::chrono::duration<double>(Clock::now() - drawStart).count(); });
    // The first frames upload meshes and textures.
    for (int i = 0; i < 10; ++i) {
        match.Frame();
        match.Job();
    }
    drawSeconds = 0.0;
    double frameSeconds = 0.0;
    std::int64_t frames = 0;
    double drawCalls = 0.0, triangles = 0.0;
    for (auto _ : state) {
        for (int f = 0; f < kFramesPerSide; ++f) {
            const auto start = Clock::now();
            match.Frame();
            frameSeconds += std::chrono::duration<double>(Clock::now() - start).count();
            const engine::RenderStats& drawn = display->renderer().stats();
            drawCalls += drawn.drawCalls;
            triangles += static_cast<double>(drawn.triangles);
            match.Job();
        }
        frames += kFramesPerSide;
        if (scene == Scene::Match && !match.run) {
            state.SkipWithError("the match ended while measuring");
            break;
        }
    }
    after.Unsubscribe();
    menus.Unsubscribe();
    display.reset();
    before.Unsubscribe();
    if (frames == 0) return;
    const double drawMs = drawSeconds * 1000.0 / static_cast<double>(frames);
    const double frameMs = frameSeconds * 1000.0 / static_cast<double>(frames);
    state.counters["draw_ms"] = drawMs;
    state.counters["simulation_ms"] = frameMs - drawMs;
    state.counters["frame_ms"] = frameMs;
    state.counters["budget_share"] = frameMs / bench::kFrameMs;
    if (scene == Scene::Match) state.counters["snakes"] = static_cast<double>(SnakesAlive());
    state.counters["draw_calls"] = drawCalls / static_cast<double>(frames);
    state.counters["triangles"] = triangles / static_cast<double>(frames);
}

void BM_DrawMainMenuFrameHeadless(benchmark::State& state) { MeasureDrawnFrames(state, false, Scene::MainMenu); }
void BM_DrawMainMenuFrameOpenGl(benchmark::State& state) { MeasureDrawnFrames(state, true, Scene::MainMenu); }
void BM_DrawMatchFrameHeadless(benchmark::State& state) { MeasureDrawnFrames(state, false, Scene::Match); }
void BM_DrawMatchFrameOpenGl(benchmark::State& state) { MeasureDrawnFrames(state, true, Scene::Match); }

// Half the reference screen, then the reference screen; each iteration is half a second of frames.
void DrawnFrames(benchmark::internal::Benchmark* b) {
    b->ArgNames({"width", "height"})->Args({640, 360})->Args({1280, 720});
    b->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10)->Repetitions(3)->ReportAggregatesOnly(true);
}

}  // namespace

// The match lasts 180 s. The main menu's come first.
BENCHMARK(BM_DrawMainMenuFrameHeadless)->Apply(DrawnFrames);
BENCHMARK(BM_DrawMainMenuFrameOpenGl)->Apply(DrawnFrames);
BENCHMARK(BM_DrawMatchFrameHeadless)->Apply(DrawnFrames);
BENCHMARK(BM_DrawMatchFrameOpenGl)->Apply(DrawnFrames);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    SharedMatch().reset();
    benchmark::Shutdown();
    return 0;
}
