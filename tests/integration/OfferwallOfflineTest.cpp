// The offerwall in the running program on the offline backend: the SDK layer is connected and
// given the player's id, the shop entry follows the placement's readiness and shows it, and
// reward messages from the device's messenger grant the earned gems once per transaction with
// the reward menu in the main menu, also for a reward that arrives during a match; the reward
// menu is drawn as stored.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/items/VideoAdItems.h"
#include "engine/Templates.h"
#include "engine/render/Display.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRenderer.h"
#include "menus/offerwall/TapJoyManager.h"
#include "root/OfflineMatchRun.h"
#include "offline/messenger/OfflineFakeMessenger.h"
#include "services/analytics/AnalyticsEvent.h"
#include "services/analytics/AnalyticsSuite.h"
#include "services/offerwall/OfferwallSdk.h"
#include "ui/menus/MenuBase.h"
#include "integration/StartupFixture.h"
#include "support/StoredPicture.h"

namespace brenmoor::testing {
namespace offerwall_offline {
namespace {

// The offerwall SDK is one shared object, so each case starts and ends with a reset. Counters,
// user ids or a forced connection failure left by one case would otherwise be read by the next.
struct OfferwallStartup : Startup {
    OfferwallStartup() {
        BackendStandIn::Set(nullptr);
        OfferwallSdk::Shared().Reset();
    }
    ~OfferwallStartup() override { OfferwallSdk::Shared().Reset(); }
    // Only the topmost menu counts: a reward menu lying under another one gives false. The cast
    // yields null when no menu is open, so that is false too. Being static and without arguments,
    // it can be handed straight to RunUntil.
    static bool RewardMenuOnTop() {
        auto* menu = dynamic_cast<MenuBase*>(MenuBase::topMenu());
        return menu != nullptr && menu->gameObject().GetComponent<OfferwallRewardMenu>() != nullptr;
    }
    // A player without the item counts as having 0 gems. The local user must exist already, so the
    // cases call this only after the main menu is reached, and compare with a count taken before
    // the reward.
    static int EarnedGems() {
        BaseItem* gems = MainController::instance->localUser->FindItem(TapJoyManager::EARNED_GEMS_ID);
        return gems != nullptr ? gems->GetCount() : 0;
    }
};

TEST_F(OfferwallStartup, TheShopEntryShowsThePlacementOnceItsContentIsReady) {
    InstallDatabase();
    Launch();
    ASSERT_TRUE(RunUntil(AtMainMenu));
    MainController* mc = MainController::instance;
    ASSERT_NE(mc->tapJoyManager, nullptr);
    OfferwallSdk& sdk = OfferwallSdk::Shared();
    EXPECT_TRUE(sdk.isConnected());
    EXPECT_FALSE(sdk.debugEnabled);
    // Comparing the whole list also fails if the id was set twice.
    EXPECT_EQ(sdk.userIds, std::vector<std::string>{mc->localUser->userId});
    EXPECT_TRUE(mc->tapJoyManager->userIdIsSet());
    // Kept by reference: the checks further down read the same placement's counters after each
    // step. Start-up has made the first request by now, before any shop entry exists.
    OfferwallSdk::Placement& placement = sdk.GetPlacement("OfferwallShopPROD");
    EXPECT_EQ(placement.requests, 1);

    engine::GameObject* entryObject = engine::Templates::Get().TryInstantiate(TapJoyEntry::PREFAB_PATH);
    ASSERT_NE(entryObject, nullptr);
    auto* entry = entryObject->GetComponent<TapJoyEntry>();
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->loadingLayout->activeSelf()) << "no content yet";
    entryObject->GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_EQ(placement.shows, 0) << "a tap before the content is ready shows nothing";

