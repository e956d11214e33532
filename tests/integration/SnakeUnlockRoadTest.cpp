// The roads from the character list in the started game: a free or an owned snake opens its
// overview; a buyable or a battle-pass snake opens the unlock menu with its price, parts and
// marks; buying ends on the new snake's overview over the screen below the unlock menu. The
// unlock menu is compared with a stored picture (tests/integration/reference/snake_unlock_menu.png).
#include <memory>
#include <string>
#include <vector>

#include "StartupFixture.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/CosmeticDescriptions.h"
#include "data/items/ItemDescription.h"
#include "data/items/PlayerItems.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/render/Display.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRenderer.h"
#include "menus/cards/CardEntry.h"
#include "menus/cards/CardMenus.h"
#include "menus/cards/CardSelectionEntry.h"
#include "menus/cards/CardSelectionMenus.h"
#include "menus/customize/SnakeCustomizeMenu.h"
#include "menus/customize/SnakeCustomizeShop.h"
#include "menus/customize/SnakeOverviewMenu.h"
#include "menus/customize/SnakeUnlockMenu.h"
#include "menus/main/MainMenu.h"
#include "support/StoredPicture.h"
#include "ui/menus/MenuBase.h"

namespace brenmoor::testing {
namespace snake_unlock_road_test {

// Both tests walk the player's own path: Start launches the game and fills the purse,
// OpenCosmetics presses through to the snake screen, Tap clicks one entry, and Top tells which
// menu came up. That order is fixed, since each step looks for objects the one before put on the
// screen. The three installed skins differ in their components and in whether Start hands them
// out, and this decides between overview and unlock menu. The first test returns to the list after
// each snake; the second follows the menu stack through a purchase.
constexpr int kClassicSkin = 10400;  // free
constexpr int kOwnedSkin = 20951;
constexpr int kBuyableSkin = 20952;
constexpr int kPassSkin = 20953;
// The same id as the resource in the buyable skin's cost, so these are the coins the purchase
// takes.
constexpr int kCoins = 10031;

// With several matches the first one listed is returned, so use it for types expected once on the
// screen.
template <class T>
T* Find() {
    auto found = engine::FindObjectsOfType<T>(false);
    return found.empty() ? nullptr : found.front();
}

// Matches the game object's name, not the label shown; the first match wins if names repeat.
engine::Button* ButtonNamed(const std::string& name) {
    for (engine::Button* button : engine::FindObjectsOfType<engine::Button>(false))
        if (button->gameObject().name() == name) return button;
    return nullptr;
}

struct SnakeUnlockRoad : Startup {
    SnakeUnlockRoad() {
        BackendStandIn::Set(nullptr);
        // The fields the three skins share, spliced into each body after its id. It has no comma
        // at either end, because the texts around it supply them. One segment and two colours here
        // give the 1 and 2 entries the unlock menu is checked for.
        const std::string skin =
            R"("prefabReference": "Prefabs/Skins/Classic", "segmentDescriptions": [10420], "genericSegmentDescription": 10420,
               "tailSegmentDescription": 10420, "colors": [10410, 10412], "maxSegmentCount": 20)";
        // Only the components differ: the first skin has neither price nor pass and becomes the
        // player's through Start, the second costs 100 of item 10031, and the third carries the
        // battle-pass component.
        InstallDatabase(
            R"({"id": 20951, "path": "Cosmetics/Skins/TestOwned", "typeName": "SnakeSkinItemDescription"},
               {"id": 20952, "path": "Cosmetics/Skins/TestBuyable", "typeName": "SnakeSkinItemDescription"},
               {"id": 20953, "path": "Cosmetics/Skins/TestPass", "typeName": "SnakeSkinItemDescription"})",
            R"("Cosmetics/Skins/TestOwned": {"id": 20951, )" + skin + R"(,
                 "componentDescriptions": [{"_t": "CardComponentDescription", "id": 1, "order": 5}]},
               "Cosmetics/Skins/TestBuyable": {"id": 20952, )" + skin + R"(,
                 "componentDescriptions": [{"_t": "CardComponentDescription", "id": 1, "order": 6, "rarityType": 2},
                   {"_t": "ItemCostComponentDescription", "id": 3,
                    "costs": {"resourceCosts": [{"resourceItemDescription": 10031, "count": 100}], "cashCosts": []}}]},
               "Cosmetics/Skins/TestPass": {"id": 20953, )" + skin + R"(,
                 "componentDescriptions": [{"_t": "CardComponentDescription", "id": 1, "order": 7},
                   {"_t": "BattlePassComponentDescription", "id": 2}]})");
    }
    ~SnakeUnlockRoad() override { ui.Unsubscribe(); }

    // A failed ASSERT only returns from this method, so tests call it inside
    // ASSERT_NO_FATAL_FAILURE to stop as well.
    void Start() {
        ASSERT_TRUE(OpenScreen(display, ui));
        Launch();
        ASSERT_TRUE(RunUntil(AtMainMenu, 600));
        Frame();
        // A borrowed pointer: the controller's localUser keeps the ownership.
        user = MainController::instance->localUser.get();
        ASSERT_NE(user, nullptr);
        user->AddItem(Skin(kOwnedSkin), 1);
        // Added to whatever the player already holds, so the price of 100 is covered.
        user->AddItem(*FindItemDescription(kCoins), 500);
    }
    static const SnakeSkinItemDescription& Skin(int id) {
        return *DescriptionDatabase::instance().FindDescription<SnakeSkinItemDescription>(id);
    }
    // The profile's snake screen, opened as the player does.
    MenuBase* OpenCosmetics() {
        engine::Button* level = ButtonNamed("PlayerLevelPanel");
        if (level == nullptr) return nullptr;
        level->Press();
        // The next button is looked up by name only after these frames, which give the pressed one
        // time to open its screen.
        for (int i = 0; i < 3; ++i) Frame();
        engine::Button* cosmetics = ButtonNamed("CosmeticsButton");
        if (cosmetics == nullptr) return nullptr;
        cosmetics->Press();
        for (int i = 0; i < 3; ++i) Frame();
        return MenuBase::topMenu();
    }
    // A tap on the snake's entry in the character list.
    CardSelectionEntry* Tap(int skin) {
        auto* characters = Find<CharacterMenu>();
        if (characters == nullptr) return nullptr;
        // The list is built over several frames; searching it earlier could miss the entry.
        RunUntil([&] { return !characters->isBuilding(); });
        for (CardSelectionEntry* entry : characters->entries()) {
            // Entries without a link are passed over before the id is read, as the link may be
            // null.
            if (entry->descriptionLink() == nullptr || entry->descriptionLink()->id != skin) continue;
            // The link can be there before the item it leads to, so the click waits for the item,
            // for at most 60 frames.
            RunUntil([&] { return entry->itemDescription() != nullptr; }, 60);
            entry->OnPointerClick();
            for (int i = 0; i < 3; ++i) Frame();
            return entry;
        }
        // Null means the character list was not found or does not hold the skin, which callers
        // assert on.
        return nullptr;
    }
    template <class Menu>
    static Menu* Top() {
        MenuBase* top = MenuBase::topMenu();
        return top != nullptr ? top->gameObject().GetComponent<Menu>() : nullptr;
    }
    static std::vector<SnakeUnlockMenuEntry*> Entries(SnakeUnlockMenuPartPanel& panel) {
        std::vector<SnakeUnlockMenuEntry*> entries;
        // Looks at the direct children of the scroll content and skips those that are not part
        // entries, so the size counts parts alone.
        for (engine::Transform* child : panel.scrollRect->content->transform().children())
            if (auto* entry = child->gameObject().GetComponent<SnakeUnlockMenuEntry>()) entries.push_back(entry);
        return entries;
    }

    std::unique_ptr<engine::Display> display;
    engine::Subscription ui;
    // Null until Start has run.
    BrenmoorLocalUser* user = nullptr;
};

