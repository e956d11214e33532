// The reward flows' screens (chest reveal and summary, battle-pass level-up, player level-up) as the
// OpenGL window backend draws them over the main menu, each compared with a stored picture.
// Under CI the test runs inside xvfb-run; elsewhere it uses DISPLAY or starts a private Xvfb,
// and it skips, saying why, when no display can be had.
//
// To redraw the stored pictures after a change to the screens (from the same renderer):
//   BRENMOOR_UPDATE_REFERENCE=1 xvfb-run -a build/rel/tests/integration_tests
//       --gtest_filter='PostMatchScreensScreenshot.*'   (one command line)
// and look at tests/integration/reference/{chest_reveal,chest_summary,battle_pass_level_up,level_up}.png
// before committing them.
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "StartupFixture.h"
#include "support/GlWindow.h"
#include "support/StoredPicture.h"
#include "data/descriptions/BattlePassDescriptions.h"
#include "data/items/Chests.h"
#include "data/items/MetaDescriptions.h"
#include "data/items/PlayerItems.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Display.h"
#include "menus/rewards/ChestRevealMenu.h"
#include "menus/rewards/RewardsFlowMenus.h"
#include "meta/BattlePassManager.h"
#include "ui/rewards/RewardEntry.h"
#include "ui/rewards/RewardsPanel.h"

namespace brenmoor::testing {
namespace post_match_screens_screenshot_test {
namespace {

constexpr int kWidth = engine::Screen::kReferenceSize.x;
constexpr int kHeight = engine::Screen::kReferenceSize.y;
constexpr int kTolerance = 8;
constexpr double kMaxPixelShare = 0.01;

struct PostMatchScreensScreenshot : Startup {
    PostMatchScreensScreenshot() { BackendStandIn::Set(nullptr); }

    // The shipped database with a level table and a chest of 25 coins.
    static void InstallScreensDatabase() {
        std::string text = brenmoor::testing::ReadSourceFile("assets/BalanceData/DescriptionDatabase.json");
        ASSERT_TRUE(ReplacePlayerLevels(text, R"([{"level": 1, "exp": 100, "rewards": {"resourceRewards": [{"resourceItemDescription": 10031, "count": 40}]}}, {"level": 2, "exp": 200}])"));
        text.replace(text.find("\"links\": [") + 10, 0,
                     R"({"id": 90601, "path": "Chests/Prize", "typeName": "ChestItemDescription"},)");
        text.replace(text.find("\"descriptions\": {") + 17, 0,
                     R"("Chests/Prize": {"id": 90601, "rewards": {"resourceRewards": [
                          {"resourceItemDescription": 10031, "count": 25}]}},)");
        DescriptionDatabase::SetInstance(DescriptionDatabase::FromJson(text));
    }

    // The chest's card as the first tap reveals it, and the summary after the next tap; then
    // collected.
    void CheckChest(ChestRevealMenu* reveal, engine::Display& display) {
        ASSERT_NE(reveal, nullptr);
        ASSERT_TRUE(RunUntil([&] { return reveal->rewardsKnown(); }, 120)) << "the chest had no answer";
        for (int i = 0; i < 5; ++i) Frame();
        reveal->Tap();
        ASSERT_TRUE(RunUntil([&] { return reveal->activeRewardEntry.Get() != nullptr; }, 120));
        for (int i = 0; i < 60; ++i) Frame();  // the count-up has run
        ExpectDrawnAsStored(display.ReadPixels(), {"chest_reveal", kTolerance, kMaxPixelShare});
        reveal->Tap();
        ChestSummaryMenu* summary = nullptr;
        ASSERT_TRUE(RunUntil([&] { return (summary = engine::FindObjectOfType<ChestSummaryMenu>()) != nullptr; }, 120));
        for (int i = 0; i < 5; ++i) Frame();
        ExpectDrawnAsStored(display.ReadPixels(), {"chest_summary", kTolerance, kMaxPixelShare});
        summary->OnCollectClick();
        for (int i = 0; i < 3; ++i) Frame();
    }

