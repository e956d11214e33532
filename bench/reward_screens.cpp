// A reward list of 200 items (two snakes with their parts, currencies, mastery points) merged,
// sorted, built as entries and revealed one after another in the headless renderer, against
// creating 200 bare engine widgets in the same run. Counters: ms of one whole list and the
// frames its reveal took.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/items/CosmeticDescriptions.h"
#include "data/items/ItemDescription.h"
#include "data/items/Rewards.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/render/Display.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRenderer.h"
#include "ui/rewards/RewardTemplates.h"
#include "ui/rewards/RewardsPanel.h"

namespace {

using namespace brenmoor;
using Clock = std::chrono::steady_clock;

constexpr int kPartsPerSnake = 90;
constexpr float kFrame = 1.0f / 60.0f;

// Two snakes (Epic and Legendary) with 90 segments each, the currencies.
std::string DatabaseJson() {
    std::string links, records, snakeLinks;
    auto add = [&](int id, const std::string& path, const std::string& type, const std::string& record) {
        links += (links.empty() ? "" : ",") + std::string(R"({"id": )") + std::to_string(id) + R"(, "path": ")" + path +
                 R"(", "typeName": ")" + type + R"("})";
        records += (records.empty() ? "" : ",") + std::string("\"") + path + "\": " + record;
    };
    const std::string stack = R"([{"_t": "StackableComponentDescription", "id": 1}])";
    add(10014, "Items/Experience", "ItemDescription", R"({"id": 10014, "componentDescriptions": )" + stack + "}");
    add(10029, "Items/PaidGems", "ItemDescription", R"({"id": 10029, "componentDescriptions": )" + stack + "}");
    add(10031, "Items/Coins", "ItemDescription", R"({"id": 10031, "componentDescriptions": )" + stack + "}");
    add(10032, "Items/Tokens", "ItemDescription", R"({"id": 10032, "componentDescriptions": )" + stack + "}");
    for (int s = 0; s < 2; ++s) {
        const int snake = 40000 + s * 1000;
        std::string segments;
        for (int p = 1; p <= kPartsPerSnake; ++p) {
            const int id = snake + p;
            segments += (p == 1 ? "" : ",") + std::to_string(id);
            add(id, "Segments/" + std::to_string(id), "SnakeSegmentDescription",
                R"({"id": )" + std::to_string(id) +
                    R"(, "componentDescriptions": [{"_t": "CardComponentDescription", "id": 1, "cosmeticType": 1, "rarityType": )" +
                    std::to_string(p % 4) + "}]}");
        }
        add(snake, "Skins/" + std::to_string(snake), "SnakeSkinItemDescription",
            R"({"id": )" + std::to_string(snake) + R"(, "segmentDescriptions": [)" + segments +
                R"(], "componentDescriptions": [{"_t": "CardComponentDescription", "id": 1, "cosmeticType": 0, "rarityType": )" +
                std::to_string(2 + s) + "}]}");
        snakeLinks += (s == 0 ? "" : ",") + std::string(R"({"id": )") + std::to_string(snake) +
                      R"(, "colorIds": [], "segmentIds": [)" + segments + R"(], "eggId": 0})";
    }
    return R"({"version": 1, "balanceDataType": 1, "links": [)" + links + R"(], "snakeLinks": [)" + snakeLinks +
           R"(], "descriptions": {)" + records + "}}";
}

// 200 rewards: the snakes and their parts, currencies given twice (merged into one each),
// and mastery points of each snake.
std::vector<std::shared_ptr<const Reward>> RewardList() {
    std::vector<std::shared_ptr<const Reward>> rewards;
    for (int s = 0; s < 2; ++s) {
        const int snake = 40000 + s * 1000;
        rewards.push_back(std::make_shared<ResourceReward>(FindItemDescription(snake), 1));
        for (int p = 1; p <= kPartsPerSnake; ++p)
            rewards.push_back(std::make_shared<ResourceReward>(FindItemDescription(snake + p), 1));
    }
    for (int id : {10031, 10029, 10014, 10032})
        for (int twice = 0; twice < 2; ++twice) rewards.push_back(std::make_shared<ResourceReward>(FindItemDescription(id), 10));
    while (rewards.size() < 200) {
        const int snake = rewards.size() % 2 == 0 ? 40000 : 41000;
        rewards.push_back(std::make_shared<SnakeMasteryReward>(
            dynamic_cast<const SnakeSkinItemDescription*>(FindItemDescription(snake)), 25));
    }
    return rewards;
}

struct Screen {
    Screen() : engine(bench::QuietEngineSettings()) {
        DescriptionDatabase::SetInstance(DescriptionDatabase::FromJson(DatabaseJson()));
        engine::DisplaySettings settings;
        settings.window = false;
        settings.width = 1280;
        settings.height = 720;
        display = engine::Display::Create(engine, settings, &why);
        if (display) ui = engine::UiRenderer::Attach(display->sceneRenderer());
        canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        RewardTemplates::Register();
    }
    ~Screen() {
        ui.Unsubscribe();
        display.reset();
        DescriptionDatabase::SetInstance(nullptr);
    }
    engine::Engine engine;
    std::string why;
    std::unique_ptr<engine::Display> display;
    engine::Subscription ui;
    engine::GameObject* canvas = nullptr;
};

void BM_RewardList200Revealed(benchmark::State& state) {
    Screen screen;
    if (!screen.display) {
        state.SkipWithError(("no headless display: " + screen.why).c_str());
        return;
    }
    const std::vector<std::shared_ptr<const Reward>> rewards = RewardList();
    double ms = 0.0, setMs = 0.0;
    int64_t frames = 0;
    size_t entries = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        RewardsPanel* panel = RewardTemplates::BuildPanel(*screen.canvas, {0.0f, 0.0f}, {1200.0f, 260.0f});
        panel->SetRewards(rewards);
        setMs += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        while (panel->displaying()) {
            screen.engine.Step(kFrame);
            ++frames;
        }
        entries = panel->rewardEntries.size();
        engine::Destroy(&panel->gameObject());
        screen.engine.Step(kFrame);
        ms += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["list_ms"] = ms / n;
    state.counters["merge_sort_build_ms"] = setMs / n;
    state.counters["frames"] = static_cast<double>(frames) / n;
    state.counters["ms_per_frame"] = ms / static_cast<double>(frames + state.iterations());
    state.counters["entries"] = static_cast<double>(entries);
}

void BM_BareWidgets200(benchmark::State& state) {
    Screen screen;
    if (!screen.display) {
        state.SkipWithError(("no headless display: " + screen.why).c_str());
        return;
    }
    double ms = 0.0;
    for (auto _ : state) {
        const auto start = Clock::now();
        engine::GameObject* row = engine::GameObject::Create("Row", &screen.canvas->transform());
        for (int i = 0; i < 200; ++i) {
            engine::GameObject* widget = engine::GameObject::Create("Widget", &row->transform());
            widget->AddComponent<engine::Image>();
            widget->AddComponent<engine::Text>()->text = std::to_string(i);
        }
        screen.engine.Step(kFrame);
        engine::Destroy(row);
        screen.engine.Step(kFrame);
        ms += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }
    state.counters["widgets_ms"] = ms / static_cast<double>(state.iterations());
    state.counters["frames"] = 2;
}

}  // namespace

BENCHMARK(BM_RewardList200Revealed)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_BareWidgets200)->Unit(benchmark::kMillisecond)->Iterations(20);

BENCHMARK_MAIN();
