/*
 * Runs both ad-removal confirmation actions over a root menu and checks that an action ends when
 * its menu closes, not when it opens.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "menus/ads/RemoveAdsGameActions.h"
#include "support/EngineTestSupport.h"
#include "ui/menus/MenuBase.h"
#include "ui/menus/StandardMenus.h"

namespace brenmoor {
namespace {

class RemoveAdsGameActionsTest : public engine::testing::EngineTest {
protected:
    // Both registrations come before a menu is created, as menus are built from registered
    // templates.
    RemoveAdsGameActionsTest() {
        RegisterPlainMenuTemplate("Test/RemoveAdsRoot");
        RegisterRemoveAdsMenuTemplates();
        root = MenuBase::Create("Test/RemoveAdsRoot", nullptr, false);
    }
    MenuBase* root = nullptr;
};

TEST_F(RemoveAdsGameActionsTest, EachConfirmationEndsWhenItsMenuIsGone) {
    RemoveInterstitialAdsGameAction interstitial;
    RemoveRewardedAdsGameAction rewarded;
    for (IGameAction* action : std::vector<IGameAction*>{&interstitial, &rewarded}) {
        int ended = 0;
        // The count starts at 0 for each action, and the handler checks that the event names the
        // action that ended.
        engine::Subscription end = action->EndEvent.Subscribe([&](IGameAction* a) {
            EXPECT_EQ(a, action);
            ++ended;
        });
        action->Start();
        MenuBase* menu = MenuBase::topMenu();
        ASSERT_NE(menu, root);
        EXPECT_TRUE(root->gameObject().activeSelf()) << "shown over the top menu without hiding it";
        engine.Step(1.0f / 60.0f);
        // A frame with the menu still open must not end the action.
        EXPECT_EQ(ended, 0);
        menu->OnBackClick();
        engine.Step(1.0f / 60.0f);
        EXPECT_EQ(ended, 1);
        // The second action needs the root back on top, since it starts from the same state.
        EXPECT_EQ(MenuBase::topMenu(), root);
    }
    EXPECT_EQ(MenuBase::topMenu()->gameObject().name(), "RemoveAdsRoot");
}

}  // namespace
}  // namespace brenmoor
