// The card choosers: which cards are listed and in what order, how they are dealt over the rows,
// the build spread over frames, selection and centring, and the seen marks the menu applies.
#include "menus/cards/CardSelectionMenu.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backend/services/IValidationService.h"
#include "core/time/DateTime.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/ItemComponents.h"
#include "engine/ui/Canvas.h"
#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "menus/cards/CardSelectionEntry.h"
#include "menus/cards/CardSelectionMenus.h"
#include "menus/cards/NotificationCounter.h"
#include "support/EngineTestSupport.h"
#include "ui/menus/MenuBase.h"

namespace brenmoor {
namespace {

// The tests fill this by position, so the order of the fields matters: {1, 0, 0, false, true} is a
// hidden card, {1, 0, 0, false, false, true} one whose season has not begun.
struct Card {
    int id;
    int rarity = 0;
    int order = 0;
    bool free = false;
    bool hidden = false;
    bool futureSeason = false;
};

// A database of death-effect cards (each with a viewed mark and a card component) and one egg.
std::string CardDatabase(const std::vector<Card>& cards) {
    // Thirty days after the real present, so a card marked futureSeason stays out of season for
    // the whole run without a fixed date that would one day pass.
    const int64_t future = DateTime::UtcNow().Ticks() + 30 * TimeSpan::TicksPerDay;
    std::string links;
    std::string records;
    for (const Card& c : cards) {
        const std::string id = std::to_string(c.id);
        // Links and records end in a comma here, which is valid JSON because the egg is appended
        // after them without one. An empty card list works for the same reason.
        links += "{\"id\": " + id + ", \"path\": \"Effects/" + id +
                 "\", \"typeName\": \"SnakeDeathEffectDescription\", \"rarity\": " + std::to_string(c.rarity) +
                 ", \"order\": " + std::to_string(c.order) + ", \"isFree\": " + (c.free ? "true" : "false") +
                 ", \"hidden\": " + (c.hidden ? "true" : "false") +
                 (c.futureSeason ? ", \"firstSeasonStart\": " + std::to_string(future) : std::string()) + "},";
        records += "\"Effects/" + id + "\": {\"id\": " + id +
                   ", \"componentDescriptions\": [{\"_t\": \"ItemViewedComponentDescription\", \"id\": 1},"
                   " {\"_t\": \"CardComponentDescription\", \"id\": 2, \"isFree\": " +
                   (c.free ? "true" : "false") + "}]},";
    }
    links += R"({"id": 900, "path": "Eggs/900", "typeName": "SnakeEggSkinDescription"})";
    records += R"("Eggs/900": {"id": 900, "componentDescriptions": [{"_t": "ItemViewedComponentDescription", "id": 1}]})";
    return "{\"version\": 1, \"links\": [" + links + "], \"descriptions\": {" + records + "}}";
}

// Stores the ids of each request as one element and does nothing else. The size of sent is
// therefore the number of requests, and a viewed mark that changes on the user's items was not set
// by this service.
class RecordingValidation final : public IValidationService {
public:
    const std::string& registeredName() const override { return name_; }
    const std::string& baseUrl() const override { return name_; }
    void SetViewedItems(const std::vector<int32_t>& itemIds) override { sent.push_back(itemIds); }
    std::vector<std::vector<int32_t>> sent;

private:
    std::string name_ = "ValidationService";
};

// A chooser whose derived part puts `others` extra entries before the cards.
class TestCardMenu : public CardSelectionMenu<SnakeDeathEffectDescription> {
public:
    int others = 0;
    // Goes up when a build begins. A build restarted half-way counts again; one that merely goes
    // on after a pause does not.
    int buildsStarted = 0;
    using CardSelectionMenuBase::OnItemAdded;

protected:
    // Returns how many extras were dealt, and the cards go on from there. With three rows and two
    // extras, rows 0 and 1 are taken and the first card lands in row 2. A null selectedEntry
    // reports that no extra is the selected one.
    int32_t CreateOtherEntries(engine::Transform*& selectedEntry) override {
        ++buildsStarted;
        selectedEntry = nullptr;
        for (int i = 0; i < others; ++i)
            engine::GameObject::Create("Extra", entryPanels[static_cast<size_t>(i) % entryPanels.size()]);
        return others;
    }
};

class CardSelectionMenuTest : public engine::testing::EngineTest {
protected:
    // The services are global, so they are emptied before this test's own hooks go in. While
    // elapsed stays 0 a build has no reason to pause, and the whole list is there after one frame.
    CardSelectionMenuTest() {
        RegisterCardSelectionTemplates();
        CardSelectionServices& services = CardSelectionServices::Get();
        services = {};
        services.localUser = [this] { return &user; };
        services.validationService = [this] { return &validation; };
        services.frameElapsedMilliseconds = [this] { return elapsed; };
        CardCounterServices::Get().localUser = [this]() -> const LocalUser* { return &user; };
    }
    // The hooks capture this fixture, so they must be gone before its user and validation are. The
    // screen size is global as well and is changed by OpenMenu.
    ~CardSelectionMenuTest() override {
        engine::Screen::SetSize(engine::Screen::kReferenceSize);
        CardSelectionServices::Get() = {};
        CardCounterServices::Get() = {};
        DescriptionDatabase::SetInstance(nullptr);
    }

