// The offline validation service: a match registered and granted on the device (rewards,
// statistics, task progress, the chest drop with its queue limit, guaranteed, predefined and
// bucket chests), prices checked before anything is taken, and the save on disk after a grant.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "OfflineBackendFixture.h"
#include "backend/nodes/ValidationResultNodes.h"
#include "data/items/ItemDescription.h"
#include "data/items/MetaDescriptions.h"
#include "data/items/MatchItems.h"
#include "data/items/PlayerItems.h"
#include "data/items/PredefinedRewards.h"
#include "data/items/QueuedChests.h"
#include "data/items/Bucket.h"
#include "data/items/RateAppItem.h"
#include "data/items/TaskBoard.h"
#include "data/items/WeeklyChallenge.h"
#include "data/saves/LocalUserNodeExtensions.h"
#include "engine/Random.h"
#include "offline/backend/OfflineValidationService.h"

namespace brenmoor {
namespace {

using test::OfflineBackendTest;

// Checks OfflineValidationService against a small description database and a user record built by
// hand. A match test registers scores, asks for the grant, lets its wait pass and compares three
// things: the answer, the items in the live record and, where it matters, the record a restarted
// service reads. Other tests call purchases, tasks and profile changes directly on the same
// record. Random draws come from a script, so chests and rewards are fixed. The database must be
// installed before the user is built, because items are looked up in it by id.
const char* GrantDatabaseJson() {
    // Each link ties an id to a path, under which the description is found with the same id.
    // Expected results are worked out from these numbers, so changing a price, weight, count or
    // duration here changes them in the tests as well. The raw string ends at the first closing
    // parenthesis followed by a quote, so the JSON must not contain that pair.
    return R"({"version": 1, "balanceDataType": 1,
 "links": [
  {"id": 10014, "path": "Items/PlayerLevel", "typeName": "PlayerLevelItemDescription"},
  {"id": 10029, "path": "Items/PaidCash", "typeName": "ItemDescription"},
  {"id": 10030, "path": "Items/PromoCash", "typeName": "ItemDescription"},
  {"id": 10031, "path": "Items/Coins", "typeName": "ItemDescription"},
  {"id": 10032, "path": "Items/Tokens", "typeName": "ItemDescription"},
  {"id": 10100, "path": "Items/Profile", "typeName": "PlayerProfileItemDescription"},
  {"id": 40001, "path": "Match/Equipment", "typeName": "GameEquipmentItemDescription"},
  {"id": 40002, "path": "Match/Statistics", "typeName": "GameStatisticsItemDescription"},
  {"id": 40003, "path": "Chests/Queue", "typeName": "ChestQueueDescription"},
  {"id": 40010, "path": "Chests/Wood", "typeName": "ChestItemDescription"},
  {"id": 40011, "path": "Queued/Wood", "typeName": "QueuedChestItemDescription"},
  {"id": 40012, "path": "Queued/Silver", "typeName": "QueuedChestItemDescription"},
  {"id": 40013, "path": "Queued/Gold", "typeName": "QueuedChestItemDescription"},
  {"id": 40020, "path": "Rewards/Predefined", "typeName": "PredefinedRewardsItemDescription"},
  {"id": 40021, "path": "Rewards/Bucket", "typeName": "BucketRewardsItemDescription"},
  {"id": 40031, "path": "Modes/DeathMatch", "typeName": "DeathMatchModeDescription"},
  {"id": 40040, "path": "Tasks/Board", "typeName": "TaskBoardItemDescription"},
  {"id": 5, "path": "Tasks/Revenge", "typeName": "RevengeTaskDescription"},
  {"id": 40050, "path": "Cards/Hat", "typeName": "ItemDescription"},
  {"id": 40060, "path": "Snakes/Basic", "typeName": "SnakeDescription"},
  {"id": 10001, "path": "Costs/Appointment", "typeName": "AppointmentCostDescription"},
  {"id": 40041, "path": "Tasks/Bucket", "typeName": "TasksBucketItemDescription"},
  {"id": 6, "path": "Tasks/Eat", "typeName": "RevengeTaskDescription"},
  {"id": 40070, "path": "Items/RateApp", "typeName": "RateAppItemDescription"},
  {"id": 40071, "path": "Items/Voucher", "typeName": "ItemDescription"},
  {"id": 10105, "path": "Items/Weekly", "typeName": "WeeklyChallengeItemDescription"},
  {"id": 10106, "path": "Items/WeeklyPrize", "typeName": "WeeklyChallengePendingPrizeItemDescription"},
  {"id": 40080, "path": "Items/Pass", "typeName": "BattlePassItemDescription"},
  {"id": 40081, "path": "Items/LongPass", "typeName": "BattlePassItemDescription"}
 ],
 "descriptions": {
  "Items/PlayerLevel": {"id": 10014, "pelletPerExp": 10, "componentDescriptions": [{"_t": "StackableComponentDescription", "id": 1, "permanent": true}]},
  "Items/PaidCash": {"id": 10029, "componentDescriptions": [{"_t": "StackableComponentDescription", "id": 1}]},
  "Items/PromoCash": {"id": 10030, "componentDescriptions": [{"_t": "StackableComponentDescription", "id": 1}]},
  "Items/Coins": {"id": 10031, "componentDescriptions": [{"_t": "StackableComponentDescription", "id": 1}]},
  "Items/Tokens": {"id": 10032, "componentDescriptions": [{"_t": "StackableComponentDescription", "id": 1}]},
  "Items/Profile": {"id": 10100},
  "Match/Equipment": {"id": 40001},
  "Match/Statistics": {"id": 40002},
  "Chests/Queue": {"id": 40003, "slotCount": 3},
  "Chests/Wood": {"id": 40010},
  "Queued/Wood": {"id": 40011, "chestItem": 40010, "unlockDuration": 1800},
  "Queued/Silver": {"id": 40012, "chestItem": 40010, "unlockDuration": 2400},
  "Queued/Gold": {"id": 40013, "chestItem": 40010, "unlockDuration": 3600},
  "Rewards/Predefined": {"id": 40020,
     "guaranteedRewards": [{"resourceRewards": [{"resourceItemDescription": 40012, "count": 1}]}],
     "rewards": [{"resourceRewards": [{"resourceItemDescription": 40013, "count": 1}]}]},
  "Rewards/Bucket": {"id": 40021, "resetCount": 3, "rewardsEntries": [
     {"id": 1, "weight": 2, "resourceRewards": [{"resourceItemDescription": 40011, "count": 1}]},
     {"id": 2, "weight": 1, "resourceRewards": [{"resourceItemDescription": 40013, "count": 1}]}]},
  "Modes/DeathMatch": {"id": 40031, "gameMode": 1, "predefinedRewards": 40020, "chestBucketRewards": 40021, "snake": 40060,
     "chestDropChances": {"rankChances": [1.0, 0.0]}},
  "Tasks/Board": {"id": 40040, "skipCooldownDuration": 3600, "slots": [{"buckets": []}]},
  "Tasks/Revenge": {"id": 5, "groupId": 1, "count": 3,
     "rewards": {"resourceRewards": [{"resourceItemDescription": 10031, "count": 40}]}},
  "Cards/Hat": {"id": 40050, "componentDescriptions": [{"_t": "ItemCostComponentDescription", "id": 2,
     "costs": {"cashCosts": [{"count": 50}]}}]},
  "Snakes/Basic": {"id": 40060, "maxLengthPelletCount": 100},
  "Costs/Appointment": {"id": 10001, "cashPerHour": 20.0},
  "Tasks/Bucket": {"id": 40041, "resetCount": 10, "entries": [{"_t": "TaskBucketEntryDescription", "task": 5, "weight": 1},
     {"_t": "TaskBucketEntryDescription", "task": 6, "weight": 1}]},
  "Tasks/Eat": {"id": 6, "groupId": 2, "count": 4},
  "Items/RateApp": {"id": 40070, "states": [{"cooldown": 60.0, "minTriggerCount": 0}, {"cooldown": 600.0, "minTriggerCount": 3}]},
  "Items/Voucher": {"id": 40071, "componentDescriptions": [{"_t": "StackableComponentDescription", "id": 1}]},
  "Items/Weekly": {"id": 10105},
  "Items/WeeklyPrize": {"id": 10106},
  "Items/Pass": {"id": 40080, "componentDescriptions": [{"_t": "StackableComponentDescription", "id": 1}], "levels": [
     {"level": 1, "exp": 10, "purchaseCosts": {"cashCosts": [{"count": 1}]},
      "rewards": {"resourceRewards": [{"resourceItemDescription": 10031, "count": 5}]}},
     {"level": 2, "exp": 10, "purchaseCosts": {"cashCosts": [{"count": 1}]},
      "rewards": {"resourceRewards": [{"resourceItemDescription": 10031, "count": 5}]}}]},
  "Items/LongPass": {"id": 40081, "componentDescriptions": [{"_t": "StackableComponentDescription", "id": 1}], "levels": [
     {"level": 1, "exp": 10, "purchaseCosts": {"cashCosts": [{"count": 1}]},
      "rewards": {"resourceRewards": [{"resourceItemDescription": 10031, "count": 5}]}},
     {"level": 2, "exp": 10, "purchaseCosts": {"cashCosts": [{"count": 2}]},
      "rewards": {"resourceRewards": [{"resourceItemDescription": 10031, "count": 7}]}},
     {"level": 3, "exp": 10, "purchaseCosts": {"cashCosts": [{"count": 4}]},
      "rewards": {"resourceRewards": [{"resourceItemDescription": 10031, "count": 11}]}}]}
 }})";
}

