// The offline validation service's shop, advert, gift and progression calls: the boost record
// a match grant leaves and its claim, shop products paid whole and counted per product, shop
// offers replacing one another, gift adverts counting views per period, the weekly prize by
// rank, snake mastery level-ups, play counters, messenger gifts and deductions, settings.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "OfflineBackendFixture.h"
#include "backend/nodes/SocialResultNodes.h"
#include "backend/nodes/ValidationResultNodes.h"
#include "data/descriptions/GameModeDescription.h"
#include "data/items/AccountItems.h"
#include "data/items/ItemDescription.h"
#include "data/items/MatchItems.h"
#include "data/items/PlayerItems.h"
#include "data/items/RewardNodes.h"
#include "data/items/ShopProducts.h"
#include "data/items/SnakeMastery.h"
#include "data/items/VideoAdItems.h"
#include "data/items/WeeklyChallenge.h"
#include "data/saves/LocalUserNodeExtensions.h"
#include "meta/shop/ShopOffers.h"
#include "offline/backend/OfflineValidationService.h"

namespace brenmoor {
namespace {

using test::OfflineBackendTest;

// The item database for these tests. An item needs two entries that agree: a link from its id to a
// path and type, and a description under that path repeating the id. The expected numbers below
// come from here: the product costs 50 cash and gives 1000 coins, a gift view gives 20 coins in
// periods of 3600 seconds, and the weekly ranks 1 to 3 give 300, 100 and 10 coins. Changing a
// value here means changing the tests that count with it.
const char* ShopDatabaseJson() {
    return R"({"version": 1, "balanceDataType": 1,
 "links": [
  {"id": 10014, "path": "Items/PlayerLevel", "typeName": "PlayerLevelItemDescription"},
  {"id": 10029, "path": "Items/PaidCash", "typeName": "ItemDescription"},
  {"id": 10030, "path": "Items/PromoCash", "typeName": "ItemDescription"},
  {"id": 10031, "path": "Items/Coins", "typeName": "ItemDescription"},
  {"id": 10032, "path": "Items/Tokens", "typeName": "ItemDescription"},
  {"id": 10100, "path": "Items/Profile", "typeName": "PlayerProfileItemDescription"},
  {"id": 10105, "path": "Items/Weekly", "typeName": "WeeklyChallengeItemDescription"},
  {"id": 10106, "path": "Items/WeeklyPrize", "typeName": "WeeklyChallengePendingPrizeItemDescription"},
  {"id": 10112, "path": "Items/Friends", "typeName": "FriendsItemDescription"},
  {"id": 10113, "path": "Items/UserSettings", "typeName": "UserSettingsItemDescription"},
  {"id": 40001, "path": "Match/Equipment", "typeName": "GameEquipmentItemDescription"},
  {"id": 40002, "path": "Match/Statistics", "typeName": "GameStatisticsItemDescription"},
  {"id": 40031, "path": "Modes/DeathMatch", "typeName": "DeathMatchModeDescription"},
  {"id": 40032, "path": "Modes/Royale", "typeName": "DaruzIdezazModeDescription"},
  {"id": 40033, "path": "Modes/Endless", "typeName": "EndlessModeDescription"},
  {"id": 40034, "path": "Modes/Tutorial", "typeName": "GameplayTutorialModeDescription"},
  {"id": 40060, "path": "Snakes/Basic", "typeName": "SnakeDescription"},
  {"id": 40061, "path": "Snakes/Skin", "typeName": "SnakeSkinItemDescription"},
  {"id": 40090, "path": "Ads/Boost", "typeName": "BoostVideoAdItemDescription"},
  {"id": 40091, "path": "Ads/Gift", "typeName": "GiftVideoAdItemDescription"},
  {"id": 40092, "path": "Ads/GiftBucket", "typeName": "BucketRewardsItemDescription"},
  {"id": 40100, "path": "Shop/Record", "typeName": "ShopProductTransactionItemDescription"},
  {"id": 40101, "path": "Shop/Coins", "typeName": "ShopProductDescription"},
  {"id": 40110, "path": "Offers/Event", "typeName": "ShopOfferItemDescription"},
  {"id": 40111, "path": "Offers/Timed", "typeName": "ShopOfferItemDescription"},
  {"id": 40112, "path": "Offers/Upsell", "typeName": "ShopOfferItemDescription"},
  {"id": 40113, "path": "Offers/DealGem", "typeName": "ShopOfferItemDescription"}
 ],
 "descriptions": {
  "Items/PlayerLevel": {"id": 10014, "componentDescriptions": [{"_t": "StackableComponentDescription", "id": 1, "permanent": true}]},
  "Items/PaidCash": {"id": 10029, "componentDescriptions": [{"_t": "StackableComponentDescription", "id": 1}]},
  "Items/PromoCash": {"id": 10030, "componentDescriptions": [{"_t": "StackableComponentDescription", "id": 1}]},
  "Items/Coins": {"id": 10031, "componentDescriptions": [{"_t": "StackableComponentDescription", "id": 1}]},
  "Items/Tokens": {"id": 10032, "componentDescriptions": [{"_t": "StackableComponentDescription", "id": 1}]},
  "Items/Profile": {"id": 10100},
  "Items/Weekly": {"id": 10105, "prizeLoots": [
     {"rank": 1, "rewards": {"resourceRewards": [{"resourceItemDescription": 10031, "count": 300}]}},
     {"rank": 2, "rewards": {"resourceRewards": [{"resourceItemDescription": 10031, "count": 100}]}},
     {"rank": 3, "rewards": {"resourceRewards": [{"resourceItemDescription": 10031, "count": 10}]}}]},
  "Items/WeeklyPrize": {"id": 10106},
  "Items/Friends": {"id": 10112},
  "Items/UserSettings": {"id": 10113},
  "Match/Equipment": {"id": 40001},
  "Match/Statistics": {"id": 40002},
  "Modes/DeathMatch": {"id": 40031, "gameMode": 1, "snake": 40060, "killMinTokenCount": 1, "killMinExperience": 1},
  "Modes/Royale": {"id": 40032, "gameMode": 2, "snake": 40060},
  "Modes/Endless": {"id": 40033, "gameMode": 0, "snake": 40060},
  "Modes/Tutorial": {"id": 40034, "gameMode": 99, "snake": 40060},
  "Snakes/Basic": {"id": 40060, "maxLengthPelletCount": 100},
  "Snakes/Skin": {"id": 40061, "componentDescriptions": [{"_t": "SnakeMasteryComponentDescription", "id": 3, "levels": [
     {"level": 1, "exp": 10, "rewards": {"resourceRewards": [{"resourceItemDescription": 10031, "count": 7}]}},
     {"level": 2, "exp": 20, "rewards": {"resourceRewards": [{"resourceItemDescription": 10031, "count": 9}]}}]}]},
  "Ads/Boost": {"id": 40090, "eligibleItems": [10032], "boostFactor": 1.5},
  "Ads/Gift": {"id": 40091, "resetDuration": 3600,
     "rewards": {"resourceRewards": [{"resourceItemDescription": 10031, "count": 20}]}},
  "Ads/GiftBucket": {"id": 40092, "resetCount": 10, "rewardsEntries": [
     {"id": 1, "weight": 1, "resourceRewards": [{"resourceItemDescription": 10032, "count": 3}]}]},
  "Shop/Record": {"id": 40100},
  "Shop/Coins": {"id": 40101, "costs": {"cashCosts": [{"count": 50}]},
     "rewards": {"resourceRewards": [{"resourceItemDescription": 10031, "count": 1000}]}},
  "Offers/Event": {"id": 40110, "shopOfferType": 1},
  "Offers/Timed": {"id": 40111, "shopOfferType": 2},
  "Offers/Upsell": {"id": 40112, "shopOfferType": 3},
  "Offers/DealGem": {"id": 40113, "shopOfferType": 5}
 }})";
}

