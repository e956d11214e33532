/*
 * Runs the battle pass and the weekly challenge against a real local user and the small test
 * database. Experience and unlocks enter as items added to the user, and level-ups pay out as
 * items that the tests count again. A challenge goes through start, points and end, and its end
 * leaves a pending prize item in the user's inventory. That prize is then removed directly or
 * claimed through a stub service whose answer decides whether it goes away. Start times travel as
 * Unix milliseconds in both the saved nodes and the recorded calls.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "ProgressionTestDatabase.h"
#include "backend/nodes/SocialResultNodes.h"
#include "backend/services/IValidationService.h"
#include "data/descriptions/BattlePassDescriptions.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/MetaDescriptions.h"
#include "data/items/WeeklyChallenge.h"
#include "meta/progression/WeeklyChallengePrizes.h"

namespace brenmoor::test {
namespace {

// Midnight UTC unless an hour is given, so dates fall exactly on the edges of the challenge
// window.
DateTime U(int y, int mo, int d, int h = 0) { return DateTime(y, mo, d, h, 0, 0, 0, DateTimeKind::Utc); }

class ProgressionItemsTest : public ::testing::Test {
protected:
    // The id must exist in the test database, because the lookup result is dereferenced unchecked.
    int Count(int id) { return user.GetItemCount(*FindItemDescription(id), false); }
    // The pass is a stackable item whose count serves as its experience, so adding exp copies of
    // it gives that much to spend on levels.
    BattlePassItem& Pass(int exp) {
        user.AddItem(*FindItemDescription(kPass), exp);
        return *user.FindItem<BattlePassItem>(kPass);
    }

    // Declared before user so that the descriptions and the recording service are installed before
    // the user is built, and are taken down only after it is destroyed.
    ProgressionTestDatabase db;
    BrenmoorLocalUser user;
};

// Level 1 asks for 100 of the 150 experience, which leaves 50. The reward paid is that of the
// level being left: 5 coins from level 1, without its 50 premium coins while the pass is locked.
TEST_F(ProgressionItemsTest, BattlePassCarriesExperienceOverAndGivesPremiumOnlyOnceUnlocked) {
    BattlePassItem& pass = Pass(150);
    ASSERT_EQ(pass.level(), 1);
    // The same vector goes into every call. The later sizes of 2 and 0 hold only because
    // TryLevelUp drops what an earlier call put there.
    std::vector<std::shared_ptr<const Reward>> rewards;
    ASSERT_TRUE(pass.TryLevelUp(rewards, false));
    EXPECT_EQ(pass.level(), 2);  // by number, though level 3 is listed second
    EXPECT_EQ(pass.exp(), 50);
    EXPECT_EQ(Count(kCoins), 5);
    EXPECT_EQ(rewards.size(), 1u);
    // Level 2 asks for 200 and only 50 are left.
    EXPECT_FALSE(pass.canLevelUp());
    EXPECT_FALSE(pass.TryLevelUp(rewards, false));
    EXPECT_EQ(pass.GetPreviousLevel()->level, 1);

    // Unlocking grants nothing by itself; the next level-up gives both tracks. Forced, it uses
    // up the 50 collected and leaves 0.
    user.AddItem(*FindItemDescription(kPassUnlock), 1);
    EXPECT_TRUE(pass.isUnlocked());
    EXPECT_EQ(Count(kCoins), 5);
    ASSERT_TRUE(pass.TryLevelUp(rewards, true));
    EXPECT_EQ(pass.level(), 3);
    EXPECT_EQ(pass.exp(), 0);
    // 5 from level 1, then 7 free and 70 premium from level 2. The 50 premium coins of level 1,
    // passed while locked, are not paid afterwards.
    EXPECT_EQ(Count(kCoins), 5 + 7 + 70);
    ASSERT_EQ(rewards.size(), 2u);
    EXPECT_NE(dynamic_cast<const PremiumResourceReward*>(rewards[1].get()), nullptr);

    // The last level: never again, forced or not.
    user.AddItem(*FindItemDescription(kPass), 10'000);
    EXPECT_FALSE(pass.TryLevelUp(rewards, false));
    EXPECT_FALSE(pass.TryLevelUp(rewards, true));
    EXPECT_TRUE(rewards.empty());
    EXPECT_EQ(pass.level(), 3);

    // Premium rewards first, then the free ones.
    ASSERT_EQ(pass.allRewards().size(), 5u);
    EXPECT_EQ(pass.allRewards()[0]->id, kCoins);
    // Within each track the order is that of the level list, not of the level numbers. Two premium
    // rewards and the free one of level 1 take places 0 to 2, then comes level 3, which is listed
    // second. Sorted by number the gate would be at 4.
    EXPECT_EQ(pass.allRewards()[3]->id, kGate);
    EXPECT_TRUE(pass.IsReward(*FindItemDescription(kGate)));
    EXPECT_FALSE(pass.IsReward(*FindItemDescription(kPaidCash)));
}

TEST_F(ProgressionItemsTest, ExactExperienceLeavesNothingAndAnUnknownSavedLevelReadsAsTheLast) {
    BattlePassItem& pass = Pass(100);
    std::vector<std::shared_ptr<const Reward>> rewards;
    ASSERT_TRUE(pass.TryLevelUp(rewards, false));
    // Exactly 100 is enough for level 1, so the threshold is inclusive.
    EXPECT_EQ(pass.exp(), 0);

    std::unique_ptr<JsonNode> written = pass.WriteSaveData();
    auto* node = dynamic_cast<BattlePassItemNode*>(written.get());
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->level, 2);
    // Level 1 exists and is kept. 99 and INT32_MIN match no listed level, and both read as 3, so a
    // value that is too low does not fall back to the first level.
    for (const auto& [saved, expected] : std::vector<std::pair<int, int>>{{1, 1}, {99, 3}, {INT32_MIN, 3}}) {
        node->level = saved;
        pass.ReadSaveData(*node);
        EXPECT_EQ(pass.level(), expected) << saved;
    }
}

TEST_F(ProgressionItemsTest, WeeklyChallengeCountsPointsInItsWindowAndLeavesAPendingPrize) {
    WeeklyChallengeItem& challenge = *user.weeklyChallengeItem();
    // One day before the window opens: no start, and nothing is reported to the validation
    // service.
    EXPECT_FALSE(challenge.TryStart(nullptr, U(2024, 1, 7)));
    EXPECT_FALSE(challenge.HasStarted());
    EXPECT_TRUE(db.validation.calls.empty());

    // Points can be added before a start, but starting sets them back to 0.
    challenge.AddPoints(4);
    int started = 0, ended = 0;
    auto onStart = challenge.StartEvent.Subscribe([&] { ++started; });
    auto onEnd = challenge.EndEvent.Subscribe([&] { ++ended; });
    ASSERT_TRUE(challenge.TryStart(nullptr, U(2024, 1, 10)));
    EXPECT_EQ(challenge.points, 0);
    // Started on the 10th, the challenge still takes the opening of its window, the 8th, as its
    // start time. This value identifies it in the later calls.
    EXPECT_EQ(challenge.startTime, U(2024, 1, 8));
    EXPECT_EQ(db.validation.calls.back(), "StartChallenge 1704672000000");
    EXPECT_EQ(started, 1);

    challenge.AddPoints(9);
    // The threshold is 10 and inclusive: 9 points are too few, 10 are enough.
    EXPECT_FALSE(challenge.IsEligibleToLeaderboard());
    challenge.AddPoints(1);
    EXPECT_TRUE(challenge.IsEligibleToLeaderboard());
    EXPECT_DOUBLE_EQ(challenge.GetTimeLeft(U(2024, 1, 14)), 86400.0);
    // Past the end the time left stays at 0 and does not turn negative.
    EXPECT_DOUBLE_EQ(challenge.GetTimeLeft(U(2024, 1, 20)), 0.0);
    EXPECT_FALSE(challenge.HasEnded(U(2024, 1, 14, 23)));
    // The end itself no longer belongs to the window: 23:00 on the 14th is inside, midnight on the
    // 15th is over.
    EXPECT_TRUE(challenge.HasEnded(U(2024, 1, 15)));

    // Saved and read back.
    std::unique_ptr<JsonNode> written = challenge.WriteSaveData();
    auto* node = dynamic_cast<WeeklyChallengeItemNode*>(written.get());
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->startTime, 1704672000000);
    EXPECT_EQ(node->points, 10);

    const auto& prizeDescription = db.Get<WeeklyChallengePendingPrizeItemDescription>(kPendingPrize);
    WeeklyChallengePendingPrizeItem* prize = challenge.End(nullptr, prizeDescription);
    ASSERT_NE(prize, nullptr);
    EXPECT_EQ(db.validation.calls.back(), "EndChallenge 1704672000000");
    // The prize keeps the start time, from which it can still tell the window's end after the
    // challenge has dropped its own.
    EXPECT_EQ(prize->startTime, U(2024, 1, 8));
    EXPECT_EQ(prize->GetWeeklyChallengeEndTime(), U(2024, 1, 15));
    EXPECT_DOUBLE_EQ(prize->GetTimeSinceChallengeEnd(U(2024, 1, 15, 1)), 3600.0);
    EXPECT_FALSE(challenge.HasStarted());
    EXPECT_EQ(challenge.points, 10);  // kept until the next start
    EXPECT_FALSE(challenge.GetEndDateTime().has_value());
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(user.FindItem<WeeklyChallengePendingPrizeItem>(kPendingPrize), prize);

    // Points saturate; a node from outside with a date past year 9999 reads as not started.
    challenge.AddPoints(INT32_MAX);
    // 10 points are already there, so a plain int sum would overflow.
    EXPECT_EQ(challenge.points, INT32_MAX);
    // Reuses the node written earlier, with just its start time replaced.
    node->startTime = INT64_MAX;
    challenge.ReadSaveData(*node);
    EXPECT_FALSE(challenge.HasStarted());

    prize->RemoveRewards(nullptr);
    EXPECT_EQ(db.validation.calls.back(), "RemoveChallengePendingPrize 1704672000000");
    EXPECT_EQ(user.FindItem<WeeklyChallengePendingPrizeItem>(kPendingPrize), nullptr);
}

// Answers a claim with the given node.
class ClaimingValidation final : public IValidationService {
public:
    const std::string& registeredName() const override { return name_; }
    const std::string& baseUrl() const override { return name_; }
    void ClaimChallengePendingPrize(
        int64_t startTime, const WeeklyChallengeLeaderboardNode&,
        std::function<void(ClaimChallengePendingPrizeValidationResultNode*)> callback) override {
        // Records the start time and answers before returning. The node stays owned by this
        // service, so the pointer holds until the test replaces answer, and it is null while none
        // is set.
        claimed.push_back(startTime);
        callback(answer.get());
    }
    std::vector<int64_t> claimed;
    std::unique_ptr<ClaimChallengePendingPrizeValidationResultNode> answer;

private:
    // Returned by reference from both getters, so the string has to live as long as the service.
    std::string name_ = "Validation";
};

TEST_F(ProgressionItemsTest, APrizeIsDueOnlyOnTheLeaderboardAndAFailedClaimKeepsIt) {
    user.userId = "me";
    const auto& prizeDescription = db.Get<WeeklyChallengePendingPrizeItemDescription>(kPendingPrize);
    WeeklyChallengeItem& challenge = *user.weeklyChallengeItem();
    ASSERT_TRUE(challenge.TryStart(nullptr, U(2024, 1, 10)));
    challenge.AddPoints(500);
    WeeklyChallengePendingPrizeItem* prize = challenge.End(nullptr, prizeDescription);
    ASSERT_NE(prize, nullptr);

    WeeklyChallengeLeaderboardNode leaderboard;
    leaderboard.scores.emplace();
    auto score = std::make_unique<SocialLeaderboardNode>();
    score->userId = "someone";
    score->points = 900;
    leaderboard.scores->push_back(std::move(score));
    // The user's 500 points do not count here: without an entry for "me" on the board there is no
    // prize.
    EXPECT_FALSE(WeeklyChallengePrizes::IsPlayerEligibleForPrize(*prize, leaderboard));
    auto mine = std::make_unique<SocialLeaderboardNode>();
    mine->userId = "me";
    // This entry has no points set. Being listed is enough.
    leaderboard.scores->push_back(std::move(mine));
    EXPECT_TRUE(WeeklyChallengePrizes::IsPlayerEligibleForPrize(*prize, leaderboard));

    ClaimingValidation service;
    int callbacks = 0;
    // Starts with one element, so an empty list after the first claim proves that the callback
    // replaced it.
    std::vector<BaseItem*> received{nullptr};
    auto callback = [&](const std::vector<BaseItem*>& items) {
        ++callbacks;
        received = items;
    };
    // An error answer: the prize stays for a later claim, and the caller still hears back.
    service.answer = std::make_unique<ClaimChallengePendingPrizeValidationResultNode>();
    service.answer->error = "ServerError";
    WeeklyChallengePrizes::ClaimRewards(*prize, service, leaderboard, callback);
    EXPECT_EQ(callbacks, 1);
    EXPECT_TRUE(received.empty());
    ASSERT_EQ(user.FindItem<WeeklyChallengePendingPrizeItem>(kPendingPrize), prize);

    // A successful answer without reward items still removes the prize.
    service.answer = std::make_unique<ClaimChallengePendingPrizeValidationResultNode>();
    WeeklyChallengePrizes::ClaimRewards(*prize, service, leaderboard, callback);
    EXPECT_EQ(callbacks, 2);
    EXPECT_TRUE(received.empty());
    EXPECT_EQ(user.FindItem<WeeklyChallengePendingPrizeItem>(kPendingPrize), nullptr);
    // Both claims carry the start time of the prize, so a repeated claim after an error names the
    // same challenge.
    EXPECT_EQ(service.claimed, (std::vector<int64_t>{1704672000000, 1704672000000}));

    // With items: each is added to the user.
    prize = challenge.End(nullptr, prizeDescription);
    // The challenge was not started again, yet a second End yields a fresh prize for the next
    // claim.
    ASSERT_NE(prize, nullptr);
    service.answer = std::make_unique<ClaimChallengePendingPrizeValidationResultNode>();
    service.answer->rewardItems.emplace();
    auto coins = std::make_unique<ItemNode>();
    coins->id = kCoins;
    service.answer->rewardItems->push_back(std::move(coins));
    WeeklyChallengePrizes::ClaimRewards(*prize, service, leaderboard, callback);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0]->itemDescription()->id, kCoins);
    EXPECT_EQ(user.FindItem<WeeklyChallengePendingPrizeItem>(kPendingPrize), nullptr);
}

}  // namespace
}  // namespace brenmoor::test
