// A shop section of 300 purchasable pack cards (name, cost field, reward amounts, icon, buy
// component) opened in the shop menu and built over frames within its frame budget, against
// creating 300 bare engine widgets of the same shape in the same run. Counters: ms of one
// whole build and the frames it took.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "core/app/FrameTimer.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "menus/shop/ShopMenu.h"
#include "menus/shop/ShopMenuServices.h"
#include "menus/shop/ShopMenuTemplates.h"
#include "menus/shop/ShopPack.h"
#include "menus/shop/SnakePackMenu.h"
#include "meta/PurchaseManager.h"
#include "meta/ShopPackDescription.h"
#include "ui/menus/MenuBase.h"

namespace {

using namespace brenmoor;
using Clock = std::chrono::steady_clock;

// Builds 300 cards twice, once through the real shop menu and once as plain widgets, and reports
// both under the same three counters. The shop side generates a description database as JSON,
// registers one template per row as content of the Resources section, then opens the menu and
// steps the engine until the menu says it is built. A row looks up its pack when it is
// instantiated, so the database has to be installed before the menu opens. The bare side creates
// its widgets in one go and steps once.
constexpr int kEntries = 300;
// Product ids run from 50000 to 50299 and pack ids from 51000 to 51299. The bases lie 1000 apart,
// so with more than 1000 entries products and packs would share ids.
constexpr int kFirstProduct = 50000;
constexpr int kFirstPack = 51000;
constexpr float kFrame = 1.0f / 60.0f;
constexpr glm::vec2 kCell{260.0f, 200.0f};

// Coins and gems; 300 game-currency products of gems, each in a resource pack.
std::string DatabaseJson() {
    std::string links, records;
    auto add = [&](int id, const std::string& path, const std::string& type, const std::string& record) {
        // The comma goes in front of every entry except the first, because JSON forbids a trailing
        // one. The path is passed once and used both in the link and as the record's key, so the
        // two match.
        links += (links.empty() ? "" : ",") + std::string(R"({"id": )") + std::to_string(id) + R"(, "path": ")" + path +
                 R"(", "typeName": ")" + type + R"("})";
        records += (records.empty() ? "" : ",") + std::string("\"") + path + "\": " + record;
    };
    const std::string stack = R"([{"_t": "StackableComponentDescription", "id": 1}])";
    add(10029, "Items/PaidGems", "ItemDescription", R"({"id": 10029, "componentDescriptions": )" + stack + "}");
    add(10031, "Items/Coins", "ItemDescription", R"({"id": 10031, "componentDescriptions": )" + stack + "}");
    for (int i = 0; i < kEntries; ++i) {
        const std::string product = std::to_string(kFirstProduct + i);
        const std::string pack = std::to_string(kFirstPack + i);
        // Price and reward grow with the index: entry 0 costs 10 of item 10031 and gives 1 of item
        // 10029, entry 299 costs 309 and gives 300.
        add(kFirstProduct + i, "Shop/Product" + product, "ShopProductDescription",
            R"({"id": )" + product + R"(, "costs": {"resourceCosts": [{"resourceItemDescription": 10031, "count": )" +
                std::to_string(10 + i) + R"(}], "cashCosts": []}, "rewards": {"resourceRewards": [{"resourceItemDescription": 10029, "count": )" +
                std::to_string(1 + i) + "}]}}");
        // A pack names the product with the same index, so pack 51005 points to product 50005.
        add(kFirstPack + i, "Packs/Pack" + pack, "ShopPackDescription",
            R"({"id": )" + pack + R"(, "type": 2, "purchasable": )" + product + "}");
    }
    return R"({"version": 1, "balanceDataType": 1, "links": [)" + links + R"(], "descriptions": {)" + records + "}}";
}

std::string RowAddress(int i) { return "Bench/PackRow/" + std::to_string(i); }

void RegisterRows() {
    for (int i = 0; i < kEntries; ++i) {
        // The callback runs when the row is instantiated, after this loop has ended, so it
        // captures i by value.
        engine::Templates::Get().Register(RowAddress(i), [i](engine::GameObject& root) {
            engine::GameObject* card = engine::Templates::Get().Instantiate(ShopPack::PREFAB, &root.transform());
            const auto* pack = DescriptionDatabase::instance().FindDescription<ShopPackDescription>(kFirstPack + i);
            card->GetComponent<ShopPack>()->Initialize(pack, TransactionUISource::Shop);
        });
        ShopMenuSections::AddContent(PurchaseMenuFocus::Resources, RowAddress(i));
    }
}

void UnregisterRows() {
    // Google Benchmark may call the benchmark function several times to settle the iteration
    // count; without this, each further call would add the same addresses again.
    for (int i = 0; i < kEntries; ++i) ShopMenuSections::RemoveContent(PurchaseMenuFocus::Resources, RowAddress(i));
}