// Sets up a small database and a save with one user, then runs the validation service on them.
// Tests read the live record through User() and Count(), so a change made during a call is visible
// at once, while delayed answers need Run. No coins, tokens or cash are given at the start, and
// several tests rely on counting from zero.
class OfflineShopValidationTest : public OfflineBackendTest {
protected:
    OfflineShopValidationTest() {
        // The database comes first because Item() below looks its descriptions up in the shared
        // instance.
        DescriptionDatabase::SetInstance(DescriptionDatabase::FromJson(ShopDatabaseJson()));
        users = NewUserService();
        auto tree = std::make_unique<GameSaveNode>();
        tree->user = std::make_unique<LocalUserNode>();
        tree->user->userId = "OfflineUserId";
        tree->user->secret = OfflineUserService::PlaceholderSecret();
        // User() dereferences the local user, so the tree must be handed over before the loop that
        // adds items.
        users->gameSaveNode(std::move(tree));
        // These items are expected to be there from the start; the play counter test, for example,
        // reads the statistics item 40002 without creating it.
        for (int id : {10014, 10100, 40002}) LocalUserNodeExtensions::AddItem(User(), Item(id), users->uidPool(), 1);
        validation = std::make_unique<OfflineValidationService>(users.get(), nullptr, &clock);
    }
    LocalUserNode& User() { return *users->localUserNode(); }
    // Dereferences the lookup directly, so the id must have an entry in ShopDatabaseJson.
    static const ItemDescription& Item(int id) { return *FindItemDescription(id); }
    template <class T = Description>
    static T& Find(int id) {
        // An unknown id or a wrong type gives a null pointer that is dereferenced here, so id and
        // T must match the JSON. The result is not const: tests change boostFactor and
        // bucketRewards through it, and the service sees the change because it reads the same
        // description.
        return *dynamic_cast<T*>(DescriptionDatabase::instance().FindDescription(id, engine::ClassOf<T>()));
    }
    int32_t Count(int id) { return LocalUserNodeExtensions::GetItemCount(User(), Item(id)); }
    // A registered DeathMatch match of `kills` kills (a token and an experience point each) granted.
    std::unique_ptr<GrantGameRewardsValidationResultNode> Match(const std::string& matchId, int32_t kills) {
        // The score has to be registered under the match id first, as the grant that follows names
        // no match itself. The kills are the first number of the score; with killMinTokenCount and
        // killMinExperience at 1, five kills are worth five tokens and five experience points.
        validation->RegisterGameScore(matchId, Find<GameModeDescription>(40031), nullptr,
                                      GameScore(kills, 0, 0, 0, 0, 0), 2, {});
        std::unique_ptr<GrantGameRewardsValidationResultNode> got;
        validation->GrantGameRewards([&](GrantGameRewardsValidationResultNode* node) {
            // A null node leaves got empty, which callers check with ASSERT_NE. Otherwise the node
            // is copied through JSON, so that the result outlives the callback.
            if (node != nullptr) got = JsonNode::Create<GrantGameRewardsValidationResultNode>(node->ToJSONString());
        });
        Run(2.1f);
        return got;
    }

