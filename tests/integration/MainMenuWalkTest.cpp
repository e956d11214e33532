// The program's walk through the game without a backend: from the main menu into a DeathMatch
// (mode button, power-up selection, matchmaking on the device, lobby, countdown) against the
// device's bots, played to time-up, then back through the time-up, leaderboard and rewards
// screens to the main menu; what the player ends with is what the offline save reads back.
#include <memory>
#include <string>
#include <vector>

#include "StartupFixture.h"
#include "data/items/Achievements.h"
#include "data/items/Bucket.h"
#include "data/items/PlayerItems.h"
#include "data/items/VideoAdItems.h"
#include "data/saves/LocalUserNodeExtensions.h"
#include "match/GameManager.h"
#include "menus/main/MainMenu.h"
#include "menus/match/GameLobbyMenus.h"
#include "menus/match/MatchLoadingMenus.h"
#include "menus/match/PowerupSelectionMenu.h"
#include "meta/AchievementManager.h"
#include "offline/backend/OfflineUserService.h"
#include "offline/server/OfflineFakeServer.h"
#include "root/OfflineMatchRun.h"
#include "ui/menus/MenuBase.h"

namespace brenmoor::testing {
namespace {

// The offline record answers the account, as in the game.
struct MainMenuWalk : Startup {
    MainMenuWalk() { BackendStandIn::Set(nullptr); }
};

// The held item's node as the save would write it, apart from what the device keeps apart:
// ids the game has not read back yet (temporary, negative), the order of a bucket's entries
// (the same entries), and the play counters, which the device's record does not count.
std::string HeldForm(ItemNode& held, const ItemNode& saved) {
    held.uid = saved.uid;
    auto* heldBucket = dynamic_cast<BucketItemNode*>(&held);
    auto* savedBucket = dynamic_cast<const BucketItemNode*>(&saved);
    if (heldBucket != nullptr && savedBucket != nullptr && heldBucket->entries && savedBucket->entries) {
        std::vector<std::unique_ptr<BucketEntryNode>>& entries = *heldBucket->entries;
        std::vector<std::unique_ptr<BucketEntryNode>> ordered;
        for (const std::unique_ptr<BucketEntryNode>& want : *savedBucket->entries)
            for (std::unique_ptr<BucketEntryNode>& entry : entries)
                if (entry != nullptr && want != nullptr && entry->ToJSONString() == want->ToJSONString()) {
                    ordered.push_back(std::move(entry));
                    break;
                }
        for (std::unique_ptr<BucketEntryNode>& rest : entries)
            if (rest != nullptr) ordered.push_back(std::move(rest));
        entries = std::move(ordered);
    }
    auto* heldStatistics = dynamic_cast<GameStatisticsItemNode*>(&held);
    auto* savedStatistics = dynamic_cast<const GameStatisticsItemNode*>(&saved);
    if (heldStatistics != nullptr && savedStatistics != nullptr) {
        heldStatistics->classicPlayCount = savedStatistics->classicPlayCount;
        heldStatistics->deathmatchPlayCount = savedStatistics->deathmatchPlayCount;
        heldStatistics->royalePlayCount = savedStatistics->royalePlayCount;
    }
    return held.ToJSONString();
}

// What the walk saw on its way, frame by frame.
struct Seen {
    bool powerUpSelection = false;
    bool lobby = false;
    bool countdown = false;
    bool matchStarted = false;
    bool timeUp = false;
};

TEST_F(MainMenuWalk, FromTheMainMenuThroughADeathMatchToTimeUpAndBackWithTheSavedUser) {
    Launch();
    ASSERT_TRUE(RunUntil(AtMainMenu));
    MainController* mc = MainController::instance;
    ASSERT_NE(mc->offlineUserService, nullptr);
    const int playedBefore = mc->localUser->gameStatisticsItem() != nullptr
                                 ? mc->localUser->gameStatisticsItem()->GetMatchesPlayed(GameMode::DeathMatch)
                                 : 0;

    std::vector<std::string> lines;
    OfflineMatchRun run(GameMode::DeathMatch, [&](const std::string& line) { lines.push_back(line); });
    Seen seen;
    bool ended = false;
    // The match lasts its game duration (a few minutes) at 60 frames a second.
    for (int frame = 0; frame < 60 * 600 && !ended; ++frame) {
        ended = run.Tick();
        engine.Step(1.0f / 60.0f);
        // Each menu is looked for until it has been seen: a search walks the whole arena.
        if (!seen.powerUpSelection) seen.powerUpSelection = engine::FindObjectOfType<PowerupSelectionMenu>() != nullptr;
        if (!seen.lobby) seen.lobby = engine::FindObjectOfType<DeathMatchLobbyMenu>() != nullptr;
        if (!seen.countdown) seen.countdown = engine::FindObjectOfType<GameCountdownMenu>() != nullptr;
        seen.matchStarted |= mc->gameManager->hasGameStarted();
        if (OfflineFakeServer* server = OfflineFakeServer::current()) seen.timeUp |= server->matchEnded();
    }
    ASSERT_TRUE(ended) << (lines.empty() ? std::string("no output") : lines.back());
    ASSERT_FALSE(run.failed()) << lines.back();
    EXPECT_TRUE(seen.powerUpSelection);
    EXPECT_TRUE(seen.lobby) << "matchmaking showed no lobby";
    EXPECT_TRUE(seen.countdown);
    EXPECT_TRUE(seen.matchStarted);
    EXPECT_TRUE(seen.timeUp);
    // A first DeathMatch shows the mode's help before the power-up selection; after the rewards
    // come only the shipped pass's and level table's screens and the chests they give (a chest's
    // roll may unlock a snake, shown over its reveal).
    const std::vector<std::string>& screens = run.screensPassed();
    ASSERT_GE(screens.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(screens.begin(), screens.begin() + 4),
              (std::vector<std::string>{"help", "time-up", "leaderboard", "rewards"}));
    for (size_t i = 4; i < screens.size(); ++i)
        EXPECT_TRUE(screens[i] == "battle-pass level" || screens[i] == "level" || screens[i] == "chest" ||
                    screens[i] == "snake unlocked")
            << screens[i];
    EXPECT_EQ(lines.back(), "offline match: back at the main menu");

    // Back at the main menu with the match gone, its server too.
    EXPECT_TRUE(AtMainMenu());
    ASSERT_NE(MainMenu::instance, nullptr);
    EXPECT_EQ(MenuBase::topMenu(), MainMenu::instance->menuBase());
    EXPECT_FALSE(mc->gameManager->hasGame());
    EXPECT_EQ(OfflineFakeServer::current(), nullptr);
    ASSERT_NE(mc->localUser->gameStatisticsItem(), nullptr);
    EXPECT_EQ(mc->localUser->gameStatisticsItem()->GetMatchesPlayed(GameMode::DeathMatch), playedBefore + 1);

    // The save, read back as the next start reads it, is the player the game holds.
    OfflineUserService::Settings settings;
    settings.storage = std::make_shared<LocalDataStorage>(dataDir.string());
    OfflineUserService restarted(nullptr, std::move(settings));
    restarted.GetOrCreateUser("analytics", nullptr);
    ASSERT_NE(restarted.localUserNode(), nullptr);
    EXPECT_EQ(restarted.localUserNode()->ToJSONString(), mc->offlineUserService->localUserNode()->ToJSONString());
    std::unique_ptr<LocalUserNode> held = mc->localUser->WriteSaveData();
    ASSERT_NE(held, nullptr);
    ASSERT_TRUE(held->items.has_value());
    ASSERT_TRUE(restarted.localUserNode()->items.has_value());
    for (const std::unique_ptr<ItemNode>& saved : *restarted.localUserNode()->items) {
        // The backend's own record of the match's boosted rewards, which the game never holds.
        if (dynamic_cast<const BoostVideoAdItemNode*>(saved.get()) != nullptr) continue;
        // The backend keeps the reported achievement progress; the game holds it in its achievements,
        // reading the item only when it loads the user.
        if (const auto* progress = dynamic_cast<const AchievementItemNode*>(saved.get())) {
            ASSERT_TRUE(progress->achievements.has_value());
            for (const auto& node : *progress->achievements) {
                ASSERT_NE(node, nullptr);
                const Achievement* achievement = nullptr;
                for (AchievementGroup& group : mc->achievementManager->achievementGroups())
                    for (const Achievement* candidate : group.achievements)
                        if (candidate->id() == node->id) achievement = candidate;
                ASSERT_NE(achievement, nullptr) << "the game has no achievement " << node->id;
                EXPECT_EQ(achievement->progressValue(), node->progress) << "achievement " << node->id;
                EXPECT_EQ(achievement->rewardCollected, node->collected) << "achievement " << node->id;
            }
            continue;
        }
        ItemNode* mine = nullptr;
        for (const std::unique_ptr<ItemNode>& item : *held->items)
            if (item != nullptr && item->id == saved->id) mine = item.get();
        ASSERT_NE(mine, nullptr) << "the game does not hold the saved item " << saved->id;
        EXPECT_EQ(HeldForm(*mine, *saved), saved->ToJSONString()) << "item " << saved->id;
    }
}

}  // namespace
}  // namespace brenmoor::testing
