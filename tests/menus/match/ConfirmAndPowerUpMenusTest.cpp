/*
 * Exercises the menus around paying: the one that opens when a price cannot be met, the confirm
 * dialog, and the power-up choice. Each test sets up a user's item counts, drives a menu through
 * its click handlers, then checks the counts, the callback and which menu is on top. Frame is run
 * after clicks, before the next menu is opened or the top menu is read. Next takes its price at
 * once but keeps it on the user as uncommitted, so a later opening of the selection can give it
 * back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/descriptions/GameModeDescription.h"
#include "data/descriptions/PowerUpDescriptions.h"
#include "data/items/Costs.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "menus/common/ConfirmMenu.h"
#include "menus/match/GameOverRewardsMenu.h"
#include "menus/match/MatchMenuFixture.h"
#include "menus/match/PowerupSelectionMenu.h"
#include "ui/widgets/CostFields.h"

using namespace brenmoor;
using namespace brenmoor::test;

namespace {

class NotEnoughMenus : public MatchMenuTest {};

// One price, one inventory and the menu expected from them. The order of resourceCosts matters
// because the first unaffordable cost that has a menu decides, with cash looked at after the
// resources.
struct PriceCase {
    const char* name;
    std::vector<std::pair<int, int>> resourceCosts;  // item id, count
    // Zero adds no cash cost at all, rather than a cost of zero.
    int cashCost;
    std::vector<std::pair<int, int>> owned;
    const char* expectedMenu;  // none: nothing opens
};

TEST_F(NotEnoughMenus, TheMenuOfTheFirstUnaffordableCostOpens) {
    // Cash is met by 10029 and 10030 together, but a resource cost in 10029 comes off first. With
    // 12 owned and 5 taken, 7 are left for a cash cost of 10, so the gems menu opens; with 9 and 6
    // owned, 4 + 6 covers the 10 exactly.
    const std::vector<PriceCase> cases = {
        {"coins short, gems short: coins only", {{10031, 50}}, 10, {{10031, 20}}, "Prefabs/Shop/NotEnoughCoinsMenu"},
        {"coins paid, gems short", {{10031, 50}}, 10, {{10031, 60}}, "Prefabs/Shop/NotEnoughGemsMenu"},
        {"a resource without a menu, then cash", {{20001, 5}}, 10, {}, "Prefabs/Shop/NotEnoughGemsMenu"},
        {"tokens short", {{10032, 3}}, 0, {{10032, 2}}, "Prefabs/Shop/NotEnoughTokensMenu"},
        {"cash against promotional and paid", {}, 10, {{10029, 4}, {10030, 6}}, nullptr},
        {"all affordable", {{10031, 5}}, 1, {{10031, 5}, {10030, 1}}, nullptr},
        {"a resource without a menu only", {{20001, 5}}, 0, {}, nullptr},
        {"paid cash as a resource leaves too little for the cash cost", {{10029, 5}}, 10, {{10029, 12}},
         "Prefabs/Shop/NotEnoughGemsMenu"},
        {"paid cash as a resource and the cash cost both met", {{10029, 5}}, 10, {{10029, 9}, {10030, 6}}, nullptr},
    };
    for (const PriceCase& c : cases) {
        SCOPED_TRACE(c.name);
        BrenmoorLocalUser buyer;
        for (auto [id, count] : c.owned) buyer.AddItem(Item(id), count);
        CostsDescription price;
        // The cost keeps a pointer to the item, so Item has to return a reference to an object
        // that outlives the price.
        for (auto [id, count] : c.resourceCosts) price.resourceCosts.emplace_back(&Item(id), count);
        if (c.cashCost > 0) price.cashCosts.emplace_back(c.cashCost);
        const std::size_t before = MenuBase::OpenMenus().size();
        const bool opened = NotEnoughResourceMenus::TryCreate(buyer, price, nullptr, false);
        // False does not mean affordable: it is also the result when the missing resource has no
        // menu, as with five of 20001 and no cash cost.
        EXPECT_EQ(opened, c.expectedMenu != nullptr);
        EXPECT_EQ(MenuBase::OpenMenus().size(), before + (opened ? 1u : 0u)) << "at most one menu";
        if (c.expectedMenu != nullptr) {
            EXPECT_EQ(TopAddress(), c.expectedMenu);
        }
        // Closing the menu here keeps it from being on top in the next case. When nothing opened
        // there may be no top menu, hence the null check.
        if (MenuBase* top = MenuBase::topMenu()) top->OnBackClick();
        Frame();
    }
}

TEST_F(NotEnoughMenus, AnItemWithoutACostComponentOpensNothing) {
    EXPECT_FALSE(NotEnoughResourceMenus::TryCreate(*user, Item(20001), nullptr, false));
    EXPECT_TRUE(NotEnoughResourceMenus::TryCreate(*user, Item(30002), nullptr, false));
    EXPECT_EQ(TopAddress(), "Prefabs/Shop/NotEnoughCoinsMenu");
    EXPECT_EQ(NotEnoughResourceMenus::GetMenuPrefab(nullptr), "");
}

TEST_F(NotEnoughMenus, ConfirmAndCancelCloseTheMenuBeforeTheirCallback) {
    // A known menu underneath gives the callback a definite address to find on top once the
    // confirm menu has gone.
    MenuBase* below = MenuBase::Create(NotEnoughResourceMenus::NOT_ENOUGH_COINS_MENU_PREFAB, nullptr, false);
    std::vector<std::string> log;
    ConfirmMenu* menu = ConfirmMenu::Create(
        QuitGameConfirmMenu::PREFAB_NAME, [&] { log.push_back("confirm, top " + TopAddress()); }, nullptr);
    ASSERT_NE(menu, nullptr);
    menu->OnConfirmClick();
    // Checked before Frame, so the callback must have run inside OnConfirmClick, with the confirm
    // menu already off the top.
    EXPECT_EQ(log, (std::vector<std::string>{"confirm, top " + below->address()}));
    Frame();
    // Without a cancel callback cancelling only closes.
    ConfirmMenu* other = ConfirmMenu::Create(QuitGameConfirmMenu::PREFAB_NAME, [&] { log.push_back("wrong"); }, nullptr);
    other->OnCancelClick();
    Frame();
    // Still the single entry from the first menu, which shows that cancelling did not run the
    // confirm callback.
    EXPECT_EQ(log.size(), 1u);
    EXPECT_EQ(MenuBase::topMenu(), below);
}

// ---------------------------------------------------------------- power-up selection

class PowerUpSelection : public MatchMenuTest {
protected:
    // Show fills the rows from the game mode; mode 30005 lists GhostName and MagnetName.
    PowerupSelectionMenu* Open(std::function<void(const PowerUpDescription*)> callback) {
        auto* menu = MenuBase::Create<PowerupSelectionMenu>(PowerupSelectionMenu::PREFAB, nullptr, false);
        menu->Show(Find<GameModeDescription>(30005), std::move(callback));
        return menu;
    }
    // Returns null for an unlisted name, and the callers use the result unchecked, so pass only
    // names the opened mode lists.
    static PowerupSelectionEntry* Row(PowerupSelectionMenu* menu, const std::string& name) {
        for (PowerupSelectionEntry* e : menu->powerUpSelectionPanel->entries())
            if (e->GetName() == name) return e;
        return nullptr;
    }
};

TEST_F(PowerUpSelection, RowsShowTheOwnedCountOrTheFirstCostInSortOrder) {
    // Owning one switches the ghost row from its price to a count and use button; the magnet, not
    // owned, keeps its price.
    user->AddItem(Item(30002), 1);
    PowerupSelectionMenu* menu = Open(nullptr);
    std::vector<std::string> names;
    for (PowerupSelectionEntry* e : menu->powerUpSelectionPanel->entries()) names.push_back(e->GetName());
    EXPECT_EQ(names, (std::vector<std::string>{"GhostName", "MagnetName"}));
    PowerupSelectionEntry* ghost = Row(menu, "GhostName");
    EXPECT_EQ(ghost->countText->text, "1");
    EXPECT_TRUE(ghost->useButton->activeSelf());
    EXPECT_FALSE(ghost->costPanel->activeSelf());
    PowerupSelectionEntry* magnet = Row(menu, "MagnetName");
    EXPECT_EQ(magnet->costField->costText->text, "50");
    EXPECT_TRUE(magnet->costPanel->activeSelf());
    EXPECT_FALSE(magnet->useButton->activeSelf());
    // Opening selects nothing, so pressing Next straight away is a valid path.
    EXPECT_EQ(menu->powerUpSelectionPanel->GetSelectedPowerUp(), nullptr);
    EXPECT_EQ(PowerupSelectionMenu::GetUIType(Find<GameModeDescription>(30005)), UIType::Endless_Menu);
    EXPECT_EQ(PowerupSelectionMenu::GetUIType(Find<GameModeDescription>(30006)), std::nullopt);
}

TEST_F(PowerUpSelection, NextTakesTheChoiceOrOpensTheNotEnoughMenu) {
    struct Case {
        const char* name;
        const char* choose;  // none: nothing chosen
        std::vector<std::pair<int, int>> owned;
        bool handedBack;
        std::vector<std::pair<int, int>> left;  // counts after Next
        const char* topAfter;
    };
    // The ghost costs 40 of 10031, so 45 leaves 5, but an owned ghost is used before any coins.
    // The magnet costs 50 in cash: 30 of 10030 go first, then 20 of 10029, leaving 10.
    const std::vector<Case> cases = {
        {"owned one is used up", "GhostName", {{30002, 2}}, true, {{30002, 1}, {10031, 0}}, "<none>"},
        {"priced one is bought", "GhostName", {{10031, 45}}, true, {{10031, 5}}, "<none>"},
        {"cash spends promotional first", "MagnetName", {{10030, 30}, {10029, 30}}, true, {{10030, 0}, {10029, 10}}, "<none>"},
        {"unaffordable: nothing deducted", "MagnetName", {{10030, 10}}, false, {{10030, 10}}, "Prefabs/Shop/NotEnoughGemsMenu"},
        {"none chosen", nullptr, {{10031, 45}}, true, {{10031, 45}}, "<none>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh user drops the previous case's counts and its uncommitted costs, which opening
        // the menu again would otherwise refund.
        user = std::make_unique<BrenmoorLocalUser>();
        for (auto [id, count] : c.owned) user->AddItem(Item(id), count);
        std::vector<const PowerUpDescription*> handed;
        bool called = false;
        PowerupSelectionMenu* menu = Open([&](const PowerUpDescription* p) {
            called = true;
            handed.push_back(p);
        });
        if (c.choose != nullptr) Row(menu, c.choose)->toggle->SetIsOn(true);
        menu->OnNextClick();
        EXPECT_EQ(called, c.handedBack);
        // A call with null means going on without a power-up; no call at all means the choice
        // could not be paid for.
        if (called && c.choose != nullptr) {
            EXPECT_EQ(handed.at(0)->fullName, c.choose);
        } else if (called) {
            EXPECT_EQ(handed.at(0), nullptr);
        }
        for (auto [id, count] : c.left) EXPECT_EQ(user->GetItemCount(Item(id), false), count) << id;
        Frame();
        EXPECT_EQ(TopAddress(), c.topAfter);
        // The callback refers to locals of this iteration, so no menu holding it may stay open
        // into the next one.
        for (MenuBase* open : MenuBase::OpenMenus()) engine::Destroy(&open->gameObject());
        Frame();
    }
}

TEST_F(PowerUpSelection, ComingBackToTheMenuRefundsWhatNextTook) {
    // Exactly the ghost's price, so Next brings the count to 0 and a full refund brings it back to
    // 40.
    user->AddItem(Item(10031), 40);
    MenuBase* below = MenuBase::Create(NotEnoughResourceMenus::NOT_ENOUGH_COINS_MENU_PREFAB, nullptr, false);
    auto* menu = MenuBase::Create<PowerupSelectionMenu>(PowerupSelectionMenu::PREFAB, below, true);
    menu->Show(Find<GameModeDescription>(30005), [](const PowerUpDescription*) {});
    Row(menu, "GhostName")->toggle->SetIsOn(true);
    menu->OnNextClick();
    EXPECT_EQ(user->GetItemCount(Item(10031), false), 0);
    Frame();
    // The opener's flow failed and opens the choice again.
    auto* again = MenuBase::Create<PowerupSelectionMenu>(PowerupSelectionMenu::PREFAB, below, true);
    again->Show(Find<GameModeDescription>(30005), nullptr);
    EXPECT_EQ(user->GetItemCount(Item(10031), false), 40);
    // With the uncommitted costs cleared, another opening has nothing left to refund a second
    // time.
    EXPECT_EQ(user->GetPowerUpUncommittedCosts(), nullptr);
}

TEST_F(PowerUpSelection, HelpSendsItsInteractionWithTheScreenTypeWhenThereIsOne) {
    PowerupSelectionMenu* menu = Open(nullptr);
    Row(menu, "MagnetName")->OnHelpButtonClick();
    auto* tutorial = MenuBase::Create<PowerupSelectionMenu>(PowerupSelectionMenu::PREFAB, nullptr, false);
    tutorial->Show(Find<GameModeDescription>(30006), nullptr);
    EXPECT_TRUE(tutorial->powerUpSelectionPanel->entries().empty()) << "a mode without critters lists nothing";
    const auto& events = AnalyticsUtils::sentEvents();
    // Stops the test here if the count is wrong, since the lines below index the first event.
    // Opening the second menu must not have added one.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, "uiInteraction");
    EXPECT_EQ(events[0].parameters.at("UIAction"), "PowerUpInfo");
    EXPECT_EQ(events[0].parameters.at("UIName"), "Magnet");
    EXPECT_EQ(events[0].parameters.at("UIType"), "Endless_Menu");
}

}  // namespace