    // Holds raw pointers to users and clock. As a member of the derived class it is destroyed
    // before both.
    std::unique_ptr<OfflineValidationService> validation;
};

// Runs one match per row and reads the boost record it leaves, then claims the last one. The rows
// run on the same user, so they also show that a later grant takes over the record of an earlier
// one.
TEST_F(OfflineShopValidationTest, AGrantRecordsTheBoostedEligibleRewardsRoundedHalfToEvenAndTheirClaimGrantsThem) {
    struct Row {
        float factor;
        int32_t tokens;
        int32_t boosted;
    };
    // The rows with a half tell the rounding modes apart: rounding halves up would turn 2.5 into 3
    // and 4.5 into 5, where 2 and 4 are expected. The order matters too, since the claim after the
    // loop pays out the last row, 1.2 x 4 = 4.8, as 5 tokens.
    const std::vector<Row> rows = {
        {1.5f, 5, 8},  // 7.5 goes to the even 8
        {2.5f, 1, 2},  // 2.5 goes to the even 2
        {3.5f, 1, 4},  // 3.5 goes to the even 4
        {1.5f, 3, 4},  // 4.5 goes to the even 4
        {1.2f, 4, 5},  // 4.8 to the nearest
    };
    auto& boost = Find<BoostVideoAdItemDescription>(40090);
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.factor) + " x " + std::to_string(row.tokens));
        // Changes the shared description in place, so the factor counts from the next grant on.
        boost.boostFactor = row.factor;
        // Tokens and factor together make the id different in each row, so the matchId check below
        // cannot pass with a record left by the previous row.
        const std::string matchId = "match-" + std::to_string(row.tokens) + "-" + std::to_string(row.factor);
        auto result = Match(matchId, row.tokens);
        ASSERT_NE(result, nullptr);
        auto* record = LocalUserNodeExtensions::FindItem<BoostVideoAdItemNode>(User());
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->matchId, matchId);
        // The experience is not eligible: only the tokens are boosted.
        ASSERT_TRUE(record->rewards.has_value());
        // One entry, although the match also earned experience: eligibleItems lists 10032 alone.
        ASSERT_EQ(record->rewards->size(), 1u);
        EXPECT_EQ(record->rewards->front()->id, 10032);
        EXPECT_EQ(record->rewards->front()->count, row.boosted);
        EXPECT_EQ(LocalUserNodeExtensions::FindItems<BoostVideoAdItemNode>(User()).size(), 1u)
            << "each grant overwrites the one record";
    }
    // The matches themselves have already granted tokens, so the count is taken here to measure
    // the claim by itself.
    const int32_t tokens = Count(10032);
    validation->ClaimBoostGameRewards();
    EXPECT_EQ(Count(10032), tokens + 5);
    EXPECT_NE(LocalUserNodeExtensions::FindItem<BoostVideoAdItemNode>(User()), nullptr) << "the record stays";
    // A new service reads the user back from the save. Equal JSON shows that the claim was written
    // out and not merely applied in memory.
    auto restarted = NewUserService();
    restarted->GetOrCreateUser("analytics", nullptr);
    EXPECT_EQ(restarted->localUserNode()->ToJSONString(), User().ToJSONString());
}