class OfflineValidationServiceTest : public OfflineBackendTest {
protected:
    // The order matters: the database comes first because NewUser() resolves ids through it, and
    // the service under test comes last because it is given raw pointers to the user service and
    // the clock. Replacing users later in a test would leave validation with the old pointer.
    OfflineValidationServiceTest() {
        DescriptionDatabase::SetInstance(DescriptionDatabase::FromJson(GrantDatabaseJson()));
        users = NewUserService();
        NewUser();
        validation = std::make_unique<OfflineValidationService>(users.get(), nullptr, &clock);
    }
    // A user with experience, statistics, a profile and a one-slot task board on task 5.
    void NewUser() {
        auto tree = std::make_unique<GameSaveNode>();
        tree->user = std::make_unique<LocalUserNode>();
        tree->user->userId = "OfflineUserId";
        tree->user->secret = OfflineUserService::PlaceholderSecret();
        // Replaces the whole tree, so references and item pointers taken from the earlier user end
        // here. The reference to the new user is therefore fetched only after this line.
        users->gameSaveNode(std::move(tree));
        LocalUserNode& user = User();
        // One of each is added, so the player level item starts at a count of 1. That is the 1 in
        // the later sum of 1 + 3.
        for (int id : {10014, 10100, 40002}) LocalUserNodeExtensions::AddItem(user, Item(id), users->uidPool(), 1);
        auto* board = LocalUserNodeExtensions::FindOrCreateItem<TaskBoardItemNode>(user, Item(40040), users->uidPool());
        ASSERT_NE(board, nullptr);
        // Creating the board may or may not bring its slots with it, so both the list and its
        // first slot are filled in only when absent.
        if (!board->slots) board->slots.emplace();
        if (board->slots->empty()) board->slots->push_back(std::make_unique<TaskSlotNode>());
        board->slots->front()->task = std::make_unique<TaskNode>();
        board->slots->front()->task->id = 5;
    }
    LocalUserNode& User() { return *users->localUserNode(); }
    // Dereferenced unchecked: the id must be in the database above.
    static const ItemDescription& Item(int id) { return *FindItemDescription(id); }
    const GameModeDescription& Mode() {
        return *DescriptionDatabase::instance().FindDescription<GameModeDescription>(40031);
    }
    // Uses the same match id each time, so two calls before a grant belong to one match. Each
    // score carries one kill and four pellets eaten, which is why two registrations later show 2
    // kills and 8 pellets, while cumulative is the pellet value that experience is counted from.
    void Register(int32_t rank, uint32_t cumulative, std::vector<TaskProgress> tasks = {}) {
        validation->RegisterGameScore("match-1", Mode(), nullptr, GameScore(1, 0, 4, cumulative, cumulative, 0), rank,
                                      tasks);
    }
    // The grant's answer, once its wait is over.
    std::unique_ptr<GrantGameRewardsValidationResultNode> Grant(bool* called = nullptr) {
        // Null is also a valid answer, so the pointer alone cannot tell an empty answer from none.
        // The separate flag does, and called passes it on.
        std::unique_ptr<GrantGameRewardsValidationResultNode> got;
        bool answered = false;
        // The callback writes to locals of this method, so the wait below must be long enough for
        // it to run before the method returns.
        validation->GrantGameRewards([&](GrantGameRewardsValidationResultNode* node) {
            answered = true;
            if (node != nullptr) got = JsonNode::Create<GrantGameRewardsValidationResultNode>(node->ToJSONString());
        });
        Run(2.1f);
        if (called != nullptr) *called = answered;
        return got;
    }
    int32_t Count(int id) { return LocalUserNodeExtensions::GetItemCount(User(), Item(id)); }
    // Lists the queued chests in the order the save holds them, repeated ids included.
    std::vector<int32_t> QueuedIds() {
        std::vector<int32_t> ids;
        for (auto* q : LocalUserNodeExtensions::FindItems<QueuedChestItemNode>(User())) ids.push_back(q->id);
        return ids;
    }