    // Draws the open screen once its answer is in, compares it with the stored picture, then
    // continues it.
    void Check(BattlePassLevelUpMenu* menu, const std::string& name, engine::Display& display) {
        ASSERT_NE(menu, nullptr) << name;
        ASSERT_TRUE(RunUntil([&] { return menu->answered(); }, 120)) << name << " had no answer";
        // Every entry has appeared: the level's premium rewards come after the granted ones.
        ASSERT_TRUE(RunUntil([&] { return !menu->rewardsPanel->displaying(); }, 120));
        for (int i = 0; i < 5; ++i) Frame();
        const engine::Bitmap image = display.ReadPixels();
        ExpectDrawnAsStored(image, {name, kTolerance, kMaxPixelShare});
        menu->OnNextButtonClicked();
        for (int i = 0; i < 3; ++i) Frame();
    }
};

TEST_F(PostMatchScreensScreenshot, TheRewardsFlowScreensAreDrawnAsStored) {
    GlWindow window = OpenGlWindow(engine, kWidth, kHeight);
    if (!window) GTEST_SKIP() << window.why;
    auto& display = window.display;

    ASSERT_NO_FATAL_FAILURE(InstallScreensDatabase());
    Launch();
    ASSERT_TRUE(RunUntil(AtMainMenu));
    MainController* mc = MainController::instance;
    int called = 0;
    const auto done = [&called] { ++called; };

    auto* chest = dynamic_cast<ChestItem*>(mc->localUser->AddItem(*FindItemDescription(90601), 1).front());
    ASSERT_NE(chest, nullptr);
    ASSERT_NO_FATAL_FAILURE(
        CheckChest(ChestRevealMenu::Create(*chest, MenuBase::topMenu(), ChestOpenMethod::Unknown, nullptr, true, done),
                   *display));
    // The pass has the experience of its level, as a match gives it before the menu opens.
    BattlePassItem* pass = mc->battlePassManager->battlePass();
    ASSERT_NE(pass, nullptr);
    ASSERT_NE(pass->levelDescription, nullptr);
    pass->stackableComponent()->count(pass->levelDescription->exp);
    // Without the premium track the level's premium reward is shown after the granted one, locked.
    ASSERT_FALSE(pass->isUnlocked());
    BattlePassLevelUpMenu* passLevel = BattlePassLevelUpMenu::Create(*mc->battlePassManager, true, done);
    ASSERT_NE(passLevel, nullptr);
    ASSERT_TRUE(RunUntil([&] { return passLevel->answered() && !passLevel->rewardsPanel->displaying(); }, 120));
    std::vector<bool> locks;
    for (const auto& entry : passLevel->rewardsPanel->rewardEntries) {
        auto* premium = dynamic_cast<PremiumRewardEntry*>(entry.Get());
        locks.push_back(premium != nullptr && premium->lockedIcon->activeInHierarchy());
    }
    EXPECT_EQ(locks, (std::vector<bool>{false, true}));
    ASSERT_NO_FATAL_FAILURE(Check(passLevel, "battle_pass_level_up", *display));
    PlayerLevelItem* level = mc->localUser->playerLevelItem();
    ASSERT_NE(level, nullptr);
    mc->localUser->AddItem(*level->itemDescription(), 100);
    LevelUpMenu* levelUp = LevelUpMenu::TryCreate(*level, true, done);
    ASSERT_NE(levelUp, nullptr);
    for (int i = 0; i < 30; ++i) Frame();  // the preview's entries have popped in
    ExpectDrawnAsStored(display->ReadPixels(), {"level_up", kTolerance, kMaxPixelShare});
    levelUp->OnNextButtonClicked();
    ASSERT_TRUE(RunUntil([&] { return called == 3; }, 120)) << "a level without chests ends at its answer";
    EXPECT_EQ(engine::FindObjectOfType<LevelUpMenu>(), nullptr);
    EXPECT_EQ(called, 3);
    EXPECT_EQ(level->level, 2);

    window.ui.Unsubscribe();
    display.reset();
}

}  // namespace
}  // namespace post_match_screens_screenshot_test
}  // namespace brenmoor::testing
