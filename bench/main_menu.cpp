// The main menu laid out and hit-tested once per frame, against the same number of bare engine
// widgets in the same run. The application starts as the program starts it and reaches the
// main menu; then each iteration lays out the main menu's canvas and hit-tests one pointer
// position on it, and does the same for a canvas of plain images and buttons with as many
// widgets (placed directly, no layout groups, no menu components). Counters: "main_menu_ms"
// and "bare_ms" per frame, "budget_share" the main menu's share of the 16.7 ms frame,
// "widgets" the scene objects under the main menu's canvas, "graphics" what it draws. Run
// with repetitions and read the medians: the machine is shared.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/BackendStandIn.h"
#include "backend/offline/StoredUserRecordStandIn.h"
#include "bench/BenchSupport.h"
#include "bench/ReturningPlayer.h"
#include "core/app/GameActionQueue.h"
#include "core/app/GameConstants.h"
#include "data/saves/Prefs.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "menus/main/MainMenu.h"
#include "root/AppLauncher.h"
#include "root/AppScenes.h"
#include "root/MainController.h"

namespace {

using namespace brenmoor;

constexpr float kFrame = 1.0f / 60.0f;
// The phone's portrait screen the menus are made for.
constexpr glm::ivec2 kScreen{1080, 1920};

std::filesystem::path DataFolder() {
    return std::filesystem::temp_directory_path() / ("brenmoor-bench-main-menu-" + std::to_string(::getpid()));
}

std::size_t CountObjects(engine::Transform& root) {
    std::size_t count = 1;
    for (engine::Transform* child : root.children()) count += CountObjects(*child);
    return count;
}

// The application at its main menu, and the bare canvas beside it.
struct MainMenuScene {
    std::optional<engine::Engine> engine;
    std::vector<engine::Canvas*> menu;
    engine::Canvas* bare = nullptr;
    std::size_t widgets = 0;
    std::string error;

    MainMenuScene() {
        std::filesystem::remove_all(DataFolder());
        std::filesystem::create_directories(DataFolder());
        engine::EngineSettings settings;
        settings.dataPath = DataFolder();
        engine.emplace(settings);
        if (!bench::StartAtMainMenu(*engine, kFrame, error)) return;
        // A few frames for the menu's first layout.
        for (int i = 0; i < 10; ++i) engine->Step(kFrame);
        // The main menu's own canvas: whatever else is up (a banner, a dialog) is not measured.
        engine::Canvas* own = MainMenu::instance != nullptr ? MainMenu::instance->gameObject().GetComponent<engine::Canvas>()
                                                            : nullptr;
        if (own == nullptr) {
            error = "the main menu has no canvas";
            return;
        }
        menu = {own};
        for (engine::Canvas* canvas : menu) {
            canvas->screenSizeOverride = kScreen;
            widgets += CountObjects(canvas->transform());
        }
        if (widgets == 0) {
            error = "the main menu has no widgets";
            return;
        }
        BuildBare();
    }

    // As many widgets as the main menu, each an image, every other one a button, in a grid.
    void BuildBare() {
        engine::GameObject* root = engine::GameObject::Create("BareCanvas");
        bare = root->AddComponent<engine::Canvas>();
        bare->screenSizeOverride = kScreen;
        bare->scaleMode = engine::CanvasScaleMode::ScaleWithScreenSize;
        bare->referenceResolution = {720, 1280};
        constexpr int kColumns = 8;
        for (std::size_t i = 1; i < widgets; ++i) {
            engine::GameObject* widget = engine::GameObject::Create("widget", &root->transform());
            const auto column = static_cast<float>(i % kColumns);
            const auto row = static_cast<float>(i / kColumns);
            engine::RectOf(*widget).Place({0.0f, 1.0f}, {10.0f + column * 88.0f, -10.0f - row * 48.0f}, {80.0f, 40.0f},
                                          {0.0f, 1.0f});
            widget->AddComponent<engine::Image>();
            if (i % 2 == 0) widget->AddComponent<engine::Button>();
        }
    }

    ~MainMenuScene() {
        engine.reset();
        BackendStandIn::Set(nullptr);
        engine::Log::SetSink({});
        Prefs::CloseStore();
        std::filesystem::remove_all(DataFolder());
    }
};

// One frame's layout and one hit test of a pointer that walks the screen.
void LayOutAndHitTest(const std::vector<engine::Canvas*>& canvases, glm::vec2 pointer,
                      std::vector<engine::RaycastResult>& hits) {
    hits.clear();
    for (engine::Canvas* canvas : canvases) canvas->Layout();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) (*it)->Raycast(pointer, hits);
    benchmark::DoNotOptimize(hits.data());
}

void BM_MainMenuLayoutAndHitTest(benchmark::State& state) {
    if (!bench::SharedScene<MainMenuScene>()) bench::SharedScene<MainMenuScene>() = std::make_unique<MainMenuScene>();
    MainMenuScene& scene = *bench::SharedScene<MainMenuScene>();
    if (!scene.error.empty()) {
        state.SkipWithError(scene.error.c_str());
        return;
    }
    using Clock = std::chrono::steady_clock;
    const std::vector<engine::Canvas*> bare{scene.bare};
    std::vector<engine::RaycastResult> hits;
    double menuSeconds = 0.0;
    double bareSeconds = 0.0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        const glm::vec2 pointer{static_cast<float>((frames * 37) % kScreen.x),
                                static_cast<float>((frames * 53) % kScreen.y)};
        auto start = Clock::now();
        LayOutAndHitTest(scene.menu, pointer, hits);
        menuSeconds += std::chrono::duration<double>(Clock::now() - start).count();
        start = Clock::now();
        LayOutAndHitTest(bare, pointer, hits);
        bareSeconds += std::chrono::duration<double>(Clock::now() - start).count();
        ++frames;
    }
    if (frames == 0) return;
    const double menuMs = menuSeconds * 1000.0 / static_cast<double>(frames);
    state.counters["main_menu_ms"] = menuMs;
    state.counters["bare_ms"] = bareSeconds * 1000.0 / static_cast<double>(frames);
    state.counters["budget_share"] = menuMs / bench::kFrameMs;
    state.counters["widgets"] = static_cast<double>(scene.widgets);
    std::size_t graphics = 0;
    for (engine::Canvas* canvas : scene.menu) graphics += canvas->graphicCount();
    state.counters["graphics"] = static_cast<double>(graphics);
}
BENCHMARK(BM_MainMenuLayoutAndHitTest)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    bench::SharedScene<MainMenuScene>().reset();
    benchmark::Shutdown();
    return 0;
}