    // Declared in the derived class, so it is destroyed before the fixture's user service and
    // clock that it points to.
    std::unique_ptr<OfflineValidationService> validation;
};

TEST_F(OfflineValidationServiceTest, AGrantWithoutARegisteredMatchAnswersNothingAndChangesNothing) {
    // The whole record is compared as text, so any item, count or uid changed by the empty grant
    // would show.
    const std::string before = User().ToJSONString();
    bool called = false;
    EXPECT_EQ(Grant(&called), nullptr);
    EXPECT_TRUE(called);
    EXPECT_EQ(User().ToJSONString(), before);
}

TEST_F(OfflineValidationServiceTest, AMatchIsGrantedOnceWithItsScoresStatisticsAndTaskProgressAndTheSaveAgrees) {
    // Both registrations report 2 for task 5 and the board ends at 2, not 4, so reported progress
    // is not summed over registrations. Task 9 is not on the board and must be left out of the
    // answer.
    Register(1, 10, {TaskProgress(5, 2), TaskProgress(9, 1)});
    Register(1, 15, {TaskProgress(5, 2), TaskProgress(9, 1)});  // a second registration appends its score
    engine::ScriptedRandomSource script;
    script.PushFloats({1.5f, 1.5f}).PushValue(0.0f);
    // The scope puts the scripted source in place of the normal one. It is declared after the
    // script, so it is destroyed first and the script outlives its use.
    engine::ScopedRandomSource scope(script);
    auto result = Grant();
    ASSERT_NE(result, nullptr);
    EXPECT_FALSE(result->error.has_value() && !result->error->empty());
    ASSERT_TRUE(result->scores.has_value());
    EXPECT_EQ(result->scores->size(), 2u);
    // C = 25 over 10 pellets per point: ceil gives 3 experience.
    ASSERT_TRUE(result->rewards.has_value());
    ASSERT_EQ(result->rewards->size(), 1u);
    auto* experience = dynamic_cast<ResourceRewardNode*>(result->rewards->front().get());
    ASSERT_NE(experience, nullptr);
    EXPECT_EQ(experience->id, 10014);
    EXPECT_EQ(experience->count, 3);
    // The answer and the record are checked apart: the reward reports the 3 gained, and the item
    // holds the sum.
    EXPECT_EQ(Count(10014), 1 + 3);
    // Only the board's task is reported, and its count never passes the target 3.
    ASSERT_TRUE(result->taskProgresses.has_value());
    ASSERT_EQ(result->taskProgresses->size(), 1u);
    EXPECT_EQ(result->taskProgresses->front()->id, 5);
    EXPECT_EQ(result->taskProgresses->front()->count, 2);
    auto* board = LocalUserNodeExtensions::FindItem<TaskBoardItemNode>(User());
    EXPECT_EQ(board->slots->front()->task->count, 2);
    auto* stats = LocalUserNodeExtensions::FindItem<GameStatisticsItemNode>(User());
    EXPECT_EQ(stats->totalKillCount, 2);
    // 10 + 15 = 25, the same total that the experience is rounded up from.
    EXPECT_EQ(stats->totalPelletCount, 25u);
    EXPECT_EQ(stats->totalPelletNumCount, 8u);
    EXPECT_EQ(stats->deathmatchTopThreeCount, 1);
    // Two scores were registered, but they are one match at rank 1, so the win and the top-three
    // place count once.
    EXPECT_EQ(stats->deathmatchWinCount, 1);
    EXPECT_EQ(LocalUserNodeExtensions::FindItem<GameEquipmentItemNode>(User()), nullptr);
    // The guaranteed chest came without a draw.
    ASSERT_TRUE(result->predefinedQueuedChests.has_value());
    // Chest 40012 is the guaranteed entry of the predefined list that the mode points to, and it
    // comes first for a user who has had none yet.
    EXPECT_EQ(result->predefinedQueuedChests->front()->id, 40012);

    // Taken before the second grant, so the comparison at the end shows both that this grant
    // changed nothing and that the first one was saved in full.
    const std::string granted = User().ToJSONString();
    bool again = false;
    EXPECT_EQ(Grant(&again), nullptr) << "the registration is used up";
    EXPECT_TRUE(again);
    auto restarted = NewUserService();
    restarted->GetOrCreateUser("analytics", nullptr);
    ASSERT_NE(restarted->localUserNode(), nullptr);
    EXPECT_EQ(restarted->localUserNode()->ToJSONString(), granted);
}

