// The game login menu as the settings menu opens it, through the root on the offline backend:
// one row per sign-in platform of the phone with its status, the Facebook reward advertised
// there, claimed once a Facebook identity is linked and granted once, and the menu as drawn.
#include <memory>
#include <string>
#include <vector>

#include "StartupFixture.h"
#include "core/utils/PointerClickFrame.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/items/AccountItems.h"
#include "data/items/PlayerItems.h"
#include "engine/Transform.h"
#include "engine/render/Display.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRenderer.h"
#include "menus/account/FacebookIncentive.h"
#include "menus/account/GameLoginMenu.h"
#include "menus/main/MainMenu.h"
#include "menus/settings/SettingsMenu.h"
#include "meta/flows/MetaGameActions.h"
#include "social/AccountManager.h"
#include "support/StoredPicture.h"
#include "ui/menus/MenuBase.h"

namespace brenmoor::testing {
namespace game_login_menu_road_test {
namespace {

constexpr int PROMO_GEMS_ID = 10030;

engine::GameObject* FindChild(engine::GameObject& root, const std::string& name) {
    if (root.name() == name) return &root;
    for (engine::Transform* child : root.transform().children())
        if (engine::GameObject* found = FindChild(child->gameObject(), name)) return found;
    return nullptr;
}

void Press(engine::GameObject& root, const std::string& name) {
    engine::GameObject* object = FindChild(root, name);
    ASSERT_NE(object, nullptr) << name;
    ASSERT_NE(object->GetComponent<engine::Button>(), nullptr) << name;
    object->GetComponent<engine::Button>()->Press();
}

struct GameLoginRoad : Startup {
    GameLoginRoad() { BackendStandIn::Set(nullptr); }

    // The login menu, opened by the settings menu's button over the main menu.
    GameLoginMenu* OpenLoginMenu() {
        Launch();
        EXPECT_TRUE(RunUntil([] { return AtMainMenu() && MainMenu::instance != nullptr; }));
        if (MainMenu::instance == nullptr) return nullptr;
        Press(MainMenu::instance->gameObject(), "SettingsButton");
        Frame();
        SettingsMenu* settings = engine::FindObjectOfType<SettingsMenu>();
        if (settings == nullptr) return nullptr;
        Press(settings->gameObject(), "GameLoginButton");
        Frame();
        return engine::FindObjectOfType<GameLoginMenu>();
    }
    std::vector<GameLoginMenuSocialPlatformEntry*> Rows(GameLoginMenu& menu) {
        std::vector<GameLoginMenuSocialPlatformEntry*> rows;
        for (engine::Transform* child : menu.socialPlatformEntriesContainer->transform().children())
            if (!child->gameObject().IsPendingDestroy())
                rows.push_back(child->gameObject().GetComponent<GameLoginMenuSocialPlatformEntry>());
        return rows;
    }
    int PromoGems() const {
        const auto* gems = DescriptionDatabase::instance().FindDescription<ItemDescription>(PROMO_GEMS_ID);
        return MainController::instance->localUser->GetItemCount(*gems, false);
    }
};

TEST_F(GameLoginRoad, TheSettingsOpenOneRowPerPlatformAndSigningOutTurnsOffTheFacebookProfile) {
    GameLoginMenu* menu = OpenLoginMenu();
    ASSERT_NE(menu, nullptr);
    MainController* mc = MainController::instance;
    EXPECT_FALSE(engine::FindObjectOfType<SettingsMenu>(true)->gameObject().activeSelf()) << "the settings are hidden";
    EXPECT_FALSE(menu->backedUpMessageContainer->activeSelf());
    EXPECT_TRUE(menu->notBackedUpMessageContainer->activeSelf());
    const std::vector<GameLoginMenuSocialPlatformEntry*> rows = Rows(*menu);
    const std::vector<ISocialPlatformManager*>& platforms = mc->accountManager->socialPlatforms();
    ASSERT_EQ(rows.size(), platforms.size());
    ASSERT_EQ(rows.size(), 2u) << "Google Play Games and Facebook on this phone";
    // In the factory's order, Facebook first.
    EXPECT_EQ(rows[0]->socialPlatformName->text, "Facebook");
    EXPECT_EQ(rows[1]->socialPlatformName->text, "Google Play Games");
    for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i]->status->socialPlatformManager, platforms[i]);
    EXPECT_TRUE(rows[0]->status->useUserBadge) << "the Facebook row shows the player's badge once backed up";
    for (GameLoginMenuSocialPlatformEntry* row : rows) {
        EXPECT_EQ(row->platformIconContainer->transform().children().size(), 1u) << "the platform's icon";
        EXPECT_FALSE(row->status->statusText->text.empty());
        EXPECT_EQ(row->status->signInButton->activeSelf(), !row->status->socialPlatformManager->authenticated());
    }

