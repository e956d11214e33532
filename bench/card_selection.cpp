// The card chooser with 1,000 cards, each figure beside the same number of bare engine widgets
// in the same run:
//   Fill/Chooser     opening the chooser and stepping frames until its grid is full (the cards
//                    listed, sorted, dealt over three rows, selected, centred, laid out).
//   Fill/Bare        the same scroll view, rows and entry widgets made directly, laid out once.
//   Frame/*          one frame of the full grid (layout, scroll view, entries) against the bare one.
// Counters: ms_per_frame (frame time while filling, or per steady frame), frames_to_fill.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "backend/services/IValidationService.h"
#include "bench/BenchSupport.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/ItemComponents.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "menus/cards/CardSelectionEntry.h"
#include "menus/cards/CardSelectionMenus.h"
#include "ui/menus/MenuBase.h"

namespace {

using namespace brenmoor;
using Clock = std::chrono::steady_clock;

// Given to the chooser's templates and used for the bare grid, so both deal their cards over the
// same number of rows.
constexpr int kRows = 3;
constexpr float kFrameSeconds = 1.0f / 60.0f;

double Ms(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// Death-effect cards of mixed rarity and order; every tenth is owned, half of those unseen.
std::string CardDatabase(int cards) {
    // Builds two JSON parts in step: links, which give each card's id, type, rarity and order, and
    // records, keyed by the same path as the link. Card 10 has the path Effects/10, rarity 10 % 4
    // = 2 and order 70 % 13 = 5. The multiplication by 7 scatters the order values, so the ids do
    // not arrive already sorted.
    std::string links;
    std::string records;
    for (int i = 1; i <= cards; ++i) {
        const std::string id = std::to_string(i);
        links += "{\"id\": " + id + ", \"path\": \"Effects/" + id +
                 "\", \"typeName\": \"SnakeDeathEffectDescription\", \"rarity\": " + std::to_string(i % 4) +
                 ", \"order\": " + std::to_string((i * 7) % 13) + "},";
        // Each record carries the viewed component, because World looks it up on every item it
        // adds and uses the result without a check.
        records += "\"Effects/" + id + "\": {\"id\": " + id +
                   ", \"componentDescriptions\": [{\"_t\": \"ItemViewedComponentDescription\", \"id\": 1},"
                   " {\"_t\": \"CardComponentDescription\", \"id\": 2}]},";
    }
    // Each entry ends in a comma, and JSON allows none after the last one. This needs at least one
    // card, since pop_back() on an empty string is undefined.
    links.pop_back();
    records.pop_back();
    return "{\"version\": 1, \"links\": [" + links + "], \"descriptions\": {" + records + "}}";
}

class QuietValidation final : public IValidationService {
public:
    // Both accessors return the same string, so the base URL is only a placeholder and names no
    // host.
    const std::string& registeredName() const override { return name_; }
    const std::string& baseUrl() const override { return name_; }

private:
    std::string name_ = "ValidationService";
};

// An engine, the card database, a local user and the chooser's services, for one benchmark.
struct World {
    // The database is installed first, because the lookups and the user's items below depend on
    // it. The services capture this object's address, so a World must stay where it was built.
    explicit World(int cards) : engine(bench::QuietEngineSettings()) {
        DescriptionDatabase::SetInstance(DescriptionDatabase::FromJson(CardDatabase(cards)));
        // With 1,000 cards this adds 100 items, the ids 10, 20 and so on up to 1000.
        for (int i = 10; i <= cards; i += 10) {
            const auto* description = DescriptionDatabase::instance().FindDescription<ItemDescription>(i);
            // Multiples of 20 are marked as viewed: card 20 is, card 10 is not. Of 100 owned
            // cards, 50 stay unseen.
            for (BaseItem* item : user.AddItem(*description, 1))
                item->FindComponent<ItemViewedComponent>()->viewed = (i % 20) == 0;
        }
        CardSelectionServices& services = CardSelectionServices::Get();
        // Clears whatever was set before, so that only the two services assigned below are
        // present.
        services = {};
        services.localUser = [this] { return &user; };
        services.validationService = [this] { return &validation; };
        RegisterCardSelectionTemplates(kRows);
    }
    // The services and the database are global and outlive this object. They are reset here so
    // that no later code calls a lambda whose user is gone.
    ~World() {
        CardSelectionServices::Get() = {};
        DescriptionDatabase::SetInstance(nullptr);
    }
    // Declared first, so the engine exists before the user and the validation service and is
    // destroyed after them.
    engine::Engine engine;
    BrenmoorLocalUser user;
    QuietValidation validation;
};

// The chooser's widgets made by hand: a canvas, a clamped horizontal scroll view, three rows
// and, per card, a toggle image with a badge image.
engine::GameObject* BuildBareGrid(int cards) {
    // Everything made here hangs below this root, so a caller can destroy the whole grid through
    // it, as Fill_Bare does.
    engine::GameObject* root = engine::GameObject::Create("BareGrid");
    root->AddComponent<engine::Canvas>();
    engine::GameObject* view = engine::GameObject::Create("ScrollView", &root->transform());
    engine::RectOf(*view).StretchToParent();
    view->AddComponent<engine::RectMask2D>();
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    scroll->vertical = false;
    scroll->movementType = engine::ScrollRect::MovementType::Clamped;
    engine::GameObject* content = engine::GameObject::Create("Content", &view->transform());
    engine::RectTransform& contentRect = engine::RectOf(*content);
    // Anchored to the left edge over the full height of the view, with the pivot on that edge, so
    // the content grows to the right as its width is fitted.
    contentRect.anchorMin = {0.0f, 0.0f};
    contentRect.anchorMax = {0.0f, 1.0f};
    contentRect.pivot = {0.0f, 0.5f};
    auto* column = content->AddComponent<engine::VerticalLayoutGroup>();
    // The groups only position their children and leave their sizes alone, so the sizes set
    // through sizeDelta hold.
    column->childControlWidth = column->childControlHeight = false;
    column->childForceExpandWidth = column->childForceExpandHeight = false;
    content->AddComponent<engine::ContentSizeFitter>()->horizontalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    scroll->content = &contentRect;
    auto* group = root->AddComponent<engine::ToggleGroup>();
    engine::Transform* rows[kRows];
    for (int r = 0; r < kRows; ++r) {
        engine::GameObject* row = engine::GameObject::Create("Row", &content->transform());
        // Only the height is fixed. The width starts at zero and comes from the fitter added
        // below, according to the cards in the row.
        engine::RectOf(*row).sizeDelta = {0.0f, 100.0f};
        auto* line = row->AddComponent<engine::HorizontalLayoutGroup>();
        line->childControlWidth = line->childControlHeight = false;
        line->childForceExpandWidth = line->childForceExpandHeight = false;
        row->AddComponent<engine::ContentSizeFitter>()->horizontalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
        rows[r] = &row->transform();
    }
    for (int i = 0; i < cards; ++i) {
        // Cards are dealt in turn: card 0 to the first row, 1 to the second, 2 to the third, 3 to
        // the first again. With 1,000 cards the rows get 334, 333 and 333.
        engine::GameObject* card = engine::GameObject::Create("Card", rows[i % kRows]);
        engine::RectOf(*card).sizeDelta = {100.0f, 100.0f};
        auto* layout = card->AddComponent<engine::LayoutElement>();
        layout->preferredWidth = layout->preferredHeight = 100.0f;
        card->AddComponent<engine::Image>();
        // One group on the root for all rows, so the toggles exclude each other across the whole
        // grid.
        card->AddComponent<engine::Toggle>()->SetGroup(group);
        engine::GameObject* badge = engine::GameObject::Create("NewBadge", &card->transform());
        engine::RectOf(*badge).Place({1.0f, 1.0f}, {-12.0f, -12.0f}, {24.0f, 24.0f});
        badge->AddComponent<engine::Image>();
        // The badge is made for every card but kept inactive, so its creation is part of the cost.
        badge->SetActive(false);
    }
    return root;
}

void Fill_Chooser(benchmark::State& state) {
    const int cards = static_cast<int>(state.range(0));
    World world(cards);
    double totalMs = 0.0;
    int64_t frames = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        auto* menu = DeathEffectSelectionMenu::Create(cards / 2, nullptr);
        // Steps at least once, so the frame count is never zero when it is divided by below.
        do {
            world.engine.Step(kFrameSeconds);
            ++frames;
        } while (menu->isBuilding());
        totalMs += Ms(start, Clock::now());
        if (static_cast<int>(menu->entries().size()) != cards) state.SkipWithError("the grid did not fill");
        // Tearing the menu down, and the frame after it, stay out of the benchmark's time. totalMs
        // has its own clock, already read above.
        state.PauseTiming();
        engine::DestroyImmediate(&menu->gameObject());
        world.engine.Step(kFrameSeconds);
        state.ResumeTiming();
    }
    const double runs = static_cast<double>(state.iterations());
    // The same total divided in two ways. If 4 runs took 40 frames and 200 ms, that is 5 ms per
    // frame, 10 frames to fill and 50 ms to fill.
    state.counters["ms_per_frame"] = totalMs / static_cast<double>(frames);
    state.counters["frames_to_fill"] = static_cast<double>(frames) / runs;
    state.counters["ms_to_fill"] = totalMs / runs;
}

void Fill_Bare(benchmark::State& state) {
    const int cards = static_cast<int>(state.range(0));
    // The bare grid reads no card from it, but it runs under the same engine settings and with the
    // same data loaded as the chooser.
    World world(cards);
    double totalMs = 0.0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        engine::GameObject* root = BuildBareGrid(cards);
        // The grid is built in one go and a single step lays it out. That makes frames_to_fill a
        // fixed 1, and ms_per_frame equal to ms_to_fill with the building included.
        world.engine.Step(kFrameSeconds);
        totalMs += Ms(start, Clock::now());
        state.PauseTiming();
        engine::DestroyImmediate(root);
        world.engine.Step(kFrameSeconds);
        state.ResumeTiming();
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["ms_per_frame"] = totalMs / runs;
    state.counters["frames_to_fill"] = 1.0;
    state.counters["ms_to_fill"] = totalMs / runs;
}

// The timed loop shared by both Frame benchmarks. The caller must have filled the grid and stepped
// it first, or the first frames would include that work.
void SteadyFrames(benchmark::State& state, World& world) {
    double totalMs = 0.0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        world.engine.Step(kFrameSeconds);
        totalMs += Ms(start, Clock::now());
    }
    bench::ReportFrameShare(state, totalMs, "ms_per_frame");
}

void Frame_Chooser(benchmark::State& state) {
    const int cards = static_cast<int>(state.range(0));
    World world(cards);
    auto* menu = DeathEffectSelectionMenu::Create(cards / 2, nullptr);
    // The filling is done here, before the timed loop, so only frames of a full grid are measured.
    do world.engine.Step(kFrameSeconds);
    while (menu->isBuilding());
    SteadyFrames(state, world);
}

void Frame_Bare(benchmark::State& state) {
    const int cards = static_cast<int>(state.range(0));
    World world(cards);
    BuildBareGrid(cards);
    // Takes the first layout of the new widgets out of the measured frames.
    world.engine.Step(kFrameSeconds);
    SteadyFrames(state, world);
}

// The argument reaches each function as state.range(0), the number of cards. It has to be the same
// in all four for the chooser and bare figures to compare.
BENCHMARK(Fill_Chooser)->Name("Fill/Chooser")->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(Fill_Bare)->Name("Fill/Bare")->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(Frame_Chooser)->Name("Frame/Chooser")->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(Frame_Bare)->Name("Frame/Bare")->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