    void UseCards(const std::vector<Card>& cards) {
        DescriptionDatabase::SetInstance(DescriptionDatabase::FromJson(CardDatabase(cards)));
    }
    const ItemDescription& Description(int id) {
        return *DescriptionDatabase::instance().FindDescription<ItemDescription>(id);
    }
    // Owns the card; `seen` sets its viewed mark.
    void Own(int id, bool seen) {
        // The component is used unchecked, which holds because CardDatabase gives its records a
        // viewed mark. The mark is written after AddItem has returned, so listeners to the added
        // item run before it.
        for (BaseItem* item : user.AddItem(Description(id), 1))
            item->FindComponent<ItemViewedComponent>()->viewed = seen;
    }
    // The extras and the selected id have to be set before the step, in which the first build
    // runs. A selectedId of 0 leaves Show uncalled.
    TestCardMenu* OpenMenu(int rows, int others = 0, int selectedId = 0) {
        engine::GameObject* root = engine::GameObject::Create("Chooser");
        // A 640x360 screen, one unit a pixel: the cases count cards by pixel.
        engine::Screen::SetSize({640, 360});
        root->AddComponent<engine::Canvas>()->scaleMode = engine::CanvasScaleMode::ConstantPixelSize;
        auto* menu = root->AddComponent<TestCardMenu>();
        BuildCardSelectionLayout(*root, *menu, rows);
        menu->others = others;
        if (selectedId > 0) menu->Show(selectedId);
        engine.Step(0.02f);
        return menu;
    }
    // The ids in each row (-1 for a derived menu's extra entry).
    static std::vector<std::vector<int>> Rows(const CardSelectionMenuBase& menu) {
        // Reads the children of the panels instead of the menu's list of entries, so it shows
        // where the objects really hang and in what sibling order.
        std::vector<std::vector<int>> rows;
        for (engine::Transform* panel : menu.entryPanels) {
            auto& ids = rows.emplace_back();
            for (engine::Transform* child : panel->children()) {
                auto* entry = child->gameObject().GetComponent<CardSelectionEntry>();
                ids.push_back(entry != nullptr ? entry->descriptionLink()->id : -1);
            }
        }
        return rows;
    }
    static std::vector<int> Order(const CardSelectionMenuBase& menu) {
        std::vector<int> ids;
        for (CardSelectionEntry* entry : menu.entries()) ids.push_back(entry->descriptionLink()->id);
        return ids;
    }