    // Signing out of Google Play Games also stops the Facebook avatar and name.
    PlayerProfileItem* profile = mc->localUser->playerProfileItem();
    ASSERT_NE(profile, nullptr);
    profile->useFacebookAvatar = profile->useFacebookName = true;
    rows[1]->status->OnSignOutButtonClicked();
    EXPECT_FALSE(profile->useFacebookAvatar);
    EXPECT_FALSE(profile->useFacebookName);
    EXPECT_FALSE(rows[1]->status->socialPlatformManager->authenticated());
    EXPECT_TRUE(rows[1]->status->signInButton->activeSelf());

    // A link refreshes the rows and names the linking platform.
    mc->localUser->googleId = "gp-7";
    auto node = std::make_shared<GooglePlayLoginNode>();
    node->googleId = "gp-7";
    mc->accountManager->LinkedWithSocialPlatformEvent.Invoke(node);
    Frame();
    EXPECT_NE(menu->backedUpText->text.find("GooglePlay"), std::string::npos) << menu->backedUpText->text;
    EXPECT_EQ(Rows(*menu).size(), 2u);
    menu->gameObject().GetComponent<MenuBase>()->OnBackClick();
    ASSERT_TRUE(RunUntil([] { return engine::FindObjectOfType<GameLoginMenu>() == nullptr; }, 30));
    EXPECT_TRUE(engine::FindObjectOfType<SettingsMenu>(true)->gameObject().activeSelf());
}

TEST_F(GameLoginRoad, LinkingFacebookClaimsTheRewardOnceAndTheButtonThenSignsIn) {
    GameLoginMenu* menu = OpenLoginMenu();
    ASSERT_NE(menu, nullptr);
    MainController* mc = MainController::instance;
    ASSERT_FALSE(mc->localUser->HasItem<FacebookIncentiveItem>());
    // The reward is advertised: the info menu names its count and offers the Facebook sign-in.
    Press(menu->gameObject(), "FacebookIncentiveInfoButton");
    Frame();
    auto* info = engine::FindObjectOfType<FacebookIncentiveInfoMenu>();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->rewardText->text, "50");
    EXPECT_NE(info->rewardDescriptionText->text.find("50"), std::string::npos) << info->rewardDescriptionText->text;
    EXPECT_EQ(info->gameLoginStatus->socialPlatformManager, mc->facebookPlatformManager);
    EXPECT_TRUE(info->gameLoginStatus->useUserBadge);
    EXPECT_TRUE(menu->gameObject().activeSelf()) << "the info menu does not hide the login menu";
    info->gameObject().GetComponent<MenuBase>()->OnBackClick();
    Frame();