void BM_ShopPackSection(benchmark::State& state) {
    engine::Engine engine(bench::QuietEngineSettings());
    DescriptionDatabase::SetInstance(DescriptionDatabase::FromJson(DatabaseJson()));
    auto* timer = engine::GameObject::Create("FrameTimer")->AddComponent<FrameTimer>();
    // The lambda holds a raw pointer to a component of this function's engine, so it is cleared at
    // the end, before the engine goes out of scope.
    ShopMenuServices::Get().frameTimer = [timer]() -> const FrameTimer* { return timer; };
    RegisterShopMenuTemplates();
    RegisterSnakePackMenuTemplates();
    RegisterRows();
    auto* events = engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    events->readInput = false;
    // The time is summed over all iterations, while frames and cards are overwritten, so those two
    // describe the last build.
    double totalMs = 0.0;
    int frames = 0;
    size_t cards = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        PurchaseMenu* menu = PurchaseMenu::CreateOrFocus(nullptr, PurchaseMenuFocus::Resources, TransactionUISource::Shop);
        // The bare canvas gets the same size, so both sides lay out for equal screens.
        menu->gameObject().GetComponent<engine::Canvas>()->screenSizeOverride = {1280, 720};
        frames = 0;
        while (!menu->built()) {
            engine.Step(kFrame);
            ++frames;
        }
        totalMs += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        // Counted after the clock was read, so the tree search stays out of the ms counter, though
        // the library's own time still includes it.
        cards = menu->gameObject().GetComponentsInChildren<ShopPack>().size();
        state.PauseTiming();
        for (MenuBase* open : MenuBase::OpenMenus()) engine::DestroyImmediate(&open->gameObject());
        // One untimed frame without the menu, so that work left over from its destruction does not
        // fall into the next build.
        engine.Step(kFrame);
        state.ResumeTiming();
    }
    state.counters["ms"] = totalMs / static_cast<double>(state.iterations());
    state.counters["frames"] = frames;
    state.counters["cards"] = static_cast<double>(cards);
    UnregisterRows();
    ShopMenuServices::Get().frameTimer = nullptr;
    DescriptionDatabase::SetInstance(nullptr);
}
BENCHMARK(BM_ShopPackSection)->Unit(benchmark::kMillisecond);

// One card's widgets without the shop's logic: its fill, name, cost icon and text, reward
// amount, icon and buy button.
void BareCard(engine::Transform& parent) {
    // One card is seven objects with four images, three texts and a button, so 300 cards make
    // 2,100 objects. They all hang below the parent, so destroying the canvas object removes them.
    engine::GameObject* root = engine::GameObject::Create("Card", &parent);
    engine::RectOf(*root).sizeDelta = kCell;
    root->AddComponent<engine::Image>()->color = {0.16f, 0.2f, 0.33f, 1.0f};
    auto text = [&](const char* name, glm::vec2 at, const char* value) {
        engine::GameObject* object = engine::GameObject::Create(name, &root->transform());
        engine::RectOf(*object).Place({0.5f, 0.5f}, at, {200.0f, 30.0f});
        auto* t = object->AddComponent<engine::Text>();
        t->font = engine::Font::Default();
        t->text = value;
    };
    text("Name", {0.0f, 75.0f}, "Gems");
    text("RewardCount", {0.0f, 40.0f}, "x40");
    engine::GameObject* icon = engine::GameObject::Create("Icon", &root->transform());
    engine::RectOf(*icon).Place({0.5f, 0.5f}, {0.0f, 0.0f}, {64.0f, 64.0f});
    icon->AddComponent<engine::Image>();
    engine::GameObject* buy = engine::GameObject::Create("BuyButton", &root->transform());
    engine::RectOf(*buy).Place({0.5f, 0.5f}, {0.0f, -65.0f}, {200.0f, 50.0f});
    buy->AddComponent<engine::Image>()->color = {0.95f, 0.7f, 0.15f, 1.0f};
    buy->AddComponent<engine::Button>();
    // The cost icon and text are children of the button, not of the card, so their offsets count
    // from the button.
    engine::GameObject* coin = engine::GameObject::Create("CostIcon", &buy->transform());
    engine::RectOf(*coin).Place({0.5f, 0.5f}, {-60.0f, 0.0f}, {30.0f, 30.0f});
    coin->AddComponent<engine::Image>();
    engine::GameObject* cost = engine::GameObject::Create("CostText", &buy->transform());
    engine::RectOf(*cost).Place({0.5f, 0.5f}, {20.0f, 0.0f}, {120.0f, 40.0f});
    auto* costText = cost->AddComponent<engine::Text>();
    costText->font = engine::Font::Default();
    costText->text = "100";
}

void BM_BarePackWidgets(benchmark::State& state) {
    engine::Engine engine(bench::QuietEngineSettings());
    auto* events = engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    events->readInput = false;
    double totalMs = 0.0;
    for (auto _ : state) {
        const auto start = Clock::now();
        engine::GameObject* root = engine::GameObject::Create("Canvas");
        auto* canvas = root->AddComponent<engine::Canvas>();
        canvas->screenSizeOverride = {1280, 720};
        auto* grid = root->AddComponent<engine::GridLayoutGroup>();
        grid->cellSize = kCell;
        for (int i = 0; i < kEntries; ++i) BareCard(root->transform());
        // The step lies inside the measured span, so the time covers the engine's first frame with
        // the new widgets and not just their creation.
        engine.Step(kFrame);
        totalMs += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        state.PauseTiming();
        engine::DestroyImmediate(root);
        state.ResumeTiming();
    }
    state.counters["ms"] = totalMs / static_cast<double>(state.iterations());
    state.counters["frames"] = 1;
    state.counters["cards"] = kEntries;
}
BENCHMARK(BM_BarePackWidgets)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