TEST_F(OfflineValidationServiceTest, ChestsComeGuaranteedThenByChanceFromThePredefinedListThenFromTheBucketUntilTheQueueIsFull) {
    struct Row {
        // The mode's rankChances list is read from rank 1, so rank 1 takes its first value, 1.0,
        // and rank 2 its second, 0.0.
        int32_t rank;  // rank 1 has chance 1, rank 2 chance 0
        std::vector<float> values;
        std::vector<int32_t> ints;
        int32_t predefined;  // the predefined chest, or 0
        int32_t bucketEntry;  // the bucket entry, or 0
    };
    // The rows build on one another and cannot be reordered: each grant moves the predefined list
    // forward or fills the queue for the next. In the bucket, entry 1 has weight 2 and entry 2
    // weight 1, so an integer draw of 2 is already past entry 1 and lands on entry 2.
    const std::vector<Row> rows = {
        // The values after the chance's own are the entries' reward draws.
        {2, {0.0f}, {}, 40012, 0},        // guaranteed, whatever the chance
        {2, {}, {}, 0, 0},                // chance 0 draws nothing and fails; the list is not advanced
        {1, {1.0f, 0.0f}, {}, 40013, 0},  // chance 1 passes even a draw of 1: the regular entry
        {1, {0.3f, 0.0f}, {2}, 0, 2},     // both lists used up: weight draw 2 of 3 takes entry B
        {1, {}, {}, 0, 0},                // three chests queued: the queue is full, nothing drawn
    };
    int n = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE("match " + std::to_string(++n));
        // With no pellets there is no experience to round up, so the reward list stays empty and a
        // chest is the only thing a row can give.
        Register(row.rank, 0);
        engine::ScriptedRandomSource script;
        for (float v : row.values) script.PushValue(v);
        for (int32_t i : row.ints) script.PushInt(i);
        // Every match takes this float, even when the queue is full, since the script must be
        // empty after each row.
        script.PushFloat(1.5f);
        engine::ScopedRandomSource scope(script);
        auto result = Grant();
        ASSERT_NE(result, nullptr);
        // A draw left over means that the grant skipped one it should have made, so this catches a
        // changed number of draws as well as a wrong result.
        EXPECT_EQ(script.Remaining(), 0u);
        EXPECT_TRUE(result->rewards->empty()) << "no kills' worth, no pellets: nothing but a chest";
        // A missing list and an empty one both count as no chest and become 0, as in the rows.
        const int32_t predefined = result->predefinedQueuedChests && !result->predefinedQueuedChests->empty()
                                       ? result->predefinedQueuedChests->front()->id
                                       : 0;
        EXPECT_EQ(predefined, row.predefined);
        const int32_t entry = result->bucketRewardEntries && !result->bucketRewardEntries->empty()
                                  ? result->bucketRewardEntries->front()->entryId
                                  : 0;
        EXPECT_EQ(entry, row.bucketEntry);
    }
    // The last 40013 comes from the bucket's entry 2, which holds the same chest as the regular
    // predefined entry. The ids alone do not tell them apart, so the rows check the source.
    EXPECT_EQ(QueuedIds(), (std::vector<int32_t>{40012, 40013, 40013}));
    // Only the guaranteed and the regular entry count. The match that failed its chance did not
    // use one up, and bucket chests are not counted here.
    EXPECT_EQ(LocalUserNodeExtensions::FindItem<PredefinedRewardsItemNode>(User())->rewardedCount, 2);
}