    BrenmoorLocalUser user;
    RecordingValidation validation;
    int64_t elapsed = 0;
};

// Free cards count as unlocked without being owned. With equal rarity and order they fall back to
// the id, so the list runs from 1 to count.
std::vector<Card> Plain(int count) {
    std::vector<Card> cards;
    for (int i = 1; i <= count; ++i) cards.push_back({i, 0, 0, true});
    return cards;
}

TEST_F(CardSelectionMenuTest, CardsFillTheRowsColumnByColumnAfterTheExtraEntries) {
    struct Case {
        int rows, cards, others;
        std::vector<std::vector<int>> expected;
    };
    // Extras and cards share one running index, and index % rows gives the row. In the second case
    // card 1 has index 2 and goes to the third row; card 2 has index 3 and starts again at the
    // first.
    const std::vector<Case> cases = {
        {3, 7, 0, {{1, 4, 7}, {2, 5}, {3, 6}}},
        {3, 7, 2, {{-1, 2, 5}, {-1, 3, 6}, {1, 4, 7}}},
        {2, 3, 0, {{1, 3}, {2}}},
        {1, 2, 1, {{-1, 1, 2}}},
    };
    for (const Case& c : cases) {
        UseCards(Plain(c.cards));
        TestCardMenu* menu = OpenMenu(c.rows, c.others);
        EXPECT_EQ(Rows(*menu), c.expected) << c.rows << " rows, " << c.cards << " cards, " << c.others << " extra";
        engine::DestroyImmediate(&menu->gameObject());
    }
}

TEST_F(CardSelectionMenuTest, UnlockedCardsComeFirstThenSeenBeforeNewThenRarityOrderAndId) {
    UseCards({
        {1, 0, 0},              // locked
        {2, 2, 0},              // owned, seen, rare
        {3, 1, 0},              // owned, new
        {4, 1, 0},              // owned, seen: before the new card of equal rarity
        {5, 1, 0, true},        // free, never owned: unlocked and not new
        {6, 0, 5},              // locked, later order
        {7, 0, 5},              // locked, same order: by id
    });
    Own(2, true);
    Own(3, false);
    Own(4, true);
    TestCardMenu* menu = OpenMenu(1);
    // Being seen outranks rarity: card 2, seen and of rarity 2, precedes card 3, new and of rarity
    // 1. Cards 4 and 5 tie on both and fall to the id. Among the locked ones, order 0 puts card 1
    // before 6 and 7.
    EXPECT_EQ(Order(*menu), (std::vector<int>{4, 5, 2, 3, 1, 6, 7}));
}

TEST_F(CardSelectionMenuTest, OwnedCardsAreListedEvenWhenHiddenOrOutOfSeason) {
    UseCards({
        {1, 0, 0, false, true},         // hidden, locked
        {2, 0, 0, false, false, true},  // season not begun, locked
        {3, 0, 0, false, true},         // hidden, owned
        {4, 0, 0, false, false, true},  // season not begun, owned
        {5},                            // visible, locked
    });
    Own(3, true);
    Own(4, true);
    TestCardMenu* menu = OpenMenu(1);
    // Cards 1 and 3 differ only in ownership, and so do 2 and 4, so the pairs show that owning a
    // card is what keeps it listed. Card 5 comes last because it is locked.
    EXPECT_EQ(Order(*menu), (std::vector<int>{3, 4, 5}));
}

TEST_F(CardSelectionMenuTest, TheFilterNarrowsTheListOnlyWhenFilteringIsOnAndItsChangeRestartsTheBuild) {
    // Ignores the filter's value, so the numbers passed to the event below are arbitrary; what
    // counts is that it is raised.
    struct OddOnly : CustomizationFilter {
        bool IsVisible(const DescriptionLink& link) const override { return link.id % 2 == 1; }
    };
    UseCards(Plain(6));
    engine::GameObject* root = engine::GameObject::Create("Chooser");
    auto* filter = root->AddComponent<OddOnly>();
    auto* menu = root->AddComponent<TestCardMenu>();
    BuildCardSelectionLayout(*root, *menu, 1);
    menu->customizationFilter = filter;
    // Every card takes 60 ms: two fit in a frame.
    int calls = 0;
    elapsed = 0;
    // The checks read 0, 60 and 120 ms in turn. The third is over the limit of 100, so the build
    // pauses with cards 1 and 3 made and card 5 still waiting.
    CardSelectionServices::Get().frameElapsedMilliseconds = [&calls] { return static_cast<int64_t>(60 * (calls++ % 3)); };
    engine.Step(0.02f);
    EXPECT_EQ(menu->entries().size(), 2u);
    EXPECT_TRUE(menu->isBuilding());

    // Raised in the middle of a build: the half-made list is given up and a new build begins
    // inside the call, before any further frame.
    filter->FilterChangedEvent.Invoke(1);
    EXPECT_EQ(menu->buildsStarted, 2);
    calls = 0;
    CardSelectionServices::Get().frameElapsedMilliseconds = [] { return int64_t{0}; };
    engine.Step(0.02f);
    EXPECT_EQ(Order(*menu), (std::vector<int>{1, 3, 5}));
    EXPECT_FALSE(menu->isBuilding());

    // The filter stays attached but is no longer obeyed, so the even ids come back. As the clock
    // now stands at 0, the build is complete when Invoke returns and needs no step.
    menu->canFilter = false;
    filter->FilterChangedEvent.Invoke(2);
    EXPECT_EQ(Order(*menu), (std::vector<int>{1, 2, 3, 4, 5, 6}));

    // Hidden, the menu no longer listens to the filter.
    root->SetActive(false);
    filter->FilterChangedEvent.Invoke(3);
    EXPECT_EQ(menu->buildsStarted, 3);
}

TEST_F(CardSelectionMenuTest, ALongListIsBuiltOverSeveralFramesCentredOnTheSelectedCardOnceItExists) {
    UseCards(Plain(30));
    // More than 100 ms have passed in the frame at every eleventh check.
    int calls = 0;
    // 100 ms is still within the limit. Checks 1 to 10 let ten cards through and check 11 pauses.
    // The next frame builds card 11 unchecked, and checks 12 to 21 admit ten more, which makes 21.
    // The remaining nine fit in the third frame.
    CardSelectionServices::Get().frameElapsedMilliseconds = [&calls] {
        return static_cast<int64_t>(++calls % 11 == 0 ? 101 : 100);
    };
    TestCardMenu* menu = OpenMenu(2, 0, 16);
    EXPECT_EQ(menu->entries().size(), 10u);
    EXPECT_FLOAT_EQ(menu->scrollRect->horizontalNormalizedPosition(), 0.0f) << "no selected card yet";
    engine.Step(0.02f);
    EXPECT_EQ(menu->entries().size(), 21u) << "after a pause the waiting card is built before the next check";
    // Cards of 100 with gaps of 8 in a view of 640: card 16 (column 8) has its centre at 806.
    // Eleven columns (1180 wide) put it at (806 - 320) / (1180 - 640).
    EXPECT_NEAR(menu->scrollRect->horizontalNormalizedPosition(), 0.9f, 1e-4f) << "centred before pausing";
    engine.Step(0.02f);
    EXPECT_EQ(menu->entries().size(), 30u);
    EXPECT_FALSE(menu->isBuilding());
    EXPECT_EQ(menu->buildFrames(), 3);
    // Fifteen columns (1612 wide): (806 - 320) / (1612 - 640).
    EXPECT_NEAR(menu->scrollRect->horizontalNormalizedPosition(), 0.5f, 1e-4f);

    int selected = 0;
    for (CardSelectionEntry* entry : menu->entries()) {
        EXPECT_EQ(entry->selected(), entry->descriptionLink()->id == 16);
        selected += entry->selected() ? 1 : 0;
    }
    EXPECT_EQ(selected, 1);
}

TEST_F(CardSelectionMenuTest, CentringPutsTheEntryInTheMiddleOfTheViewportWithinTheEnds) {
    UseCards(Plain(30));
    TestCardMenu* menu = OpenMenu(1);
    engine::ScrollRect& scroll = *menu->scrollRect;
    const auto& entries = menu->entries();
    // The first centre, 50, lies left of half the viewport, so the position is held at 0. The last
    // is at 29 * 108 + 50 = 3182 of 3232, and (3182 - 320) / (3232 - 640) exceeds 1, so it is held
    // at 1.
    CenterHorizontallyOnScrollRect(entries.front()->transform(), scroll);
    EXPECT_FLOAT_EQ(scroll.horizontalNormalizedPosition(), 0.0f);
    CenterHorizontallyOnScrollRect(entries.back()->transform(), scroll);
    EXPECT_FLOAT_EQ(scroll.horizontalNormalizedPosition(), 1.0f);
    CenterHorizontallyOnScrollRect(entries[15]->transform(), scroll);
    const auto* viewport = scroll.gameObject().GetComponent<engine::RectTransform>();
    const auto* entry = entries[15]->gameObject().GetComponent<engine::RectTransform>();
    // The new scroll position has to reach the rects in a frame before they are compared.
    engine.Step(0.02f);
    EXPECT_NEAR(entry->screenRect().center().x, viewport->screenRect().center().x, 0.5f);
}

TEST_F(CardSelectionMenuTest, ShowCentresOnTheCardAndAScrollPositionSavedOnHidingWinsAfterwards) {
    UseCards(Plain(30));
    TestCardMenu* menu = OpenMenu(1);
    menu->Show(30);
    EXPECT_FLOAT_EQ(menu->scrollRect->horizontalNormalizedPosition(), 1.0f);
    menu->Show(1);
    EXPECT_FLOAT_EQ(menu->scrollRect->horizontalNormalizedPosition(), 0.0f);
    menu->Show(16);
    const float middle = menu->scrollRect->horizontalNormalizedPosition();

    menu->gameObject().SetActive(false);
    ASSERT_TRUE(menu->scrollPosition().has_value());
    EXPECT_FLOAT_EQ(*menu->scrollPosition(), middle);
    menu->gameObject().SetActive(true);
    engine.Step(0.02f);
    // The same call moved the view to 1.0 earlier. Now the position saved on hiding takes
    // precedence, so the view stays where the player left it.
    menu->Show(30);
    EXPECT_FLOAT_EQ(menu->scrollRect->horizontalNormalizedPosition(), middle);
}

TEST_F(CardSelectionMenuTest, AnItemAddedWhileOpenDealsTheCardsAgainAndCountsAsSeen) {
    UseCards({{1}, {2}, {3}, {4}});
    Own(2, true);
    TestCardMenu* menu = OpenMenu(2, 1);
    EXPECT_EQ(Rows(*menu), (std::vector<std::vector<int>>{{-1, 1, 4}, {2, 3}}));

    Own(3, false);  // raises the item-added event: 3 is now unlocked, so it moves up
    EXPECT_EQ(Order(*menu), (std::vector<int>{2, 3, 1, 4}));
    // The new deal begins at the first row and leaves the extra entry at its head: 2 and 1 go to
    // the first row, 3 and 4 to the second.
    EXPECT_EQ(Rows(*menu), (std::vector<std::vector<int>>{{-1, 2, 1}, {3, 4}}));
    EXPECT_EQ(menu->viewedItems()->viewedItemIds(), (std::vector<int32_t>{3}));

    engine::DestroyImmediate(&menu->gameObject());
    ASSERT_EQ(validation.sent.size(), 1u);
    EXPECT_EQ(validation.sent[0], (std::vector<int32_t>{3}));
    EXPECT_FALSE(ViewedItemUtils::IsNewItem(user, 3));
}

TEST_F(CardSelectionMenuTest, NewCardCountersCountOwnedUnseenItemsOfTheirClassAndClearOnceTheMenuCloses) {
    UseCards({{1}, {2}, {3}, {4}});
    Own(3, true);
    // Nothing new to see: closing sends nothing.
    engine::DestroyImmediate(&OpenMenu(1)->gameObject());
    EXPECT_TRUE(validation.sent.empty());

    Own(1, false);
    Own(2, false);
    user.AddItem(Description(900), 1);  // a new egg: another counter's
    engine::GameObject* badges = engine::GameObject::Create("Badges");
    auto* effects = badges->AddComponent<DeathEffectNotificationCounter>();
    auto* eggs = badges->AddComponent<EggSkinNotificationCounter>();
    auto* avatars = badges->AddComponent<AvatarNotificationCounter>();
    // Cards 1 and 2 count; 3 has been seen and 4 is not owned.
    EXPECT_EQ(effects->GetCount(), 2);
    EXPECT_EQ(eggs->GetCount(), 1);
    EXPECT_EQ(avatars->GetCount(), 0);

    // Both new cards are fully on screen once the grid is laid out.
    TestCardMenu* menu = OpenMenu(1);
    engine.Step(0.02f);
    EXPECT_EQ(effects->GetCount(), 2) << "seen cards are marked only when the menu closes";
    menu->gameObject().SetActive(false);
    ASSERT_EQ(validation.sent.size(), 1u);
    EXPECT_EQ(validation.sent[0], (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(effects->GetCount(), 0);
    EXPECT_EQ(eggs->GetCount(), 1);

    // Shown and hidden again, the same ids go again.
    menu->gameObject().SetActive(true);
    menu->gameObject().SetActive(false);
    ASSERT_EQ(validation.sent.size(), 2u);
    EXPECT_EQ(validation.sent[1], (std::vector<int32_t>{1, 2}));
}

TEST_F(CardSelectionMenuTest, OnlyNewCardsThatWereFullyOnScreenCountAsSeen) {
    UseCards(Plain(12));
    for (int id = 1; id <= 12; ++id) Own(id, id == 3);
    TestCardMenu* menu = OpenMenu(1);
    engine.Step(0.02f);
    // Cards of 100 with gaps of 8 on a screen 640 wide: the first six columns fit whole.
    ASSERT_EQ(Order(*menu), (std::vector<int>{3, 1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    // Six cards and five gaps make 6 * 100 + 5 * 8 = 640, exactly the width. Card 3 is among the
    // six but was seen before, so five ids are collected.
    EXPECT_EQ(menu->viewedItems()->viewedItemIds(), (std::vector<int32_t>{1, 2, 4, 5, 6}));
    menu->gameObject().SetActive(false);
    EXPECT_FALSE(ViewedItemUtils::IsNewItem(user, 6));
    EXPECT_TRUE(ViewedItemUtils::IsNewItem(user, 7));
    // Eleven cards were new and five of them are now marked, which leaves 7 to 12.
    EXPECT_EQ(DeathEffectNotificationCounter::CountNewItems(user), 6);
}

TEST_F(CardSelectionMenuTest, SeenMarksWaitWhileTheMainControllerIsGone) {
    UseCards({{1}});
    Own(1, false);
    bool exists = false;
    // The flag is captured by reference, so setting it below changes the answer for the menu that
    // is already open.
    CardSelectionServices::Get().mainControllerExists = [&exists] { return exists; };
    TestCardMenu* menu = OpenMenu(1);
    engine.Step(0.02f);
    menu->gameObject().SetActive(false);
    EXPECT_TRUE(validation.sent.empty());
    EXPECT_TRUE(ViewedItemUtils::IsNewItem(user, 1));
    exists = true;
    menu->gameObject().SetActive(true);
    menu->gameObject().SetActive(false);
    EXPECT_EQ(validation.sent.size(), 1u);
    EXPECT_FALSE(ViewedItemUtils::IsNewItem(user, 1));
}

TEST_F(CardSelectionMenuTest, AnAccessoryChooserOpensFromItsItemWithThatCardSelected) {
    UseCards(Plain(5));
    CardSelectionCustomizationMenus menus;
    // The chooser is opened by way of the customization menus instead of OpenMenu, so the test has
    // to find it as the top menu.
    menus.OpenDeathEffectSelection(*DescriptionDatabase::instance().FindDescription<SnakeDeathEffectDescription>(4));
    engine.Step(0.02f);
    MenuBase* top = MenuBase::topMenu();
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->address(), DeathEffectSelectionMenu::PREFAB);
    auto* chooser = top->gameObject().GetComponent<DeathEffectSelectionMenu>();
    ASSERT_NE(chooser, nullptr);
    ASSERT_EQ(chooser->entries().size(), 5u);
    EXPECT_EQ(chooser->selectedItemId(), 4);
    // Plain cards are sorted by id, so index 3 holds card 4.
    EXPECT_TRUE(chooser->entries()[3]->selected());
}

}  // namespace
}  // namespace brenmoor