TEST_F(OfflineShopValidationTest, AShopProductIsPaidWholeOrRefusedAndEachPurchaseIsCountedOnItsRecord) {
    const auto& product = Find<ShopProductDescription>(40101);
    // A price that cannot be paid is refused as the backend refuses it.
    auto buy = [&](bool refused = false) {
        std::vector<std::pair<int32_t, int32_t>> granted;
        bool called = false;
        validation->PurchaseShopProduct(product, [&](PurchaseShopProductValidationResultNode* result) {
            called = true;
            ASSERT_NE(result, nullptr);
            EXPECT_EQ(result->HasError(), refused);
            if (refused) {
                EXPECT_EQ(result->error.value_or(""), "CostsNotMet");
            }
            if (result->rewardItems)
                for (const auto& item : *result->rewardItems) granted.emplace_back(item->id, GetItemNodeCount(*item));
        });
        EXPECT_TRUE(called) << "the answer comes before the call returns";
        return granted;
    };
    // Just below the price of 50, so a purchase that took what it could would show up as a lower
    // count.
    LocalUserNodeExtensions::AddItem(User(), Item(10030), users->uidPool(), 40);
    EXPECT_TRUE(buy(true).empty());
    EXPECT_EQ(Count(10030), 40) << "40 of 50: nothing taken";
    // A refused purchase leaves no trace: the record is not created for it either.
    EXPECT_EQ(LocalUserNodeExtensions::FindItem<ShopProductTransactionItemNode>(User()), nullptr);

    // Now 40 of item 10030 and 100 of item 10029 are held. The price names no cash item, and the
    // two add up: neither purchase is tied to one kind.
    LocalUserNodeExtensions::AddItem(User(), Item(10029), users->uidPool(), 100);
    EXPECT_EQ(buy(), (std::vector<std::pair<int32_t, int32_t>>{{10031, 1000}}));
    // The time of the first purchase is kept before the clock moves, so that the record can be
    // shown to carry the time of the second, 90 seconds or 90000 ms later.
    const int64_t first = clock.now.ToUnixMilliseconds();
    clock.now = clock.now.AddSeconds(90);
    EXPECT_EQ(buy().size(), 1u);
    EXPECT_EQ(Count(10031), 2000);
    // 140 held minus two purchases of 50 leaves 40. The last check of the test finds these 40 in
    // item 10029, so item 10030 was used up completely.
    EXPECT_EQ(Count(10030) + Count(10029), 40);
    auto* record = LocalUserNodeExtensions::FindItem<ShopProductTransactionItemNode>(User());
    ASSERT_NE(record, nullptr);
    // Two purchases of one product share an entry: its count goes up to 2 and its time is
    // overwritten, instead of a second entry being added.
    ASSERT_EQ(record->transactions->size(), 1u);
    EXPECT_EQ(record->transactions->front()->shopProductId, 40101);
    EXPECT_EQ(record->transactions->front()->count, 2);
    EXPECT_EQ(record->transactions->front()->lastPurchaseTime, first + 90000);

    // An answer produced elsewhere is applied unless it carries an error.
    PurchaseShopProductValidationResultNode failed;
    failed.error = "CostsNotMet";
    // This overload takes a finished result instead of asking for one. With the error set, neither
    // the purchase count nor the cash may move.
    validation->PurchaseShopProduct(product, failed);
    EXPECT_EQ(record->transactions->front()->count, 2);
    EXPECT_EQ(Count(10029), 40);
}

