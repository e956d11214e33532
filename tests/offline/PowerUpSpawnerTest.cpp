/*
 * Runs the offline spawner of power-up critters and fireballs inside a built match and checks the
 * messages it sends. Time moves in chosen frame lengths, so the frame on which an attempt or an
 * expiry falls can be counted. Critters and fired power-ups are faked by raising the events the
 * spawner listens to, and the fixture's recorded add and remove lists show its answer. Crowding
 * the shared grid with snake points keeps a search from succeeding, which exposes how an
 * unfinished attempt carries over to later frames.
 */
#include "offline/spawners/PowerUpSpawner.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/Time.h"
#include "match/entities/MatchEntities.h"
#include "match/entities/PowerUpManager.h"
#include "net/protocol/NetworkUtils.h"
#include "presentation/views/PowerUpCritterView.h"
#include "simulation/critters/PowerUpCritterModel.h"
#include "simulation/grids/Grid2DMaxRadiusReference.h"
#include "simulation/powerups/PowerUpModel.h"
#include "simulation/snake/SnakeModel.h"
#include "tests/offline/SpawnerTestFixture.h"

namespace brenmoor::testing {
namespace {

class PowerUpSpawnerTest : public SpawnerMatchTest {
protected:
    PowerUpSpawnerTest() {
        fireBall.duration = 2.0f;
        fireBallPowerUp.id = 13;
        fireBallPowerUp.maxUseCount = 3;
        // Points at a member of this same fixture, so the fireball description lives as long as
        // the power-up description that refers to it.
        fireBallPowerUp.fireBallDescription = &fireBall;
    }
    // A derived destructor runs before the base one, so the critters, whose models were built on
    // the controller's grid and clock, go before the base fixture tears anything down.
    ~PowerUpSpawnerTest() override {
        for (engine::GameObject* o : critterObjects) engine::DestroyImmediate(o);
    }
    void Start() {
        Build(endless);
        AddSnakeSpawner();
        AddPowerUpSpawner();
    }
    // A critter view as the power-up manager announces it.
    PowerUpCritterView* CritterView(std::uint8_t id, const glm::vec3& position) {
        engine::GameObject* object = engine::GameObject::Create("Critter");
        critterObjects.push_back(object);
        auto* view = object->AddComponent<PowerUpCritterView>();
        auto model = std::make_unique<PowerUpCritterModel>(critter, nullptr, controller->gridReference(),
                                                           *controller->networkTime());
        model->Initialize(id, 0.0f, position);
        view->SetOwnedModel(std::move(model), "");
        return view;
    }
    PowerUpManager& powerUpManager() { return *controller->entities()->powerUpManager(); }

