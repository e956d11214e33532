// The snake overview in the started game, opened the way the character list opens an unlocked
// snake: it draws the snake tail first and head last with its mastery, marks the equipped
// skin, sets another as the one played with (closing it and the screen below), and reports
// once on leaving whether an equipped accessory changed. Compared with a stored picture
// (tests/integration/reference/snake_overview_menu.png).
#include <memory>
#include <string>
#include <vector>

#include "StartupFixture.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/CosmeticDescriptions.h"
#include "data/items/ItemDescriptionUtils.h"
#include "data/items/PlayerItems.h"
#include "engine/GameObject.h"
#include "engine/render/Display.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRenderer.h"
#include "menus/customize/SnakeOverviewMenu.h"
#include "services/analytics/AnalyticsUtils.h"
#include "support/StoredPicture.h"
#include "ui/menus/MenuBase.h"

namespace brenmoor::testing {
namespace snake_overview_test {

// Two tests drive the overview through the menu stack and the live player profile, after the
// fixture has added one skin and one egg to the database. The first follows two stacked overviews
// from opening to an equipped skin; the second opens, equips eggs, leaves and counts the analytics
// events. Launch and the wait for the main menu must come before Open or Profile, which reach the
// game through its running instance.
constexpr int kClassicSkin = 10400;
constexpr int kViperSkin = 20950;

struct SnakeOverview : Startup {
    SnakeOverview() {
        BackendStandIn::Set(nullptr);
        // The first text indexes id, path and type; the second holds the bodies keyed by the same
        // paths, so an item needs a matching entry in both. The viper borrows the Classic prefab
        // and takes its segment and colours from records not defined here.
        InstallDatabase(
            R"({"id": 20950, "path": "Cosmetics/Skins/TestViper", "typeName": "SnakeSkinItemDescription"},
               {"id": 20990, "path": "Cosmetics/Eggs/TestSpotted", "typeName": "SnakeEggSkinDescription"})",
            R"("Cosmetics/Skins/TestViper": {"id": 20950, "prefabReference": "Prefabs/Skins/Classic",
                 "segmentDescriptions": [10420], "genericSegmentDescription": 10420, "tailSegmentDescription": 10420,
                 "colors": [10410, 10412],
                 "componentDescriptions": [{"_t": "CardComponentDescription", "id": 1, "isFree": false, "order": 5}]},
               "Cosmetics/Eggs/TestSpotted": {"id": 20990})");
    }
    // Runs for both tests, so it also meets a subscription that OpenScreen was never given.
    ~SnakeOverview() override { ui.Unsubscribe(); }

    static const SnakeSkinItemDescription& Skin(int id) {
        return *DescriptionDatabase::instance().FindDescription<SnakeSkinItemDescription>(id);
    }
    // As a tap on an unlocked snake of the character list.
    static SnakeOverviewMenu* Open(int skin) {
        // Null means either that no menu is open or that the top one is not an overview, so one
        // ASSERT_NE covers both.
        ItemDescriptionUtils::menus()->OpenSnakeOverview(Skin(skin));
        MenuBase* top = MenuBase::topMenu();
        return top != nullptr ? top->gameObject().GetComponent<SnakeOverviewMenu>() : nullptr;
    }
    // Counts over the shared event list, so the result covers all events since the last
    // ClearSentEvents.
    static int Exits() {
        int count = 0;
        for (const SentAnalyticsEvent& event : AnalyticsUtils::sentEvents())
            if (event.name == "customiseAccessoriesExit") ++count;
        return count;
    }
    static PlayerProfileItem& Profile() { return *MainController::instance->localUser->playerProfileItem(); }

    std::unique_ptr<engine::Display> display;
    engine::Subscription ui;
};

