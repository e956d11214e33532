// One offline run on the game clock: a week of the weekly challenge with a real offline match
// in it, the week's end, its group snapshot, the prize claimed and the next week started, the
// achievements counting the match's events, and the save reading back the same after a restart.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "EndlessToItsEnd.h"
#include "StartupFixture.h"
#include "data/items/Achievements.h"
#include "data/items/WeeklyChallenge.h"
#include "data/saves/LocalUserNodeExtensions.h"
#include "match/GameManager.h"
#include "menus/weekly/WeeklyChallengeEndLeaderboardMenu.h"
#include "menus/weekly/WeeklyChallengeLeaderboardPanel.h"
#include "meta/AchievementManager.h"
#include "meta/WeeklyChallengeController.h"
#include "offline/backend/OfflineUserService.h"
#include "root/OfflineMatchRun.h"
#include "ui/menus/MenuBase.h"

namespace brenmoor::testing {
namespace progress_run {
namespace {

constexpr int kClassicTime = 90302;
constexpr int kCoins = 10031;
constexpr int kTokens = 10032;

// Weeks back to back from Monday 2024-01-01 UTC; every player is in a group at once and the
// week's first prize goes to any rank; a finished week's group is asked for within five seconds.
struct ProgressRun : Startup {
    ProgressRun() {
        BackendStandIn::Set(nullptr);
        std::string text = ReadSourceFile("assets/BalanceData/DescriptionDatabase.json");
        // The shipped week replaced by a test's own.
        EXPECT_TRUE(ReplaceShippedRecord(text, "Items/Account/WeeklyChallenge", R"({"id": 10105,
            "leaderboardCoinThreshold": 0, "groupSize": 5,
            "timeGroup": {"everyTimes": [{"startDate": 638396640000000000, "duration": 604800}]},
            "prizeLoots": [{"rank": 1, "rewards": {"resourceRewards": [
                {"resourceItemDescription": 10031, "count": 300}]}}]})"));
        text.replace(text.find("\"links\": [") + 10, 0, R"(
            {"id": 90310, "path": "Items/Account/WeeklyChallengePendingPrize", "typeName": "WeeklyChallengePendingPrizeItemDescription"},
            {"id": 90305, "path": "Items/Account/Achievements", "typeName": "AchievementItemDescription"},
            {"id": 90302, "path": "Achievements/ClassicTime", "typeName": "ClassicModeTimePlayedAchievementDescription"},)");
        text.replace(text.find("\"descriptions\": {") + 17, 0, R"(
            "Items/Account/WeeklyChallengePendingPrize": {"id": 90310, "pollWeeklyChallengeServiceTime": 4,
                "pollWeeklyChallengeServiceMaxRandomTime": 1},
            "Items/Account/Achievements": {"id": 90305},
            "Achievements/ClassicTime": {"id": 90302, "completeValue": 3600000},)");
        DescriptionDatabase::SetInstance(DescriptionDatabase::FromJson(text));
    }

    static MainController& Main() { return *MainController::instance; }
    static Achievement* Find(int id) {
        for (AchievementGroup& group : Main().achievementManager->achievementGroups())
            for (Achievement* achievement : group.achievements)
                if (achievement->id() == id) return achievement;
        return nullptr;
    }
    static int Count(int id) {
        return Main().localUser->GetItemCount(*DescriptionDatabase::instance().FindDescription<ItemDescription>(id),
                                              false);
    }
    static WeeklyChallengePendingPrizeItem* Prize() {
        return Main().localUser->FindItem<WeeklyChallengePendingPrizeItem>();
    }
    // The progress the offline record keeps of an achievement; -1 without one.
    static int SavedProgress(int id) {
        const LocalUserNode* record = Main().offlineUserService->localUserNode();
        const auto* item =
            record != nullptr ? LocalUserNodeExtensions::FindItem<AchievementItemNode>(*record) : nullptr;
        if (item == nullptr || !item->achievements) return -1;
        for (const auto& node : *item->achievements)
            if (node && node->id == id) return node->progress;
        return -1;
    }
    size_t Initializations() const {
        const std::vector<std::string> stages = Stages();
        return static_cast<size_t>(std::count(stages.begin(), stages.end(), "[MainController] Initialize"));
    }
};

TEST_F(ProgressRun, AWeekWithAnOfflineMatchEndsIsSettledAndTheNextWeekSurvivesARestart) {
    Launch();
    ASSERT_TRUE(RunUntil(AtMainMenu));
    MainController& mc = Main();
    ASSERT_NE(mc.weeklyChallengeController, nullptr);
    WeeklyChallengeItem* item = mc.weeklyChallengeController->weeklyChallengeItem();
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->HasStarted());
    const DateTime weekOneStart = item->startTime;
    const DateTime weekOneEnd = *item->GetEndDateTime();
    const int tokensBefore = Count(kTokens);