    FireBallDescription fireBall;
    FireBallPowerUpDescription fireBallPowerUp;
    std::vector<engine::GameObject*> critterObjects;
};

TEST_F(PowerUpSpawnerTest, ACritterAttemptEverySpawnTime) {
    Start();
    // 19 × 0.25 s = 4.75 s, one frame short of the 5 s spawn time; the next frame reaches it
    // exactly.
    Frames(19, 0.25f);
    EXPECT_TRUE(addCritters.empty());
    Frame(0.25f);
    ASSERT_EQ(addCritters.size(), 1u);
    EXPECT_EQ(addCritters[0].descriptionId, 40);
    Frames(20, 0.25f);
    EXPECT_EQ(addCritters.size(), 2u);
    EXPECT_NE(addCritters[0].id, addCritters[1].id);
}

TEST_F(PowerUpSpawnerTest, TimeGatheredWhileOffYieldsOneCritterAFrame) {
    Start();
    powerUps->canCreatePowerUpCritters = false;
    Frames(48, 0.25f);  // 12 s
    EXPECT_TRUE(addCritters.empty());
    powerUps->canCreatePowerUpCritters = true;
    // An attempt takes 5 s off the gathered time, and a frame makes at most one: 12.25 s leaves
    // 7.25, the next frame's 7.5 leaves 2.5, and the third frame's 2.75 is too little for another.
    Frame(0.25f);
    EXPECT_EQ(addCritters.size(), 1u);
    Frame(0.25f);
    EXPECT_EQ(addCritters.size(), 2u);
    Frame(0.25f);
    EXPECT_EQ(addCritters.size(), 2u);
    EXPECT_FLOAT_EQ(powerUps->elapsedTime(), 2.75f);
}

TEST_F(PowerUpSpawnerTest, AFullArenaOnlyConsumesTheAttempt) {
    Start();
    for (std::uint8_t id = 0; id < 10; ++id)
        powerUpManager().PowerUpCritterCreatedEvent.Invoke(CritterView(id, glm::vec3(id * 3.0f, 0.0f, 0.0f)));
    EXPECT_EQ(powerUps->powerUpCount(), 10);
    // With ten critters the arena is full. The 5 s are still taken off when the attempt falls due,
    // so the elapsed time returns to zero instead of piling up into a burst for when places free
    // up.
    Frames(20, 0.25f);
    EXPECT_TRUE(addCritters.empty());
    EXPECT_NEAR(powerUps->elapsedTime(), 0.0f, 1e-5f);
    // A critter that goes frees its place, its id and its grid entry.
    PowerUpCritterView* view = CritterView(3, glm::vec3(9.0f, 0.0f, 0.0f));
    powerUpManager().PowerUpCritterDestroyedEvent.Invoke(view);
    EXPECT_EQ(powerUps->powerUpCount(), 9);
    Frames(20, 0.25f);
    EXPECT_EQ(addCritters.size(), 1u);
}

// Snake bodies on every point of the level, one unit apart: no critter finds clear ground.
class CrowdedPowerUpSpawnerTest : public PowerUpSpawnerTest {
protected:
    // Each point gets its own id, and the objects are kept in crowd because Clear must hand the
    // grid the same entries to take them out again.
    void Crowd() {
        std::int32_t id = 0;
        for (int x = -50; x <= 50; ++x)
            for (int z = -50; z <= 50; ++z)
                crowd.push_back(Grid2DMaxRadiusObject{Grid2DMaxRadiusObjectType::GetTypeId(3), id++,
                                                      glm::vec2(static_cast<float>(x), static_cast<float>(z))});
        for (const auto& o : crowd) controller->gridReference()->GetGrid().Insert(o);
    }
    void Clear() {
        for (const auto& o : crowd) controller->gridReference()->GetGrid().Remove(o);
        crowd.clear();
    }
    // The attempt at 5 s finds no place in its tries, nor on the next frames.
    void StartWithAWaitingAttempt() {
        Start();
        Crowd();
        // 24 frames are 6 s: the attempt falls due on frame 20, and the four frames after it
        // search again in vain. The tests that follow start with this attempt still open and 1 s
        // gathered towards the next.
        Frames(24, 0.25f);
        ASSERT_TRUE(addCritters.empty());
    }
    std::vector<Grid2DMaxRadiusObject> crowd;
};

TEST_F(CrowdedPowerUpSpawnerTest, ASearchThatFindsNoPlaceGoesOnNextFrame) {
    StartWithAWaitingAttempt();
    Clear();
    Frame(0.25f);
    ASSERT_EQ(addCritters.size(), 1u);
    EXPECT_EQ(addCritters[0].descriptionId, 40);
    // The next attempt comes a spawn time after the waiting one's.
    Frames(14, 0.25f);
    // 24 + 1 + 14 = 39 frames make 9.75 s, one frame before the second attempt at 10 s. The late
    // placement of the first critter therefore brings no extra one.
    EXPECT_EQ(addCritters.size(), 1u);
}

TEST_F(CrowdedPowerUpSpawnerTest, AWaitingAttemptWaitsWhileCreationIsOff) {
    StartWithAWaitingAttempt();
    powerUps->canCreatePowerUpCritters = false;
    // The ground is cleared while creation is off, so the switch alone holds the critter back
    // during the next four frames; the attempt must outlast them.
    Clear();
    Frames(4, 0.25f);
    EXPECT_TRUE(addCritters.empty());
    powerUps->canCreatePowerUpCritters = true;
    Frame(0.25f);
    EXPECT_EQ(addCritters.size(), 1u);
}

TEST_F(CrowdedPowerUpSpawnerTest, AWaitingAttemptIsSpentOnceTheArenaIsFull) {
    StartWithAWaitingAttempt();
    for (std::uint8_t id = 0; id < 10; ++id)
        powerUpManager().PowerUpCritterCreatedEvent.Invoke(CritterView(id, glm::vec3(id * 3.0f, 0.0f, 0.0f)));
    Clear();
    // The ground is clear again, so the full arena is the one reason left for placing nothing.
    // This frame has to drop the waiting attempt, or the place freed below would be filled at
    // once.
    Frame(0.25f);
    EXPECT_TRUE(addCritters.empty());
    // A place frees up: the spent attempt does not come back before the next spawn time.
    powerUpManager().PowerUpCritterDestroyedEvent.Invoke(CritterView(3, glm::vec3(9.0f, 0.0f, 0.0f)));
    Frame(0.25f);
    EXPECT_TRUE(addCritters.empty());
}

TEST_F(PowerUpSpawnerTest, ACritterNeedsClearGroundInsideTheLevel) {
    Start();
    // The bounds are inclusive: 50 lies on the edge of the level and passes, 50.1 does not.
    EXPECT_TRUE(powerUps->IsValidPosition(critter, glm::vec3(50.0f, 0.0f, -50.0f)));
    EXPECT_FALSE(powerUps->IsValidPosition(critter, glm::vec3(50.1f, 0.0f, 0.0f)));
    controller->gridReference()->GetGrid().Insert(
        Grid2DMaxRadiusObject{Grid2DMaxRadiusObjectType::GetTypeId(3), 1, glm::vec2(10.0f, 10.0f)});
    // The grid is two-dimensional and takes world x and z, so this place is 0.5 from the snake
    // point at (10, 10), too close for a critter.
    EXPECT_FALSE(powerUps->IsValidPosition(critter, glm::vec3(10.5f, 0.0f, 10.0f)));
    // Pellets do not block.
    controller->gridReference()->GetGrid().Insert(
        Grid2DMaxRadiusObject{Grid2DMaxRadiusObjectType::PELLET, 1, glm::vec2(-10.0f, -10.0f)});
    EXPECT_TRUE(powerUps->IsValidPosition(critter, glm::vec3(-10.0f, 0.0f, -10.0f)));
}

TEST_F(PowerUpSpawnerTest, APickUpReportsWhetherThePowerUpWasTaken) {
    FixedStarts();
    Start();
    Spawn();
    SnakeModel* snakeModel = SnakeOf(1);
    ASSERT_NE(snakeModel, nullptr);
    PowerUpCritterView* view = CritterView(9, glm::vec3(1.0f, 0.0f, 0.0f));
    // The first collision finds the snake without a power-up and reports it as collected; once the
    // snake holds one, the second reports it as not collected. Both send a removal, so the critter
    // disappears either way.
    powerUps->OnSnakePowerUpCollision(*snakeModel, *view->model());
    snakeModel->AddPowerUp(ghost, true);
    powerUps->OnSnakePowerUpCollision(*snakeModel, *view->model());
    ASSERT_EQ(removeCritters.size(), 2u);
    EXPECT_EQ(removeCritters[0].critterId, 9);
    EXPECT_EQ(removeCritters[0].descriptionId, 40);
    EXPECT_EQ(removeCritters[0].playerId, 1);
    EXPECT_TRUE(removeCritters[0].collectedPowerup());
    EXPECT_FALSE(removeCritters[1].collectedPowerup());
}

TEST_F(PowerUpSpawnerTest, AFiredBallFliesUntilItsDurationIsOver) {
    // Angles are measured in the ground plane from +x towards +z, which makes +z 90 degrees and +x
    // 0. The comparison below allows one step of the 16-bit angle for rounding.
    struct Row {
        glm::vec3 direction;
        std::uint16_t angle;
    };
    const Row rows[] = {{{0.0f, 0.0f, 1.0f}, NetworkUtils::SerializeUInt16Angle(90.0f)},
                        {{1.0f, 0.0f, 0.0f}, NetworkUtils::SerializeUInt16Angle(0.0f)}};
    FixedStarts(rows[0].direction, rows[1].direction);
    Start();
    engine.StepFrames(40, 0.25f);  // 10 s
    Spawn();                       // 10.0167 s
    for (int snakeId = 0; snakeId <= 1; ++snakeId) {
        SnakeModel* model = SnakeOf(snakeId);
        ASSERT_NE(model, nullptr);
        // The ball leaves along the head's rotation, so the head is snapped first for the angle to
        // match the start direction.
        model->SnapHeadRotation();
        FireBallPowerUpModel powerUp(fireBallPowerUp);
        // The added event comes first because it makes the spawner follow this power-up; the used
        // event then fires the ball. Destroying the power-up afterwards leaves the ball in flight,
        // as the loop below confirms.
        model->PowerUpAddedEvent.Invoke(powerUp);
        powerUp.UsedEvent.Invoke(powerUp, *model);
        powerUp.DestroyedEvent.Invoke(powerUp);
    }
    ASSERT_EQ(addFireBalls.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(addFireBalls[i].playerId, static_cast<int>(i));
        EXPECT_EQ(addFireBalls[i].elapsedTime, 0);
        EXPECT_NEAR(addFireBalls[i].angle, rows[i].angle, 1) << i;
    }
    EXPECT_EQ(powerUps->GetFireBallOwnerId(addFireBalls[1].id), 1);
    // Fired at 10 s and a frame with a 2 s flight: ended on the first frame after that.
    const float fired = engine::Time::time();
    // Looks one 1/60 s frame ahead and steps while that frame would still end within the flight
    // time. The ball must survive those frames, including one that lands exactly on 2 s, and the
    // single Frame after the loop goes past it.
    while (engine::Time::time() + 1.0f / 60.0f <= fired + 2.0f) {
        Frame();
        ASSERT_TRUE(removeFireBalls.empty()) << engine::Time::time();
    }
    Frame();
    ASSERT_EQ(removeFireBalls.size(), 2u);
    EXPECT_EQ(removeFireBalls[0].impactType, FireBallImpactType::None);
    EXPECT_EQ(removeFireBalls[0].impactedPlayerId, 0);
    EXPECT_TRUE(powerUps->GetFireBalls().empty());
    // Once ended, the ball is forgotten: asking for its owner throws, and its id is back in the
    // pool for another entity.
    EXPECT_THROW(powerUps->GetFireBallOwnerId(addFireBalls[0].id), std::out_of_range);
    EXPECT_FALSE(entityIds.IsBorrowed(addFireBalls[0].id));
}

TEST_F(PowerUpSpawnerTest, AnImpactEndsTheBallOnce) {
    FixedStarts();
    Start();
    Spawn();
    ASSERT_NE(SnakeOf(1), nullptr);
    FireBallPowerUpModel powerUp(fireBallPowerUp);
    SnakeModel& model = *SnakeOf(1);
    model.PowerUpAddedEvent.Invoke(powerUp);
    powerUp.UsedEvent.Invoke(powerUp, model);
    ASSERT_EQ(addFireBalls.size(), 1u);
    // The spawner recognises a ball by its id, so a separate model carrying the id from the add
    // message can report the impact.
    FireBallModel ball(fireBall, nullptr, GroundMaps{}, *controller->networkTime());
    ball.Initialize(addFireBalls[0].id, 1, 0.0f, glm::vec3(0.0f), glm::vec3(1.0f, 0.0f, 0.0f));
    powerUps->OnFireBallImpact(ball, FireBallImpactType::Head, 1, std::uint8_t{4}, 1.0f);
    // The first impact already took the ball off the list of those in flight, so the repeat finds
    // nothing to end and sends no message.
    powerUps->OnFireBallImpact(ball, FireBallImpactType::Head, 1, std::uint8_t{4}, 1.0f);
    ASSERT_EQ(removeFireBalls.size(), 1u);
    EXPECT_EQ(removeFireBalls[0].impactType, FireBallImpactType::Head);
    EXPECT_EQ(removeFireBalls[0].impactedPlayerId, 4);
    // 200 × 0.0625 s = 12.5 s, far past the 2 s flight: a ball that has hit something must not be
    // removed again by its expiry.
    Frames(200, 0.0625f);
    EXPECT_EQ(removeFireBalls.size(), 1u);
    powerUp.DestroyedEvent.Invoke(powerUp);
}

}  // namespace
}  // namespace brenmoor::testing
