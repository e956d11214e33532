/*
 * Feeds game events to a task manager and checks the progress it counts for the tasks on a board
 * of slots. The plain tests call the manager by hand without a match; the fixture tests first run
 * an offline match for four frames and attach the manager to its controller and collision manager.
 * The test tasks decide through CanProgress which messages count, so a slot's count shows how
 * often the manager raised a message of that kind. Test and manager share the slots, so a test can
 * swap a task on the board and then have the manager notice it through RefreshTasksProgress.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/events/GameEventMessages.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/descriptions/PowerUpDescriptions.h"
#include "offline/server/FakeServerTaskManager.h"
#include "presentation/snake/SnakeView.h"
#include "simulation/powerups/PowerUpModel.h"
#include "simulation/snake/SnakeModel.h"
#include "tests/offline/server/OfflineServerTestFixture.h"

namespace brenmoor::testing {
namespace {

// A task that moves on with every message of one kind.
template <typename Message>
class CountingTask final : public TaskDescription {
public:
    explicit CountingTask(std::int32_t taskId) {
        id = taskId;
        // No test sends ten matching messages to such a task, so its counts are read well below
        // this number.
        count = 10;
    }
    bool CanProgress(const IGameEventMessage& message) const override {
        // The cast on a pointer gives null for another kind of message instead of throwing, so a
        // foreign message is simply not counted.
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
        // A null entry leaves its slot without a task but still on the board, which makes the
        // middle slot the free one.
        if (task != nullptr) slot->task = task->CreateTask();
        slots.push_back(slot);
    }
    FakeServerTaskManager manager(slots);
    ASSERT_EQ(manager.progress().size(), 3u);
    // progress() keeps one entry per slot, so its indexes match the board; tasksProgress() lists
    // only what has been counted and is therefore still empty.
    EXPECT_EQ(manager.progress()[1].id, 0);  // the free slot
    EXPECT_TRUE(manager.tasksProgress().empty());
    // Nothing happens before the match is known.
    manager.Update();

    // Each call counts one game played, whatever number is passed: after 1 and 4 the count is 2,
    // not 5.
    manager.OnWillCreateGameRewards(1);
    manager.OnWillCreateGameRewards(4);
    auto progress = manager.tasksProgress();
    ASSERT_EQ(progress.size(), 2u);
    EXPECT_EQ(progress[0].id, 501);
    EXPECT_EQ(progress[0].count, 2);
    // The free slot is left out here, so entry 1 is the task of slot 2.
    EXPECT_EQ(progress[1].id, 503);

    // A new task in the last slot starts from 0; the others keep their counts.
    slots[2]->task = revenge.CreateTask();
    // Slot 2 now holds 504 instead of 503, so its count of 2 is dropped. With a count of 0 it also
    // leaves tasksProgress(), and only 501 remains there.
    manager.RefreshTasksProgress();
    progress = manager.tasksProgress();
    ASSERT_EQ(progress.size(), 1u);
    EXPECT_EQ(progress[0].id, 501);
    EXPECT_EQ(manager.progress()[2].id, 504);
    EXPECT_EQ(manager.progress()[2].count, 0);

    // Clearing drops the counts but not the board: the first slot still reports task 501
    // afterwards.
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
        // The use number is set before the call because the manager is handed only the model. Uses
        // 1, 2 and 3 of one power-up must add up to a count of 1.
        model.useCount = use;
        manager.OnPowerUpUsed(model);
    }
    ASSERT_EQ(manager.tasksProgress().size(), 1u);
    EXPECT_EQ(manager.tasksProgress()[0].count, 1);
}

// A task that moves on with the messages a predicate accepts.
class PredicateTask final : public TaskDescription {
public:
    // The predicate may hold references to a test's locals, so those have to outlive the task and
    // the manager that asks it.
    PredicateTask(std::int32_t taskId, std::function<bool(const IGameEventMessage&)> accepts)
        : accepts_(std::move(accepts)) {
        id = taskId;
        count = 100;
    }
    bool CanProgress(const IGameEventMessage& message) const override { return accepts_(message); }

private:
    std::function<bool(const IGameEventMessage&)> accepts_;
};

template <typename Message>
bool Is(const IGameEventMessage& message) {
    return dynamic_cast<const Message*>(&message) != nullptr;
}

// The counting against a running offline match: its local snake and bots.
class FakeServerTaskCountingTest : public OfflineServerTest {
protected:
    // The controller is read only after StartMatch and a few frames, when the snakes exist. A
    // failed ASSERT here ends the set-up, and gtest then skips the test body.
    void SetUp() override {
        BuildMatch(endless, true);
        CreateServer(endless);
        StartMatch();
        Frames(4);
        snakes = controller->snakeManager()->GetSnakes();
        ASSERT_GE(snakes.size(), 3u);
        local = controller->snakeManager()->localPlayerSnake();
        ASSERT_NE(local, nullptr);
        localId = local->model()->id();
    }
    // A manager over one slot per task, initialised on the match.
    std::unique_ptr<FakeServerTaskManager> Manager(const std::vector<const TaskDescription*>& tasks) {
        // The board is rebuilt on each call, so tests that loop over rows start each one with
        // fresh tasks and counts of 0. The callers call Destroy on a manager before they build the
        // next.
        slots.clear();
        for (const TaskDescription* task : tasks) {
            auto slot = std::make_shared<TaskSlot>();
            slot->task = task->CreateTask();
            slots.push_back(slot);
        }
        auto manager = std::make_unique<FakeServerTaskManager>(slots);
        manager->Initialize(controller, server->collisionManager());
        return manager;
    }
    static std::vector<int> Counts(const FakeServerTaskManager& manager) {
        std::vector<int> counts;
        // Reads progress() and not tasksProgress(), so that tasks with a count of 0 keep their
        // place in the compared list.
        for (const TaskProgress& p : manager.progress()) counts.push_back(p.count);
        return counts;
    }
    RemoveSnakeReliableMessage Death(int dead, int killer, std::uint32_t pellets = 10) const {
        RemoveSnakeReliableMessage m;
        m.playerId = static_cast<std::uint8_t>(dead);
        m.killerId = static_cast<std::uint8_t>(killer);
        m.pelletCount = pellets;
        // A snake named as its own killer stands for a death at an obstacle; two different ids
        // stand for a body contact.
        m.reason = dead == killer ? SnakeDeathType::ObstacleCollision : SnakeDeathType::BodyCollision;
        return m;
    }

    std::vector<SnakeView*> snakes;
    SnakeView* local = nullptr;
    int localId = 0;
    std::vector<std::shared_ptr<TaskSlot>> slots;
};

TEST_F(FakeServerTaskCountingTest, KillsDeathsRevengeAndFireBallsCountAsTheLocalSnakeSeesThem) {
    // The order of the slots is the order of the numbers in each row's counts.
    const PredicateTask kills(1, Is<SnakeKillMessage>), revenge(2, Is<RevengeMessage>), deaths(3, Is<SnakeDeadMessage>),
        obstacleHits(4,
                     [](const IGameEventMessage&m) {
                         const auto* hit = dynamic_cast<const FireBallHitMessage*>(&m);
                         return hit != nullptr && hit->impactType() == FireBallImpactType::Obstacle;
                     }),
        anyHit(5, Is<FireBallHitMessage>);
    struct Row {
        const char* name;
        std::function<void(FakeServerTaskManager&)> play;
        std::vector<int> counts;  // kills, revenge, deaths, obstacle hits, any hit
        // The id of the snake that last killed the local one and is not yet paid back, or -1 for
        // none.
        int nemesis;
    };
    const int me = localId;
    const std::vector<Row> rows = {
        {"killed by 7, then killing 7 twice",
         [&](FakeServerTaskManager& m) {
             // The death makes 7 the nemesis. The first kill of 7 counts as a kill and as revenge
             // and resets the nemesis to -1; the second is only a kill, which gives 2 kills, 1
             // revenge and 1 death.
             m.OnSnakeDestroyed(Death(me, 7));
             m.OnSnakeDestroyed(Death(7, me));
             m.OnSnakeDestroyed(Death(7, me));
         },
         {2, 1, 1, 0, 0},
         -1},
        {"a self-inflicted death sets no nemesis",
         [&](FakeServerTaskManager& m) { m.OnSnakeDestroyed(Death(me, me)); },
         {0, 0, 1, 0, 0},
         -1},
        {"killed by 7 keeps 7 as nemesis",
         [&](FakeServerTaskManager& m) { m.OnSnakeDestroyed(Death(me, 7)); },
         {0, 0, 1, 0, 0},
         7},
        {"deaths of others by others count nothing",
         [&](FakeServerTaskManager& m) { m.OnSnakeDestroyed(Death(7, 8)); },
         {0, 0, 0, 0, 0},
         -1},
        {"own fire ball on an obstacle",
         [&](FakeServerTaskManager& m) {
             // No snake was hit, so both optionals are empty. The one message moves two tasks, the
             // obstacle one and the one for any hit.
             m.OnFireBallImpact(nullptr, FireBallImpactType::Obstacle, static_cast<std::uint8_t>(me), std::nullopt,
                                std::nullopt);
         },
         {0, 0, 0, 1, 1},
         -1},
        {"own fire ball on the local snake itself",
         [&](FakeServerTaskManager& m) {
             // Owner and hit snake are the same, and such a hit raises no message.
             m.OnFireBallImpact(nullptr, FireBallImpactType::Body, static_cast<std::uint8_t>(me),
                                static_cast<std::uint8_t>(me), 5.0f);
         },
         {0, 0, 0, 0, 0},
         -1},
        {"another snake's fire ball",
         [&](FakeServerTaskManager& m) {
             // The local snake is the one hit here, not the owner, so nothing counts for it.
             m.OnFireBallImpact(nullptr, FireBallImpactType::Head, 7, static_cast<std::uint8_t>(me), 5.0f);
         },
         {0, 0, 0, 0, 0},
         -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new manager for each row keeps a nemesis or a count from leaking into the next one.
        auto manager = Manager({&kills, &revenge, &deaths, &obstacleHits, &anyHit});
        row.play(*manager);
        EXPECT_EQ(Counts(*manager), row.counts);
        EXPECT_EQ(manager->nemesisId(), row.nemesis);
        manager->Destroy();
    }
}

TEST_F(FakeServerTaskCountingTest, BecomingLongestCountsOnlyWhenTheLeadIsTakenWithEnoughPellets) {
    const PredicateTask longest(1, Is<BecomeLongestSnakeMessage>);
    struct Row {
        const char* name;
        std::vector<float> localPellets;  // one per frame, the others at 10
        int counted;
    };
    const std::vector<Row> rows = {
        {"lead taken at 45, grown to 60", {45.0f, 60.0f}, 0},
        {"lead taken at 50", {50.0f, 80.0f, 120.0f}, 1},
        {"lead taken at 55", {55.0f}, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        for (SnakeView* snake : snakes) snake->model()->SetPelletCount(10.0f);
        // Behind the others' 10, so the local snake cannot already be leading at the first Update.
        local->model()->SetPelletCount(5.0f);
        auto manager = Manager({&longest});
        // Another snake leads first, so that the local snake's lead is a change.
        manager->Update();
        // No match frame runs in between, so the pellets stay as set. At 45 the lead changes hands
        // below 50 and is not counted, and growing to 60 is no new lead; at exactly 50 it counts
        // once, and 80 and 120 add nothing.
        for (float pellets : row.localPellets) {
            local->model()->SetPelletCount(pellets);
            manager->Update();
        }
        EXPECT_EQ(Counts(*manager), std::vector<int>{row.counted});
        manager->Destroy();
    }
}

TEST_F(FakeServerTaskCountingTest, ACollectedCritterIsNamedByTheDescriptionDatabase) {
    // A critter the mode does not list (as the tutorial creates), and a pellet at id 0.
    DescriptionDatabase::SetInstance(DescriptionDatabase::FromJson(R"({"version": 1, "balanceDataType": 1,
 "links": [
  {"id": 0, "path": "Pellets/Pellet", "typeName": "PelletDescription"},
  {"id": 77, "path": "Critters/Magnet", "typeName": "PowerUpCritterDescription"},
  {"id": 78, "path": "PowerUps/Magnet", "typeName": "MagnetPowerUpDescription"}
 ],
 "descriptions": {
  "Pellets/Pellet": {"id": 0},
  "Critters/Magnet": {"id": 77, "powerUpDescription": 78},
  "PowerUps/Magnet": {"id": 78}
 }})"));
    const PowerUpDescription* collected = nullptr;
    int messages = 0;
    // The predicate also records what it sees. With a single slot it is asked once per message, so
    // messages equals the number of messages raised.
    const PredicateTask anyPowerUp(1, [&](const IGameEventMessage& m) {
        const auto* message = dynamic_cast<const PowerUpCollectedMessage*>(&m);
        if (message == nullptr) return false;
        ++messages;
        collected = message->powerUpDescription();
        return true;
    });
    auto manager = Manager({&anyPowerUp});
    RemoveCritterReliableMessage pickUp;
    pickUp.playerId = static_cast<std::uint8_t>(localId);
    pickUp.descriptionId = 77;
    manager->OnCritterRemoved(pickUp);
    ASSERT_EQ(messages, 1);
    ASSERT_NE(collected, nullptr);
    // Critter 77 links to description 78, so the message carries the magnet and not the critter.
    EXPECT_EQ(collected->id, 78);
    // The database names a pellet there: the mode's critter of that low byte, none here.
    pickUp.descriptionId = 0;
    manager->OnCritterRemoved(pickUp);
    // The message is still raised, but with a null power-up, so a task has to cope with that.
    EXPECT_EQ(messages, 2);
    EXPECT_EQ(collected, nullptr);
    // A critter of the mode that the database does not hold is still found in the mode's list.
    GhostPowerUpDescription ghost;
    PowerUpCritterDescription modeCritter;
    modeCritter.id = 40;
    modeCritter.powerUpDescription = &ghost;
    endless.powerUpCritters = {&modeCritter};
    pickUp.descriptionId = 40;
    manager->OnCritterRemoved(pickUp);
    EXPECT_EQ(collected, &ghost);
    // The list belongs to the fixture's mode but points to locals of this test, so it is emptied
    // before they go.
    endless.powerUpCritters.clear();
    manager->Destroy();
    // The instance is shared by the whole process and would otherwise stay in place for later
    // tests.
    DescriptionDatabase::SetInstance(nullptr);
}

}  // namespace
}  // namespace brenmoor::testing