// Starts six offers in a row on one record and compares the held ids after each start.
TEST_F(OfflineShopValidationTest, StartingAnOfferReplacesTheHeldOffersOfItsKind) {
    struct Row {
        int32_t started;
        std::vector<int32_t> held;  // after the start, in record order
    };
    // The rows build on one another: each starts from the list the previous row left, so they
    // cannot be reordered or dropped singly. The third row removes 40112 and appends 40113. The
    // last one adds 40110 a second time, since event offers do not replace even their own kind.
    const std::vector<Row> rows = {
        {40112, {40112}},
        {40110, {40112, 40110}},         // an event offer removes nothing
        {40113, {40110, 40113}},         // a daily deal replaces the upselling offer
        {40111, {40110, 40113, 40111}},
        {40111, {40110, 40113, 40111}},  // a timed offer replaces its own
        {40110, {40110, 40113, 40111, 40110}},
    };
    for (const Row& row : rows) {
        std::shared_ptr<BaseItem> started = Find<ItemDescription>(row.started).CreateItem();
        // Takes effect during the call, without an answer to wait for, so the list can be read
        // right after it.
        validation->StartShopOffer(*started);
        std::vector<int32_t> held;
        for (auto* offer : LocalUserNodeExtensions::FindItems<ShopOfferItemNode>(User())) held.push_back(offer->id);
        EXPECT_EQ(held, row.held) << "after starting " << row.started;
    }
}

// Watches the advert at set intervals and follows the view counter and the start of its period,
// then adds a bucket to the same advert.
TEST_F(OfflineShopValidationTest, GiftAdvertViewsCountWithinAPeriodAndAFinishedPeriodStartsAgain) {
    auto& gift = Find<GiftVideoAdItemDescription>(40091);
    struct Row {
        int32_t secondsLater;
        int32_t views;
    };
    // secondsLater counts from the previous row, not from the start. The fourth view comes 60 +
    // 600 + 3600 = 4260 seconds after the first, past the period of 3600, so the count returns to
    // 1. The fifth follows 10 seconds later and counts as 2 in the new period.
    const std::vector<Row> rows = {{0, 1}, {60, 2}, {600, 3}, {3600, 1}, {10, 2}};
    int64_t periodStart = 0;
    for (const Row& row : rows) {
        clock.now = clock.now.AddSeconds(row.secondsLater);
        bool called = false;
        validation->CompleteVideoAd(gift, [&](CompleteVideoAdValidationResultNode* result) {
            called = true;
            ASSERT_NE(result, nullptr);
            ASSERT_EQ(result->rewardItems->size(), 1u);
            EXPECT_EQ(result->rewardItems->front()->id, 10031);
            EXPECT_EQ(GetItemNodeCount(*result->rewardItems->front()), 20);
        });
        EXPECT_TRUE(called);
        auto* views = LocalUserNodeExtensions::FindItem<GiftVideoAdItemNode>(User());
        ASSERT_NE(views, nullptr);
        EXPECT_EQ(views->views, row.views);
        // A count of 1 marks a new period, so the expected start moves with it. For the later
        // views startTime must stay where it was: a view does not extend the period.
        if (row.views == 1) periodStart = clock.now.ToUnixMilliseconds();
        EXPECT_EQ(views->resetAppointment->startTime, periodStart);
        // resetDuration is 3600 seconds in the description, while the record keeps milliseconds.
        EXPECT_EQ(views->resetAppointment->duration, 3600000.0f);
    }
    // Five views at 20 coins: the reward is paid for each view, whether or not it opens a new
    // period.
    EXPECT_EQ(Count(10031), 100);

    // With a bucket its draw comes first, then the advert's own reward.
    gift.bucketRewards = &Find<BucketRewardsItemDescription>(40092);
    std::vector<int32_t> ids;
    validation->CompleteVideoAd(gift, [&](CompleteVideoAdValidationResultNode* result) {
        for (const auto& item : *result->rewardItems) ids.push_back(item->id);
    });
    EXPECT_EQ(ids, (std::vector<int32_t>{10032, 10031}));
    EXPECT_EQ(Count(10032), 3);
}

