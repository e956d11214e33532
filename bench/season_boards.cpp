// The leaderboards' two big costs against bare engine widgets in the same run:
// - a season board of 1,000 rows (each with its player badge and flag slot) built over frames
//   by the token board, against 1,000 bare rows (an image and three texts) made in one frame;
//   counters: "board_ms" and "bare_board_ms" for one whole list, "board_frames" the frames the
//   board took, "board_frame_ms" its milliseconds per frame;
// - the DeathMatch panel (5 rows and the local player's row) refreshed every frame over 50
//   snakes whose scores change each frame, against six bare rows whose texts are set each
//   frame; counters: "panel_frame_ms", "bare_panel_frame_ms" and "budget_share" (the
//   difference as a share of the 16.7 ms frame).
// Run with repetitions and read the medians: the machine is shared.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "backend/nodes/SocialResultNodes.h"
#include "core/app/FrameTimer.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "match/modes/BaseLeaderboardPanel.h"
#include "match/modes/LeaderboardPanelTemplates.h"
#include "match/modes/LeaderboardScores.h"
#include "menus/leaderboards/LeaderboardEntry.h"
#include "menus/leaderboards/LeaderboardMenu.h"
#include "menus/leaderboards/SeasonLeaderboardPanels.h"
#include "simulation/models/PlayerModel.h"

namespace {

using namespace brenmoor;
using Clock = std::chrono::steady_clock;

constexpr int kRows = 1000;
constexpr int kSnakes = 50;
constexpr int kPanelRows = 5;
constexpr int kFramesPerSide = 60;
constexpr float kFrame = 1.0f / 60.0f;

double MsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

engine::GameObject* Canvas() {
    engine::GameObject* object = engine::GameObject::Create("Canvas");
    object->AddComponent<engine::Canvas>()->screenSizeOverride = {1920, 1080};
    return object;
}

// A scroll view whose content lays its rows out in a column.
engine::ScrollRect* Column(engine::GameObject& parent) {
    engine::GameObject* view = engine::GameObject::Create("Scroll", &parent.transform());
    engine::RectOf(*view).StretchToParent();
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    engine::GameObject* content = engine::GameObject::Create("Content", &view->transform());
    auto* column = content->AddComponent<engine::VerticalLayoutGroup>();
    column->childControlHeight = false;
    column->childForceExpandHeight = false;
    content->AddComponent<engine::ContentSizeFitter>()->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    scroll->content = &engine::RectOf(*content);
    return scroll;
}

struct BoardWorld {
    engine::Engine engine{bench::QuietEngineSettings()};
    FrameTimer* timer = nullptr;
    BaseTokenLeaderboardPanel* panel = nullptr;
    engine::ScrollRect* bare = nullptr;
    SocialLeaderboardResultNode board;

    BoardWorld() {
        RegisterLeaderboardTemplates();
        timer = engine::GameObject::Create("FrameTimer")->AddComponent<FrameTimer>();
        LeaderboardServices::Get().frameTimer = [this]() -> const FrameTimer* { return timer; };
        SetLeaderboardLocalUserIdSource([] { return std::string("user-500"); });
        engine::GameObject* canvas = Canvas();
        engine::GameObject* list = engine::GameObject::Create("Board", &canvas->transform());
        engine::RectOf(*list).StretchToParent();
        panel = list->AddComponent<BaseTokenLeaderboardPanel>();
        panel->entryTemplates = {LeaderboardMenu::TOP_ENTRY_PREFAB, LeaderboardMenu::ENTRY_PREFAB};
        panel->scrollRect = Column(*list);
        engine::GameObject* bareList = engine::GameObject::Create("Bare", &canvas->transform());
        engine::RectOf(*bareList).StretchToParent();
        bare = Column(*bareList);
        board.scores.emplace();
        for (int i = 0; i < kRows; ++i) {
            auto score = std::make_unique<SocialLeaderboardNode>();
            score->userId = "user-" + std::to_string(i);
            score->name = "Player " + std::to_string(i);
            score->points = 100000 - (i / 3) * 7;  // every three share a rank
            board.scores->push_back(std::move(score));
        }
    }
    ~BoardWorld() {
        LeaderboardServices::Get() = {};
        SetLeaderboardLocalUserIdSource(nullptr);
    }

