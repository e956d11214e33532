#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/events/GameEventMessages.h"
#include "data/descriptions/PowerUpDescriptions.h"
#include "offline/server/FakeServerTaskManager.h"
#include "simulation/powerups/PowerUpModel.h"

namespace brenmoor::testing {
namespace {

// A task that moves on with every message of one kind.
template <typename Message>
class CountingTask final : public TaskDescription {
public:
    explicit CountingTask(std::int32_t taskId) {
        id = taskId;
        count = 10;
    }
    bool CanProgress(const IGameEventMessage& message) const override {
        return dynamic_cast<const Message*>(&message) != nullptr;
    }
};

TEST(FakeServerTaskManagerTest, ProgressListsCountedSlotsInOrderAndFollowsTheBoard) {
    CountingTask<GamePlayedMessage> played(501);
    CountingTask<GamePlayedMessage> alsoPlayed(503);
    CountingTask<RevengeMessage> revenge(504);
    std::vector<std::shared_ptr<TaskSlot>> slots;
    for (const TaskDescription* task :
         {static_cast<const TaskDescription*>(&played), static_cast<const TaskDescription*>(nullptr),
          static_cast<const TaskDescription*>(&alsoPlayed)}) {
        auto slot = std::make_shared<TaskSlot>();
        if (task != nullptr) slot->task = task->CreateTask();
        slots.push_back(slot);
    }
    FakeServerTaskManager manager(slots);
    ASSERT_EQ(manager.progress().size(), 3u);
    EXPECT_EQ(manager.progress()[1].id, 0);  // the free slot
    EXPECT_TRUE(manager.tasksProgress().empty());
    // Nothing happens before the match is known.
    manager.Update();

    manager.OnWillCreateGameRewards(1);
    manager.OnWillCreateGameRewards(4);
    auto progress = manager.tasksProgress();
    ASSERT_EQ(progress.size(), 2u);
    EXPECT_EQ(progress[0].id, 501);
    EXPECT_EQ(progress[0].count, 2);
    EXPECT_EQ(progress[1].id, 503);

    // A new task in the last slot starts from 0; the others keep their counts.
    slots[2]->task = revenge.CreateTask();
    manager.RefreshTasksProgress();
    progress = manager.tasksProgress();
    ASSERT_EQ(progress.size(), 1u);
    EXPECT_EQ(progress[0].id, 501);
    EXPECT_EQ(manager.progress()[2].id, 504);
    EXPECT_EQ(manager.progress()[2].count, 0);

    manager.ClearTasksProgress();
    EXPECT_TRUE(manager.tasksProgress().empty());
    EXPECT_EQ(manager.progress()[0].id, 501);
}

TEST(FakeServerTaskManagerTest, ACountedPowerUpCountsItsFirstUseOnly) {
    CountingTask<PowerUpUsedMessage> used(600);
    auto slot = std::make_shared<TaskSlot>();
    slot->task = used.CreateTask();
    FakeServerTaskManager manager({slot});
    FireBallPowerUpDescription fireBall;
    fireBall.maxUseCount = 3;
    FireBallPowerUpModel model(fireBall);
    for (int use = 1; use <= 3; ++use) {
        model.useCount = use;
        manager.OnPowerUpUsed(model);
    }
    ASSERT_EQ(manager.tasksProgress().size(), 1u);
    EXPECT_EQ(manager.tasksProgress()[0].count, 1);
}

}  // namespace
}  // namespace brenmoor::testing