TEST_F(OfflineValidationServiceTest, ACardThatCannotBePaidTakesNothingAndOneThatCanIsBought) {
    LocalUserNodeExtensions::AddItem(User(), Item(10030), users->uidPool(), 30);
    // The hat costs 50 and only 30 is held. The balance must still be 30 afterwards, so the full
    // price is checked before a part of it is taken.
    validation->BuyCardItem(Item(40050));
    EXPECT_EQ(Count(40050), 0);
    EXPECT_EQ(Count(10030), 30);
    LocalUserNodeExtensions::AddItem(User(), Item(10029), users->uidPool(), 30);
    validation->BuyCardItem(Item(40050));
    EXPECT_EQ(Count(40050), 1);
    // 30 + 30 - 50 = 10: all 30 promotional are spent, then 20 of the paid.
    EXPECT_EQ(Count(10030) + Count(10029), 10);
    EXPECT_EQ(Count(10030), 0) << "the promotional cash goes first";
}

TEST_F(OfflineValidationServiceTest, ProfileChangesReachTheSaveButWaitForTheMatchToEnd) {
    validation->EquipAvatar(10480);
    validation->ChangeName("Sly");
    auto* profile = LocalUserNodeExtensions::FindItem<PlayerProfileItemNode>(User());
    EXPECT_EQ(profile->avatarId, 10480);
    EXPECT_EQ(profile->name, "Sly");
    EXPECT_FALSE(profile->useFacebookName);
    // Outside a match the change is written at once, without a flush.
    ASSERT_TRUE(SaveExists());
    matchRunning = true;
    validation->EquipFlag(7);
    EXPECT_TRUE(users->isDirty());
    matchRunning = false;
    // Clearing the flag writes nothing by itself; the held change goes to disk with this flush.
    users->FlushIfDirty();
    EXPECT_FALSE(users->isDirty());
}