    void BareRows() {
        engine::Transform& content = bare->content->transform();
        for (int i = 0; i < kRows; ++i) {
            engine::GameObject* row = engine::GameObject::Create("Row", &content);
            engine::RectOf(*row).sizeDelta = {820.0f, 42.0f};
            row->AddComponent<engine::Image>();
            for (const char* name : {"Rank", "Name", "Points"}) {
                engine::GameObject* label = engine::GameObject::Create(name, &row->transform());
                label->AddComponent<engine::Text>()->text = std::to_string(i);
            }
        }
    }
    void ClearBare() { bench::DestroyChildren(bare->content->transform()); }
};

void BM_SeasonBoardOverFrames(benchmark::State& state) {
    BoardWorld world;
    double boardMs = 0.0, bareMs = 0.0;
    std::int64_t boardFrames = 0;
    for (auto _ : state) {
        world.engine.Step(kFrame);  // the frame timer starts the frame
        auto start = Clock::now();
        world.panel->SetLeaderboard(&world.board);
        world.engine.Step(kFrame);
        int frames = 1;
        while (!world.panel->isBuilt()) {
            world.engine.Step(kFrame);
            ++frames;
        }
        boardMs += MsSince(start);
        boardFrames += frames;
        start = Clock::now();
        world.BareRows();
        world.engine.Step(kFrame);
        bareMs += MsSince(start);
        world.ClearBare();
        world.panel->SetLeaderboard(nullptr);
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["board_ms"] = boardMs / n;
    state.counters["bare_board_ms"] = bareMs / n;
    state.counters["board_frames"] = static_cast<double>(boardFrames) / n;
    state.counters["board_frame_ms"] = boardMs / static_cast<double>(boardFrames);
}

// The DeathMatch panel's rows and refresh over fixed scores, the local snake mid-table.
class BenchPanel final : public BaseLeaderboardPanel {
protected:
    int maxEntries() const override { return kPanelRows; }
    int LocalSnakeId() const override { return kSnakes / 2; }
};

struct PanelWorld {
    engine::Engine engine{bench::QuietEngineSettings()};
    std::vector<std::unique_ptr<PlayerModel>> players;
    std::vector<std::unique_ptr<DeathMatchScore>> scores;
    BenchPanel* panel = nullptr;
    std::vector<engine::Text*> bareTexts;
    engine::GameObject* bareRows = nullptr;
    float time = 0.0f;

    PanelWorld() {
        RegisterLeaderboardPanelTemplates();
        engine::GameObject* canvas = Canvas();
        engine::GameObject* object = engine::GameObject::Create("Panel", &canvas->transform());
        panel = object->AddComponent<BenchPanel>();
        panel->entryTemplate = LeaderboardPanelTemplates::ENTRY;
        panel->playerEntryTemplate = LeaderboardPanelTemplates::PLAYER_ENTRY;
        for (int i = 0; i < kSnakes; ++i) {
            const int id = i + 1;
            players.push_back(
                std::make_unique<PlayerModel>(static_cast<std::uint8_t>(id), "user" + std::to_string(id), false));
            players.back()->name = "P" + std::to_string(id);
            scores.push_back(std::make_unique<DeathMatchScore>(players.back().get(), id));
            panel->scores.push_back(scores.back().get());
        }
        bareRows = engine::GameObject::Create("BareRows", &canvas->transform());
        for (int r = 0; r <= kPanelRows; ++r) {
            engine::GameObject* row = engine::GameObject::Create("Row", &bareRows->transform());
            row->AddComponent<engine::Image>();
            for (int t = 0; t < 3; ++t)
                bareTexts.push_back(
                    engine::GameObject::Create("Text", &row->transform())->AddComponent<engine::Text>());
        }
    }

    // The scores move every frame, so that the order changes.
    void Move() {
        time += kFrame;
        for (std::size_t i = 0; i < scores.size(); ++i)
            scores[i]->score = 500.0f + 400.0f * std::sin(time * 3.0f + static_cast<float>(i));
    }
    void Show(bool panelShown) {
        panel->gameObject().SetActive(panelShown);
        bareRows->SetActive(!panelShown);
    }
    void BareFrame() {
        for (std::size_t t = 0; t < bareTexts.size(); ++t)
            bareTexts[t]->text = std::to_string(static_cast<int>(scores[t % scores.size()]->score));
        engine.Step(kFrame);
    }
};

void BM_DeathMatchPanelFrame(benchmark::State& state) {
    PanelWorld world;
    world.engine.Step(kFrame);  // the rows are made before the first frame
    double panelMs = 0.0, bareMs = 0.0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        world.Show(true);
        auto start = Clock::now();
        for (int f = 0; f < kFramesPerSide; ++f) {
            world.Move();
            world.engine.Step(kFrame);
        }
        panelMs += MsSince(start);
        world.Show(false);
        start = Clock::now();
        for (int f = 0; f < kFramesPerSide; ++f) {
            world.Move();
            world.BareFrame();
        }
        bareMs += MsSince(start);
        frames += kFramesPerSide;
    }
    const double panel = panelMs / static_cast<double>(frames);
    const double bare = bareMs / static_cast<double>(frames);
    state.counters["panel_frame_ms"] = panel;
    state.counters["bare_panel_frame_ms"] = bare;
    state.counters["budget_share"] = (panel - bare) / bench::kFrameMs;
}

}  // namespace

BENCHMARK(BM_SeasonBoardOverFrames)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_DeathMatchPanelFrame)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