    // A Google Play Games link claims nothing; a Facebook one queues the claim once.
    auto google = std::make_shared<GooglePlayLoginNode>();
    google->googleId = "gp-1";
    mc->accountManager->LinkedWithSocialPlatformEvent.Invoke(google);
    EXPECT_FALSE(mc->gameActionQueue->HasGameAction<ClaimFacebookIncentiveGameAction>());
    const int gemsBefore = PromoGems();
    mc->localUser->facebookId = "fb-1";
    auto facebook = std::make_shared<FacebookLoginNode>();
    facebook->user_id = "fb-1";
    mc->accountManager->LinkedWithSocialPlatformEvent.Invoke(facebook);
    mc->accountManager->LinkedWithSocialPlatformEvent.Invoke(facebook);
    ASSERT_TRUE(RunUntil([] { return engine::FindObjectOfType<FacebookIncentiveRewardsMenu>() != nullptr; }, 30));
    auto* rewards = engine::FindObjectOfType<FacebookIncentiveRewardsMenu>();
    EXPECT_TRUE(mc->localUser->HasItem<FacebookIncentiveItem>()) << "claimed as soon as it shows";
    EXPECT_EQ(PromoGems(), gemsBefore + 50);
    EXPECT_FALSE(rewards->collectButton->activeSelf()) << "not before the rewards are displayed";
    ASSERT_TRUE(RunUntil([rewards] { return rewards->collectButton->activeSelf(); }, 120));
    rewards->OnCollectButtonClicked();
    ASSERT_TRUE(RunUntil([] {
        return engine::FindObjectOfType<FacebookIncentiveRewardsMenu>() == nullptr &&
               MainController::instance->gameActionQueue->currentGameAction() == nullptr;
    }, 60));
    EXPECT_FALSE(mc->gameActionQueue->HasGameAction<ClaimFacebookIncentiveGameAction>()) << "one claim for two links";
    EXPECT_EQ(PromoGems(), gemsBefore + 50);

    // Claimed: a new trigger queues nothing, and the info button signs in to Facebook instead.
    engine::GameObject* trigger = engine::GameObject::Create("Trigger");
    trigger->AddComponent<FacebookIncentiveTrigger>();
    EXPECT_FALSE(mc->gameActionQueue->HasGameAction<ClaimFacebookIncentiveGameAction>());
    engine::Destroy(trigger);
    Frame();
    Press(menu->gameObject(), "FacebookIncentiveInfoButton");
    Frame();
    EXPECT_EQ(engine::FindObjectOfType<FacebookIncentiveInfoMenu>(), nullptr);
    EXPECT_TRUE(RunUntil([] { return MainController::instance->facebookPlatformManager->finishedAuthenticating(); }, 60));
}

// The info button shares the one click a frame of every button: a click that another button
// took in this frame keeps it shut, the next frame's click opens the info menu.
TEST_F(GameLoginRoad, TheRewardButtonTakesOnlyTheFramesFirstClickOfAnyButton) {
    GameLoginMenu* menu = OpenLoginMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(PointerClickFrame::RegisterPointerClick()) << "another button's click this frame";
    Press(menu->gameObject(), "FacebookIncentiveInfoButton");
    Frame();
    EXPECT_EQ(engine::FindObjectOfType<FacebookIncentiveInfoMenu>(), nullptr);
    Press(menu->gameObject(), "FacebookIncentiveInfoButton");
    EXPECT_FALSE(PointerClickFrame::RegisterPointerClick()) << "the info button took this frame's click";
    Frame();
    EXPECT_NE(engine::FindObjectOfType<FacebookIncentiveInfoMenu>(), nullptr);
}

// The menu as a player sees it over the settings: the rows, their buttons and texts, drawn by
// the headless backend and compared with a stored picture. To redraw it after a change:
//   BRENMOOR_UPDATE_REFERENCE=1 build/release/tests/integration_tests --gtest_filter='GameLoginRoad.TheMenu*'
// and look at tests/integration/reference/game_login_menu.png before committing it.
TEST_F(GameLoginRoad, TheMenuIsDrawnAsStored) {
    engine::DisplaySettings displaySettings;
    displaySettings.width = engine::Screen::kReferenceSize.x;
    displaySettings.height = engine::Screen::kReferenceSize.y;
    displaySettings.rasterize = false;  // the picture rasterises its frame alone
    std::string why;
    std::unique_ptr<engine::Display> display = engine::Display::Create(engine, displaySettings, &why);
    ASSERT_TRUE(display) << why;
    engine::Subscription ui = engine::UiRenderer::Attach(display->sceneRenderer());
    GameLoginMenu* menu = OpenLoginMenu();
    ASSERT_NE(menu, nullptr);
    for (int i = 0; i < 5; ++i) Frame();
    ExpectDrawnAsStored(display->ReadPixels(), {"game_login_menu"});
    ui.Unsubscribe();
}

}  // namespace
}  // namespace game_login_menu_road_test
}  // namespace brenmoor::testing
