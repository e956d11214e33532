// A new player's road through the shipped content on the offline backend: offline DeathMatches
// raise the level by the shipped table and drop the first matches' chests into the queue; one
// chest is waited out on the game clock and one skipped with gems, each opened and granted. One
// match played with a bought power-up moves the battle pass (its first free level taken by the
// rewards flow), an achievement (then claimed) and the weekly challenge.
#include <memory>
#include <string>
#include <vector>

#include "StartupFixture.h"
#include "data/costs/Appointment.h"
#include "data/descriptions/BattlePassDescriptions.h"
#include "data/descriptions/PowerUpDescriptions.h"
#include "data/items/Achievements.h"
#include "data/items/Costs.h"
#include "data/items/MetaDescriptions.h"
#include "data/items/PlayerItems.h"
#include "data/items/QueuedChests.h"
#include "data/items/WeeklyChallenge.h"
#include "data/saves/LocalUserNodeExtensions.h"
#include "data/descriptions/WagerDescription.h"
#include "match/Game.h"
#include "match/GameManager.h"
#include "menus/chests/ChestQueuePanel.h"
#include "menus/chests/QueuedChestMenu.h"
#include "menus/rewards/ChestOptionsMenus.h"
#include "menus/rewards/ChestRevealMenu.h"
#include "meta/AchievementManager.h"
#include "meta/BattlePassManager.h"
#include "meta/WeeklyChallengeController.h"
#include "offline/backend/OfflineUserService.h"
#include "root/OfflineMatchRun.h"
#include "services/analytics/AnalyticsUtils.h"
#include "ui/menus/MenuBase.h"

namespace brenmoor::testing {
namespace player_road {
namespace {

constexpr int kCoins = 10031;
constexpr int kGems = 10030;
constexpr int kWoodenQueued = 20110;
constexpr int kSilverQueued = 20111;
constexpr int kFireBall = 10310;
constexpr int kBattlePass = 20400;
constexpr int kHunter = 20600;

struct PlayerRoad : Startup {
    PlayerRoad() { BackendStandIn::Set(nullptr); }
    // The chests opened here are no later test's analytics.
    ~PlayerRoad() override { AnalyticsUtils::ClearSentEvents(); }

    static MainController& Mc() { return *MainController::instance; }
    static LocalUserNode& Record() { return *Mc().offlineUserService->localUserNode(); }
    static int Held(int id) { return Mc().localUser->GetItemCount(*FindItemDescription(id), false); }
    static int Saved(int id) { return LocalUserNodeExtensions::GetItemCount(Record(), *FindItemDescription(id)); }
    static PlayerLevelItem& Level() { return *Mc().localUser->FindItem<PlayerLevelItem>(); }
    template <class T>
    static T* Open() {
        for (MenuBase* menu : MenuBase::OpenMenus())
            if (auto* found = menu->gameObject().GetComponent<T>(); found && !menu->gameObject().IsPendingDestroy())
                return found;
        return nullptr;
    }
    static std::vector<ChestQueueEntry*> Entries() {
        std::vector<ChestQueueEntry*> entries;
        if (ChestQueuePanel* panel = engine::FindObjectOfType<ChestQueuePanel>())
            for (engine::Transform* child : panel->entryPanel->children())
                if (!child->gameObject().IsPendingDestroy())
                    entries.push_back(child->gameObject().GetComponent<ChestQueueEntry>());
        return entries;
    }

