// The end of an offline DeathMatch through the rewards flow: the match's rewards hold a chest
// (the wager's prize), the rewards screen is followed by the chest's reveal, the chest opens on
// the device's chest service and its contents reach the saved user, and the flow hands back to
// the match once, which returns to the main menu.
#include <memory>
#include <string>
#include <vector>

#include "StartupFixture.h"
#include "data/items/Chests.h"
#include "data/saves/DataStorage.h"
#include "data/saves/LocalUserNodeExtensions.h"
#include "engine/SceneManager.h"
#include "match/GameManager.h"
#include "match/controller/GameController.h"
#include "menus/tasks/TaskBoardMenus.h"
#include "offline/backend/OfflineUserService.h"
#include "root/OfflineMatchRun.h"
#include "services/analytics/AnalyticsUtils.h"

namespace brenmoor::testing {
namespace {

constexpr int COINS_ID = 10031;
constexpr int CHEST_ID = 90601;

struct PostMatchRewardsFlow : Startup {
    PostMatchRewardsFlow() { BackendStandIn::Set(nullptr); }

    // The shipped database, with a wager on DeathMatch whose prize is a chest of 25 coins; no
    // level or pass level is reached, so that the flow holds that chest alone.
    static void InstallChestWager() {
        std::string text = brenmoor::testing::ReadSourceFile("assets/BalanceData/DescriptionDatabase.json");
        ASSERT_TRUE(ReplacePlayerLevels(text, R"([{"level": 1, "exp": 1000000}, {"level": 2, "exp": 1000000}])"));
        const std::string passExp = R"("expPerToken": 0.5)";
        ASSERT_NE(text.find(passExp), std::string::npos);
        text.replace(text.find(passExp), passExp.size(), R"("expPerToken": 0)");
        const std::size_t mode = text.find("\"Match/Modes/DeathMatch\": {");
        ASSERT_NE(mode, std::string::npos);
        const std::string id = R"("id": 10341,)";
        const std::size_t at = text.find(id, mode);
        ASSERT_NE(at, std::string::npos);
        text.replace(at, id.size(), R"("id": 10341, "wagers": [90501],)");
        text.replace(text.find("\"links\": [") + 10, 0,
                     R"({"id": 90501, "path": "Match/Wagers/Chest", "typeName": "WagerDescription"},
                        {"id": 90601, "path": "Chests/Prize", "typeName": "ChestItemDescription"},)");
        text.replace(text.find("\"descriptions\": {") + 17, 0,
                     R"("Match/Wagers/Chest": {"id": 90501, "rankLoots": [{"rank": 1, "rewards": {"resourceRewards": [
                          {"resourceItemDescription": 90601, "count": 1}]}}]},
                        "Chests/Prize": {"id": 90601, "rewards": {"resourceRewards": [
                          {"resourceItemDescription": 10031, "count": 25}]}},)");
        DescriptionDatabase::SetInstance(DescriptionDatabase::FromJson(text));
    }
};

int SavedCount(const LocalUserNode& user, int id) {
    return LocalUserNodeExtensions::GetItemCount(user, *FindItemDescription(id));
}

TEST_F(PostMatchRewardsFlow, AChestWonInAMatchIsOpenedAfterTheRewardsAndItsCoinsAreSaved) {
    ASSERT_NO_FATAL_FAILURE(InstallChestWager());
    Launch();
    ASSERT_TRUE(RunUntil(AtMainMenu));
    MainController* mc = MainController::instance;
    const ItemDescription& coins = *FindItemDescription(COINS_ID);
    ASSERT_EQ(mc->localUser->FindItem<ChestItem>(), nullptr);
    // The match's coins come with the chest; the chest's come on top.
    int coinsWithChest = -1;

    int mainMenus = 0;
    bool chestHeld = false;
    auto loaded = engine::SceneManager::Get().SceneLoadedEvent.Subscribe([&](engine::Scene& scene, engine::LoadSceneMode) {
        if (scene.name() == "MainMenu") ++mainMenus;
    });
    std::vector<std::string> lines;
    OfflineMatchRun run(GameMode::DeathMatch, [&](const std::string& line) { lines.push_back(line); });
    bool ended = false;
    int taskBoardButtonFrames = 0;
    int taskBoardButtonMismatches = 0;
    for (int frame = 0; frame < 60 * 600 && !ended; ++frame) {
        ended = run.Tick();
        engine.Step(1.0f / 60.0f);
        // The rewards menu's task board button shows once the match's rewards are in (the menu comes
        // after the match: no search walks the arena while it runs).
        IngameTaskBoardMenuButton* board = run.step() != OfflineMatchRun::Step::Match
                                               ? engine::FindObjectOfType<IngameTaskBoardMenuButton>()
                                               : nullptr;
        if (board != nullptr && GameController::instance) {
            const bool ready = GameController::instance->AreGameRewardsReady();
            if (ready && board->buttonContainer->activeSelf()) ++taskBoardButtonFrames;
            if (ready != board->buttonContainer->activeSelf() || ready == board->loadingContainer->activeSelf())
                ++taskBoardButtonMismatches;
        }
        if (!chestHeld && mc->localUser->FindItem(CHEST_ID) != nullptr) {
            chestHeld = true;
            coinsWithChest = mc->localUser->GetItemCount(coins, false);
        }
    }
    ASSERT_TRUE(ended) << (lines.empty() ? std::string("no output") : lines.back());
    ASSERT_FALSE(run.failed()) << lines.back();
    ASSERT_TRUE(chestHeld) << "the match's rewards held no chest";
    // The chest is revealed after the match's rewards, once.
    EXPECT_EQ(run.screensPassed(), (std::vector<std::string>{"help", "time-up", "leaderboard", "rewards", "chest"}));
    EXPECT_EQ(mainMenus, 1) << "the flow handed back to the match more than once";
    EXPECT_GT(taskBoardButtonFrames, 0);
    EXPECT_EQ(taskBoardButtonMismatches, 0);
    // Opened as a chest of the match's rewards.
    std::vector<std::string> methods;
    for (const SentAnalyticsEvent& event : AnalyticsUtils::sentEvents())
        if (event.name == "chestOpen") methods.push_back(event.parameters.at("openMethod"));
    EXPECT_EQ(methods, (std::vector<std::string>{"SnakeMastery"}));
    EXPECT_EQ(lines.back(), "offline match: back at the main menu");

    // Opened: gone from the player, its coins with the player and in the save.
    EXPECT_EQ(mc->localUser->FindItem(CHEST_ID), nullptr);
    EXPECT_EQ(mc->localUser->GetItemCount(*FindItemDescription(COINS_ID), false), coinsWithChest + 25);
    OfflineUserService::Settings settings;
    settings.storage = std::make_shared<LocalDataStorage>(dataDir.string());
    OfflineUserService restarted(nullptr, std::move(settings));
    restarted.GetOrCreateUser("analytics", nullptr);
    ASSERT_NE(restarted.localUserNode(), nullptr);
    EXPECT_EQ(SavedCount(*restarted.localUserNode(), CHEST_ID), 0);
    EXPECT_EQ(SavedCount(*restarted.localUserNode(), COINS_ID), coinsWithChest + 25);
}

}  // namespace
}  // namespace brenmoor::testing
