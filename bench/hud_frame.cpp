// One match frame of 49 remote snake views whose heads move, with the in-match HUD (a name
// badge following each snake and 20 combat texts kept playing) against the same frame with the
// HUD switched off, measured alternately in the same run. Counters: "hud_frame_ms" and
// "bare_frame_ms" per frame, "hud_ms" their difference and "budget_share" that difference as a
// share of the 16.7 ms frame. Run with repetitions and read the medians: the machine is shared.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <vector>

#include "bench/BenchSupport.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "presentation/snake/ScrollingCombatText.h"
#include "tests/presentation/camera/CameraTestSupport.h"
#include "ui/hud/IIngameUIMatch.h"
#include "ui/hud/IngameUIPanel.h"
#include "ui/match/BadgeTemplates.h"
#include "ui/match/SnakeNameBadge.h"

namespace {

using namespace brenmoor;

// The 49 snakes fill a 7 by 7 grid. kCombatTexts must stay at or below this count, because text i
// is played on view i.
constexpr int kSnakes = 49;
constexpr int kCombatTexts = 20;
// Each benchmark iteration runs this many frames with the HUD and then as many without it.
constexpr int kFramesPerSide = 30;
constexpr float kFrame = 1.0f / 60.0f;

// Stands in for the match that the HUD panel reads. It reports no local player (a null snake and
// id -1), and its public events let the scene raise them directly.
class BenchMatch final : public IIngameUIMatch {
public:
    engine::Event<SnakeView*>& SnakeViewCreatedEvent() override { return created; }
    engine::Event<SnakeView*>& SnakeViewDestroyedEvent() override { return destroyed; }
    engine::Event<int, int, std::uint32_t, SnakeDeathType>& SnakeKilledEvent() override { return killed; }
    engine::Event<>& ReviveEvent() override { return revive; }
    SnakeView* localPlayerSnake() const override { return nullptr; }
    int localPlayerSnakeId() const override { return -1; }
    SnakeView* GetSnake(int id) const override { return views != nullptr ? views->GetSnakeView(id) : nullptr; }
    engine::Camera* playerCamera() const override { return camera; }
    engine::Camera* uiCamera() const override { return nullptr; }
    const CelebrationManager* celebrationManager() const override { return nullptr; }

    engine::Event<SnakeView*> created;
    engine::Event<SnakeView*> destroyed;
    engine::Event<int, int, std::uint32_t, SnakeDeathType> killed;
    engine::Event<> revive;
    // Neither views nor camera is owned here. HudWorld sets both before the panel is initialized,
    // and until then GetSnake answers null.
    const ISnakeViews* views = nullptr;
    engine::Camera* camera = nullptr;
};

// The engine is declared first, so it is built before everything that lives in it and destroyed
// after the text pool and the snakes.
struct HudWorld {
    engine::Engine engine{bench::QuietEngineSettings()};
    testing::SnakeViews snakes;
    BenchMatch match;
    IngameUIPanel* panel = nullptr;
    engine::GameObject* textContainer = nullptr;
    std::unique_ptr<ScrollingCombatTextPool> textPool;
    std::vector<ScrollingCombatText*> texts;
    std::vector<SnakeView*> views;
    float time = 0.0f;

