/*
 * Checks how a local user buys, refunds and confirms power-ups, is built from a stored record, and
 * feeds a requirement context. The fixture writes added items and refund events into one log and
 * captures sent transaction events, so tests can compare content and order. A purchase stays
 * uncommitted, and can be refunded, until StartGame confirms it and sends the pending event. The
 * last two tests put the shipped data into the global DescriptionDatabase instance and clear it at
 * the end.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "data/items/BrenmoorLocalUser.h"
#include "data/items/BrenmoorRequirementContext.h"
#include "data/items/ItemComponents.h"
#include "data/items/PlayerSkinDatabase.h"
#include "data/items/RequirementRules.h"
#include "support/ItemTestDatabase.h"
#include "support/TestPaths.h"

namespace brenmoor {
namespace {

using namespace test;

// Members are destroyed in reverse order, so subs ends the subscriptions while log and user still
// exist, and db outlives the user whose items refer to its descriptions.
class BrenmoorLocalUserTest : public ::testing::Test {
protected:
    BrenmoorLocalUserTest() {
        sent = {};
        PurchaseTransactionEvent::sink() = [this](const PurchaseTransactionEvent& e) { sent.push_back(e); };
        subs.push_back(user.AddItemEvent.Subscribe([this](const ItemDescription* d, int n) {
            log.push_back("add " + std::to_string(d->id) + " " + std::to_string(n));
        }));
        subs.push_back(user.PreRefundEvent.Subscribe([this] { log.push_back("pre"); }));
        subs.push_back(user.PostRefundEvent.Subscribe([this] { log.push_back("post"); }));
    }
    // The sink is static and its lambda captures this, so it must be emptied here; an event raised
    // in a later test would otherwise reach a destroyed fixture.
    ~BrenmoorLocalUserTest() override { PurchaseTransactionEvent::sink() = nullptr; }

    const PowerUpDescription& Magnet() { return db.Get<PowerUpDescription>(kMagnet); }
    const PowerUpDescription& Ghost() { return db.Get<PowerUpDescription>(kGhost); }

    ItemTestDatabase db;
    BrenmoorLocalUser user;
    std::vector<std::string> log;
    std::vector<PurchaseTransactionEvent> sent;
    std::vector<engine::Subscription> subs;
};

TEST_F(BrenmoorLocalUserTest, AnOwnedPowerUpIsUsedFirstAndGivenBackBetweenTheRefundEvents) {
    user.AddItem(Magnet(), 1);
    log.clear();
    // The owned unit is taken instead of gems. It is still recorded as an uncommitted cost, so it
    // can be refunded, but no transaction event is queued for it.
    EXPECT_TRUE(user.TryBuyPowerUp(Magnet()));
    EXPECT_EQ(user.GetItemCount(Magnet(), false), 0);
    ASSERT_NE(user.GetPowerUpUncommittedCosts(), nullptr);
    EXPECT_EQ(user.uncommittedTransactionEvents().count("PowerUp"), 0u);

    EXPECT_TRUE(user.TryRefundPowerUp());
    EXPECT_EQ(log, (std::vector<std::string>{"pre", "add 20007 1", "post"}));
    EXPECT_EQ(user.GetItemCount(Magnet(), false), 1);
    EXPECT_EQ(user.GetPowerUpUncommittedCosts(), nullptr);
    // Nothing left to give back: false and no events.
    log.clear();
    EXPECT_FALSE(user.TryRefundPowerUp());
    EXPECT_FALSE(user.TryRefundWager());
    EXPECT_TRUE(log.empty());
}

TEST_F(BrenmoorLocalUserTest, APowerUpWithoutPriceIsFree) {
    EXPECT_TRUE(user.TryBuyPowerUp(Ghost()));
    EXPECT_EQ(user.GetPowerUpUncommittedCosts(), nullptr);
    EXPECT_EQ(user.ItemCount(), 0u);
}

TEST_F(BrenmoorLocalUserTest, AnUnaffordablePowerUpChangesNothing) {
    // A magnet costs 50 gems, so 49 is one short. The refused purchase must not take a part
    // payment.
    user.AddItem(db.Item(kPromoGems), 49);
    EXPECT_FALSE(user.TryBuyPowerUp(Magnet()));
    EXPECT_EQ(user.GetItemCount(db.Item(kPromoGems), false), 49);
    EXPECT_TRUE(user.uncommittedCosts().empty());
}

TEST_F(BrenmoorLocalUserTest, PurchasesAccumulateAndOnlyTheLastEventIsSent) {
    user.AddItem(db.Item(kPromoGems), 30);
    user.AddItem(db.Item(kPaidGems), 100);
    EXPECT_TRUE(user.TryBuyPowerUp(Magnet()));  // 30 promo + 20 paid
    EXPECT_TRUE(user.TryBuyPowerUp(Magnet()));  // 50 paid
    ASSERT_NE(user.GetPowerUpUncommittedCosts(), nullptr);
    // The first purchase records two costs, 30 promo and 20 paid, and the second records one of 50
    // paid. Paid gems left are 100 - 20 - 50 = 30.
    EXPECT_EQ(user.GetPowerUpUncommittedCosts()->size(), 3u);
    EXPECT_EQ(user.GetItemCount(db.Item(kPaidGems), false), 30);

    user.StartGame();
    // Two purchases lead to one event. Its single spent product of 50 is that of the second
    // purchase, as the first was split over two kinds of gems.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].eventName, "gemTransaction");
    EXPECT_EQ(sent[0].productName, "Magnet");
    ASSERT_EQ(sent[0].productsSpent.size(), 1u);
    EXPECT_EQ(sent[0].productsSpent[0].count, 50);
    EXPECT_EQ(sent[0].itemReceived, &Magnet());
    EXPECT_TRUE(user.uncommittedCosts().empty());
    EXPECT_FALSE(user.TryRefundPowerUp());  // confirmed costs are not given back
}

TEST_F(BrenmoorLocalUserTest, ALastPurchaseWithAnOwnedUnitSendsNoEvent) {
    user.AddItem(db.Item(kPaidGems), 50);
    EXPECT_TRUE(user.TryBuyPowerUp(Magnet()));
    user.AddItem(Magnet(), 1);
    // This purchase uses the owned unit and has no event of its own. It also discards the event
    // queued by the first one, so StartGame sends nothing although 50 gems were spent.
    EXPECT_TRUE(user.TryBuyPowerUp(Magnet()));
    user.StartGame();
    EXPECT_TRUE(sent.empty());
}

TEST_F(BrenmoorLocalUserTest, OneRefundGivesBackEveryPurchaseOfTheKey) {
    user.AddItem(db.Item(kPaidGems), 100);
    user.TryBuyPowerUp(Magnet());
    user.TryBuyPowerUp(Magnet());
    log.clear();
    EXPECT_TRUE(user.TryRefundPowerUp());
    // The two costs come back as separate additions of 50, not as one of 100. The refund drops the
    // queued event too, which the StartGame below confirms.
    EXPECT_EQ(log, (std::vector<std::string>{"pre", "add 10029 50", "add 10029 50", "post"}));
    EXPECT_EQ(user.GetItemCount(db.Item(kPaidGems), false), 100);
    user.StartGame();
    EXPECT_TRUE(sent.empty());
}

TEST_F(BrenmoorLocalUserTest, RefundingEverythingRaisesNoRefundEvents) {
    user.AddItem(db.Item(kPromoGems), 20);
    user.AddItem(db.Item(kPaidGems), 40);
    user.TryBuyPowerUp(Magnet());
    log.clear();
    user.TryRefundAllUncommittedCosts();
    // The price of 50 took all 20 promo gems and 30 of the 40 paid ones, and just those amounts
    // return. There is no pre or post entry, unlike with TryRefundPowerUp.
    EXPECT_EQ(log, (std::vector<std::string>{"add 10030 20", "add 10029 30"}));
    EXPECT_TRUE(user.uncommittedCosts().empty());
    EXPECT_TRUE(user.uncommittedTransactionEvents().empty());
    log.clear();
    user.TryRefundAllUncommittedCosts();
    EXPECT_TRUE(log.empty());
}

TEST_F(BrenmoorLocalUserTest, SingleItemAccessors) {
    EXPECT_EQ(user.playerProfileItem(), nullptr);
    EXPECT_EQ(user.GetName(), "");
    EXPECT_EQ(user.GetLevel(), 1);
    EXPECT_EQ(user.GetChallengeCumulativePoints(), 0);
    EXPECT_FLOAT_EQ(user.GetLifeTimeValue(), 0.0f);

    auto* profile = static_cast<PlayerProfileItem*>(user.AddItem(db.Item(kPlayerProfile), 1).front());
    profile->name = "Anna";
    EXPECT_EQ(user.GetName(), "Anna");
    user.AddItem(db.Item(kChallengeTokens), 12);
    EXPECT_EQ(user.GetChallengeCumulativePoints(), 12);

    log.clear();
    // The first access creates the board if the user has none, as the single add entry shows. The
    // second returns the same object and adds nothing.
    TaskBoardItem* board = user.taskBoardItem();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(user.taskBoardItem(), board);
    EXPECT_EQ(log, (std::vector<std::string>{"add 20013 1"}));
    // A cached item stays cached, and alive, after it is removed.
    EXPECT_TRUE(user.TryRemoveItem(board));
    EXPECT_EQ(user.taskBoardItem(), board);

    // None of these items was added to the user. The free hat and the coins are accepted all the
    // same, kHat is refused, and an id like 999999 simply gives false.
    EXPECT_TRUE(user.CanEquipItem(kFreeHat));
    EXPECT_FALSE(user.CanEquipItem(kHat));
    EXPECT_TRUE(user.CanEquipItem(kCoins));
    EXPECT_FALSE(user.CanEquipItem(999999));
}

TEST_F(BrenmoorLocalUserTest, TheFactoryFillsTheUserFromItsRecord) {
    auto node =
        JsonNode::Create<LocalUserNode>(R"({"_t":"LocalUserNode","userId":"u-9","items":[)"
                                        R"({"_t":"PlayerProfileItemNode","id":20009,"uid":5,"name":"Bo","skinId":3},)"
                                        R"({"_t":"PlayerLevelItemNode","id":20010,"uid":6,"level":8}]})");
    LocalUserFactory factory;
    std::unique_ptr<BrenmoorLocalUser> made = factory.CreateBrenmoorUser(*node);
    EXPECT_EQ(made->userId, "u-9");
    EXPECT_EQ(made->GetName(), "Bo");
    EXPECT_EQ(made->GetLevel(), 8);
    EXPECT_EQ(made->playerProfileItem()->skinId, 3);
    EXPECT_NE(made->GetDefaultRequirementContext(), nullptr);
}

TEST_F(BrenmoorLocalUserTest, TheRequirementContextAnswersFromTheItems) {
    // The context looks at the user when asked and keeps no copy: this same object is questioned
    // again after the additions below and must give new answers.
    BrenmoorRequirementContext context(user);
    EXPECT_FALSE(context.currentMenu().has_value());
    EXPECT_EQ(context.GetGemBalance(), 0);
    // The answer -1 means there is no number to give: here for a null bucket, below for a bucket
    // the user does not hold and for a user who never spent.
    EXPECT_EQ(context.GetBucketEntriesRemaining(nullptr), -1);
    const auto& bucket = db.Get<PredefinedRewardsItemDescription>(kStarterBucket);
    EXPECT_EQ(context.GetBucketEntriesRemaining(&bucket), -1);
    EXPECT_FALSE(context.IsSpender());
    EXPECT_EQ(context.GetGamesPlayed(nullptr), 0);
    EXPECT_FALSE(context.GetFanVipTier().has_value());
    EXPECT_FALSE(context.HasCompletedTutorial(&db.Get<TutorialDescription>(kFirstMatchTutorial)));
    EXPECT_EQ(context.GetDaysSinceLastSpend(DateTime(2026, 1, 1, DateTimeKind::Utc)), -1);
    EXPECT_TRUE(context.IsChestSlotEmpty(0));

    user.AddItem(db.Item(kPromoGems), 3);
    user.AddItem(db.Item(kPaidGems), 4);
    EXPECT_EQ(context.GetGemBalance(), 7);

    user.AddItem(db.Item(kStarterBucket), 1);
    static_cast<PredefinedRewardsItem*>(user.FindItem(kStarterBucket))->rewardedCount = 1;
    EXPECT_EQ(context.GetBucketEntriesRemaining(&bucket), 3);

    auto* chest = static_cast<QueuedChestItem*>(user.AddItem(db.Item(kQueuedChest), 1).front());
    chest->slotIndex = 2;
    // A running one-hour appointment is what makes the chest count as Unlocking. It starts from
    // the real clock, so the checks below must run within that hour.
    chest->unlockAppointment.duration = 3600.0f;
    chest->unlockAppointment.Restart(DateTime::UtcNow());
    EXPECT_FALSE(context.IsChestSlotEmpty(2));
    ChestRequirement wanted;
    wanted.description = &db.Get<QueuedChestItemDescription>(kQueuedChest);
    wanted.state = ChestState::Unlocking;
    EXPECT_TRUE(wanted.IsSatisfied(context));
    wanted.state = ChestState::Locked;
    EXPECT_FALSE(wanted.IsSatisfied(context));

    auto* stats = static_cast<GameStatisticsItem*>(user.AddItem(db.Item(kGameStatistics), 1).front());
    stats->classicPlayed = 2;
    stats->deathmatchPlayed = 3;
    stats->totalKillCount = 10;
    // This total and the threshold of 3000000000 below are over 2147483647, so they need an
    // unsigned 32-bit type.
    stats->totalPelletCount = 4000000000u;
    // A null mode asks for the total, 2 classic + 3 deathmatch = 5, while a mode description
    // narrows the count to that mode.
    EXPECT_EQ(context.GetGamesPlayed(nullptr), 5);
    EXPECT_EQ(context.GetGamesPlayed(&db.Get<GameModeDescription>(kDeathMatchMode)), 3);
    GameStatisticsRequirement statistics;
    statistics.killCount = 10;
    statistics.pelletCollectedCount = 3000000000u;
    EXPECT_TRUE(statistics.IsSatisfied(context));
    statistics.killCount = 11;
    EXPECT_FALSE(statistics.IsSatisfied(context));

    auto* record = static_cast<IapTransactionItem*>(user.AddItem(db.Item(kIapTransactions), 1).front());
    const int64_t day = 86'400'000;
    const int64_t jan1 = DateTime(2026, 1, 1, DateTimeKind::Utc).ToUnixMilliseconds();
    // The entries carry no price, so the amounts have to be found through the id in the first
    // field. The latest purchase lies two days and one millisecond before 1 January, which counts
    // as 2 whole days.
    record->fulfilledTransactions = {
        {20040, "t1", jan1 - 10 * day}, {20042, "t2", jan1 - 5 * day}, {20041, "t3", jan1 - 2 * day - 1}};
    EXPECT_TRUE(context.IsSpender());
    EXPECT_NEAR(context.GetLifeTimeValue(), 16.97f, 1e-4f);
    EXPECT_NEAR(context.GetMedianSpendLast3Days(), 4.99f, 1e-4f);
    EXPECT_EQ(context.GetDaysSinceLastSpend(DateTime(2026, 1, 1, DateTimeKind::Utc)), 2);

    auto* vip = static_cast<FanVipItem*>(user.AddItem(db.Item(kFanVip), 1).front());
    vip->tier = FanVipTier::Diamond;
    EXPECT_EQ(context.GetFanVipTier(), FanVipTier::Diamond);

    ItemRequirement hat;
    hat.description = &db.Item(kHat);
    EXPECT_FALSE(hat.IsSatisfied(context));
    user.AddItem(db.Item(kHat), 1);
    EXPECT_TRUE(hat.IsSatisfied(context));

    BrenmoorRequirementContext inMenu(user, MenuName::MainMenu);
    MenuRequirement mainMenu;
    mainMenu.menu = MenuName::MainMenu;
    EXPECT_TRUE(mainMenu.IsSatisfied(inMenu));
    EXPECT_FALSE(mainMenu.IsSatisfied(context));
}

}  // namespace
}  // namespace brenmoor

namespace brenmoor {
namespace {

// Against the shipped database, every item of the stored start-up user loads.
TEST(ShippedUserRecords, TheStoredStartUserLoadsCompletely) {
    auto readAsset = [](const std::string& name) {
        std::ifstream in(brenmoor::testing::SourceDir().string() + "/assets/BalanceData/" + name);
        std::stringstream text;
        text << in.rdbuf();
        return text;
    };
    DescriptionDatabase::SetInstance(DescriptionDatabase::FromJson(readAsset("DescriptionDatabase.json").str()));
    std::stringstream text = readAsset("StoredUserRecord.json");
    std::unique_ptr<LocalUserNode> node = JsonNode::Create<LocalUserNode>(text.str());
    LocalUserFactory factory;
    std::unique_ptr<BrenmoorLocalUser> user = factory.CreateBrenmoorUser(*node);
    // The count comes before the accessors below because taskBoardItem adds a board when there is
    // none, which would change it.
    EXPECT_EQ(user->ItemCount(), 5u);
    EXPECT_EQ(user->GetName(), "Player");
    EXPECT_EQ(BrenmoorRequirementContext(*user).GetGemBalance(), 100);
    EXPECT_NE(user->iapTransactionItem(), nullptr);
    EXPECT_NE(user->taskBoardItem(), nullptr);
    EXPECT_NE(user->weeklyChallengeItem(), nullptr);
    // The database instance and the id counter are shared by the whole process, so they are put
    // back for the tests that follow.
    DescriptionDatabase::SetInstance(nullptr);
    UniqueIdCreator::Reset();
}

// The placeholder look always comes from the database in use, even when a replacement is
// allocated where the one before it was.
TEST(ShippedUserRecords, ThePlaceholderProfileFollowsAReplacedDatabase) {
    std::ifstream in(brenmoor::testing::SourceDir().string() + "/assets/BalanceData/DescriptionDatabase.json");
    std::stringstream text;
    text << in.rdbuf();
    // Repeating the swap raises the chance that a new database lands on a freed address. A cache
    // that compared only the database pointer would then return a description from the old one.
    for (int round = 0; round < 4; ++round) {
        DescriptionDatabase::SetInstance(DescriptionDatabase::FromJson(text.str()));
        const PlayerSkinDescription* placeholder = PlayerSkinDatabase::GetNotAvailablePlayerSkinDescription();
        ASSERT_NE(placeholder, nullptr);
        EXPECT_EQ(PlayerSkinDatabase::notAvailablePlayerProfileDescription(), placeholder->predefinedPlayerProfile);
    }
    DescriptionDatabase::SetInstance(nullptr);
}

}  // namespace
}  // namespace brenmoor
