/*
 * Checks how a critter model moves and how its bot picks a heading, on a fixture with two 200 by
 * 200 grids centred on the origin. A test initializes a critter, calls its Update with a time and
 * a time step, and reads back position, angle and the entry the critter keeps in the position
 * grid. The bot receives the critter, the snakes and both grids through SetContext, then writes
 * targetAngle and speed, the values a steered critter turns and walks by.
 */
#include <cmath>
#include <map>
#include <memory>
#include <set>

#include <gtest/gtest.h>

#include "data/descriptions/PelletDescription.h"
#include "data/descriptions/PowerUpDescriptions.h"
#include "simulation/controls/IMovementControls.h"
#include "simulation/critters/PowerUpBotModel.h"
#include "simulation/critters/PowerUpCritterModel.h"
#include "simulation/grids/Grid2DLines.h"
#include "simulation/grids/Grid2DMaxRadiusReference.h"
#include "simulation/grids/ObstacleLine.h"
#include "simulation/models/PlayerModel.h"
#include "simulation/snake/ISnakeManager.h"
#include "simulation/snake/SnakeModel.h"
#include "simulation/time/INetworkTime.h"

namespace brenmoor {
namespace power_up_critter_test {
namespace {

// The tests that use it leave the map empty, so every lookup by id gives null.
struct Snakes : ISnakeManager {
    std::map<int, SnakeModel*> byId;
    SnakeModel* FindSnakeModel(std::int32_t id) const override {
        auto it = byId.find(id);
        return it == byId.end() ? nullptr : it->second;
    }
};

// Constant values suffice, since the avoidance test turns on whether a snake has controls at all:
// `human` with them is let close, `remote` without them is not.
struct Steering : IMovementControls {
    glm::vec3 direction() const override { return {1, 0, 0}; }
    float normalizedMagnitude() const override { return 1; }
};

class CritterFixture : public ::testing::Test {
protected:
    CritterFixture()
        : grid(16, 64, glm::vec2(0.0f), glm::vec2(200.0f), 1.0f), obstacles(16, 8, glm::vec2(0.0f), glm::vec2(200.0f)) {
        description.colliderRadius = 0.5f;
        description.speed = 3.0f;
        description.maxRotationSpeed = 90.0f;
        description.rotationSmoothTime = 0.25f;
        botDescription.angleUpdateTime = 2.0f;
    }

    // Copies the grid's contents into a native list, which has to be disposed by hand. lastInGrid
    // is refreshed only when exactly one entry exists, so check the count before reading it.
    int CountInGrid() {
        engine::NativeList<Grid2DMaxRadiusObject> all(engine::Allocator::Persistent);
        grid.GetGrid().GetAllObjects(all);
        int n = all.Length();
        if (n == 1) lastInGrid = all[0];
        all.Dispose();
        return n;
    }