    // Content for a different placement must leave the entry loading; only its own placement's
    // name may free it.
    sdk.DeliverContent("AnotherPlacement");
    EXPECT_TRUE(entry->loadingLayout->activeSelf());
    sdk.DeliverContent("OfferwallShopPROD");
    EXPECT_FALSE(entry->loadingLayout->activeSelf());
    entryObject->GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_EQ(placement.shows, 1);
    // Shown content is used up. Dismissing it raises the requests from 1 to 2 and puts the entry
    // back to loading until the next delivery.
    sdk.DismissContent("OfferwallShopPROD");
    EXPECT_EQ(placement.requests, 2) << "the next content is requested";
    EXPECT_TRUE(entry->loadingLayout->activeSelf());
    engine::DestroyImmediate(entryObject);
}

TEST_F(OfferwallStartup, AFailedConnectionIsTriedAgainFromTheEntry) {
    // Set before Launch, because the first connection attempt is made during start-up.
    OfferwallSdk::Shared().connectSucceeds = false;
    InstallDatabase();
    Launch();
    ASSERT_TRUE(RunUntil(AtMainMenu));
    OfferwallSdk& sdk = OfferwallSdk::Shared();
    EXPECT_FALSE(sdk.isConnected());
    EXPECT_EQ(sdk.GetPlacement("OfferwallShopPROD").requests, 0);
    sdk.connectSucceeds = true;
    MainController::instance->tapJoyManager->TryShowOfferwall();
    EXPECT_TRUE(sdk.isConnected());
    // The failed attempt is counted as well: one from start-up and one from TryShowOfferwall make
    // 2. The placement has a single request, since none was made while unconnected.
    EXPECT_EQ(sdk.connectKeys.size(), 2u);
    EXPECT_EQ(sdk.GetPlacement("OfferwallShopPROD").requests, 1);
}

TEST_F(OfferwallStartup, OneTransactionUnderTwoMessagesGrantsOnceAndOpensTheRewardMenu) {
    InstallDatabase();
    Launch();
    ASSERT_TRUE(RunUntil(AtMainMenu));
    MainController* mc = MainController::instance;
    ASSERT_NE(mc->offlineFakeMessenger, nullptr);
    std::vector<std::string> transactionIds;
    // Collects one id for each reward event that is sent, so a duplicate that was reported but not
    // granted would show up as well.
    engine::Subscription sending = AnalyticsSuite::AnalyticsEventSendingEvent.Subscribe([&](AnalyticsEvent& event) {
        if (event.eventName == AnalyticsEventName::offerwallReward)
            transactionIds.push_back(event.GetParam(AnalyticsEventParameter::offerwallTransactionID).AsString());
    });
    const int before = EarnedGems();
    // Both messages carry "t-1". Starting from 10 gems the count must stop at 50; granting each
    // message would give 90.
    ASSERT_NE(mc->offlineFakeMessenger->CreateTapJoyRewardMessage("t-1", 40), nullptr);
    ASSERT_NE(mc->offlineFakeMessenger->CreateTapJoyRewardMessage("t-1", 40), nullptr);
    ASSERT_TRUE(RunUntil([&] { return EarnedGems() == before + 40; }, 300));
    // The wait above ends as soon as the first grant is seen. These further frames let the second
    // message be handled, or the next check could pass merely because it came too early.
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_EQ(EarnedGems(), before + 40);
    EXPECT_EQ(transactionIds, std::vector<std::string>{"t-1"});
    TapJoyTransactionItem* record = mc->tapJoyManager->transactionItem();
    ASSERT_NE(record, nullptr);
    ASSERT_EQ(record->fulfilledTransactions.size(), 1u);
    EXPECT_EQ(record->fulfilledTransactions[0].count, 40);

    auto* menu = dynamic_cast<MenuBase*>(MenuBase::topMenu());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->address(), OfferwallRewardMenu::PREFAB_PATH);
    auto* reward = menu->gameObject().GetComponent<OfferwallRewardMenu>();
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->gemsText->text, "40");
    menu->OnBackClick();
    EXPECT_TRUE(RunUntil(AtMainMenu));

    // A new transaction after a reconnection still counts.
    mc->messenger->ReconnectingEvent.Invoke();
    // Still measured from the first count: 40 from "t-1" and 5 from "t-2" make 45. Granting "t-1"
    // again after the reconnection would overshoot that.
    ASSERT_NE(mc->offlineFakeMessenger->CreateTapJoyRewardMessage("t-2", 5), nullptr);
    EXPECT_TRUE(RunUntil([&] { return EarnedGems() == before + 45; }, 300));
}

