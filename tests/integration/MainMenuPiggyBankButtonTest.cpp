// The main menu's piggy-bank button decides whether it shows as the menu is made, so a player
// never sees it for a frame and then lose it: a bank bought in this window shows no button in any
// frame, an open bank's button is there from the menu's first frame on.
#include <memory>

#include "StartupFixture.h"
#include "data/items/PiggyBankItems.h"
#include "menus/piggybank/PiggyBankScreens.h"
#include "meta/PiggyBankManager.h"

namespace brenmoor::testing {
namespace main_menu_piggy_bank_button {
namespace {

struct PiggyBankButton : Startup {
    // The bank bought in this window, then the main menu made again (as after a match).
    void BuyTheBankAndComeBack() {
        MainController* mc = MainController::instance;
        const auto* claim = DescriptionDatabase::instance().FindDescription<PiggyBankClaimItemDescription>();
        ASSERT_NE(claim, nullptr);
        mc->localUser->FindOrCreateItem<PiggyBankClaimItem>(*claim);
        ASSERT_TRUE(mc->piggyBankManager->isClaimed());
        engine::SceneManager::Get().LoadScene(GameConstants::MAIN_MENU_SCENE);
    }
    // Every frame from the launch to the settled main menu: whether a button existed, and
    // whether it was shown in any frame or hidden in any frame after it first showed.
    struct Seen {
        bool made = false, shown = false, hiddenAfterShown = false;
    };
    Seen Watch(bool launch = true) {
        Seen seen;
        if (launch) Launch();
        for (int frame = 0; frame < 200 && !(AtMainMenu() && frame > 30); ++frame) {
            Frame();
            for (ShowPiggyBankMenuButton* button : engine::FindObjectsOfType<ShowPiggyBankMenuButton>(true)) {
                if (button->IsPendingDestroy()) continue;
                seen.made = true;
                const bool active = button->gameObject().activeInHierarchy();
                if (seen.shown && !active) seen.hiddenAfterShown = true;
                seen.shown = seen.shown || active;
            }
        }
        return seen;
    }
};

TEST_F(PiggyBankButton, ABankBoughtThisWindowShowsNoButtonInAnyFrame) {
    Launch();
    ASSERT_TRUE(RunUntil(AtMainMenu));
    ASSERT_NO_FATAL_FAILURE(BuyTheBankAndComeBack());
    const Seen seen = Watch(false);
    ASSERT_TRUE(AtMainMenu());
    ASSERT_TRUE(seen.made);
    EXPECT_FALSE(seen.shown);
}

TEST_F(PiggyBankButton, AnOpenBanksButtonShowsFromTheFirstFrameAndStays) {
    const Seen seen = Watch();
    ASSERT_TRUE(AtMainMenu());
    ASSERT_TRUE(seen.made);
    EXPECT_TRUE(seen.shown);
    EXPECT_FALSE(seen.hiddenAfterShown);
}

}  // namespace
}  // namespace main_menu_piggy_bank_button
}  // namespace brenmoor::testing
