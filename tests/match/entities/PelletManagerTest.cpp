/*
 * Drives a PelletManager through reliable add and remove messages and checks which pellets are
 * active, flying to a snake or waiting for one. Player 0 is the local snake and player 5 a remote
 * one, and the difference between them decides whether a removal acts at once or after the
 * interpolation delay. Each test calls SetUpManager first, then sends events through Add and
 * Remove, and steps the engine where an effect needs time. Sequence numbers matter as much as
 * times, since they decide which of two events for the same pellet id wins.
 */
#include "match/entities/PelletManager.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "net/protocol/GameReliableMessages.h"
#include "presentation/views/EntityPools.h"
#include "simulation/models/PelletModel.h"
#include "tests/match/entities/EntityMatchFixture.h"

namespace brenmoor {
namespace {

class PelletManagerTest : public test::EntityMatchTest {
protected:
    // The managers listen to the client, which goes before the engine.
    ~PelletManagerTest() override {
        // Searching by type also finds the second manager that the set-up test creates, which the
        // manager field doesn't point at. Destruction is immediate because the client goes right
        // after this body, with no further engine step in between.
        for (PelletManager* m : engine::FindObjectsOfType<PelletManager>(true))
            engine::DestroyImmediate(&m->gameObject());
    }
    // The preloader must be ready before Initialize receives it, and both views must exist before
    // their pointers go into the snake map.
    void SetUpManager() {
        LoadPreloader();
        local.MakeView();
        remote.MakeView();
        local.LateUpdate();
        remote.LateUpdate();
        snakes.views = {{0, local.view}, {5, remote.view}};
        snakes.localId = 0;
        manager = engine::GameObject::Create("PelletManager")->AddComponent<PelletManager>();
        manager->Initialize(level, &snakes, nullptr, nullptr, mode, nullptr, client, clock, nullptr, nullptr,
                            preloader.get());
    }
    // Stamps message and record with the same sequence and uses the current engine time. The
    // coordinates are network units, which the level turns into world positions.
    void Add(std::uint16_t sequence, std::uint16_t id, std::int16_t x = 0, std::int16_t z = 0) {
        auto& m = NewMessage(sequence, engine::Time::time());
        m.reliableMessages.AddMessage(AddRegularPelletReliableMessage(sequence, id, x, z));
        Deliver(m);
    }
    // The message time is a parameter of its own, so that a test can date a removal back and make
    // it arrive late.
    void Remove(std::uint16_t sequence, std::uint16_t id, std::uint8_t eater, float messageTime) {
        auto& m = NewMessage(sequence, messageTime);
        RemoveEntityReliableMessage remove;
        remove.rawSequence = sequence;
        remove.entityId = id;
        remove.playerId = eater;
        m.reliableMessages.AddMessage(remove);
        Deliver(m);
    }

