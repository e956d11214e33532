// The shop menu with 300 rows in its sections (60 in each): opened, built over frames (within
// the frame budget), then scrolled each frame from the first section's focus to the last one's
// with the navigation bar following the section in view. Against it, in the same run, the same
// widgets (the scroll view, the five section grids, the 300 rows and the five buttons) without
// the shop's logic, scrolled the same way.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "core/app/FrameTimer.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "menus/shop/ShopMenu.h"
#include "menus/shop/ShopMenuServices.h"
#include "menus/shop/ShopMenuTemplates.h"
#include "meta/PurchaseManager.h"
#include "ui/menus/MenuBase.h"

namespace {

using namespace brenmoor;

constexpr int kRowsPerSection = 60;
constexpr int kSections = 5;
constexpr float kFrame = 1.0f / 60.0f;
// Frames for one sweep from the first focus to the last.
constexpr int kSweepFrames = 120;
constexpr glm::vec2 kCell{260.0f, 200.0f};

engine::EngineSettings Quiet() {
    engine::EngineSettings settings;
    settings.createDataPath = false;
    settings.dataPath = "/nonexistent/brenmoor-bench";
    return settings;
}

// One shop row: its card, a title and a buy button with its label.
void BuildRow(engine::GameObject& root) {
    engine::RectOf(root).sizeDelta = kCell;
    root.AddComponent<engine::Image>()->color = {0.16f, 0.2f, 0.33f, 1.0f};
    engine::GameObject* title = engine::GameObject::Create("Title", &root.transform());
    engine::RectOf(*title).Place({0.5f, 0.5f}, {0.0f, 70.0f}, {240.0f, 40.0f});
    auto* text = title->AddComponent<engine::Text>();
    text->font = engine::Font::Default();
    text->text = "Pile of gems";
    engine::GameObject* buy = engine::GameObject::Create("BuyButton", &root.transform());
    engine::RectOf(*buy).Place({0.5f, 0.5f}, {0.0f, -55.0f}, {200.0f, 56.0f});
    buy->AddComponent<engine::Image>()->color = {0.95f, 0.7f, 0.15f, 1.0f};
    auto* price = buy->AddComponent<engine::Text>();
    price->font = engine::Font::Default();
    price->text = "$4.99";
    buy->AddComponent<engine::Button>();
}

void RegisterRows() {
    for (int section = 0; section < kSections; ++section)
        for (int i = 0; i < kRowsPerSection; ++i) {
            const std::string address = "Bench/ShopRow/" + std::to_string(section) + "/" + std::to_string(i);
            engine::Templates::Get().Register(address, BuildRow);
            ShopMenuSections::AddContent(static_cast<PurchaseMenuFocus>(section), address);
        }
}

void UnregisterRows() {
    for (int section = 0; section < kSections; ++section)
        for (int i = 0; i < kRowsPerSection; ++i)
            ShopMenuSections::RemoveContent(static_cast<PurchaseMenuFocus>(section),
                                            "Bench/ShopRow/" + std::to_string(section) + "/" + std::to_string(i));
}

float Sweep(float from, float to, int frame) {
    const int step = frame % (kSweepFrames + 1);
    return from + (to - from) * static_cast<float>(step) / static_cast<float>(kSweepFrames);
}

void BM_ShopMenu(benchmark::State& state) {
    engine::Engine engine(Quiet());
    auto* timer = engine::GameObject::Create("FrameTimer")->AddComponent<FrameTimer>();
    ShopMenuServices::Get().frameTimer = [timer]() -> const FrameTimer* { return timer; };
    RegisterShopMenuTemplates();
    RegisterRows();
    auto* events = engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    events->readInput = false;

    // From the open until every row is built and the first focus is applied.
    const auto start = std::chrono::steady_clock::now();
    PurchaseMenu* menu = PurchaseMenu::CreateOrFocus(nullptr, PurchaseMenuFocus::Offers, TransactionUISource::Shop);
    menu->gameObject().GetComponent<engine::Canvas>()->screenSizeOverride = {1280, 720};
    int frames = 0;
    while (!menu->built()) {
        engine.Step(kFrame);
        ++frames;
    }
    engine.Step(kFrame);
    ++frames;
    const double openMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    engine::EventSystem::LayoutCanvases();

    // The positions of the first and the last focus.
    menu->Focus(PurchaseMenuFocus::Offers);
    const float first = menu->scrollRect->horizontalNormalizedPosition();
    menu->Focus(PurchaseMenuFocus::Snakes);
    engine.Step(kFrame);
    const float last = menu->scrollRect->horizontalNormalizedPosition();
    int frame = 0;
    for (auto _ : state) {
        menu->scrollRect->SetNormalizedPosition({Sweep(first, last, frame), 0.0f});
        engine.Step(kFrame);
        ++frame;
    }
    int lit = 0;
    for (const FocusElement& element : menu->focusElements) lit += element.button->focusOn() ? 1 : 0;
    state.counters["rows"] = static_cast<double>(menu->gameObject().GetComponentsInChildren<engine::Button>().size());
    state.counters["open_frames"] = frames;
    state.counters["open_ms"] = openMs;
    state.counters["lit_buttons"] = lit;
    state.counters["last_position"] = last;
    for (MenuBase* open : MenuBase::OpenMenus()) engine::DestroyImmediate(&open->gameObject());
    UnregisterRows();
    ShopMenuServices::Get().frameTimer = nullptr;
}
BENCHMARK(BM_ShopMenu)->Unit(benchmark::kMillisecond);

// The same widgets without the shop's logic.
void BM_BareShopWidgets(benchmark::State& state) {
    engine::Engine engine(Quiet());
    engine::GameObject* root = engine::GameObject::Create("Canvas");
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->scaleMode = engine::CanvasScaleMode::ScaleWithScreenSize;
    canvas->referenceResolution = {1280.0f, 720.0f};
    canvas->screenSizeOverride = {1280, 720};
    auto* events = engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    events->readInput = false;
    for (int i = 0; i < kSections; ++i) {
        engine::GameObject* button = engine::GameObject::Create("NavButton", &root->transform());
        engine::RectOf(*button).Place({0.5f, 0.5f}, {-460.0f + 230.0f * static_cast<float>(i), 240.0f}, {210.0f, 52.0f});
        button->AddComponent<engine::Image>();
        button->AddComponent<engine::Button>();
    }
    engine::GameObject* view = engine::GameObject::Create("Scroll", &root->transform());
    engine::RectOf(*view).Place({0.5f, 0.5f}, {0.0f, -60.0f}, {1240.0f, 520.0f});
    view->AddComponent<engine::RectMask2D>();
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    scroll->vertical = false;
    scroll->movementType = engine::ScrollRect::MovementType::Clamped;
    engine::GameObject* content = engine::GameObject::Create("Content", &view->transform());
    engine::RectOf(*content).Place({0.0f, 0.5f}, {0.0f, 0.0f}, {10.0f, 520.0f}, {0.0f, 0.5f});
    auto* row = content->AddComponent<engine::HorizontalLayoutGroup>();
    row->spacing = 30.0f;
    row->childForceExpandWidth = false;
    content->AddComponent<engine::ContentSizeFitter>()->horizontalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    scroll->content = &engine::RectOf(*content);
    for (int s = 0; s < kSections; ++s) {
        engine::GameObject* section = engine::GameObject::Create("Section", &content->transform());
        section->AddComponent<engine::Image>();
        auto* grid = section->AddComponent<engine::GridLayoutGroup>();
        grid->cellSize = kCell;
        grid->spacing = {16.0f, 16.0f};
        grid->padding.top = 64.0f;
        grid->constraint = engine::GridLayoutGroup::Constraint::FixedRowCount;
        grid->constraintCount = 2;
        grid->startAxis = engine::GridLayoutGroup::Axis::Vertical;
        for (int i = 0; i < kRowsPerSection; ++i) BuildRow(*engine::GameObject::Create("Row", &section->transform()));
    }
    engine.Step(kFrame);
    engine::EventSystem::LayoutCanvases();
    int frame = 0;
    for (auto _ : state) {
        scroll->SetNormalizedPosition({Sweep(0.0f, 1.0f, frame), 0.0f});
        engine.Step(kFrame);
        ++frame;
    }
    state.counters["rows"] = kSections * kRowsPerSection;
}
BENCHMARK(BM_BareShopWidgets)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
