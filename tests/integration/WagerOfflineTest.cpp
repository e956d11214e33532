// The wager a ranked match is played with is paid on the device: its price is held from the
// player as the match is made, taken for good (and from the device backend's record) as the match
// starts, and given back when the match never starts; a player who cannot pay it plays the match
// without it.
#include <memory>
#include <string>
#include <vector>

#include "StartupFixture.h"
#include "core/collections/IdPool.h"
#include "data/descriptions/WagerDescription.h"
#include "data/items/Costs.h"
#include "data/items/ItemComponents.h"
#include "data/saves/LocalUserNodeExtensions.h"
#include "match/Game.h"
#include "match/GameManager.h"
#include "menus/main/MainMenu.h"
#include "ui/menus/MenuBase.h"
#include "offline/backend/OfflineUserService.h"
#include "root/OfflineMatchRun.h"

namespace brenmoor::testing {
namespace wager_offline {
namespace {

constexpr int kCoins = 10031;

struct WagerOffline : Startup {
    WagerOffline() { BackendStandIn::Set(nullptr); }

    static MainController& Mc() { return *MainController::instance; }
    static const ItemDescription& Item(int id) {
        return *DescriptionDatabase::instance().FindDescription<ItemDescription>(id);
    }
    static int Held(int id) { return Mc().localUser->GetItemCount(Item(id), false); }
    static int Saved(int id) {
        return LocalUserNodeExtensions::GetItemCount(*Mc().offlineUserService->localUserNode(), Item(id));
    }
    // On the device and in the device backend's record alike.
    static void Give(int id, int count) {
        Mc().localUser->AddItem(Item(id), count);
        IdPoolInt32 uids(920000);
        LocalUserNodeExtensions::AddItem(*Mc().offlineUserService->localUserNode(), Item(id), uids, count);
    }
    // The shipped DeathMatch's wager and its price in coins.
    static const WagerDescription& Wager() {
        const auto* mode = dynamic_cast<const RankGameModeDescription*>(
            Mc().gameManager->FindGameModeDescription(GameMode::DeathMatch));
        EXPECT_NE(mode, nullptr);
        EXPECT_FALSE(mode->wagers.empty());
        return *dynamic_cast<const WagerDescription*>(mode->wagers.front());
    }
    static int Price(const WagerDescription& wager) {
        const auto* cost = wager.FindComponentDescription<ItemCostComponentDescription>();
        const ResourceCostDescription* coins = cost != nullptr ? cost->costs.FindResourceCost(kCoins) : nullptr;
        EXPECT_NE(coins, nullptr) << "the shipped wager is priced in coins";
        return coins != nullptr ? coins->count : 0;
    }

    // Plays the offline DeathMatch from the main menu until `until` holds, checked each frame.
    void PlayUntil(OfflineMatchRun& run, const std::function<bool()>& until) {
        for (int frame = 0; frame < 60 * 60 && !until(); ++frame) {
            ASSERT_FALSE(run.Tick()) << (lines.empty() ? std::string("no output") : lines.back());
            engine.Step(1.0f / 60.0f);
        }
        ASSERT_TRUE(until());
    }
    std::vector<std::string> lines;
};

Game* CurrentGame() { return MainController::instance->gameManager->game(); }
const std::vector<ResourceCostDescription>* HeldWager() {
    return MainController::instance->localUser->GetUncommittedCosts(BrenmoorLocalUser::WAGER_UNCOMMITTED_COSTS_KEY);
}

TEST_F(WagerOffline, AMatchTakesItsWagersPriceOnTheDeviceAndInTheRecordOnceItStarts) {
    Launch();
    ASSERT_TRUE(RunUntil(AtMainMenu));
    const WagerDescription& wager = Wager();
    const int price = Price(wager);
    ASSERT_GT(price, 0);
    Give(kCoins, price + 7);
    const int held = Held(kCoins), saved = Saved(kCoins);
    ASSERT_EQ(held, saved);

    OfflineMatchRun run(GameMode::DeathMatch, [this](const std::string& line) { lines.push_back(line); });
    ASSERT_NO_FATAL_FAILURE(PlayUntil(run, [] { return CurrentGame() != nullptr; }));
    EXPECT_EQ(CurrentGame()->wagerDescription, &wager) << "the match is played with the wager";
    EXPECT_EQ(Held(kCoins), held - price) << "held from the player as the match is made";
    EXPECT_EQ(Saved(kCoins), saved) << "the record pays only once the match starts";

    // The match starts: the held price is taken for good, and the record pays it too.
    ASSERT_NO_FATAL_FAILURE(PlayUntil(run, [] { return HeldWager() == nullptr; }));
    EXPECT_EQ(run.step(), OfflineMatchRun::Step::Match);
    EXPECT_EQ(Held(kCoins), held - price);
    EXPECT_EQ(Saved(kCoins), saved - price) << "the device backend takes the same price";
}

TEST_F(WagerOffline, APlayerWhoCannotPayItPlaysTheMatchWithoutTheWager) {
    Launch();
    ASSERT_TRUE(RunUntil(AtMainMenu));
    const int price = Price(Wager());
    ASSERT_GT(price, 1);
    ASSERT_EQ(Held(kCoins), 0) << "a new player";
    Give(kCoins, price - 1);
    OfflineMatchRun run(GameMode::DeathMatch, [this](const std::string& line) { lines.push_back(line); });
    ASSERT_NO_FATAL_FAILURE(PlayUntil(run, [] { return CurrentGame() != nullptr; }));
    EXPECT_EQ(CurrentGame()->wagerDescription, nullptr) << "so it wins no wager prizes either";
    EXPECT_EQ(HeldWager(), nullptr);
    EXPECT_EQ(Held(kCoins), price - 1);
    ASSERT_NO_FATAL_FAILURE(PlayUntil(run, [&run] { return run.step() == OfflineMatchRun::Step::Match; }));
    EXPECT_EQ(Held(kCoins), price - 1);
    EXPECT_EQ(Saved(kCoins), price - 1);
}

TEST_F(WagerOffline, AMatchLeftBeforeItStartsGivesThePriceBack) {
    Launch();
    ASSERT_TRUE(RunUntil(AtMainMenu));
    const WagerDescription& wager = Wager();
    const int price = Price(wager);
    Give(kCoins, price);
    const int saved = Saved(kCoins);
    {
        OfflineMatchRun run(GameMode::DeathMatch, [this](const std::string& line) { lines.push_back(line); });
        ASSERT_NO_FATAL_FAILURE(PlayUntil(run, [] { return CurrentGame() != nullptr; }));
        EXPECT_EQ(CurrentGame()->wagerDescription, &wager);
        EXPECT_EQ(Held(kCoins), 0);
    }
    Mc().gameManager->TryDestroyGame();
    // Back on the main menu, whose every showing gives back what an unstarted match held.
    MenuBase* mainMenu = MainMenu::instance != nullptr ? MainMenu::instance->menuBase() : nullptr;
    ASSERT_NE(mainMenu, nullptr);
    mainMenu->Hide();
    Frame();
    mainMenu->Show();
    Frame();
    EXPECT_EQ(Held(kCoins), price) << "the main menu gives back what a match that never started held";
    EXPECT_EQ(HeldWager(), nullptr);
    EXPECT_EQ(Saved(kCoins), saved);
}

}  // namespace
}  // namespace wager_offline
}  // namespace brenmoor::testing