// Ends a challenge, claims its prize with a made-up leaderboard and measures the coins gained,
// once per row.
TEST_F(OfflineShopValidationTest, TheWeeklyPrizeFollowsTheDenseRankAndIsGivenBeforeTheCallReturns) {
    struct Row {
        std::vector<std::pair<std::string, int32_t>> scores;
        int32_t coins;
    };
    // In the second row two players share rank 1 with 50 points and the player is still second,
    // worth 100 coins; a ranking that skipped places would make it third, worth 10. In the fourth
    // row the player ties for the top and gets the full 300.
    const std::vector<Row> rows = {
        {{{"a", 50}, {"OfflineUserId", 40}}, 100},
        {{{"a", 50}, {"b", 50}, {"OfflineUserId", 40}}, 100},  // equal points share a rank
        {{{"a", 50}, {"b", 45}, {"OfflineUserId", 40}}, 10},
        {{{"OfflineUserId", 40}, {"a", 40}}, 300},
        {{{"a", 40}}, 0},  // not on the leaderboard: no prize
    };
    int64_t start = 1000;
    for (const Row& row : rows) {
        SCOPED_TRACE(start);
        // start goes up before use, so each row ends a challenge of its own, and the claim below
        // names the same value.
        validation->EndChallenge(++start);
        WeeklyChallengeLeaderboardNode board;
        // scores is an optional list and has to be created before entries can be added.
        board.scores.emplace();
        for (const auto& [userId, points] : row.scores) {
            auto& score = *board.scores->emplace_back(std::make_unique<SocialLeaderboardNode>());
            score.userId = userId;
            score.points = points;
        }
        // Coins from earlier rows stay on the record, so the prize is measured as a difference.
        const int32_t before = Count(10031);
        bool called = false;
        validation->ClaimChallengePendingPrize(start, board, [&](ClaimChallengePendingPrizeValidationResultNode* r) {
            called = r != nullptr;
        });
        EXPECT_TRUE(called);
        EXPECT_EQ(Count(10031) - before, row.coins);
        // The pending prize is gone after the claim in every row, even in the last one, where
        // nothing was paid.
        EXPECT_TRUE(LocalUserNodeExtensions::FindItems<WeeklyChallengePendingPrizeItemNode>(User()).empty());
    }
}

// Levels a snake up once with enough experience and once at the top, keeping apart what changes
// during the call and what arrives with the answer.
TEST_F(OfflineShopValidationTest, ASnakeLevelsUpWithTheLevelsRewardsAfterTheLongWaitAndTheTopLevelStays) {
    LocalUserNodeExtensions::AddItem(User(), Item(40061), users->uidPool(), 1);
    auto* mastery = LocalUserNodeExtensions::FindItemComponent<SnakeMasteryComponentNode>(User(), 40061);
    ASSERT_NE(mastery, nullptr);
    // 15 is more than the 10 that level 1 asks for, so the surplus of 5 must survive the level-up.
    mastery->exp = 15;
    int answered = 0;
    std::vector<int32_t> granted;
    auto levelUp = [&] {
        validation->LevelUpSnake(Item(40061), [&](LevelUpValidationResultNode* result) {
            ++answered;
            for (const auto& item : *result->rewardItems) granted.push_back(GetItemNodeCount(*item));
        });
    };
    levelUp();
    // Checked before Run: level, experience and coins change during the call. The 7 coins are the
    // reward of level 1, the level being left, not the 9 listed for level 2.
    EXPECT_EQ(mastery->level, 2);
    EXPECT_EQ(mastery->exp, 5);
    EXPECT_EQ(Count(10031), 7);
    // Stops short of the shortest delay of one second. The next Run brings the total to 2.1
    // seconds, past the longest delay of two.
    Run(0.9f);
    EXPECT_EQ(answered, 0) << "a snake's level-up answers after one to two seconds";
    Run(1.2f);
    EXPECT_EQ(answered, 1);
    EXPECT_EQ(granted, (std::vector<int32_t>{7}));
    // Reaching the top is not a missing answer: the callback runs a second time, but level and
    // coins stay as they are.
    levelUp();
    Run(2.1f);
    EXPECT_EQ(mastery->level, 2) << "the top level has no next level";
    EXPECT_EQ(Count(10031), 7);
    EXPECT_EQ(answered, 2);
}