TEST_F(SnakeUnlockRoad, EachKindOfSnakeOpensItsScreenFromTheCharacterList) {
    ASSERT_NO_FATAL_FAILURE(Start());
    MenuBase* cosmetics = OpenCosmetics();
    ASSERT_NE(cosmetics, nullptr);
    // The two last flags are read only for snakes that open the unlock menu; in the overview rows
    // they have no effect.
    const struct Case {
        const char* name;
        int skin;
        bool overview;
        bool buyShown;
        bool passShown;
    } cases[] = {
        {"free", kClassicSkin, true, false, false},
        {"owned", kOwnedSkin, true, false, false},
        {"buyable", kBuyableSkin, false, true, false},
        {"battle pass", kPassSkin, false, false, true},
    };
    // Each round needs the cosmetics screen on top again, which the back click at its end
    // restores. A failed ASSERT leaves the whole test, so later kinds are then not tried.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(Tap(c.skin), nullptr) << "listed";
        MenuBase* top = MenuBase::topMenu();
        ASSERT_NE(top, nullptr);
        // The new menu is stacked on the cosmetics screen, which is hidden but stays open, so the
        // same pointer serves every round.
        EXPECT_EQ(top->prevMenu(), cosmetics);
        EXPECT_TRUE(cosmetics->hidden());
        if (c.overview) {
            auto* overview = Top<SnakeOverviewMenu>();
            ASSERT_NE(overview, nullptr);
            EXPECT_EQ(overview->snakeSkinItemDescription->id, c.skin);
            EXPECT_FALSE(overview->battlePass->gameObject().activeSelf()) << "no battle pass";
        } else {
            auto* unlock = Top<SnakeUnlockMenu>();
            ASSERT_NE(unlock, nullptr) << "no warning in place of the unlock menu";
            EXPECT_EQ(unlock->snakeSkinItemDescription->id, c.skin);
            EXPECT_EQ(unlock->buyButton->gameObject().activeSelf(), c.buyShown);
            EXPECT_EQ(unlock->battlePass->gameObject().activeSelf(), c.passShown);
            EXPECT_FALSE(unlock->season->expired->activeSelf()) << "in season";
            // Both part lists, the skin's own parts.
            auto* segments = unlock->gameObject().GetComponentInChildren<SnakeUnlockMenuSegmentPanel>();
            auto* colours = unlock->gameObject().GetComponentInChildren<SnakeUnlockMenuColorPanel>();
            ASSERT_NE(segments, nullptr);
            ASSERT_NE(colours, nullptr);
            EXPECT_EQ(Entries(*segments).size(), 1u);
            // An ASSERT, unlike the segment count, because the first element is indexed next.
            ASSERT_EQ(Entries(*colours).size(), 2u);
            // Entries returns base pointers; the cast also proves that the colour panel was filled
            // with colour entries.
            auto* first = dynamic_cast<SnakeUnlockMenuColorEntry*>(Entries(*colours)[0]);
            ASSERT_NE(first, nullptr);
            EXPECT_NE(first->colorEntry->colorDescription, nullptr);
        }
        top->OnBackClick();
        for (int i = 0; i < 3; ++i) Frame();
        EXPECT_EQ(MenuBase::topMenu(), cosmetics);
    }
}