    // A real offline Endless match: its events reach the achievements once it is over.
    auto run = std::make_unique<OfflineMatchRun>(GameMode::EndlessMode, [](const std::string&) {});
    ASSERT_TRUE(PlayEndlessToItsEnd(engine, *run));
    ASSERT_FALSE(run->failed());
    run.reset();
    ASSERT_TRUE(RunUntil(AtMainMenu));
    ASSERT_TRUE(RunUntil([] { return Find(kClassicTime) != nullptr && Find(kClassicTime)->progressValue() > 0; }));
    const int played = Find(kClassicTime)->progressValue();
    EXPECT_EQ(SavedProgress(kClassicTime), played);
    EXPECT_EQ(item->points, Count(kTokens) - tokensBefore) << "the week's points are the tokens it earned";

    // The game clock passes the week's end: the week ends, its snapshot arrives and the
    // end-of-week screen shows the final board; its button claims the prize and the next week
    // starts where the first ended.
    const int coinsBefore = Count(kCoins);
    mc.gameDateTime->timeOffset(static_cast<float>((weekOneEnd - mc.gameDateTime->NowUtc()).TotalSeconds() + 5.0));
    ASSERT_TRUE(RunUntil([&] { return Prize() != nullptr; }, 30));
    EXPECT_FALSE(item->HasStarted());
    WeeklyChallengeEndLeaderboardMenu* endMenu = nullptr;
    ASSERT_TRUE(RunUntil(
        [&] {
            endMenu = dynamic_cast<WeeklyChallengeEndLeaderboardMenu*>(
                MenuBase::FindOpen(WeeklyChallengeEndLeaderboardMenu::PREFAB));
            return endMenu != nullptr;
        },
        30 * 20));
    ASSERT_NE(endMenu->leaderboardPanel, nullptr);
    EXPECT_GE(endMenu->leaderboardPanel->rowRanks().size(),
              static_cast<std::size_t>(WeeklyChallengeLeaderboardPanel::ENTRY_COUNT))
        << "the final board fills at least the least number of rows";
    endMenu->OnNextButtonClicked();
    ASSERT_TRUE(RunUntil([&] { return Prize() == nullptr && item->HasStarted(); }, 30 * 20));
    EXPECT_EQ(item->startTime, weekOneEnd);
    EXPECT_NE(item->startTime, weekOneStart);
    EXPECT_EQ(Count(kCoins), coinsBefore + 300);
    EXPECT_TRUE(AtMainMenu());

    // The program starts again from the same save: the same week, no prize left, the same progress.
    const int64_t weekTwoMs = item->startTime.ToUnixMilliseconds();
    const size_t started = Initializations();
    AppLauncher::instance()->RestartApp();
    ASSERT_TRUE(RunUntil([&] { return Initializations() > started && AtMainMenu(); }, 300));
    MainController& again = Main();
    ASSERT_NE(again.weeklyChallengeController, nullptr);
    WeeklyChallengeItem* restored = again.weeklyChallengeController->weeklyChallengeItem();
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(restored->startTime.ToUnixMilliseconds(), weekTwoMs);
    EXPECT_EQ(Prize(), nullptr);
    ASSERT_NE(Find(kClassicTime), nullptr);
    EXPECT_EQ(Find(kClassicTime)->progressValue(), played);
    EXPECT_EQ(Count(kCoins), coinsBefore + 300);
}

}  // namespace
}  // namespace progress_run
}  // namespace brenmoor::testing