TEST_F(OfflineValidationServiceTest, TasksStartCoolDownCompleteWithTheirRewardsAndASkipIsPaidOnlyWhenItCanBe) {
    const Description& bucket = *DescriptionDatabase::instance().FindDescription<Description>(40041);
    // A reference into the live record, kept through the whole test. It holds only while the
    // service changes the slot in place and does not replace it.
    TaskSlotNode& slot = *LocalUserNodeExtensions::FindItem<TaskBoardItemNode>(User())->slots->front();
    validation->DiscardTask(0, bucket, 6);
    EXPECT_EQ(slot.task->id, 6);
    EXPECT_EQ(slot.appointment->startTime, clock.now.ToUnixMilliseconds()) << "a discarded slot cools down";
    // The board gives the cooldown as 3600 seconds, while the appointment keeps milliseconds: 3600
    // * 1000 = 3600000.
    EXPECT_EQ(slot.appointment->duration, 3600000.0f);

    // An hour of cooldown costs 20 cash; with 10 nothing is taken and the slot stays cooling.
    LocalUserNodeExtensions::AddItem(User(), Item(10030), users->uidPool(), 10);
    validation->SkipTask(0);
    EXPECT_FALSE(slot.appointment->skipped);
    EXPECT_EQ(Count(10030), 10);
    // Neither kind of cash covers the 20 alone, but 10 promotional and 10 paid do together, which
    // leaves nothing of either.
    LocalUserNodeExtensions::AddItem(User(), Item(10029), users->uidPool(), 10);
    validation->SkipTask(0);
    EXPECT_TRUE(slot.appointment->skipped);
    EXPECT_EQ(Count(10030) + Count(10029), 0);

    engine::ScriptedRandomSource script;
    script.PushValue(0.0f);
    engine::ScopedRandomSource scope(script);
    // Task 5 is put back by hand because it has the reward of 40 coins, while task 6 has none to
    // check.
    slot.task->id = 5;
    validation->CompleteTask(0, bucket, 6);
    // The hand-built user starts without coins, so the whole count is the reward.
    EXPECT_EQ(Count(10031), 40) << "the completed task's reward";
    EXPECT_EQ(slot.task->id, 6);
    EXPECT_EQ(slot.task->count, 0);
    EXPECT_EQ(slot.appointment->startTime, 0) << "a started task's slot is not cooling down";
    auto* picks = LocalUserNodeExtensions::FindItem<BucketItemNode>(User());
    ASSERT_NE(picks, nullptr);
    ASSERT_TRUE(picks->entries.has_value());
    // Task 6 was given twice, by the discard and by the completion. The bucket keeps one entry per
    // task id, so the second pick must not add another.
    ASSERT_EQ(picks->entries->size(), 1u) << "both draws were of task 6";
    EXPECT_EQ(picks->entries->front()->id, 6);
}