TEST_F(SnakeUnlockRoad, BuyingASnakeEndsOnItsOverviewOverTheScreenBelow) {
    ASSERT_NO_FATAL_FAILURE(Start());
    MenuBase* cosmetics = OpenCosmetics();
    ASSERT_NE(cosmetics, nullptr);
    ASSERT_NE(Tap(kBuyableSkin), nullptr);
    auto* unlock = Top<SnakeUnlockMenu>();
    ASSERT_NE(unlock, nullptr);
    Frame();
    // The picture is taken before the button below is added to this menu and before any coins are
    // spent.
    brenmoor::testing::ExpectDrawnAsStored(display->ReadPixels(), {"snake_unlock_menu"});

    // The customise button opens the customisation over the menu that holds it.
    engine::GameObject* made = engine::Templates::Get().TryInstantiate(CreateSnakeCustomizeMenuButton::PREFAB,
                                                                       &unlock->transform());
    ASSERT_NE(made, nullptr) << "the root registers the button";
    auto* customize = made->GetComponent<CreateSnakeCustomizeMenuButton>();
    // Set before the press, which opens the customisation. The pointer refers to the database
    // record, and the skin is one the player already owns, not the one on sale.
    customize->skin = &Skin(kOwnedSkin);
    made->GetComponent<engine::Button>()->Press();
    Frame();
    MenuBase* customizeMenu = MenuBase::FindOpen(SnakeCustomizeMenu::PREFAB);
    ASSERT_NE(customizeMenu, nullptr);
    EXPECT_EQ(customizeMenu->prevMenu(), unlock->gameObject().GetComponent<MenuBase>());
    customizeMenu->OnBackClick();
    for (int i = 0; i < 3; ++i) Frame();
    // Compares pointers: the same unlock menu must come back, not a new one, as the purchase below
    // goes through it.
    ASSERT_EQ(Top<SnakeUnlockMenu>(), unlock);

    const ItemDescription& coinItem = *FindItemDescription(kCoins);
    // Read before buying so that only the difference counts: a purse of 500 must end at 400,
    // whatever the profile started with.
    const int coins = user->GetItemCount(coinItem, false);
    unlock->buyButton->OnBuyClick();
    Frame();
    EXPECT_EQ(user->GetItemCount(coinItem, false), coins - 100);
    EXPECT_NE(user->FindItem(kBuyableSkin), nullptr);
    // With its menu closed, `unlock` must not be used from here on.
    EXPECT_EQ(MenuBase::FindOpen(SnakeUnlockMenu::PREFAB), nullptr) << "the unlock menu closed";
    auto* unlocked = Top<SnakeUnlockedMenu>();
    ASSERT_NE(unlocked, nullptr);
    // The new menu takes the unlock menu's place in the stack, so going back from it does not lead
    // to a snake already bought.
    EXPECT_EQ(unlocked->gameObject().GetComponent<MenuBase>()->prevMenu(), cosmetics);
    EXPECT_EQ(unlocked->nameText->text, "TestBuyable");

    // The button is found by name among those on the screen, so the unlocked menu has to be open
    // at this point.
    ButtonNamed("OkButton")->Press();
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(MenuBase::FindOpen(SnakeUnlockedMenu::PREFAB), nullptr);
    auto* overview = Top<SnakeOverviewMenu>();
    ASSERT_NE(overview, nullptr);
    EXPECT_EQ(overview->snakeSkinItemDescription->id, kBuyableSkin);
    // The overview too sits directly on the cosmetics screen: neither the unlock menu nor the
    // unlocked one is left between them.
    EXPECT_EQ(overview->gameObject().GetComponent<MenuBase>()->prevMenu(), cosmetics);
    EXPECT_TRUE(cosmetics->hidden());
}

}  // namespace snake_unlock_road_test
}  // namespace brenmoor::testing