    // One offline DeathMatch walked to its end; the experience it granted. `bought` runs once
    // the match has started.
    int PlayDeathMatch(int powerUp = 0, const std::function<void()>& bought = nullptr) {
        lines.clear();
        OfflineMatchRun run(GameMode::DeathMatch, [&](const std::string& line) { lines.push_back(line); });
        if (powerUp != 0) run.ChoosePowerUp(powerUp);
        bool ended = false, started = false;
        for (int frame = 0; frame < 60 * 600 && !ended; ++frame) {
            ended = run.Tick();
            if (!started && run.step() == OfflineMatchRun::Step::Match) {
                started = true;
                if (bought) bought();
            }
            engine.Step(1.0f / 60.0f);
        }
        EXPECT_TRUE(ended) << (lines.empty() ? std::string("no output") : lines.back());
        EXPECT_FALSE(run.failed()) << lines.back();
        EXPECT_TRUE(RunUntil(AtMainMenu, 300));
        int exp = 0;
        const std::string granted = "offline match: granted ";
        for (const std::string& line : lines)
            if (line.rfind(granted, 0) == 0 && line.size() > granted.size() &&
                line.substr(line.find(' ', granted.size()) + 1) == "PlayerLevel")
                exp += std::stoi(line.substr(granted.size()));
        return exp;
    }
    bool Printed(const std::string& text) const {
        for (const std::string& line : lines)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
    // Reveals the opened chest card by card and collects it; the coins it gave.
    int CollectReveal() {
        const int before = Held(kCoins);
        EXPECT_TRUE(RunUntil([] { return Open<ChestRevealMenu>() != nullptr; }, 30));
        revealed.clear();
        for (int i = 0; i < 600 && Open<ChestSummaryMenu>() == nullptr; ++i) {
            if (ChestRevealMenu* reveal = Open<ChestRevealMenu>()) {
                if (revealed.empty() && reveal->rewardsKnown()) revealed = reveal->rewardLines();
                reveal->Tap();
            }
            Frame();
        }
        ChestSummaryMenu* summary = Open<ChestSummaryMenu>();
        EXPECT_NE(summary, nullptr);
        if (summary == nullptr) return 0;
        summary->OnCollectClick();
        EXPECT_TRUE(RunUntil([] { return Open<ChestSummaryMenu>() == nullptr && Open<ChestRevealMenu>() == nullptr; }, 60));
        return Held(kCoins) - before;
    }
    // Taps the slot's entry; an upgrade offered on the way (by chance, at each tap) is declined.
    QueuedChestMenu* TapSlot(int slot) {
        auto at = [slot]() -> ChestQueueEntry* {
            std::vector<ChestQueueEntry*> entries = Entries();
            return slot >= 0 && slot < static_cast<int>(entries.size()) ? entries[static_cast<size_t>(slot)] : nullptr;
        };
        for (int attempt = 0; attempt < 12; ++attempt) {
            if (!RunUntil([&] { return at() != nullptr; }, 60)) return nullptr;
            at()->OnPointerClick();
            Frame();
            auto* offer = Open<UpgradeQueuedChestMenu>();
            if (offer == nullptr) return Open<QueuedChestMenu>();
            offer->gameObject().GetComponent<MenuBase>()->OnBackClick();
            RunUntil([] { return Open<UpgradeQueuedChestMenu>() == nullptr; }, 30);
        }
        return nullptr;
    }
    // The count of `item` the last revealed chest showed ("Name xN" lines).
    int Revealed(const std::string& item) const {
        int total = 0;
        for (const std::string& line : revealed)
            if (line.rfind(item + " x", 0) == 0) total += std::stoi(line.substr(item.size() + 2));
        return total;
    }

    std::vector<std::string> lines;
    std::vector<std::string> revealed;
};

// Where the shipped table puts a player of level 1 after `exp` experience.
std::pair<int, int> LevelAfter(const PlayerLevelItemDescription& table, int exp) {
    int level = 1;
    for (const PlayerLevelDescription* at = table.GetLevelDescription(level);
         at != nullptr && table.GetNextLevelDescription(level) != nullptr && exp >= at->exp;
         at = table.GetLevelDescription(level)) {
        exp -= at->exp;
        ++level;
    }
    return {level, exp};
}

TEST_F(PlayerRoad, MatchesRaiseTheLevelByTheTableAndTheirChestsUnlockInTimeOrBySkipAndGrant) {
    Launch();
    ASSERT_TRUE(RunUntil(AtMainMenu));
    ASSERT_EQ(Level().level, 1);
    ASSERT_EQ(Level().exp(), 0);

    // ---- two matches: the level follows the table, each first match drops its chest
    int exp = PlayDeathMatch();
    exp += PlayDeathMatch();
    ASSERT_GT(exp, 0);
    const auto [level, left] = LevelAfter(*Level().playerLevelItemDescription(), exp);
    EXPECT_GE(level, 2) << "two matches take a new player past the first level";
    EXPECT_EQ(Level().level, level);
    EXPECT_EQ(Level().exp(), left);
    auto* wooden = Mc().localUser->FindItem<QueuedChestItem>(kWoodenQueued);
    auto* silver = Mc().localUser->FindItem<QueuedChestItem>(kSilverQueued);
    ASSERT_NE(wooden, nullptr) << "the first DeathMatch gives a wooden chest";
    ASSERT_NE(silver, nullptr) << "the second DeathMatch gives a silver chest";
    ASSERT_TRUE(RunUntil([] { return Entries().size() == 4; }, 60));

    // ---- the wooden chest unlocks on the game clock and opens free
    QueuedChestMenu* menu = TapSlot(wooden->slotIndex);
    ASSERT_NE(menu, nullptr);
    menu->Unlock();
    ASSERT_TRUE(RunUntil([] { return Open<QueuedChestMenu>() == nullptr; }, 30));
    ASSERT_TRUE(wooden->HasStarted());
    const int unlock = wooden->queuedChestItemDescription()->unlockDuration;
    Mc().gameDateTime->timeOffset(static_cast<float>(unlock + 5));
    Frame();
    ASSERT_TRUE(wooden->CanOpen(Mc().gameDateTime->NowUtc()));
    int gems = Held(kGems);
    // An unlocked chest opens from its slot at once.
    menu = TapSlot(wooden->slotIndex);
    if (menu != nullptr) menu->Open();
    EXPECT_GE(CollectReveal(), 40) << "the wooden chest's coins";
    EXPECT_EQ(Held(kGems), gems + Revealed("PromoCash")) << "a chest waited out costs nothing";
    EXPECT_EQ(Mc().localUser->FindItem<QueuedChestItem>(kWoodenQueued), nullptr);

    // ---- the silver chest, started and skipped at once for the gems its time left is worth
    ASSERT_EQ(Mc().localUser->FindItem<QueuedChestItem>(kSilverQueued), silver);
    menu = TapSlot(silver->slotIndex);
    ASSERT_NE(menu, nullptr);
    menu->Unlock();
    ASSERT_TRUE(RunUntil([] { return Open<QueuedChestMenu>() == nullptr; }, 30));
    ASSERT_TRUE(silver->HasStarted());
    const std::optional<CostsDescription> skip = silver->GetSkipCosts(Mc().gameDateTime->NowUtc());
    ASSERT_TRUE(skip.has_value());
    const int price = skip->count() > 0 ? skip->first()->GetCount() : 0;
    EXPECT_GT(price, 0);
    gems = Held(kGems);
    ASSERT_GE(gems, price) << "the starting gems pay for a skip";
    menu = TapSlot(silver->slotIndex);
    ASSERT_NE(menu, nullptr);
    menu->Open();
    EXPECT_GE(CollectReveal(), 100) << "the silver chest's coins";
    EXPECT_EQ(Held(kGems), gems - price + Revealed("PromoCash")) << "the skip's price is taken";
    EXPECT_EQ(Mc().localUser->FindItem<QueuedChestItem>(kSilverQueued), nullptr);

    // The save agrees with the player.
    EXPECT_EQ(Saved(kCoins), Held(kCoins));
    EXPECT_EQ(Saved(kGems), Held(kGems));
    EXPECT_EQ(Saved(kWoodenQueued) + Saved(kSilverQueued), 0);
    const auto* saved = LocalUserNodeExtensions::FindItem<PlayerLevelItemNode>(Record());
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->level, level);
}

TEST_F(PlayerRoad, AMatchWithABoughtPowerUpMovesThePassAnAchievementAndTheWeeklyChallenge) {
    Launch();
    ASSERT_TRUE(RunUntil(AtMainMenu));
    MainController& mc = Mc();
    const auto* fireBall = dynamic_cast<const PowerUpDescription*>(FindItemDescription(kFireBall));
    ASSERT_NE(fireBall, nullptr);
    const auto* price = fireBall->FindComponentDescription<ItemCostComponentDescription>();
    ASSERT_NE(price, nullptr);
    const ResourceCostDescription* coinsPrice = price->costs.FindResourceCost(kCoins);
    ASSERT_NE(coinsPrice, nullptr);

    // The first matches earn the coins; the next is played with a fire ball bought with them.
    for (int match = 0; match < 3 && Held(kCoins) < coinsPrice->count; ++match) PlayDeathMatch();
    ASSERT_GE(Held(kCoins), coinsPrice->count) << "a few matches pay for a power-up";
    WeeklyChallengeItem* weekly = mc.weeklyChallengeController->weeklyChallengeItem();
    ASSERT_NE(weekly, nullptr);
    ASSERT_TRUE(weekly->HasStarted()) << "the shipped weeks cover today";
    const int pointsBefore = weekly->points;
    BattlePassItem* pass = mc.battlePassManager->battlePass();
    ASSERT_NE(pass, nullptr) << "the shipped pass runs today";
    ASSERT_EQ(pass->id(), kBattlePass);
    const int passLevelBefore = pass->level();
    const int coinsBefore = Held(kCoins);
    int coinsAfterPurchase = -1, wagerPrice = 0;
    PlayDeathMatch(kFireBall, [&] {
        coinsAfterPurchase = Held(kCoins);
        // The match's wager, when the coins left after the power-up paid for it, is taken too.
        const Game* game = mc.gameManager->game();
        if (const auto* wager = game != nullptr ? game->wagerDescription : nullptr)
            if (const auto* cost = wager->FindComponentDescription<ItemCostComponentDescription>())
                if (const ResourceCostDescription* coins = cost->costs.FindResourceCost(kCoins)) wagerPrice = coins->count;
    });
    EXPECT_EQ(coinsAfterPurchase, coinsBefore - coinsPrice->count - wagerPrice) << "the power-up's price is taken";
    EXPECT_TRUE(Printed("granted ") && Printed(" FirstSeason")) << "the match gives pass experience";

    // The pass: the matches' tokens fill its first level, which the rewards flow takes.
    pass = mc.battlePassManager->battlePass();
    ASSERT_NE(pass, nullptr);
    EXPECT_GT(pass->level(), 1);
    EXPECT_GE(pass->level(), passLevelBefore);
    const auto* savedPass = LocalUserNodeExtensions::FindItem<BattlePassItemNode>(
        Record(), [](const BattlePassItemNode& node) { return node.id == kBattlePass; });
    ASSERT_NE(savedPass, nullptr);
    EXPECT_EQ(savedPass->level, pass->level());

    // The weekly challenge counted the match, on the player and in the save.
    EXPECT_GT(weekly->points, pointsBefore);
    const auto* savedWeek = LocalUserNodeExtensions::FindItem<WeeklyChallengeItemNode>(Record());
    ASSERT_NE(savedWeek, nullptr);
    EXPECT_GT(savedWeek->points, 0);

    // The first snakes defeated complete the first hunting achievement, which is claimed.
    Achievement* hunter = nullptr;
    for (AchievementGroup& group : mc.achievementManager->achievementGroups())
        for (Achievement* achievement : group.achievements)
            if (achievement->id() == kHunter) hunter = achievement;
    ASSERT_NE(hunter, nullptr);
    ASSERT_TRUE(RunUntil([&] { return hunter->progressValue() > 0; }, 60));
    ASSERT_TRUE(hunter->canBeCollected()) << "the matches defeat " << hunter->completeValue() << " snakes";
    const int coins = Held(kCoins);
    mc.achievementManager->TryClaimReward(*hunter);
    EXPECT_TRUE(hunter->rewardCollected);
    EXPECT_EQ(Held(kCoins), coins + hunter->baseDescription().rewards.resourceRewards.front().count);
    ASSERT_TRUE(RunUntil([] {
        const auto* item = LocalUserNodeExtensions::FindItem<AchievementItemNode>(Record());
        if (item == nullptr || !item->achievements) return false;
        for (const auto& node : *item->achievements)
            if (node && node->id == kHunter) return node->collected;
        return false;
    }, 60));
}

}  // namespace
}  // namespace player_road
}  // namespace brenmoor::testing