TEST_F(SnakeOverview, TheOverviewDrawsTheSnakeAndSetsItAsTheOnePlayedWith) {
    ASSERT_TRUE(OpenScreen(display, ui));
    Launch();
    ASSERT_TRUE(RunUntil(AtMainMenu, 600));
    MenuBase* mainMenu = MenuBase::topMenu();
    // The later checks rest on this start: the classic overview shows the default mark only
    // because its skin is the equipped one.
    ASSERT_EQ(Profile().skinId, kClassicSkin);
    MainController::instance->localUser->AddItem(Skin(kViperSkin), 1);

    SnakeOverviewMenu* classic = Open(kClassicSkin);
    ASSERT_NE(classic, nullptr) << "the root registers the overview";
    EXPECT_EQ(classic->nameText->text, "Classic");
    EXPECT_TRUE(classic->defaultPanel->activeSelf());
    EXPECT_FALSE(classic->setDefaultButton->activeSelf());
    EXPECT_FALSE(mainMenu->gameObject().activeSelf()) << "the overview hides the menu below";
    // Tail, each placed segment from the last, head.
    std::vector<std::string> drawn;
    for (size_t i = 0; i < classic->snakePanel->childCount(); ++i)
        drawn.push_back(classic->snakePanel->GetChild(i)->gameObject().GetComponent<SnakeOverviewSegmentEntry>()->shownTemplate);
    // Stops the test before front() and back(), which must not be called on an empty vector.
    ASSERT_GE(drawn.size(), 2u);
    EXPECT_EQ(drawn.front(), "Prefabs/Segments/Plain");
    EXPECT_EQ(drawn.back(), "Prefabs/Skins/Classic");
    // The two extra are tail and head: a snake with one placed segment gives 3 children, one with
    // none gives 2.
    EXPECT_EQ(drawn.size(), classic->snakeSkinItem->segments.size() + 2);
    ASSERT_NE(classic->snakeMasteryPanel, nullptr);
    // Nothing since Open has called Frame, so this one puts the overview on the display before its
    // pixels are read.
    Frame();
    brenmoor::testing::ExpectDrawnAsStored(display->ReadPixels(), {"snake_overview_menu"});

    // Opened without closing the classic one, so two overviews are now stacked.
    SnakeOverviewMenu* viper = Open(kViperSkin);
    ASSERT_NE(viper, nullptr);
    EXPECT_FALSE(viper->defaultPanel->activeSelf());
    EXPECT_TRUE(viper->setDefaultButton->activeSelf());
    viper->OnSetDefaultClick();
    // Checked before the next Frame: the profile changes within the click itself, while the
    // closing is checked a frame later.
    EXPECT_EQ(Profile().skinId, kViperSkin) << "equipped at once";
    Frame();
    EXPECT_EQ(MenuBase::FindOpen(SnakeOverviewMenu::PREFAB), nullptr) << "both overviews closed";
    EXPECT_EQ(MenuBase::topMenu(), mainMenu);
    EXPECT_TRUE(mainMenu->gameObject().activeSelf());
}

TEST_F(SnakeOverview, LeavingReportsOnlyAChangedAccessory) {
    Launch();
    ASSERT_TRUE(RunUntil(AtMainMenu, 600));
    // The profile's own starting egg, kept as the baseline for the second case and for the reset
    // after each.
    const int egg = Profile().eggId;
    struct Case {
        const char* name;
        std::vector<int> eggs;  // equipped in turn while open
        int reports;
    };
    // The middle row equips 20990 and then the first egg again: two changes but no difference
    // between opening and leaving, so 0 reports.
    const std::vector<Case> cases = {
        {"nothing changed", {}, 0},
        {"the egg changed and back", {20990, egg}, 0},
        {"the egg changed", {20990}, 1},
    };
    for (const Case& c : cases) {
        AnalyticsUtils::ClearSentEvents();
        SnakeOverviewMenu* menu = Open(kClassicSkin);
        ASSERT_NE(menu, nullptr);
        for (int id : c.eggs) Profile().EquipEgg(id);
        menu->gameObject().GetComponent<MenuBase>()->OnBackClick();
        for (int i = 0; i < 3; ++i) Frame();
        EXPECT_EQ(Exits(), c.reports) << c.name;
        // Only the last case gets past the name check; there the egg is reported by the last part
        // of its path, not by its id.
        for (const SentAnalyticsEvent& event : AnalyticsUtils::sentEvents()) {
            if (event.name != "customiseAccessoriesExit") continue;
            ASSERT_EQ(event.parameters.count("snakeEgg"), 1u);
            EXPECT_EQ(event.parameters.at("snakeEgg"), "TestSpotted");
        }
        // Lets each row start from the same egg, whatever order the rows stand in.
        Profile().EquipEgg(egg);
    }
}

}  // namespace snake_overview_test
}  // namespace brenmoor::testing