TEST_F(OfflineValidationServiceTest, RateAppDismissalsTakeTheCooldownOfTheLastStateTheirCountReached) {
    // The states are 60 s from count 0 and 600 s from count 3. Dismissals 1 and 2 therefore keep
    // 60000 ms, and 3 and 4 reach the second state with 600000 ms.
    const std::vector<float> cooldowns = {60000.0f, 60000.0f, 600000.0f, 600000.0f};
    for (size_t i = 0; i < cooldowns.size(); ++i) {
        validation->DismissRateApp(i == 3);
        // Looked up after each dismissal, because the user starts without this item and the first
        // dismissal creates it.
        auto* rate = LocalUserNodeExtensions::FindItem<RateAppItemNode>(User());
        ASSERT_NE(rate, nullptr);
        EXPECT_EQ(rate->triggerCount, static_cast<int32_t>(i + 1));
        EXPECT_EQ(rate->cooldown->duration, cooldowns[i]) << "dismissal " << i + 1;
        EXPECT_EQ(rate->isDismissedForever, i == 3);
    }
}

TEST_F(OfflineValidationServiceTest, AWeekEndsOnceWithItsPendingPrizeAndAVoucherIsRedeemedOnlyWhenHeld) {
    validation->StartChallenge(5000);
    auto* weekly = LocalUserNodeExtensions::FindItem<WeeklyChallengeItemNode>(User());
    ASSERT_NE(weekly, nullptr);
    EXPECT_EQ(weekly->startTime, 5000);
    validation->EndChallenge(5000);
    // The first call sets the start time back to 0, so the second finds no running week from 5000
    // and must not add another prize.
    validation->EndChallenge(5000);
    EXPECT_EQ(weekly->startTime, 0);
    EXPECT_EQ(LocalUserNodeExtensions::FindItems<WeeklyChallengePendingPrizeItemNode>(User()).size(), 1u);
    validation->RemoveChallengePendingPrize(5000);
    EXPECT_TRUE(LocalUserNodeExtensions::FindItems<WeeklyChallengePendingPrizeItemNode>(User()).empty());

    // Without the voucher nothing is handed out. Once one is held, the same call gives the item
    // and uses the voucher up, so the two counts change together.
    validation->RedeemVoucher(Item(40071), Item(40050));
    EXPECT_EQ(Count(40050), 0);
    LocalUserNodeExtensions::AddItem(User(), Item(40071), users->uidPool(), 1);
    validation->RedeemVoucher(Item(40071), Item(40050));
    EXPECT_EQ(Count(40050), 1);
    EXPECT_EQ(Count(40071), 0);
}

