/*
 * Checks how a task board draws tasks into its slots, counts progress, pays rewards and replaces
 * finished or discarded tasks. The fixture sets up a test database and a user, and collects
 * analytics through a static sink; several tests then begin with the board that StartedBoard()
 * fills from scripted random draws. Time is passed in explicitly through At(), so cooldowns need
 * no real waiting. Effects are read from the slots, the user's item counts, the captured analytics
 * and the strings in db.validation.calls, whose last entry shows the latest reported step.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ProgressionTestDatabase.h"
#include "core/events/GameEventMessages.h"
#include "core/events/GameEventMessenger.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/TaskBoard.h"
#include "data/saves/JsonNode.h"
#include "engine/Random.h"
#include "meta/progression/TaskDescriptions.h"

namespace brenmoor::test {
namespace {

using engine::ScopedRandomSource;
using engine::ScriptedRandomSource;

// Times are offsets in seconds from one fixed instant, so a cooldown begun at At(0) can be
// examined at a chosen later moment.
DateTime At(int seconds) { return DateTime::FromUnixSeconds(1'700'000'000 + seconds); }

std::vector<int32_t> TaskIds(const TaskBoardItem& board) {
    std::vector<int32_t> ids;
    for (const auto& slot : board.slots) ids.push_back(slot->taskDescriptionId());
    return ids;
}

class TaskBoardTest : public ::testing::Test {
protected:
    TaskBoardTest() {
        // The sink is static and the lambda captures this, so the destructor has to clear it;
        // otherwise an event sent after the test would write into a destroyed fixture.
        TaskAnalyticsEvent::sink() = [this](const TaskAnalyticsEvent& event) { analytics.push_back(event); };
    }
    ~TaskBoardTest() override { TaskAnalyticsEvent::sink() = nullptr; }

    // Draws PlayA, Revenge, then tries GatedMode (unavailable without the gate) and takes Chest.
    TaskBoardItem& StartedBoard() {
        ScriptedRandomSource script;
        // Each number is an index into the candidates still left. 0 gives PlayA, which also rules
        // out PlayB of the same group; 0 then gives Revenge; 1 gives GatedMode, which is refused,
        // and 0 gives Chest.
        script.PushInts({0, 0, 1, 0});
        // The script applies until this function returns, so a test that needs a certain later
        // draw has to install a script of its own.
        ScopedRandomSource scope(script);
        TaskBoardItem& board = *user.taskBoardItem();
        for (const auto& slot : board.slots) board.StartTask(*slot);
        return board;
    }
    int Count(int id) { return user.GetItemCount(*FindItemDescription(id), false); }

    // Declared before user, so the database is constructed first and destroyed last.
    ProgressionTestDatabase db;
    BrenmoorLocalUser user;
    std::vector<TaskAnalyticsEvent> analytics;
};

TEST_F(TaskBoardTest, DrawsKeepEachGroupOnceAndSkipUnavailableTasks) {
    TaskBoardItem& board = StartedBoard();
    EXPECT_EQ(TaskIds(board), (std::vector<int32_t>{kPlayA, kRevengeTask, kChestTask}));
    // Each call reads as slot index, bucket id, task id.
    EXPECT_EQ(db.validation.calls, (std::vector<std::string>{"StartTask 0,20110,20201", "StartTask 1,20110,20203",
                                                             "StartTask 2,20110,20204"}));
    // A started slot is not started again.
    board.StartTask(*board.slots[0]);
    EXPECT_EQ(db.validation.calls.size(), 3u);
    EXPECT_TRUE(board.HasTaskGroupId(1));
    EXPECT_FALSE(board.HasTaskGroupId(4));
}

TEST_F(TaskBoardTest, TheGateSendsTheFirstSlotToItsPreferredBucket) {
    // The gate has to be owned before StartTask, because the bucket is chosen when the slot
    // starts: here 20111 in place of the 20110 that the same slot uses without the gate.
    user.AddItem(*FindItemDescription(kGate), 1);
    TaskBoardItem& board = *user.taskBoardItem();
    board.StartTask(*board.slots[0]);
    EXPECT_EQ(board.slots[0]->taskDescriptionId(), kGatedModeTask);
    EXPECT_EQ(db.validation.calls, (std::vector<std::string>{"StartTask 0,20111,20205"}));
}

TEST_F(TaskBoardTest, ASlotWithoutBucketOrDrawableEntryStaysFree) {
    TaskBoardItem& board = *user.taskBoardItem();
    struct Case {
        const char* name;
        std::vector<int> buckets;  // each entry's bucket; 20111 needs the gate
    } cases[] = {{"no bucket holds", {kGatedBucket}}, {"empty bucket", {kEmptyBucket}}};
    for (const Case& c : cases) {
        TaskSlotDescription description;
        for (int bucket : c.buckets) {
            TaskSlotBucketEntryDescription entry;
            entry.bucket = &db.Get<TasksBucketItemDescription>(bucket);
            if (bucket == kGatedBucket) {
                ItemRequirement gate;
                gate.description = FindItemDescription(kGate);
                entry.requirementGroup.itemRequirements.push_back(gate);
            }
            description.buckets.push_back(std::move(entry));
        }
        // The slot is built by hand around a one-entry description, so the two reasons for finding
        // nothing can be told apart: a requirement that is not met, and a bucket with nothing in
        // it. In both cases the output pointer must stay null.
        TaskSlot slot(&board, &description, 60.0f);
        TasksBucketItem* bucketItem = nullptr;
        EXPECT_FALSE(slot.TryStartTask(bucketItem)) << c.name;
        EXPECT_EQ(bucketItem, nullptr) << c.name;
        EXPECT_TRUE(slot.IsFree()) << c.name;
    }
    EXPECT_TRUE(db.validation.calls.empty());
}

TEST_F(TaskBoardTest, ProgressIsCappedAndCompletingDrawsTheReplacementItReports) {
    TaskBoardItem& board = StartedBoard();
    int progressEvents = 0;
    auto progressed = board.TaskProgressEvent.Subscribe([&](const Task&) { ++progressEvents; });
    std::vector<const TaskDescription*> completedOnBus;
    GameEventCallback listener = GameEventCallback::Make(this, &progressEvents, [&](const GameEventMessagePtr& m) {
        if (auto* complete = dynamic_cast<const CompleteTaskMessage*>(m.get()))
            completedOnBus.push_back(complete->task());
    });
    GameEventMessenger::Subscribe(listener);
    int completeEvents = 0;
    auto completed = board.TaskCompleteEvent.Subscribe([&] { ++completeEvents; });

    std::vector<std::shared_ptr<const Reward>> rewards;
    board.CompleteTask(*board.slots[0], At(0), rewards);  // not complete yet
    EXPECT_TRUE(rewards.empty());

    // 1000 is cut to PlayA's target of 3. The other two slots hold different tasks and gain
    // nothing, yet they raise the event too, because it follows from being able to progress and
    // not from a changed count.
    board.TryAddTaskProgress(TaskProgress(kPlayA, 1000), At(0));
    EXPECT_EQ(board.slots[0]->task->count, 3);
    EXPECT_EQ(board.slots[1]->task->count, 0);
    EXPECT_EQ(progressEvents, 3);                             // every slot that could progress
    board.TryAddTaskProgress(TaskProgress(99999, 1), At(0));  // no slot holds it: ignored
    EXPECT_EQ(progressEvents, 5);                             // the complete task no longer progresses

    ScriptedRandomSource script;
    script.PushValue(0.5f);  // the reward's chance of 1 passes
    script.PushInts({0});    // left: PlayB (group 1 is free again) and GatedMode
    // CompleteTask draws the replacement itself, so the script must be in place before the call.
    ScopedRandomSource scope(script);
    board.CompleteTask(*board.slots[0], At(0), rewards);
    // Done before the first ASSERT below, which can leave the test early; the static messenger
    // would then keep a listener that refers to locals that are gone.
    GameEventMessenger::Unsubscribe(listener);
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_EQ(Count(kCoins), 25);
    EXPECT_EQ(board.slots[0]->taskDescriptionId(), kPlayB);
    // The reported id is the replacement, 20202, and not the finished 20201. The bus message and
    // the analytics name the finished task instead.
    EXPECT_EQ(db.validation.calls.back(), "CompleteTask 0,20110,20202");
    ASSERT_EQ(completedOnBus.size(), 1u);
    EXPECT_EQ(completedOnBus[0]->id, kPlayA);
    EXPECT_EQ(completeEvents, 1);
    ASSERT_EQ(analytics.size(), 1u);
    EXPECT_EQ(analytics[0].rewardName, "questComplete");
    EXPECT_EQ(analytics[0].parameters.at("questName"), "PlayA");
    EXPECT_EQ(analytics[0].parameters.at("questDifficulty"), "easy,play");
    EXPECT_EQ(analytics[0].rewards.size(), 1u);
}

TEST_F(TaskBoardTest, ADiscardedSlotCoolsDownAndAnUnaffordableSkipDeductsNothing) {
    TaskBoardItem& board = StartedBoard();
    TaskSlot& slot = *board.slots[1];
    // The replacement is drawn as part of the discard and the cooldown starts at the time passed
    // in. With a single candidate left the result does not depend on chance, so no script is
    // needed.
    board.DiscardTask(slot, At(0));
    // PlayB's group is on the board, so the only entry left is the unavailable GatedMode, taken
    // as the last one tried.
    EXPECT_EQ(slot.taskDescriptionId(), kGatedModeTask);
    EXPECT_EQ(db.validation.calls.back(), "DiscardTask 1,20110,20205");
    EXPECT_EQ(analytics.back().rewardName, "questDiscarded");
    EXPECT_EQ(analytics.back().parameters.at("questName"), "Revenge");
    EXPECT_TRUE(slot.IsCooldownActive(At(10)));
    EXPECT_FLOAT_EQ(slot.GetCooldownTimeLeft(At(0)), 3600.0f);

    // While it cools down the new task neither progresses nor leaves.
    const size_t sent = db.validation.calls.size();
    // Both routes are tried, progress by task id and progress by game message, since each has to
    // respect the cooldown.
    board.TryAddTaskProgress(TaskProgress(kGatedModeTask, 1), At(10));
    board.TryProgressTasks(GamePlayedMessage(GameMode::DeathMatch, true), At(10));
    EXPECT_EQ(slot.task->count, 0);
    board.DiscardTask(slot, At(10));
    std::vector<std::shared_ptr<const Reward>> rewards;
    board.CompleteTask(slot, At(10), rewards);
    EXPECT_EQ(db.validation.calls.size(), sent);

    // 20 cash per hour, one hour left: 20 cash; 10 promotional cash is not enough.
    user.AddItem(*FindItemDescription(kPromoCash), 10);
    EXPECT_FALSE(board.TrySkipTaskCooldown(slot, At(0)));
    EXPECT_EQ(Count(kPromoCash), 10);
    EXPECT_TRUE(slot.IsCooldownActive(At(0)));
    EXPECT_EQ(db.validation.calls.size(), sent);
    // A full hour left is above the advert threshold.
    board.SkipTaskCooldownWithAd(slot, At(0));
    EXPECT_TRUE(slot.IsCooldownActive(At(0)));

    // The user now has 10 promotional and 15 paid cash against a price of 20. Promotional cash
    // goes first, so 10 + 10 are taken and 5 paid cash remain.
    user.AddItem(*FindItemDescription(kPaidCash), 15);
    EXPECT_TRUE(board.TrySkipTaskCooldown(slot, At(0)));
    EXPECT_EQ(Count(kPromoCash), 0);
    EXPECT_EQ(Count(kPaidCash), 5);
    EXPECT_FALSE(slot.IsCooldownActive(At(0)));
    EXPECT_EQ(db.validation.calls.back(), "SkipTask 1");
    EXPECT_EQ(analytics.back().rewardName, "questTimerSkipped");
    EXPECT_EQ(analytics.back().parameters.at("adSkipped"), "False");
    EXPECT_EQ(analytics.back().parameters.at("timeRemaining"), "3600");
    // Nothing left to skip.
    EXPECT_FALSE(board.TrySkipTaskCooldown(slot, At(0)));

    // A second discard (of Chest) cools down; near its end an advert skips it for free.
    TaskSlot& other = *board.slots[2];
    board.DiscardTask(other, At(100));
    // 3001 seconds in, 599 of an hour's cooldown are left and the advert is accepted, while the
    // full 3600 were refused above.
    board.SkipTaskCooldownWithAd(other, At(100 + 3001));
    EXPECT_FALSE(other.IsCooldownActive(At(100 + 3001)));
    EXPECT_EQ(db.validation.calls.back(), "SkipTaskWithAd 2");
    EXPECT_EQ(analytics.back().parameters.at("adSkipped"), "True");
    // Once a cooldown has run out the slot's task counts again.
    board.TryProgressTasks(GamePlayedMessage(GameMode::DeathMatch, true), At(4000));
    EXPECT_EQ(slot.task->count, 1);
}

TEST_F(TaskBoardTest, TheBoardReadsBackAndIgnoresExtraSlotsAndUnknownTasks) {
    TaskBoardItem& board = StartedBoard();
    board.TryAddTaskProgress(TaskProgress(kRevengeTask, 1), At(0));
    board.DiscardTask(*board.slots[2], At(0));
    // node points into the object that written owns, so written must live until the read below is
    // done.
    std::unique_ptr<JsonNode> written = board.WriteSaveData();
    auto* node = dynamic_cast<TaskBoardItemNode*>(written.get());
    ASSERT_NE(node, nullptr);
    ASSERT_TRUE(node->slots);
    ASSERT_EQ(node->slots->size(), 3u);
    // An appointment is written even for slot 0, which has had no cooldown.
    EXPECT_FALSE(node->slots->at(0)->appointment == nullptr);
    // A fourth slot the description does not have, and a task the database does not know.
    auto extra = std::make_unique<TaskSlotNode>();
    extra->task = std::make_unique<TaskNode>();
    extra->task->id = kChestTask;
    node->slots->push_back(std::move(extra));
    // Slot 0 held PlayA; with an id that cannot be resolved it must come back free instead of
    // failing the whole read.
    node->slots->at(0)->task->id = 99999;

    // A second user starts with a board of its own, so what the checks below find can come only
    // from the node.
    BrenmoorLocalUser other;
    TaskBoardItem& read = *other.taskBoardItem();
    read.ReadSaveData(*node);
    ASSERT_EQ(read.slots.size(), 3u);
    EXPECT_TRUE(read.slots[0]->IsFree());
    EXPECT_EQ(read.slots[1]->taskDescriptionId(), kRevengeTask);
    EXPECT_EQ(read.slots[1]->task->count, 1);
    EXPECT_EQ(read.slots[2]->taskDescriptionId(), board.slots[2]->taskDescriptionId());
    // Slot 2 was discarded at At(0) and slot 1 was not, so the cooldown has to be restored slot by
    // slot.
    EXPECT_TRUE(read.slots[2]->IsCooldownActive(At(60)));
    EXPECT_FALSE(read.slots[1]->IsCooldownActive(At(60)));
}

}  // namespace
}  // namespace brenmoor::test