TEST_F(OfflineShopValidationTest, AStartedMatchCountsThePlayOfItsModeOnly) {
    auto* stats = LocalUserNodeExtensions::FindItem<GameStatisticsItemNode>(User());
    // 40032 comes twice to show that the counter adds up rather than being set. The mode 40033 is
    // counted as classic, and the tutorial 40034 raises none of the three counters.
    for (int id : {40031, 40032, 40032, 40033, 40034}) validation->StartGame(&Find<GameModeDescription>(id));
    // A null mode is accepted and counted nowhere.
    validation->StartGame(nullptr);
    EXPECT_EQ(stats->deathmatchPlayCount, 1);
    EXPECT_EQ(stats->royalePlayCount, 2);
    EXPECT_EQ(stats->classicPlayCount, 1);
}

// Claims a gift of two items, then deducts from both, once within the amount held and once beyond
// it.
TEST_F(OfflineShopValidationTest, MessengerGiftsAndDeductionsChangeTheRecordAsTheirMessagesSay) {
    std::vector<std::unique_ptr<ResourceRewardNode>> gifts;
    for (auto [id, count] : {std::pair{10031, 25}, std::pair{10032, 4}}) {
        auto& gift = *gifts.emplace_back(std::make_unique<ResourceRewardNode>());
        gift.id = id;
        gift.count = count;
    }
    bool called = false;
    // The items are on the record when the call returns, and the callback follows later. That is
    // why the counts are checked before Run and called after it.
    validation->ClaimCsGift("m1", gifts, [&] { called = true; });
    EXPECT_EQ(Count(10031), 25);
    EXPECT_EQ(Count(10032), 4);
    Run(2.1f);
    EXPECT_TRUE(called);
    validation->DeductItemCount("m2", 10031, 10);
    EXPECT_EQ(Count(10031), 15);
    // 4 tokens are held and 10 are asked for, so the count stops at 0 instead of going negative.
    validation->DeductItemCount("m3", 10032, 10);
    EXPECT_EQ(Count(10032), 0) << "no more than is held is taken";
}

// Contrasts a call that saves with one that does not: the migration writes the record out, the
// settings change stays in memory.
TEST_F(OfflineShopValidationTest, SettingsReplaceTheHeldOnesWithoutASaveAndLegacyFriendsAreDropped) {
    LocalUserNodeExtensions::AddItem(User(), Item(10112), users->uidPool(), 1);
    LocalUserNodeExtensions::AddItem(User(), Item(10113), users->uidPool(), 1);
    validation->MigrateLegacyFriends();
    EXPECT_EQ(LocalUserNodeExtensions::FindItem<FriendsItemNode>(User()), nullptr);
    ASSERT_TRUE(SaveExists());
    // Taken right after the migration, so it is the state the save file should still hold at the
    // end of the test.
    const std::string saved = users->localUserNode()->ToJSONString();

    // Settings are passed as an item, not as a node, so one is created from its description and
    // cast to the type with the fields.
    auto made = Item(10113).CreateItem();
    auto* settings = dynamic_cast<UserSettingsItem*>(made.get());
    ASSERT_NE(settings, nullptr);
    settings->notification = 5;
    settings->disableGuildInvites = true;
    validation->UpdateUserSettings(*settings);
    auto held = LocalUserNodeExtensions::FindItems<UserSettingsItemNode>(User());
    // A settings item was already held, so a single one afterwards means that it was replaced and
    // not joined by a second.
    ASSERT_EQ(held.size(), 1u);
    EXPECT_EQ(held.front()->notification, 5);
    EXPECT_TRUE(held.front()->disableGuildInvites);
    // Shows that the record in memory really changed. Without it the comparison below would also
    // pass if the update had done nothing.
    EXPECT_NE(users->localUserNode()->ToJSONString(), saved);
    auto reread = NewUserService();
    reread->GetOrCreateUser("analytics", nullptr);
    EXPECT_EQ(reread->localUserNode()->ToJSONString(), saved) << "settings wait for the next save";
}

}  // namespace
}  // namespace brenmoor