TEST_F(OfflineValidationServiceTest, BuyingMoreBattlePassLevelsThanAreLeftGrantsThoseLeftAndPaysForThem) {
    // The user has cash but no pass; the purchase itself creates the pass item, which is looked up
    // afterwards.
    LocalUserNodeExtensions::AddItem(User(), Item(10029), users->uidPool(), 10);
    engine::ScriptedRandomSource script;
    script.PushValue(0.0f).PushFloat(0.3f);
    engine::ScopedRandomSource scope(script);
    bool answered = false;
    validation->PurchaseBattlePassLevels(40080, 3, [&](ServerResultNode* result) {
        // Success needs a result whose error is absent or empty. A null result leaves the flag
        // false, the same as no answer at all.
        answered = result != nullptr && !(result->error && !result->error->empty());
    });
    Run(0.6f);
    EXPECT_TRUE(answered);
    auto* pass = LocalUserNodeExtensions::FindItem<BattlePassItemNode>(User());
    ASSERT_NE(pass, nullptr);
    // A new pass stands at level 1: only level 2 is left to buy.
    EXPECT_EQ(pass->level, 2);
    EXPECT_EQ(Count(10031), 5);
    // Three levels were asked for at a price of 1 each, but only the one granted is paid: 10 - 1 =
    // 9.
    EXPECT_EQ(Count(10029), 9);
}

// Buying a level completes it, as the client's manager counts it: the current level's rewards
// at the current level's price; a price that cannot be paid for every asked level is refused
// whole, as the backend refuses it.
TEST_F(OfflineValidationServiceTest, BoughtBattlePassLevelsAreTheCurrentOnesOrNoneWhenNotAllCanBePaid) {
    // The first four fields are what the player holds, asks for and is told; the rest is the state
    // expected afterwards.
    struct Case {
        const char* name;
        int32_t gems;
        int32_t count;
        bool refused;
        int32_t level;
        int32_t coins;
        int32_t gemsLeft;
    };
    // Levels 1, 2 and 3 cost 1, 2 and 4 and give 5, 7 and 11 coins. Two levels make 5 + 7 = 12
    // coins for 1 + 2 = 3 cash, which leaves 7 of 10. Asking for five gives the same, as level 3
    // is never completed. With 2 cash the price of 3 cannot be met, so not even level 1 is sold.
    const std::vector<Case> cases = {
        {"one level: level 1's price and rewards", 10, 1, false, 2, 5, 9},
        {"two levels: levels 1 and 2", 10, 2, false, 3, 12, 7},
        {"more than are left: the last level is never bought", 10, 5, false, 3, 12, 7},
        {"two asked, one affordable: refused whole", 2, 2, true, 1, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh record for each case, or the level and coins of the one before would carry over.
        // The user service stays the same, so validation's pointer to it remains valid.
        NewUser();
        LocalUserNodeExtensions::AddItem(User(), Item(10029), users->uidPool(), c.gems);
        std::optional<std::string> error;
        bool answered = false;
        validation->PurchaseBattlePassLevels(40081, c.count, [&](ServerResultNode* result) {
            answered = result != nullptr;
            // Copied out as text, since it is read only after the callback has returned.
            if (result != nullptr) error = result->error;
        });
        Run(0.6f);
        ASSERT_TRUE(answered);
        EXPECT_EQ(error.has_value() && !error->empty(), c.refused);
        if (c.refused) {
            EXPECT_EQ(error.value_or(""), "CostsNotMet");
        }
        auto* pass = LocalUserNodeExtensions::FindItem<BattlePassItemNode>(User());
        // The pass exists even after a refusal, standing at level 1 with no coins given and the
        // cash untouched.
        ASSERT_NE(pass, nullptr);
        EXPECT_EQ(pass->level, c.level);
        EXPECT_EQ(Count(10031), c.coins);
        EXPECT_EQ(Count(10029), c.gemsLeft);
    }
}

}  // namespace
}  // namespace brenmoor
