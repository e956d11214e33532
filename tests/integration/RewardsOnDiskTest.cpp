// What the end of an offline DeathMatch shows the player as granted is in the save file on disk
// by the time it shows: the match's rewards when the rewards screen opens, a chest's contents
// when its reveal shows them. While the match is played, saves are still held back.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "SavedRewardTotals.h"
#include "StartupFixture.h"
#include "data/items/MatchItems.h"
#include "data/saves/LocalUserNodeExtensions.h"
#include "match/controller/GameController.h"
#include "menus/match/GameOverRewardsMenu.h"
#include "menus/rewards/ChestRevealMenu.h"
#include "offline/backend/OfflineUserService.h"
#include "root/OfflineMatchRun.h"

namespace brenmoor::testing {
namespace rewards_on_disk {
namespace {

using saved_rewards::ReadSave;
using saved_rewards::SavedTotal;

// Plays one offline DeathMatch frame by frame and compares what the screens show with the save
// file read back from disk. The wager is put into the description database before launch, so that
// the match's rewards include a known chest. The save is then read three times: before the match,
// on the first frame the rewards screen is found, and on the first frame a chest reveal knows its
// contents. The differences between those readings must equal the amounts shown, so each reading
// has to happen in the very frame its screen appears.
struct RewardsOnDisk : Startup {
    RewardsOnDisk() { BackendStandIn::Set(nullptr); }

    // The shipped database, with a wager on DeathMatch whose prize is a chest of 40 coins, so
    // that the rewards flow reveals a chest after the rewards screen.
    static void InstallChestWager() {
        std::string text = ReadSourceFile("assets/BalanceData/DescriptionDatabase.json");
        const std::size_t mode = text.find("\"Match/Modes/DeathMatch\": {");
        ASSERT_NE(mode, std::string::npos);
        const std::string id = R"("id": 10341,)";
        // The search starts at the mode's own description, because the same id text may stand
        // earlier in the file.
        const std::size_t at = text.find(id, mode);
        ASSERT_NE(at, std::string::npos);
        text.replace(at, id.size(), R"("id": 10341, "wagers": [90521],)");
        // The 10 is the length of the searched text, so the entries land just behind the opening
        // bracket. Their trailing comma joins them to the entry that was first. The 17 below works
        // the same way.
        text.replace(text.find("\"links\": [") + 10, 0,
                     R"({"id": 90521, "path": "Match/Wagers/OnDiskChest", "typeName": "WagerDescription"},
                        {"id": 90621, "path": "Chests/OnDiskPrize", "typeName": "ChestItemDescription"},)");
        text.replace(text.find("\"descriptions\": {") + 17, 0,
                     R"("Match/Wagers/OnDiskChest": {"id": 90521, "rankLoots": [{"rank": 1, "rewards": {"resourceRewards": [
                          {"resourceItemDescription": 90621, "count": 1}]}}]},
                        "Chests/OnDiskPrize": {"id": 90621, "rewards": {"resourceRewards": [
                          {"resourceItemDescription": 10031, "count": 40}]}},)");
        DescriptionDatabase::SetInstance(DescriptionDatabase::FromJson(text));
    }

    // Parses the file anew on each call, so a snapshot stays as it was while the match goes on.
    // Null when the file is missing or cannot be read.
    std::unique_ptr<GameSaveNode> OnDisk() const { return ReadSave(dataDir / "json_save"); }
};