    testing::ViewFixture local;
    testing::ViewFixture remote;
    PelletManager* manager = nullptr;
};

TEST_F(PelletManagerTest, PoolsArePrefilledPerTemplateAndAnIdOutsideTheTableFailsTheSetUp) {
    SetUpManager();
    ASSERT_NE(manager->FindPool("PelletA"), nullptr);
    ASSERT_NE(manager->FindPool("PelletB"), nullptr);
    EXPECT_EQ(manager->FindPool("PelletA")->IdleCount(), 5u);  // 10 pellets over 2 templates
    EXPECT_EQ(manager->FindPool("SpeedPellet")->IdleCount(), 10u);

    // The mode points at this description, so the new id reaches the second manager through the
    // same mode.
    regular.id = 6;
    auto* other = engine::GameObject::Create("Other")->AddComponent<PelletManager>();
    EXPECT_THROW(other->Initialize(level, &snakes, nullptr, nullptr, mode, nullptr, client, clock, nullptr, nullptr,
                                   preloader.get()),
                 std::out_of_range);
}

TEST_F(PelletManagerTest, TheLocalSnakeEatsAtOnceAndOthersWhenTheirPictureReachesTheMoment) {
    SetUpManager();
    Add(1, 10);
    Add(1, 11);
    ASSERT_EQ(manager->activePellets().size(), 2u);
    const float localBefore = local.model->pelletCount();
    const float remoteBefore = remote.model->pelletCount();
    Remove(2, 10, 0, engine::Time::time());
    Remove(2, 11, 5, engine::Time::time());
    EXPECT_FLOAT_EQ(local.model->pelletCount(), localBefore + 1.0f);
    EXPECT_EQ(manager->suckedInCount(), 1u);
    EXPECT_EQ(manager->waitingCount(), 1u);  // 0.1 s of interpolation to go
    EXPECT_FLOAT_EQ(remote.model->pelletCount(), remoteBefore);
    // At 0.05 s the remote removal still waits; the next step brings the total to 0.11 s, just
    // past the delay of 0.1 s.
    engine.Step(0.05f);
    EXPECT_EQ(manager->waitingCount(), 1u);
    engine.Step(0.06f);
    EXPECT_EQ(manager->waitingCount(), 0u);
    EXPECT_FLOAT_EQ(remote.model->pelletCount(), remoteBefore + 1.0f);
    // The local snake's pellet is still in flight after 0.11 s, so both count here.
    EXPECT_EQ(manager->suckedInCount(), 2u);
    Seconds(0.6f);  // past the suck-in time: both back in their pools
    EXPECT_EQ(manager->suckedInCount(), 0u);
    EXPECT_TRUE(manager->activePellets().empty());
}

TEST_F(PelletManagerTest, ARemovalOlderThanItsLimitFeedsNobodyAndAnOffScreenEaterTakesNoFlight) {
    SetUpManager();
    // Lets the clock run first, so that a message time 1.6 s in the past is still not negative.
    Seconds(2.0f);
    Add(1, 10);
    Add(1, 11);
    int destroyed = 0;
    auto subscription = manager->PelletDestroyedEvent.Subscribe([&](PelletView*) { ++destroyed; });
    const float before = local.model->pelletCount();
    // The pellet still has to disappear although the removal is too old to feed the snake: the
    // destroyed event fires and the pellet count stays.
    Remove(2, 10, 0, engine::Time::time() - 1.6f);
    EXPECT_EQ(destroyed, 1);
    EXPECT_FLOAT_EQ(local.model->pelletCount(), before);
    local.view->UpdateVisibility(true, false);  // head off screen
    // This removal is current, so the snake is fed, but the pellet is destroyed at once instead of
    // flying to a head nobody sees.
    Remove(3, 11, 0, engine::Time::time());
    EXPECT_EQ(destroyed, 2);
    EXPECT_FLOAT_EQ(local.model->pelletCount(), before + 1.0f);
    EXPECT_EQ(manager->suckedInCount(), 0u);
}

TEST_F(PelletManagerTest, AnEaterWhoseViewGoesAwayLosesItsFlyingAndWaitingPelletsAtOnce) {
    SetUpManager();
    // Switching the local id between two removals gives the same snake one pellet in each state:
    // 10 is already flying, while 11 waits for the interpolation delay.
    snakes.localId = 5;  // the remote fixture's view eats at once now
    Add(1, 10);
    Add(1, 11);
    Remove(2, 10, 5, engine::Time::time());
    snakes.localId = 0;
    Remove(2, 11, 5, engine::Time::time());
    ASSERT_EQ(manager->suckedInCount(), 1u);
    ASSERT_EQ(manager->waitingCount(), 1u);
    int destroyed = 0;
    auto subscription = manager->PelletDestroyedEvent.Subscribe([&](PelletView*) { ++destroyed; });
    // The event is raised by hand and no engine step follows, so both pellets have to be destroyed
    // within the call.
    snakes.destroyed(remote.view);
    EXPECT_EQ(destroyed, 2);
    EXPECT_EQ(manager->suckedInCount(), 0u);
    EXPECT_EQ(manager->waitingCount(), 0u);
}

TEST_F(PelletManagerTest, TenDeathPelletsAppearOneEveryFifthOfASecondAndAnEarlyRemovalPreventsOne) {
    SetUpManager();
    auto& m = NewMessage(4, engine::Time::time());
    for (std::uint16_t id = 100; id < 110; ++id) {
        AddDeathPelletReliableMessage add;
        add.rawSequence = 4;
        add.id = id;
        add.killerId = 5;
        add.playerId = 7;
        m.reliableMessages.AddMessage(add);
    }
    // Delivery alone shows no pellet; they are queued and appear as time passes.
    Deliver(m);
    Remove(5, 104, 0, engine::Time::time());  // before it exists
    EXPECT_TRUE(manager->activePellets().empty());
    std::vector<std::size_t> counts;
    for (int i = 0; i < 10; ++i) {
        Seconds(0.2f);
        counts.push_back(manager->activePellets().size());
    }
    // The counts are taken after 0.2 s, 1.0 s and 2.0 s. The last one is 9 because ten were queued
    // and 104 was removed before it appeared.
    EXPECT_EQ(counts.front(), 1u);
    EXPECT_EQ(counts[4], 5u);
    EXPECT_EQ(counts.back(), 9u);
    EXPECT_EQ(manager->FindPelletView(104), nullptr);
    ASSERT_NE(manager->FindPelletView(100), nullptr);
    EXPECT_EQ(manager->FindPelletView(100)->model()->killerId(), 5);
}

// Each add uses a different x, so the position tells which of them the live view came from.
TEST_F(PelletManagerTest, ANewerAddReplacesALiveViewAndARepeatedOlderAddChangesNothing) {
    SetUpManager();
    Add(3, 10, 100, 0);
    PelletView* first = manager->FindPelletView(10);
    ASSERT_NE(first, nullptr);
    Add(3, 10, 200, 0);  // the same event again
    EXPECT_EQ(manager->FindPelletView(10), first);
    Add(1, 10, 300, 0);  // older
    EXPECT_EQ(manager->FindPelletView(10), first);
    EXPECT_NEAR(first->model()->position().x, level.GetGlobalPosition(Point(100, 0)).x, 1e-5f);
    // A higher sequence wins even though no removal came between. The old view has to leave the
    // active set, or two pellets would share the id.
    Add(6, 10, 400, 0);
    PelletView* second = manager->FindPelletView(10);
    ASSERT_NE(second, nullptr);
    EXPECT_NEAR(second->model()->position().x, level.GetGlobalPosition(Point(400, 0)).x, 1e-5f);
    EXPECT_EQ(manager->activePellets().size(), 1u);
}

}  // namespace
}  // namespace brenmoor