    HudWorld() {
        RegisterBadgeTemplates();
        engine::GameObject* canvasObject = engine::GameObject::Create("Canvas");
        auto* canvas = canvasObject->AddComponent<engine::Canvas>();
        // A fixed size keeps the layout the same on every machine, whatever screen it has.
        canvas->screenSizeOverride = {1920, 1080};
        engine::GameObject* panelObject = engine::GameObject::Create("IngameUIPanel", &canvasObject->transform());
        engine::RectOf(*panelObject).StretchToParent();
        panel = panelObject->AddComponent<IngameUIPanel>();
        canvas->Layout();
        match.camera = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
        match.views = &snakes.table;
        panel->Initialize(&match);
        for (int i = 0; i < kSnakes; ++i) {
            // Column and row are centred on zero before scaling: i = 0 lands at (-6, -3.6), i = 24
            // at (0, 0) and i = 48 at (6, 3.6).
            const float x = static_cast<float>(i % 7 - 3) * 2.0f;
            const float y = static_cast<float>(i / 7 - 3) * 1.2f;
            // Ids run from 1 to 49, which fits the one-byte id.
            SnakeView* view = snakes.Add(static_cast<std::uint8_t>(i + 1), {x, y, 20.0f});
            view->UpdateVisibility(true, true);
            // Raised after Initialize, because an event reaches just the listeners that are
            // already attached.
            match.created(view);
            views.push_back(view);
        }
        textContainer = engine::GameObject::Create("ScrollingCombatTextContainer");
        textPool = std::make_unique<ScrollingCombatTextPool>(&textContainer->transform());
        // The texts stay borrowed for the whole run. Frame restarts these same 20, so the pool is
        // not exercised while timing.
        for (int i = 0; i < kCombatTexts; ++i) texts.push_back(textPool->BorrowObject());
    }

    // The badges sit under the panel and the combat texts under their own container, so both have
    // to be switched for a bare frame.
    void SetHud(bool on) {
        panel->SetVisibility(on);
        textContainer->SetActive(on);
    }

    // The frame's game work: every head moves; with the HUD the finished texts start again.
    void Frame(bool hud) {
        time += kFrame;
        for (std::size_t i = 0; i < views.size(); ++i) {
            glm::vec3 head = views[i]->head()->position();
            // The index shifts the phase, so the heads do not move in step. A head moves at most
            // 0.05 units per frame, and this work is done on both sides, so it drops out of the
            // difference.
            head.x += 0.05f * std::sin(time + static_cast<float>(i));
            views[i]->head()->SetPosition(head);
        }
        // Just the texts that have finished are started again, which keeps all 20 busy. On the
        // bare side their container is inactive and they are left alone.
        if (hud)
            for (int i = 0; i < kCombatTexts; ++i)
                if (!texts[i]->isPlaying()) texts[i]->Initialize(views[i], match.camera, (i % 2) == 0);
        engine.Step(kFrame);
    }
};

void BM_HudFrame(benchmark::State& state) {
    HudWorld world;
    double hudSeconds = 0.0;
    double bareSeconds = 0.0;
    std::int64_t frames = 0;
    using Clock = std::chrono::steady_clock;
    // Both sides run within each iteration, so a slow change in the machine's load falls on both
    // about equally.
    for (auto _ : state) {
        // The switch itself happens before the clock starts, but whatever the first frame does in
        // response to it is measured.
        world.SetHud(true);
        auto start = Clock::now();
        for (int f = 0; f < kFramesPerSide; ++f) world.Frame(true);
        hudSeconds += std::chrono::duration<double>(Clock::now() - start).count();
        world.SetHud(false);
        start = Clock::now();
        for (int f = 0; f < kFramesPerSide; ++f) world.Frame(false);
        bareSeconds += std::chrono::duration<double>(Clock::now() - start).count();
        frames += kFramesPerSide;
    }
    // frames counts one side only, and both sides run the same number, so it divides either sum.
    // For example, 0.06 s over 30 frames gives 2 ms.
    const double hudMs = hudSeconds * 1000.0 / static_cast<double>(frames);
    const double bareMs = bareSeconds * 1000.0 / static_cast<double>(frames);
    state.counters["hud_frame_ms"] = hudMs;
    state.counters["bare_frame_ms"] = bareMs;
    // With a noisy machine this difference can come out slightly negative.
    state.counters["hud_ms"] = hudMs - bareMs;
    state.counters["budget_share"] = (hudMs - bareMs) / bench::kFrameMs;
    state.counters["badges"] = static_cast<double>(world.panel->activeSnakeNameBadges().size());
}

}  // namespace

// The figures come from the function's own clock and counters. Each call builds a new HudWorld, so
// repetitions do not share a scene.
BENCHMARK(BM_HudFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(9)->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