    PowerUpCritterDescription description;
    PowerUpBotDescription botDescription;
    Grid2DMaxRadiusReference grid;
    Grid2DLines obstacles;
    FixedNetworkTime clock{false};
    Grid2DMaxRadiusObject lastInGrid;
};

TEST_F(CritterFixture, RemoteCritterPlaysBackServerStates) {
    PowerUpCritterModel critter(description, nullptr, &grid, clock);
    critter.Initialize(5, 0.0f, glm::vec3(0.0f, 3.0f, 0.0f));
    // Initialize supplied x = 0 at time 0. With x = 10 at time 1, playback at 0.5 gives 5, and at
    // 1.5 it extrapolates to 15.
    critter.AddServerState(glm::vec3(10.0f, 3.0f, 0.0f), 1.0f);
    EXPECT_FALSE(critter.IsLocal());
    critter.Update(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(critter.position().x, 5.0f);
    EXPECT_EQ(critter.position().y, 0.0f);  // the ground's height, not the state's
    // Playback places the critter directly: it moved 5 units in half a second, yet speed and
    // rotationVelocity stay 0.
    EXPECT_EQ(critter.speed, 0.0f);
    EXPECT_EQ(critter.rotationVelocity, 0.0f);
    // Past the last state it goes on along the last two.
    critter.Update(1.5f, 1.0f);
    EXPECT_FLOAT_EQ(critter.position().x, 15.0f);
    ASSERT_EQ(CountInGrid(), 1);
    EXPECT_EQ(lastInGrid.typeId, Grid2DMaxRadiusObjectType::POWER_UP_CRITTER);
    EXPECT_EQ(lastInGrid.id, 5);
    EXPECT_EQ(lastInGrid.position, glm::vec2(15.0f, 0.0f));
    // Reset also takes the entry out of the grid, or queries would go on finding a critter that is
    // gone.
    critter.Reset();
    EXPECT_EQ(CountInGrid(), 0);
    EXPECT_EQ(critter.networkPositionInterpolator().Count(), 0);
}

TEST_F(CritterFixture, SteeredCritterTurnsTheShortWayAndWalks) {
    PowerUpCritterModel critter(description, nullptr, &grid, clock);
    critter.Initialize(1, 0.0f, glm::vec3(2.0f, 0.0f, 2.0f));
    critter.angle = 10.0f;
    // 350 - 10 is 340, more than half a turn, so the critter turns by -20 degrees and settles at
    // -10, not wrapped to 350.
    critter.targetAngle = 350.0f;
    critter.Update(0.1f, 0.1f);
    EXPECT_LT(critter.angle, 10.0f);  // towards -10, not +340
    EXPECT_LT(critter.rotationVelocity, 0.0f);
    EXPECT_EQ(critter.position(), glm::vec3(2.0f, 0.0f, 2.0f));  // standing: speed 0
    // Ten seconds of steps is 40 times the smoothing time of 0.25, enough for the eased turn to
    // settle.
    for (int i = 0; i < 100; ++i) critter.Update(0.1f, 0.1f);
    EXPECT_NEAR(critter.angle, -10.0f, 0.01f);
    critter.speed = 3.0f;
    // The second argument is the step that scales motion: 3.0 * 0.5 = 1.5 units along the heading,
    // x by cosine and z by sine.
    critter.Update(0.1f, 0.5f);
    EXPECT_NEAR(critter.position().x, 2.0f + 1.5f * std::cos(-10.0f * 0.017453292f), 1e-3f);
    EXPECT_NEAR(critter.position().z, 2.0f + 1.5f * std::sin(-10.0f * 0.017453292f), 1e-3f);
    // Over a hundred updates still leave a single entry: an update must replace the old one, not
    // add to it.
    EXPECT_EQ(CountInGrid(), 1);
}

TEST_F(CritterFixture, OpenGroundGivesEveryHeadingTheFullScan) {
    PowerUpCritterModel critter(description, nullptr, &grid, clock);
    critter.Initialize(1, 0.0f, glm::vec3(0.0f));
    Snakes snakes;
    PowerUpBotModel bot(botDescription);
    bot.SetContext(&critter, &snakes, &grid, &obstacles);
    std::set<float> picked;
    for (int i = 0; i < 200; ++i) {
        // Times 10 apart exceed the angleUpdateTime of 2, so each update makes a new decision.
        bot.Update(10.0f * static_cast<float>(i + 1));
        ASSERT_EQ(bot.lastDistanceScores().size(), 18u);
        for (float score : bot.lastDistanceScores()) ASSERT_EQ(score, 8.0f);
        ASSERT_TRUE(critter.targetAngle.has_value());
        picked.insert(*critter.targetAngle);
        EXPECT_EQ(critter.speed, 3.0f);
    }
    EXPECT_GT(picked.size(), 9u);  // drawn among all 18, not one favourite
}

TEST_F(CritterFixture, StandingCritterWaitsForItsTurnTime) {
    PowerUpCritterModel critter(description, nullptr, &grid, clock);
    critter.Initialize(1, 0.0f, glm::vec3(0.0f));
    Snakes snakes;
    PowerUpBotModel bot(botDescription);
    bot.SetContext(&critter, &snakes, &grid, &obstacles);
    // A wall right ahead.
    ObstacleLine wall(glm::vec2(1.5f, -3.0f), glm::vec2(1.5f, 3.0f), glm::vec2(-1.0f, 0.0f));
    obstacles.Insert(&wall);
    bot.Update(1.0f);  // before angleUpdateTime and standing still: no decision
    EXPECT_FALSE(critter.targetAngle.has_value());
    // Without a decision only one heading is scored. The wall 1.5 away brings it below 4, half of
    // what open ground gives.
    EXPECT_EQ(bot.lastDistanceScores().size(), 1u);
    EXPECT_LT(bot.lastDistanceScores()[0], 4.0f);
    critter.speed = 1.0f;  // moving: the short way ahead forces a decision now
    bot.Update(1.5f);
    EXPECT_TRUE(critter.targetAngle.has_value());
    EXPECT_EQ(bot.lastDistanceScores().size(), 18u);
    EXPECT_EQ(bot.lastAngleChangeTime(), 1.5f);
    // The grid holds a pointer to the wall and, as a fixture member, outlives this local.
    obstacles.Remove(&wall);
}

TEST_F(CritterFixture, HuntingCrittersLetThePlayerCloseButFleeBots) {
    SnakeDescription snakeDescription;
    LevelModel level(Bounds(glm::vec3(0.0f), glm::vec3(200.0f, 0.0f, 200.0f)));
    SnakeModel human(snakeDescription, 0, nullptr, level, 0, clock, GroundMaps(), 10.0f, 0.0f, nullptr, &grid);
    SnakeModel botSnake(snakeDescription, 1, nullptr, level, 0, clock, GroundMaps(), 10.0f, 0.0f, nullptr, &grid);
    SnakeModel remote(snakeDescription, 2, nullptr, level, 0, clock, GroundMaps(), 10.0f, 0.0f, nullptr, &grid);
    Steering steering;
    PlayerModel botPlayer;
    botPlayer.isBot = true;
    human.SetMovementControls(&steering);
    botSnake.SetMovementControls(&steering);
    botSnake.playerModel = &botPlayer;

    PowerUpBotModel bot(botDescription);
    EXPECT_TRUE(bot.ShouldAvoidSnake(human));
    // The bot built above sees this change, so it refers to the description and does not copy it.
    botDescription.targetPlayer = true;
    EXPECT_FALSE(bot.ShouldAvoidSnake(human));
    EXPECT_TRUE(bot.ShouldAvoidSnake(botSnake));
    EXPECT_TRUE(bot.ShouldAvoidSnake(remote));
    // `steering` is declared after the snakes and so destroyed before them; clearing the pointers
    // keeps them from dangling.
    human.SetMovementControls(nullptr);
    botSnake.SetMovementControls(nullptr);

    // The range is half-open: [0, 3) covers 5, 1 and 7 and gives 1, whereas including index 3
    // would give 0.
    EXPECT_EQ(PowerUpBotModel::GetMinScore({5, 1, 7, 0}, 0, 3), 1.0f);
    EXPECT_EQ(PowerUpBotModel::GetMinScore({5, 1, 7, 0}, 2, 4), 0.0f);
}

}  // namespace
}  // namespace power_up_critter_test
}  // namespace brenmoor
