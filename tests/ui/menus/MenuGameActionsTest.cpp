/*
 * Checks that queued actions open their menus one at a time, each holding back the next until its
 * menu is gone, and that a dropped action or a missing template does not block the queue. The
 * queue moves only when Update is called and menus are destroyed only when the engine steps, so
 * the tests alternate the two. Further tests open fixed menus through a host that calls back on
 * destruction, and check how the starting language is chosen.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/app/GameActionQueue.h"
#include "engine/GameObject.h"
#include "support/EngineTestSupport.h"
#include "ui/localization/I18nConfiguration.h"
#include "ui/menus/MenuBase.h"
#include "ui/menus/MenuGameActions.h"
#include "ui/menus/StandardMenus.h"

using namespace brenmoor;

namespace {
// Registers the standard menus' own templates first and then plain ones for four more addresses;
// the tests open menus from both groups.
class MenuActions : public engine::testing::EngineTest {
protected:
    MenuActions() {
        RegisterStandardMenuTemplates();
        for (const char* address : {"Prefabs/MainMenu", "Prefabs/WeeklyChallengeMenu", "Prefabs/OfflineReloadMenu",
                                    "Prefabs/Error/UpdateGameMenu"})
            RegisterPlainMenuTemplate(address);
    }
};
}  // namespace

TEST_F(MenuActions, EachActionOpensItsMenuAndEndsWhenTheMenuIsGone) {
    GameActionQueue queue;
    MenuBase* root = MenuBase::Create("Prefabs/MainMenu", nullptr, false);
    queue.EnqueueGameAction(std::make_shared<ShowMenuGameAction>(std::string("Prefabs/WeeklyChallengeMenu")));
    queue.EnqueueGameAction(
        std::make_shared<ShowJoinFriendConnectionErrorMenuGameAction>(JoinFriendError::ServerFull, "u1"));
    queue.EnqueueGameAction(
        std::make_shared<ShowJoinFriendConnectionErrorMenuGameAction>(JoinFriendError::PresenceNotOnline, "u1"));
    queue.EnqueueGameAction(std::make_shared<ShowGooglePlayUnavailableAction>("Sign-in failed"));

    const char* expected[] = {"Prefabs/WeeklyChallengeMenu", "Prefabs/JoinFriendServerFullErrorMenu",
                              "Prefabs/JoinFriendConnectionErrorMenu", "Prefabs/GooglePlayUnavailableMenu"};
    // Whether each action hides the menu beneath: the general one leaves the main menu visible,
    // while the three error menus hide it.
    const bool hides[] = {false, true, true, true};
    for (int i = 0; i < 4; ++i) {
        // One Update is enough to reach the next menu, because the previous one was destroyed by
        // the engine step at the end of the last round.
        queue.Update();
        MenuBase* top = MenuBase::topMenu();
        ASSERT_NE(top, root) << expected[i];
        EXPECT_EQ(top->address(), expected[i]);
        EXPECT_EQ(root->hidden(), hides[i]) << expected[i];
        queue.Update();
        EXPECT_EQ(MenuBase::topMenu(), top) << "the next action waits for the menu";
        top->OnBackClick();
        engine.Step(1.0f / 60.0f);  // destruction happens at the end of the frame
        EXPECT_FALSE(root->hidden());
    }
    // The last menu is gone and nothing is queued, so this Update leaves the queue without a
    // current action.
    queue.Update();
    EXPECT_EQ(queue.currentGameAction(), nullptr);
    EXPECT_EQ(MenuBase::topMenu(), root);
}

TEST_F(MenuActions, AMenuThatOutlivesItsDroppedActionEndsNothing) {
    GameActionQueue queue;
    queue.EnqueueGameAction(std::make_shared<ShowGameCenterUnavailableAction>("x"));
    queue.Update();
    MenuBase* menu = MenuBase::topMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(PlatformUnavailableMenu::labelOf(menu), "x");
    // Drops the action while its menu stays open. The test keeps no pointer to the action, so the
    // menu now outlives it.
    queue.Reset();
    queue.Update();
    menu->OnBackClick();  // the action is gone; its handler must not run
    SUCCEED();
}

TEST_F(MenuActions, AMenuWithoutATemplateEndsItsStepAndTheQueueGoesOn) {
    GameActionQueue queue;
    queue.EnqueueGameAction(std::make_shared<ShowMenuGameAction>(std::string("Prefabs/NoSuchMenu")));
    queue.EnqueueGameAction(std::make_shared<ShowMenuGameAction>(std::string("Prefabs/WeeklyChallengeMenu")));
    // Two updates are enough for both actions: the one whose menu cannot open must not hold the
    // queue while it waits for a menu to close.
    queue.Update();
    queue.Update();
    ASSERT_NE(MenuBase::topMenu(), nullptr);
    EXPECT_EQ(MenuBase::topMenu()->address(), "Prefabs/WeeklyChallengeMenu");
    // The host reports a missing template by returning false instead of throwing. The callback
    // would fail the test if it ran, since no menu existed to be destroyed.
    EXPECT_FALSE(FixedMenuHost::Instance().OpenFixedMenu("Prefabs/NoSuchMenu", [] { FAIL(); }));
}

TEST_F(MenuActions, FixedMenusOpenThroughTheHostOutsideTheChain) {
    MenuBase* first = FixedMenu::Create("Prefabs/OfflineReloadMenu");
    EXPECT_TRUE(first->isFixed());
    EXPECT_EQ(MenuBase::topMenu(), nullptr) << "fixed menus are outside the chain";
    int destroyed = 0;
    EXPECT_TRUE(FixedMenuHost::Instance().OpenFixedMenu("Prefabs/Error/UpdateGameMenu", [&] { ++destroyed; }));
    // The host returns only a bool, so the menu is looked up by its address.
    MenuBase* update = MenuBase::FindOpen("Prefabs/Error/UpdateGameMenu");
    ASSERT_NE(update, nullptr);
    update->OnBackClick();
    engine.Step(1.0f / 60.0f);
    // The callback runs for its own menu alone: the fixed menu opened first is still there and
    // adds nothing to the count.
    EXPECT_EQ(destroyed, 1);
}

TEST(I18nConfiguration, StartsInTheStoredLanguageElseTheDevicesElseTheDefault) {
    // A stored code wins if it is in this list, then the device's language if it is, and then the
    // default en.
    const std::vector<std::string> available = {"en", "fr", "de"};
    DefaultI18nConfiguration german("LanguageCode", "German");
    EXPECT_EQ(german.systemLanguageCode(), "de");
    EXPECT_EQ(german.ChooseLanguage(std::string("fr"), available), "fr");
    EXPECT_EQ(german.ChooseLanguage(std::nullopt, available), "de");
    EXPECT_EQ(german.ChooseLanguage(std::string("xx"), available), "de") << "a stored code no longer shipped";
    // A language name without a known code already becomes en here, before the list is consulted.
    DefaultI18nConfiguration klingon("LanguageCode", "Klingon");
    EXPECT_EQ(klingon.systemLanguageCode(), "en");
    // Japanese is not among the available languages, so the choice falls through to the default.
    EXPECT_EQ(DefaultI18nConfiguration("LanguageCode", "Japanese").ChooseLanguage(std::nullopt, available), "en");
}
