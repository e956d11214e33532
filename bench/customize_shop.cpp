// The customisation menu with a skin of 500 segments and 200 colours: both shop lists built
// (over frames, within the frame budget) and then, each frame, one segment dragged across the
// strip (the floating icon follows, the gaps under it light up and go back). Against it, the
// same number of bare engine widgets (images with buttons in two scroll lists) with a pointer
// dragged across a strip of images each frame, in the same run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "data/items/BrenmoorLocalUser.h"
#include "data/items/CosmeticDescriptions.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "menus/customize/SnakeCustomizeMenu.h"
#include "menus/customize/SnakeCustomizeShop.h"
#include "menus/customize/SnakeCustomizeTemplates.h"
#include "ui/menus/MenuBase.h"

namespace {

using namespace brenmoor;

constexpr int kSegments = 500;
constexpr int kColours = 200;
constexpr float kFrame = 1.0f / 60.0f;

engine::EngineSettings Quiet() {
    engine::EngineSettings settings;
    settings.createDataPath = false;
    settings.dataPath = "/nonexistent/brenmoor-bench";
    return settings;
}

// A skin of its own, outside any database: every part without a card counts as unlocked.
struct BigSkin {
    std::vector<std::unique_ptr<SnakeSegmentDescription>> segments;
    std::vector<std::unique_ptr<SnakeSkinColorDescription>> colours;
    SnakeSkinItemDescription skin;
    BigSkin() {
        skin.id = 900000;
        skin.name = "BenchSkin";
        skin.prefabReference = "Prefabs/Skins/Classic";
        for (int i = 0; i < kSegments; ++i) {
            auto s = std::make_unique<SnakeSegmentDescription>();
            s->id = 900001 + i;
            s->segmentPrefabReference = i % 3 == 0 ? "Prefabs/Segments/Plain" : i % 3 == 1 ? "Prefabs/Segments/Spike"
                                                                                          : "Prefabs/Segments/Fin";
            skin.segmentDescriptions.push_back(s.get());
            segments.push_back(std::move(s));
        }
        for (int i = 0; i < kColours; ++i) {
            auto c = std::make_unique<SnakeSkinColorDescription>();
            c->id = 901001 + i;
            c->color = {static_cast<float>(i % 7) / 7.0f, static_cast<float>(i % 5) / 5.0f, 0.5f, 1.0f};
            skin.colors.push_back(c.get());
            colours.push_back(std::move(c));
        }
        skin.tailSegmentDescription = segments.front().get();
    }
};

void BM_CustomizeShopPanels(benchmark::State& state) {
    engine::Engine engine(Quiet());
    BigSkin big;
    BrenmoorLocalUser user;
    SnakeCustomizeServices::Get().localUser = [&user]() -> LocalUser* { return &user; };
    SnakeCustomizeTemplates::Register();
    auto* events = engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    events->readInput = false;
    // From opening the menu until both lists hold every entry.
    const auto start = std::chrono::steady_clock::now();
    SnakeCustomizeMenu* menu = SnakeCustomizeMenu::Create(big.skin, nullptr);
    menu->gameObject().GetComponent<engine::Canvas>()->screenSizeOverride = {1280, 720};
    // Both lists at once (the colours one would wait for its tab).
    menu->colorsTabPanel->SetActive(true);
    auto* segments = menu->gameObject().GetComponentInChildren<SnakeCustomizeSegmentPanel>();
    auto* colours = menu->gameObject().GetComponentInChildren<SnakeCustomizeColorPanel>();
    int frames = 1;
    while (!segments->entriesBuilt() || !colours->entriesBuilt()) {
        engine.Step(kFrame);
        ++frames;
    }
    const double buildMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    engine.Step(kFrame);
    engine::EventSystem::LayoutCanvases();

    // Lift the first segment from its list; the drag then stays with the menu.
    SnakeCustomizeShopEntry* first = segments->Entries().front();
    const glm::vec2 from = engine::RectOf(first->gameObject()).screenRect().center();
    events->PointerDown(0, from);
    events->PointerMove(0, from + glm::vec2{0.0f, 30.0f});
    events->PointerMove(0, from + glm::vec2{0.0f, 60.0f});
    const float stripY = engine::RectOf(menu->snakeScrollRect->gameObject()).screenRect().center().y;
    int frame = 0;
    for (auto _ : state) {
        events->PointerMove(0, {static_cast<float>(40 + (frame * 23) % 1200), stripY});
        engine.Step(kFrame);
        ++frame;
    }
    // 1 when the drag was the menu's all along.
    state.counters["dragging"] = menu->draggingEntry != nullptr ? 1 : 0;
    events->PointerUp(0, {1270.0f, 700.0f});
    state.counters["list_entries"] = static_cast<double>(segments->Entries().size() + colours->Entries().size());
    state.counters["build_frames"] = frames;
    state.counters["build_ms"] = buildMs;
    for (MenuBase* open : MenuBase::OpenMenus()) engine::DestroyImmediate(&open->gameObject());
    SnakeCustomizeServices::Get() = SnakeCustomizeServices{};
}
BENCHMARK(BM_CustomizeShopPanels)->Unit(benchmark::kMillisecond);

// The same count of list entries as bare widgets, and a strip of images the pointer crosses.
void BM_BareWidgets(benchmark::State& state) {
    engine::Engine engine(Quiet());
    engine::GameObject* root = engine::GameObject::Create("Canvas");
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->screenSizeOverride = {1280, 720};
    auto* events = engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    events->readInput = false;
    auto list = [&](float y, int count) {
        engine::GameObject* view = engine::GameObject::Create("List", &root->transform());
        engine::RectOf(*view).Place({0.5f, 0.5f}, {0.0f, y}, {1200.0f, 190.0f});
        view->AddComponent<engine::Image>();
        view->AddComponent<engine::RectMask2D>();
        auto* scroll = view->AddComponent<engine::ScrollRect>();
        scroll->vertical = false;
        engine::GameObject* content = engine::GameObject::Create("Content", &view->transform());
        engine::RectOf(*content).Place({0.0f, 0.5f}, {0.0f, 0.0f}, {10.0f, 190.0f}, {0.0f, 0.5f});
        auto* row = content->AddComponent<engine::HorizontalLayoutGroup>();
        row->childControlWidth = row->childControlHeight = false;
        content->AddComponent<engine::ContentSizeFitter>()->horizontalFit =
            engine::ContentSizeFitter::FitMode::PreferredSize;
        scroll->content = &engine::RectOf(*content);
        for (int i = 0; i < count; ++i) {
            engine::GameObject* entry = engine::GameObject::Create("Entry", &content->transform());
            engine::RectOf(*entry).sizeDelta = {120.0f, 150.0f};
            entry->AddComponent<engine::Image>();
            entry->AddComponent<engine::Button>();
            engine::GameObject* icon = engine::GameObject::Create("Icon", &entry->transform());
            engine::RectOf(*icon).sizeDelta = {72.0f, 72.0f};
            icon->AddComponent<engine::Image>()->raycastTarget = false;
        }
    };
    list(-215.0f, kSegments);
    list(-215.0f, kColours);
    engine::GameObject* strip = engine::GameObject::Create("Strip", &root->transform());
    engine::RectOf(*strip).Place({0.5f, 0.5f}, {0.0f, 160.0f}, {1200.0f, 150.0f});
    strip->AddComponent<engine::HorizontalLayoutGroup>()->childControlWidth = false;
    for (int i = 0; i < 12; ++i) {
        engine::GameObject* cell = engine::GameObject::Create("Cell", &strip->transform());
        engine::RectOf(*cell).sizeDelta = {90.0f, 120.0f};
        cell->AddComponent<engine::Image>();
    }
    engine.Step(kFrame);
    engine::EventSystem::LayoutCanvases();
    events->PointerDown(0, {100.0f, 145.0f});
    events->PointerMove(0, {100.0f, 205.0f});
    int frame = 0;
    for (auto _ : state) {
        events->PointerMove(0, {static_cast<float>(40 + (frame * 23) % 1200), 520.0f});
        engine.Step(kFrame);
        ++frame;
    }
    events->PointerUp(0, {1270.0f, 700.0f});
    state.counters["list_entries"] = kSegments + kColours;
}
BENCHMARK(BM_BareWidgets)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