TEST_F(RewardsOnDisk, WhatTheEndScreensShowIsInTheSaveFileWhenTheyShowIt) {
    ASSERT_NO_FATAL_FAILURE(InstallChestWager());
    Launch();
    ASSERT_TRUE(RunUntil(AtMainMenu));
    MainController* mc = MainController::instance;
    ASSERT_NE(mc->offlineUserService, nullptr);
    std::unique_ptr<GameSaveNode> before = OnDisk();
    ASSERT_NE(before, nullptr);

    std::vector<std::string> lines;
    OfflineMatchRun run(GameMode::DeathMatch, [&](const std::string& line) { lines.push_back(line); });
    bool heldBackInPlay = false;
    int playFrames = 0;
    std::unique_ptr<GameSaveNode> atRewards;
    std::map<std::string, int64_t> granted;
    std::unique_ptr<GameSaveNode> atReveal;
    std::map<std::string, int64_t> revealed;
    bool ended = false;
    // At most 36000 frames, ten minutes of game time, so a run that never ends fails below instead
    // of hanging.
    for (int frame = 0; frame < 60 * 600 && !ended; ++frame) {
        ended = run.Tick();
        engine.Step(1.0f / 60.0f);
        GameController* controller = GameController::instance;
        // Well into the match: a save asked for now waits for the match.
        if (run.step() == OfflineMatchRun::Step::Match && controller != nullptr && ++playFrames == 60 * 30) {
            // Reached once, on the 1800th match frame (30 seconds), as the counter moves only
            // while the match step has a controller. Still dirty after the flush means that
            // nothing was written.
            mc->offlineUserService->Flush();
            heldBackInPlay = mc->offlineUserService->isDirty();
        }
        if (atRewards == nullptr && run.step() != OfflineMatchRun::Step::Match &&
            engine::FindObjectOfType<GameOverRewardsMenu>() != nullptr) {
            ASSERT_NE(controller, nullptr);
            ASSERT_TRUE(controller->AreGameRewardsReady()) << "the rewards screen opened before its rewards";
            // Rewards of the same name are added up, since the save is compared by one total per
            // name.
            for (const auto& reward : controller->gameRewards()->rewards)
                if (reward != nullptr) granted[reward->name()] += reward->count;
            atRewards = OnDisk();
            ASSERT_NE(atRewards, nullptr);
            EXPECT_FALSE(mc->offlineUserService->isDirty()) << "a change of the match is only in memory";
        }
        auto* reveal = engine::FindObjectOfType<ChestRevealMenu>();
        if (atReveal == nullptr && reveal != nullptr && reveal->rewardsKnown()) {
            for (const ResourceReward& reward : reveal->rewards) revealed[reward.name()] += reward.count;
            atReveal = OnDisk();
            ASSERT_NE(atReveal, nullptr);
        }
    }
    ASSERT_TRUE(ended) << (lines.empty() ? std::string("no output") : lines.back());
    ASSERT_FALSE(run.failed()) << lines.back();
    EXPECT_TRUE(heldBackInPlay) << "a save during play went to disk";

    ASSERT_NE(atRewards, nullptr) << "no rewards screen";
    ASSERT_FALSE(granted.empty());
    EXPECT_EQ(LocalUserNodeExtensions::FindItem<GameEquipmentItemNode>(*atRewards->user), nullptr)
        << "the match's record is still waiting for its grant on disk";
    // The total includes the experience of levels already passed. With 50 saved at level 1, which
    // takes 200, a grant of 266 leaves 116 at level 2: 116 + 200 - 50 is still 266.
    for (const auto& [name, count] : granted) {
        SCOPED_TRACE(name);
        const std::optional<int64_t> was = SavedTotal(*before, name);
        const std::optional<int64_t> shown = SavedTotal(*atRewards, name);
        // A name the database does not know has no total, so this must hold before the values are
        // read.
        ASSERT_TRUE(was && shown);
        EXPECT_EQ(*shown - *was, count);
    }

    ASSERT_NE(atReveal, nullptr) << "no chest was revealed";
    ASSERT_EQ(revealed.size(), 1u);
    for (const auto& [name, count] : revealed) {
        SCOPED_TRACE(name);
        EXPECT_EQ(count, 40);
        // Measured from the rewards screen, not from before the match, so coins the match itself
        // granted do not count: 100, then 125, then 165 gives 40.
        EXPECT_EQ(*SavedTotal(*atReveal, name) - *SavedTotal(*atRewards, name), count);
    }
}

}  // namespace
}  // namespace rewards_on_disk
}  // namespace brenmoor::testing
