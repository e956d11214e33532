// The shipped configuration holds what a match end needs (the equipment record, the chest
// queue, the default skip price, a task board with slots), and a match end against it
// registers the score and lands the grant on the user.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backend/nodes/ValidationResultNodes.h"
#include "backend/services/IValidationService.h"
#include "data/costs/Appointment.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/GameRewards.h"
#include "data/items/QueuedChests.h"
#include "data/items/TaskBoard.h"
#include "meta/matchend/GameEquipmentItem.h"
#include "meta/matchend/MatchRewardsService.h"
#include "support/TestPaths.h"

namespace brenmoor {
namespace {

// The same number is written out in the scripted grant answer of the second test, so the two must
// change together.
constexpr int kCoins = 10031;
constexpr int kEndlessMode = 10340;
constexpr int kTaskBoard = 10104;

// Both tests read the one shared database instance that this fixture installs from the real
// balance data. The unique id creator is reset before and after, so neither test starts from ids
// handed out by another.
class ShippedMatchEndDatabaseTest : public ::testing::Test {
protected:
    ShippedMatchEndDatabaseTest() {
        DescriptionDatabase::SetInstance(DescriptionDatabase::FromJson(
            brenmoor::testing::ReadSourceFile("assets/BalanceData/DescriptionDatabase.json")));
        UniqueIdCreator::Reset();
    }
    ~ShippedMatchEndDatabaseTest() override {
        // The users and services of a test are locals of its body, so they are gone before this
        // runs. Clearing the instance earlier would take away the descriptions that their tasks
        // point to.
        DescriptionDatabase::SetInstance(nullptr);
        UniqueIdCreator::Reset();
    }
};

TEST_F(ShippedMatchEndDatabaseTest, HoldsTheRecordsAMatchEndLooksUp) {
    DescriptionDatabase& db = DescriptionDatabase::instance();
    EXPECT_NE(db.FindDescription<GameEquipmentItemDescription>(), nullptr);
    const ChestQueueDescription* queue = ChestQueueDescription::Get();
    ASSERT_NE(queue, nullptr);
    EXPECT_GT(queue->slotCount, 0);
    const AppointmentCostDescription* skip = AppointmentCostDescription::GetDefault();
    // ASSERT is used wherever the next lines dereference the pointer, and EXPECT where the
    // remaining checks can still run.
    ASSERT_NE(skip, nullptr);
    EXPECT_EQ(skip->id, 10001);
    EXPECT_TRUE(skip->canSkipWithCash);

    const auto* board = db.FindDescription<TaskBoardItemDescription>(kTaskBoard);
    ASSERT_NE(board, nullptr);
    ASSERT_FALSE(board->slots.empty());
    // This compares addresses: the reference in the board must resolve to the very record that
    // GetDefault finds, not to a copy with equal fields.
    EXPECT_EQ(board->skipCostDescription, skip);
    // Every slot can draw: a bucket without requirements, its entries naming tasks of
    // distinct groups, at least as many as there are slots.
    for (const TaskSlotDescription& slot : board->slots) {
        ASSERT_FALSE(slot.buckets.empty());
        // Only the first bucket of a slot is examined. The ASSERT on the line before makes front()
        // valid.
        const TasksBucketItemDescription* bucket = slot.buckets.front().bucket;
        ASSERT_NE(bucket, nullptr);
        std::vector<int32_t> groups;
        for (const auto& entry : bucket->entries) {
            ASSERT_NE(entry->task, nullptr);
            EXPECT_GT(entry->task->count, 0);
            EXPECT_GT(entry->weight(), 0);
            // The list holds the groups of the entries already visited, so a count of 0 means this
            // group is new.
            EXPECT_EQ(std::count(groups.begin(), groups.end(), entry->task->groupId), 0);
            groups.push_back(entry->task->groupId);
        }
        // A board with three slots, for example, needs three or more entries here, so that each
        // slot can hold a task of a group no other slot uses.
        EXPECT_GE(groups.size(), board->slots.size());
    }
}

// Records the score and answers the grant at once with the given answer.
class AnsweringValidation final : public IValidationService {
public:
    explicit AnsweringValidation(std::string answer) : answer_(std::move(answer)) {}
    const std::string& registeredName() const override { return name_; }
    const std::string& baseUrl() const override { return name_; }
    // The wager and the task progress are dropped, and of the score only the kill count is kept,
    // so the comparison in the test covers match id, mode, rank and kills.
    void RegisterGameScore(const std::string& matchId, const GameModeDescription& mode, const WagerDescription*,
                           const GameScore& score, int32_t rank, const std::vector<TaskProgress>&) override {
        registered.push_back(matchId + " mode " + std::to_string(mode.id) + " rank " + std::to_string(rank) +
                             " kills " + std::to_string(score.killCount));
    }
    std::shared_ptr<IRequest> GrantGameRewards(
        std::function<void(GrantGameRewardsValidationResultNode*)> callback) override {
        // The answer is parsed anew for each grant and the node is a local, so the raw pointer is
        // valid only while the callback runs.
        auto node = JsonNode::Create<GrantGameRewardsValidationResultNode>(answer_);
        if (callback) callback(node.get());
        // The callback has already run by now, so there is no request left to hand back.
        return nullptr;
    }
    std::vector<std::string> registered;

private:
    std::string name_ = "ValidationService";
    std::string answer_;
};

TEST_F(ShippedMatchEndDatabaseTest, AMatchEndRegistersTheScoreAndAppliesTheGrant) {
    BrenmoorLocalUser user;
    TaskBoardItem* board = user.taskBoardItem();
    ASSERT_NE(board, nullptr);
    ASSERT_FALSE(board->slots.empty());
    // Tasks have to be running before the grant, because the answer below reports progress for the
    // one in slot 0.
    for (const auto& slot : board->slots) board->StartTask(*slot);
    ASSERT_TRUE(board->slots[0]->task.has_value());
    const Task& task = *board->slots[0]->task;
    // Which task is drawn is not fixed here, so its id and target are read from the slot and the
    // id is then built into the answer.
    const int32_t taskId = task.taskDescription->id;
    const int32_t target = task.taskDescription->count;

    AnsweringValidation validation(
        R"({"rewards":[{"_t":"ResourceRewardNode","id":10031,"count":12}],)"
        R"("predefinedQueuedChests":[],)"
        R"("taskProgresses":[{"id":)" +
        std::to_string(taskId) +
        R"(,"count":100000}],)"
        R"("scores":[{"killCount":3,"pelletNumCount":20,"pelletCountCumulative":150,"pelletCountMax":120}]})");
    // The service is declared after the user and the validation it refers to, so it is destroyed
    // before them.
    MatchRewardsService service([&] { return &user; }, &validation, nullptr);
    const auto* endless = DescriptionDatabase::instance().FindDescription<GameModeDescription>(kEndlessMode);
    ASSERT_NE(endless, nullptr);
    // The score repeats the figures of the scripted answer: 3 kills, 20 pellets, 150 cumulative
    // and 120 at most. The final 1 is the rank, and the null means no wager.
    service.RegisterGameScore("match-1", endless, nullptr, GameScore(3, 40, 20, 150, 120, 2), 1);
    ASSERT_NE(GameEquipmentItem::Find(user), nullptr);  // the shipped record made it
    EXPECT_EQ(validation.registered, (std::vector<std::string>{"match-1 mode 10340 rank 1 kills 3"}));

    std::shared_ptr<const GameRewards> summary;
    // The validation answers inside the call, so the summary is already set when this returns and
    // no waiting is needed.
    service.TryGrantGameRewards([&](std::shared_ptr<const GameRewards> r) { summary = std::move(r); });
    ASSERT_NE(summary, nullptr);
    EXPECT_TRUE(summary->HasItemReward(kCoins));
    EXPECT_EQ(user.FindItem(kCoins)->GetCount(), 12);
    // The equipment item made when the score was registered is gone once the grant has been
    // applied.
    EXPECT_EQ(GameEquipmentItem::Find(user), nullptr);
    EXPECT_EQ(user.gameStatisticsItem()->totalKillCount, 3);
    EXPECT_EQ(user.gameStatisticsItem()->classicPelletCountMax, 120u);
    // Far more than the target was reported: the board holds exactly the target.
    EXPECT_EQ(board->slots[0]->task->count, target);
}

}  // namespace
}  // namespace brenmoor