TEST_F(OfferwallStartup, ARewardDuringAMatchIsGrantedAtOnceAndShownBackInTheMainMenu) {
    InstallDatabase();
    Launch();
    ASSERT_TRUE(RunUntil(AtMainMenu));
    MainController* mc = MainController::instance;
    ASSERT_NE(mc->offlineFakeMessenger, nullptr);
    const int before = EarnedGems();
    std::vector<std::string> lines;
    OfflineMatchRun run(GameMode::DeathMatch, [&](const std::string& line) { lines.push_back(line); });
    bool sent = false;
    bool grantedInMatch = false;
    bool menuInMatch = false;
    // Advances the run and the engine together until the run ends or the condition holds, for at
    // most 36000 frames, ten minutes at 60 a second. A failed ASSERT in here leaves only the
    // lambda, so the case checks the outcome again afterwards.
    auto walk = [&](const std::function<bool()>& until) {
        for (int frame = 0; frame < 60 * 600; ++frame) {
            if (run.Tick() || until()) return;
            engine.Step(1.0f / 60.0f);
            // Once the match's own scene is up.
            if (run.step() != OfflineMatchRun::Step::Match ||
                engine::SceneManager::Get().GetActiveScene().name() == "MainMenu")
                continue;
            if (!sent) {
                ASSERT_NE(mc->offlineFakeMessenger->CreateTapJoyRewardMessage("t-match", 25), nullptr);
                sent = true;
            }
            // Both flags keep a true value once seen, so one frame is enough. Frames outside the
            // match scene never get here, which keeps a menu shown back in the main menu from
            // counting as shown in the match.
            grantedInMatch = grantedInMatch || EarnedGems() == before + 25;
            menuInMatch = menuInMatch || RewardMenuOnTop();
        }
    };
    // Back in the main menu the waiting reward menu keeps the walk from ending until it closes.
    walk([&] { return run.step() == OfflineMatchRun::Step::BackToMainMenu && RewardMenuOnTop(); });
    ASSERT_FALSE(run.failed()) << lines.back();
    ASSERT_TRUE(sent);
    EXPECT_TRUE(grantedInMatch) << "the gems are granted during the match";
    EXPECT_FALSE(menuInMatch) << "the reward menu waits for the main menu";
    ASSERT_TRUE(RewardMenuOnTop());
    EXPECT_EQ(engine::SceneManager::Get().GetActiveScene().name(), "MainMenu");
    auto* menu = dynamic_cast<MenuBase*>(MenuBase::topMenu());
    EXPECT_EQ(menu->gameObject().GetComponent<OfferwallRewardMenu>()->gemsText->text, "25");
    menu->OnBackClick();
    // The condition never holds, so this walk goes on until the run reports its end or the frames
    // run out. The reward is not sent again, because sent is still true.
    walk([] { return false; });
    EXPECT_EQ(run.step(), OfflineMatchRun::Step::Done) << lines.back();
    EXPECT_FALSE(RewardMenuOnTop()) << "shown once";
    EXPECT_EQ(EarnedGems(), before + 25);
}

// The reward menu over the main menu, drawn by the headless backend. To redraw:
//   BRENMOOR_UPDATE_REFERENCE=1 build/release/tests/integration_tests --gtest_filter='OfferwallStartup.*Drawn*'
// and look at tests/integration/reference/offerwall_reward_menu.png before committing it.
TEST_F(OfferwallStartup, TheRewardMenuIsDrawnAsStored) {
    engine::DisplaySettings settings;
    // The reference size fixes the picture's dimensions, whatever screen the machine has.
    settings.width = engine::Screen::kReferenceSize.x;
    settings.height = engine::Screen::kReferenceSize.y;
    settings.rasterize = false;  // the picture rasterises its frame alone
    std::string why;
    std::unique_ptr<engine::Display> display = engine::Display::Create(engine, settings, &why);
    ASSERT_TRUE(display) << why;
    engine::Subscription ui = engine::UiRenderer::Attach(display->sceneRenderer());
    InstallDatabase();
    Launch();
    ASSERT_TRUE(RunUntil(AtMainMenu));
    MainController* mc = MainController::instance;
    ASSERT_NE(mc->offlineFakeMessenger->CreateTapJoyRewardMessage("t-9", 40), nullptr);
    ASSERT_TRUE(RunUntil(RewardMenuOnTop, 300));
    // The wait ends once the menu is on top; a few more frames let it be laid out and drawn before
    // the pixels are read.
    for (int i = 0; i < 5; ++i) Frame();
    ExpectDrawnAsStored(display->ReadPixels(), {"offerwall_reward_menu"});
    // Detached while the display it draws to still exists.
    ui.Unsubscribe();
}

}  // namespace
}  // namespace offerwall_offline
}  // namespace brenmoor::testing
