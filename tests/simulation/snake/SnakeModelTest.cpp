#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "data/descriptions/PowerUpDescriptions.h"
#include "simulation/controls/IActionControls.h"
#include "simulation/controls/IMovementControls.h"
#include "simulation/fireballs/FireBallModel.h"
#include "simulation/grids/Grid2DMaxRadiusReference.h"
#include "simulation/models/PlayerModel.h"
#include "simulation/powerups/PowerUpModel.h"
#include "simulation/snake/ISnakeViewFactory.h"
#include "simulation/snake/SnakeModel.h"
#include "simulation/snake/SnakeScriptedRun.h"
#include "simulation/time/INetworkTime.h"

namespace brenmoor {
namespace snake_model_test {
namespace {

struct Steering : IMovementControls {
    glm::vec3 value{1.0f, 0.0f, 0.0f};
    glm::vec3 direction() const override { return value; }
    float normalizedMagnitude() const override { return 1.0f; }
};

struct Buttons : IActionControls {
    bool speeding = false;
    bool isPowerUpUsed() const override { return false; }
    bool isSpeedingUp() const override { return speeding; }
    void UsePowerUp() override {}
};

class SnakeFixture : public ::testing::Test {
protected:
    SnakeFixture()
        : level(Bounds(glm::vec3(0.0f), glm::vec3(200.0f, 0.0f, 200.0f))),
          grid(16, 64, glm::vec2(0.0f), glm::vec2(200.0f), 1.0f) {
        description.speed = 5.0f;
        description.speedUpBonus = 3.0f;
        description.startLength = 5.0f;
        description.rotationSmoothTime = 0.25f;
        description.maxRotationSpeed = 90.0f;
    }

    std::unique_ptr<SnakeModel> MakeSnake(const INetworkTime& clock, float pellets = 10.0f,
                                          Grid2DMaxRadiusReference* onGrid = nullptr) {
        auto snake = std::make_unique<SnakeModel>(description, 1, nullptr, level, 0, clock, GroundMaps(), pellets, 0.0f,
                                                  nullptr, onGrid != nullptr ? onGrid : &grid);
        // A straight body along +x ending at the origin, head at time 0.
        for (int i = 10; i >= 0; --i)
            snake->snakePositionBuffer.TryInsertNewPosition(0, glm::vec3(-static_cast<float>(i), 0.0f, 0.0f),
                                                            -0.2f * static_cast<float>(i), 5.0f);
        snake->SetIsUpdated(true, 0.0f);
        return snake;
    }

    int GridObjectCount() {
        engine::NativeList<Grid2DMaxRadiusObject> all(engine::Allocator::Persistent);
        grid.GetGrid().GetAllObjects(all);
        int n = all.Length();
        all.Dispose();
        return n;
    }

    SnakeDescription description;
    LevelModel level;
    Grid2DMaxRadiusReference grid;
    FixedNetworkTime offline{false};
    Steering steering;
    Buttons buttons;
};

TEST_F(SnakeFixture, StraightPathAdvancesAtSpeed) {
    auto snake = MakeSnake(offline);
    snake->SetMovementControls(&steering);
    for (int frame = 1; frame <= 4; ++frame) snake->Update(0.1f * static_cast<float>(frame), 0.1f, true);
    // 0.4 s at 5 units/s straight ahead.
    EXPECT_NEAR(snake->headPosition().x, 2.0f, 1e-5f);
    EXPECT_FLOAT_EQ(snake->headPosition().z, 0.0f);
    EXPECT_EQ(snake->predictedCount(), 4);
    EXPECT_EQ(snake->inputUpdatesList().Length(), 4);
    // Each new head point grows the length by the distance moved, up to the target length
    // for 10 pellets (5 + 195 * 10 / 1000 = 6.95); the body ends that far behind the head.
    EXPECT_NEAR(snake->headSnakePosition().currentLength, 6.95f, 1e-5f);
    EXPECT_NEAR(snake->tailSnakePosition().position.x, 2.0f - 6.95f, 1e-4f);
    // A frame not after the newest point adds nothing.
    snake->Update(0.4f, 0.0f, true);
    EXPECT_EQ(snake->predictedCount(), 4);
    EXPECT_EQ(snake->inputUpdatesList().Length(), 4);
}

TEST_F(SnakeFixture, TurnsAtTheSmoothedRate) {
    auto snake = MakeSnake(offline);
    snake->SetMovementControls(&steering);
    steering.value = glm::vec3(0.0f, 0.0f, 1.0f);
    snake->Update(0.1f, 0.1f, true);
    // By hand: change clamped to 90 * 0.25 = 22.5, omega 8, x 0.8,
    // f = 1 / (1 + 0.8 + 0.3072 + 0.12032); heading = 22.5 - 40.5 f.
    double f = 1.0 / (1.0 + 0.8 + 0.48 * 0.64 + 0.235 * 0.512);
    double heading = 22.5 - 40.5 * f;
    EXPECT_NEAR(snake->currentDirectionAngle, heading, 1e-4);
    double radians = heading * 3.14159265358979 / 180.0;
    EXPECT_NEAR(snake->headPosition().x, 0.5 * std::cos(radians), 1e-5);
    EXPECT_NEAR(snake->headPosition().z, 0.5 * std::sin(radians), 1e-5);
    EXPECT_NEAR(snake->currentDirectionVelocity, 144.0 * f, 1e-3);
}

TEST_F(SnakeFixture, BoostingDrainsPelletsUntilTheMinimum) {
    description.speedUpPelletCountLoss = 10.0f;
    auto snake = MakeSnake(offline, 1.0f);
    snake->SetMovementControls(&steering);
    snake->SetActionControls(&buttons);
    buttons.speeding = true;
    std::vector<std::string> order;
    auto a = snake->PelletsDepletedEvent.Subscribe([&] { order.push_back("depleted"); });
    auto b = snake->IsSpeedingUpChangedEvent.Subscribe([&](bool v) { order.push_back(v ? "on" : "off"); });
    float lost = 0.0f;
    auto c = snake->SpeedingUpLengthLostEvent.Subscribe([&](float v) { lost += v; });

    snake->Update(0.05f, 0.05f, true);  // 1 - 0.5 > 0.005: speeding, 8 units/s
    EXPECT_TRUE(snake->isSpeedingUp);
    EXPECT_FLOAT_EQ(snake->pelletCount(), 0.5f);
    EXPECT_NEAR(snake->headPosition().x, 0.4f, 1e-6f);
    snake->Update(0.10f, 0.05f, true);  // 0.5 - 0.5 is not above 0.005: refused
    EXPECT_FALSE(snake->isSpeedingUp);
    EXPECT_FLOAT_EQ(snake->pelletCount(), 0.5f);
    EXPECT_NEAR(snake->headPosition().x, 0.65f, 1e-6f);
    EXPECT_EQ(order, (std::vector<std::string>{"on", "depleted", "off"}));
    EXPECT_FLOAT_EQ(lost, 0.5f);
    EXPECT_FLOAT_EQ(snake->targetLength, description.GetLengthForPelletCount(0.5f));
}

TEST_F(SnakeFixture, GhostSpeedsUpForFreeAndKeepsTheShortLength) {
    auto snake = MakeSnake(offline, 0.0f);
    snake->SetMovementControls(&steering);
    snake->SetActionControls(&buttons);
    buttons.speeding = true;
    snake->SetGhostModeActive(true);
    snake->Update(0.1f, 0.1f, true);
    EXPECT_TRUE(snake->isSpeedingUp);
    EXPECT_FLOAT_EQ(snake->pelletCount(), 0.0f);
    EXPECT_FLOAT_EQ(snake->snakePositionBuffer.GetPositionAt(0).currentLength, snake->GetGhostModeCurrentLength());
}

TEST_F(SnakeFixture, ServerStatesReplacePredictionsOrFillThePast) {
    FixedNetworkTime online(true);
    auto snake = MakeSnake(online);
    snake->hatchTime = -5.0f;  // hatched long ago: older states are not egg states
    snake->SetMovementControls(&steering);
    for (int frame = 1; frame <= 4; ++frame) snake->Update(0.1f * static_cast<float>(frame), 0.1f, true);
    ASSERT_EQ(snake->predictedCount(), 4);

    // A late state older than the newest confirmed point goes into the past only.
    SnakeServerState late{level.GetPoint(glm::vec3(-0.5f, 0.0f, 0.3f)), false, 99};
    int before = snake->snakePositionBuffer.positionCount();
    snake->ApplyServerState(late, -0.1f);
    EXPECT_EQ(snake->predictedCount(), 4);
    EXPECT_EQ(snake->snakePositionBuffer.positionCount(), before + 1);
    EXPECT_FLOAT_EQ(snake->pelletCount(), 10.0f);
    EXPECT_FLOAT_EQ(snake->snakePositionBuffer.GetPositionAt(5).time, -0.1f);

    // A state at 0.2 confirms the head there and re-predicts the inputs after it.
    SnakeServerState confirmed{level.GetPoint(glm::vec3(1.0f, 0.0f, 0.0f)), false, 20};
    snake->ApplyServerState(confirmed, 0.2f);
    EXPECT_FLOAT_EQ(snake->pelletCount(), 20.0f);
    EXPECT_EQ(snake->predictedCount(), 2);
    EXPECT_FLOAT_EQ(snake->snakePositionBuffer.GetPositionAt(0).time, 0.4f);
    EXPECT_FLOAT_EQ(snake->snakePositionBuffer.GetPositionAt(2).time, 0.2f);
    // Re-predicted from the wire position (truncated to 327 units of 100/32767) along +x.
    EXPECT_NEAR(snake->snakePositionBuffer.GetPositionAt(0).position.x,
                level.GetGlobalPosition(confirmed.position).x + 1.0f, 1e-5f);

    // Out of order: a state older than the one just applied changes no prediction.
    SnakeServerState older{level.GetPoint(glm::vec3(0.5f, 0.0f, 0.0f)), false, 30};
    snake->ApplyServerState(older, 0.1f);
    EXPECT_EQ(snake->predictedCount(), 2);
    EXPECT_FLOAT_EQ(snake->pelletCount(), 20.0f);

    // A state at exactly the newest predicted time clears every prediction.
    SnakeServerState newest{level.GetPoint(glm::vec3(2.0f, 0.0f, 0.0f)), false, 20};
    snake->ApplyServerState(newest, 0.4f);
    EXPECT_EQ(snake->predictedCount(), 0);
    EXPECT_FLOAT_EQ(snake->snakePositionBuffer.GetPositionAt(0).time, 0.4f);
}

TEST_F(SnakeFixture, OnlineSimulationStopsThreeSecondsAfterTheConfirmedHead) {
    FixedNetworkTime online(true);
    auto snake = MakeSnake(online);
    EXPECT_FLOAT_EQ(snake->GetServerTime(10.0f), 3.0f);
    EXPECT_FLOAT_EQ(MakeSnake(offline)->GetServerTime(10.0f), 10.0f);
}

TEST_F(SnakeFixture, GridMirrorFollowsTheBodyThroughQueuedOperations) {
    // The mirror holds the body's points in its order, head first, each at its ground place.
    const auto expectMirrorIsBody = [](const SnakeModel& snake) {
        const auto& body = snake.snakePositions();
        ASSERT_EQ(snake.gridMirror().Count(), body.Length());
        for (int i = 0; i < body.Length(); ++i) {
            EXPECT_EQ(snake.gridMirror()[i].id, body[i].id) << i;
            EXPECT_EQ(snake.gridMirror()[i].position, body[i].gridPosition()) << i;
        }
    };
    // Entering the view queues an insertion of every point, head first.
    const auto expectWholeBodyQueued = [](const SnakeModel& snake) {
        const auto& operations = snake.queuedGridOperations();
        ASSERT_EQ(operations.Length(), snake.gridMirror().Count());
        for (int i = 0; i < operations.Length(); ++i) {
            EXPECT_EQ(operations[i].operationType, GridOperationType::Insertion) << i;
            EXPECT_EQ(operations[i].gridSnakePosition, snake.gridMirror()[i]) << i;
        }
    };
    auto snake = MakeSnake(offline);
    snake->SetMovementControls(&steering);
    expectMirrorIsBody(*snake);
    expectWholeBodyQueued(*snake);
    snake->ProcessGridModifications();
    EXPECT_EQ(GridObjectCount(), snake->snakePositions().Length());
    for (int frame = 1; frame <= 10; ++frame) {
        snake->Update(0.1f * static_cast<float>(frame), 0.1f, true);
        snake->ProcessGridModifications();
        EXPECT_EQ(GridObjectCount(), snake->snakePositions().Length());
        expectMirrorIsBody(*snake);
        EXPECT_EQ(snake->headCollider().id, snake->snakePositions()[0].id);
    }
    snake->SetIsUpdated(false, 1.0f);
    EXPECT_EQ(GridObjectCount(), 0);
    EXPECT_EQ(snake->queuedGridOperations().Length(), 0);

    // Back in view with a longer body, into lists that keep their room from before.
    for (int i = 40; i >= 0; --i)
        snake->snakePositionBuffer.TryInsertNewPosition(0, glm::vec3(0.0f, 0.0f, 0.5f * static_cast<float>(i)),
                                                        1.0f - 0.05f * static_cast<float>(i), 20.0f);
    snake->SetIsUpdated(true, 1.0f);
    expectMirrorIsBody(*snake);
    expectWholeBodyQueued(*snake);
    snake->ProcessGridModifications();
    EXPECT_EQ(GridObjectCount(), snake->snakePositions().Length());
}

TEST_F(SnakeFixture, StatesOutOfViewMergeWhenSegmentsArrive) {
    auto snake = MakeSnake(offline);
    snake->SetIsUpdated(false, 0.0f);
    snake->hatchTime = 1.0f;
    snake->ApplyServerState(SnakeServerState{level.GetPoint(glm::vec3(9.0f, 0, 0)), false, 10}, 0.5f);  // before hatch
    snake->ApplyServerState(SnakeServerState{level.GetPoint(glm::vec3(10.0f, 0, 0)), false, 10}, 2.0f);
    EXPECT_EQ(snake->pending().Length(), 1);
    snake->ApplyServerPositions(1.8f, 0.0f, {glm::vec3(9.0f, 0, 0), glm::vec3(7.0f, 0, 0), glm::vec3(5.0f, 0, 0)},
                                5.0f);
    EXPECT_EQ(snake->pending().Length(), 0);
    ASSERT_EQ(snake->snakePositionBuffer.positionCount(), 4);
    EXPECT_FLOAT_EQ(snake->snakePositionBuffer.GetPositionAt(0).time, 2.0f);
    EXPECT_NEAR(snake->snakePositionBuffer.GetPositionAt(0).position.x, 10.0f, 1e-2f);
    EXPECT_FLOAT_EQ(snake->snakePositionBuffer.GetPositionAt(1).time, 1.8f);
    EXPECT_FLOAT_EQ(snake->snakePositionBuffer.GetPositionAt(3).time, 1.0f);
}

TEST_F(SnakeFixture, GhostPowerUpTimingSwitchesGhostMode) {
    GhostPowerUpDescription ghost;
    ghost.duration = 2.0f;
    ghost.canBeCancelled = true;
    FixedNetworkTime clock(false, 1.0f);  // server time = client time - 1
    auto snake = MakeSnake(clock);
    PowerUpModel* held = snake->AddPowerUp(ghost, true);
    auto* model = dynamic_cast<GhostPowerUpModel*>(held);
    ASSERT_NE(model, nullptr);
    EXPECT_FALSE(model->CanBeCancelled());
    EXPECT_FLOAT_EQ(model->GetTimeProgress(5.0f), 0.0f);
    ASSERT_TRUE(model->TryUse(*snake, 10.0f));
    EXPECT_TRUE(snake->ghostModeActive);
    EXPECT_FLOAT_EQ(model->GetTimeProgress(12.0f), 0.5f);
    EXPECT_FALSE(model->IsTimeUp(12.9f));
    EXPECT_TRUE(model->IsTimeUp(13.0f));  // exactly the duration
    model->Update(0.016f, 12.9f);
    EXPECT_EQ(snake->powerUpModel, held);
    model->Update(0.016f, 13.0f);
    EXPECT_FALSE(snake->ghostModeActive);
    EXPECT_EQ(snake->powerUpModel, nullptr);
}

TEST_F(SnakeFixture, PowerUpsNotCollectedGivePelletsAndNewOnesEndTheOld) {
    auto snake = MakeSnake(offline, 10.0f);
    FireBallPowerUpDescription fire;
    fire.pelletCountGain = 7;
    EXPECT_EQ(snake->AddPowerUp(fire, false), nullptr);
    EXPECT_FLOAT_EQ(snake->pelletCount(), 17.0f);
    PowerUpModel* first = snake->AddPowerUp(fire, true);
    bool firstEnded = false;
    auto s = first->DestroyedEvent.Subscribe([&](PowerUpModel&) { firstEnded = true; });
    PowerUpModel* second = snake->AddPowerUp(fire, true);
    EXPECT_TRUE(firstEnded);
    EXPECT_EQ(snake->powerUpModel, second);

    auto* balls = dynamic_cast<FireBallPowerUpModel*>(second);
    int pre = 0, destroyed = 0;
    auto p = balls->PreDestructionEvent.Subscribe([&] { ++pre; });
    auto d = balls->DestroyedEvent.Subscribe([&](PowerUpModel&) { ++destroyed; });
    for (int i = 0; i < 3; ++i) {
        balls->TryDestroy();
        EXPECT_EQ(destroyed, 0);
        EXPECT_TRUE(balls->TryUse(*snake, 1.0f));
    }
    EXPECT_EQ(pre, 1);
    EXPECT_FALSE(balls->TryUse(*snake, 1.0f));
    balls->TryDestroy();
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(snake->powerUpModel, nullptr);
}

TEST_F(SnakeFixture, FireBallFliesOnTheServerClockAndHurts) {
    FireBallDescription description;
    description.speed = 8.0f;
    description.duration = 2.0f;
    description.pelletCountLossHead = 4.0f;
    description.pelletCountLossBody = 1.0f;
    FireBallModel ball(description, &grid, GroundMaps(), offline);
    // Created one second ago: halfway along its 16-unit flight.
    ball.Initialize(3, 1, -1.0f, glm::vec3(0.0f), glm::vec3(1.0f, 0.0f, 0.0f));
    ball.Update(0.0f);
    EXPECT_FLOAT_EQ(ball.position().x, 8.0f);
    EXPECT_EQ(GridObjectCount(), 1);
    ball.Update(1.5f);  // past the end: on in a straight line
    EXPECT_FLOAT_EQ(ball.position().x, 20.0f);
    EXPECT_EQ(GridObjectCount(), 1);

    auto snake = MakeSnake(offline, 3.0f);
    float damage = 0.0f;
    EXPECT_TRUE(snake->TakeDamage(ball, true, damage));  // only 3 of the 4 pellets were there
    EXPECT_FLOAT_EQ(damage, 3.0f);
    EXPECT_FLOAT_EQ(snake->pelletCount(), 0.0f);

    FireBallImpactType impact = FireBallImpactType::None;
    auto s = ball.ImpactEvent.Subscribe([&](FireBallModel&, FireBallImpactType t, std::int32_t) { impact = t; });
    ball.Destroy(FireBallImpactType::Head, 1);
    EXPECT_EQ(impact, FireBallImpactType::Head);
    EXPECT_EQ(GridObjectCount(), 0);  // the snake's own mirror is still queued
}

TEST(SnakeScriptedRun, DrivesASnakeFromScriptedInput) {
    std::vector<SnakeScriptedInput> script = {{0.5f, 0.0f, false}, {0.5f, 90.0f, false}, {0.5f, 90.0f, true}};
    std::vector<glm::vec3> path = RunScriptedSnake(script, 0.05f);
    ASSERT_EQ(path.size(), 30u);
    EXPECT_NEAR(path[9].x, 2.5f, 1e-4f);
    EXPECT_GT(path.back().z, path[19].z);
    // The same inputs give the same path, bit for bit.
    EXPECT_EQ(path, RunScriptedSnake(script, 0.05f));
}

}  // namespace
}  // namespace snake_model_test
}  // namespace brenmoor

namespace brenmoor {
namespace snake_model_test {
namespace {

TEST_F(SnakeFixture, RemovingAllGridPositionsAppliesQueuedOperationsFirst) {
    auto snake = MakeSnake(offline);
    snake->SetMovementControls(&steering);
    // The frame queues insertions that have not reached the grid yet.
    snake->Update(0.1f, 0.1f, true);
    ASSERT_GT(snake->queuedGridOperations().Length(), 0);
    snake->RemoveAllGridSnakePositions();
    EXPECT_EQ(snake->queuedGridOperations().Length(), 0);
    EXPECT_EQ(GridObjectCount(), 0);
    // Nothing queued earlier may bring the removed snake back.
    snake->ProcessGridModifications();
    EXPECT_EQ(GridObjectCount(), 0);
}

struct FakeSnakeViewFactory : ISnakeViewFactory {
    ISnakeView* CreateView(SnakeModel& model, engine::Transform*, engine::Camera*, IGameClient*,
                           ScrollingCombatTextPool*, GamePreloader*) override {
        made = &model;
        return nullptr;
    }
    SnakeModel* made = nullptr;
};

TEST_F(SnakeFixture, ViewsComeFromTheInstalledFactoryAndSkinsFromThePlayer) {
    auto snake = MakeSnake(offline, 2.5f);
    EXPECT_EQ(snake->CreateView(nullptr, nullptr, nullptr, nullptr, nullptr), nullptr);
    FakeSnakeViewFactory factory;
    ISnakeViewFactory::SetCurrent(&factory);
    snake->CreateView(nullptr, nullptr, nullptr, nullptr, nullptr);
    ISnakeViewFactory::SetCurrent(nullptr);
    EXPECT_EQ(factory.made, snake.get());

    EXPECT_EQ(snake->endlessScore(), 2u);  // halves go to the even neighbour
    snake->SetPelletCount(3.5f);
    EXPECT_EQ(snake->endlessScore(), 4u);

    // Without a player there are no looks; with one, its skin is read through the snake.
    const ISnakeModel& view = *snake;
    EXPECT_EQ(snake->playerSkin(), nullptr);
    EXPECT_TRUE(view.segmentDescriptions().empty());
    EXPECT_EQ(view.snakeSkinItemDescription(), nullptr);
    PlayerModel player;
    player.isBot = true;
    player.playerSkin.segmentDescriptions.resize(3);
    player.playerSkin.segmentColorDescriptions.resize(3);
    snake->playerModel = &player;
    EXPECT_TRUE(snake->isBot());
    EXPECT_EQ(snake->playerSkin(), &player.playerSkin);
    EXPECT_EQ(view.segmentDescriptions().size(), 3u);
    EXPECT_EQ(view.segmentColorDescriptions().size(), 3u);
    EXPECT_EQ(view.GetScale(), snake->scale);
    EXPECT_EQ(view.id(), 1);
}

}  // namespace
}  // namespace snake_model_test
}  // namespace brenmoor

namespace brenmoor {
namespace snake_model_test {
namespace {

// The body is copied from the path only where the path changed since the last frame: through
// turns, server states that replace the predictions or land in the past, and a length that
// grows (at once too) and shrinks, it equals the body of a twin whose path is marked changed before every
// frame (its newest point set again, which changes no value) and so is copied whole.
TEST_F(SnakeFixture, BodyKeptBetweenFramesEqualsTheBodyCopiedWhole) {
    FixedNetworkTime online(true);
    Grid2DMaxRadiusReference twinGrid(16, 64, glm::vec2(0.0f), glm::vec2(200.0f), 1.0f);
    auto snake = MakeSnake(online, 100.0f);
    auto twin = MakeSnake(online, 100.0f, &twinGrid);
    snake->hatchTime = twin->hatchTime = -5.0f;
    snake->SetMovementControls(&steering);
    twin->SetMovementControls(&steering);
    const auto both = [&](const auto& change) {
        change(*snake);
        change(*twin);
    };
    for (int frame = 1; frame <= 240; ++frame) {
        SCOPED_TRACE(frame);
        const float t = 0.05f * static_cast<float>(frame);
        if (frame % 10 == 0) {
            const float a = 0.7f * static_cast<float>(frame);
            steering.value = glm::vec3(std::cos(a), 0.0f, std::sin(a));
        }
        if (frame % 12 == 0) {
            // Confirms a point among the predictions, with a length that changes now and then.
            const SnakeServerState state{level.GetPoint(snake->headPosition()), false, frame % 48 == 0 ? 30u : 100u};
            both([&](SnakeModel& s) { s.ApplyServerState(state, t - 0.1f); });
        }
        if (frame % 9 == 0) {
            // A head point from elsewhere with a longer body: the tail goes back down the path.
            const SnakePosition newest = snake->snakePositionBuffer.GetPositionAt(0);
            both([&](SnakeModel& s) {
                s.snakePositionBuffer.TryInsertNewPosition(0, newest.position + 0.2f * steering.value,
                                                           newest.time + 0.01f, newest.currentLength + 1.5f);
            });
        }
        if (frame % 35 == 0) {
            const SnakePosition middle =
                snake->snakePositionBuffer.GetPositionAt(snake->snakePositionBuffer.positionCount() / 2);
            const SnakeServerState late{level.GetPoint(middle.position + glm::vec3(0.1f, 0.0f, 0.2f)), false, 10u};
            both([&](SnakeModel& s) { s.ApplyServerState(late, middle.time + 0.01f); });
        }
        const SnakePosition newest = twin->snakePositionBuffer.GetPositionAt(0);
        twin->snakePositionBuffer.TryInsertNewPosition(0, newest.position, newest.time);
        both([&](SnakeModel& s) { s.Update(t, 0.05f, true); });
        const auto& kept = snake->snakePositions();
        const auto& whole = twin->snakePositions();
        ASSERT_EQ(kept.Length(), whole.Length());
        for (int i = 0; i < kept.Length(); ++i) {
            ASSERT_EQ(kept[i].id, whole[i].id) << i;
            ASSERT_EQ(kept[i].position, whole[i].position) << i;
            ASSERT_EQ(kept[i].length, whole[i].length) << i;
            ASSERT_EQ(kept[i].distanceTravelled, whole[i].distanceTravelled) << i;
            ASSERT_EQ(kept[i].time, whole[i].time) << i;
            ASSERT_EQ(kept[i].surfaceNormal, whole[i].surfaceNormal) << i;
            ASSERT_EQ(kept[i].currentLength, whole[i].currentLength) << i;
        }
    }
}

// A snake whose path is still empty (just created, or cleared on leaving the area of
// interest) gives views the zero record for the tail start, and its frame builds no body.
TEST_F(SnakeFixture, AnEmptyPathHasNoBodyAndNoTailStart) {
    SnakeModel snake(description, 1, nullptr, level, 0, offline, GroundMaps(), 10.0f, 0.0f, nullptr, &grid);
    snake.SetIsUpdated(true, 0.0f);
    SnakePosition tailStart;
    tailStart.id = 9;
    snake.CreateTailStartSnakePosition(3.0f, tailStart);
    EXPECT_EQ(tailStart.id, 0);
    EXPECT_EQ(tailStart.position, glm::vec3(0.0f));
    snake.Update(0.1f, 0.1f, true);
    EXPECT_FALSE(snake.hasSnakePositions());
    SnakePosition neck;
    snake.CreateNeckSnakePosition(neck);
    EXPECT_EQ(neck.id, 0);
}

}  // namespace
}  // namespace snake_model_test
}  // namespace brenmoor

namespace brenmoor {
namespace snake_model_test {
namespace {

// Where no server state can come, a snake steered for ten minutes of frames keeps one input
// record, the newest, and moves exactly as a twin that keeps them all.
TEST_F(SnakeFixture, WithoutReplayALongRunKeepsOnlyTheNewestInput) {
    Grid2DMaxRadiusReference twinGrid(16, 64, glm::vec2(0.0f), glm::vec2(200.0f), 1.0f);
    auto snake = MakeSnake(offline);
    auto twin = MakeSnake(offline, 10.0f, &twinGrid);
    snake->hatchTime = twin->hatchTime = 0.5f;  // the first frames are spent in the egg
    snake->SetMovementControls(&steering);
    twin->SetMovementControls(&steering);
    snake->SetActionControls(&buttons);
    twin->SetActionControls(&buttons);
    snake->Update(1.0f / 60.0f, 1.0f / 60.0f, true);
    snake->Update(2.0f / 60.0f, 1.0f / 60.0f, true);
    twin->Update(1.0f / 60.0f, 1.0f / 60.0f, true);
    twin->Update(2.0f / 60.0f, 1.0f / 60.0f, true);
    ASSERT_EQ(snake->inputUpdatesList().Length(), 2);
    snake->SetInputReplayed(false);  // told late: what was recorded shrinks to the newest
    EXPECT_EQ(snake->inputUpdatesList().Length(), 1);
    EXPECT_FLOAT_EQ(snake->inputUpdatesList()[0].time, 2.0f / 60.0f);

    constexpr int kFrames = 60 * 60 * 10;
    for (int frame = 3; frame <= kFrames; ++frame) {
        const float t = static_cast<float>(frame) / 60.0f;
        if (frame % 90 == 0) {
            const float a = 0.37f * static_cast<float>(frame);
            steering.value = glm::vec3(std::cos(a), 0.0f, std::sin(a));
        }
        buttons.speeding = frame % 600 < 60;
        snake->Update(t, 1.0f / 60.0f, true);
        twin->Update(t, 1.0f / 60.0f, true);
        ASSERT_LE(snake->inputUpdatesList().Length(), 1) << frame;
        SnakeModel::InputUpdate kept;
        SnakeModel::InputUpdate all;
        ASSERT_TRUE(snake->TryGetLastInputUpdate(kept));
        ASSERT_TRUE(twin->TryGetLastInputUpdate(all));
        ASSERT_EQ(kept.time, all.time) << frame;
        ASSERT_EQ(kept.targetDirectionAngle, all.targetDirectionAngle) << frame;
        ASSERT_EQ(kept._isSpeedingUp, all._isSpeedingUp) << frame;
        ASSERT_EQ(snake->headPosition(), twin->headPosition()) << frame;
    }
    EXPECT_EQ(snake->currentDirectionAngle, twin->currentDirectionAngle);
    EXPECT_EQ(snake->pelletCount(), twin->pelletCount());
    EXPECT_LE(snake->inputUpdatesList().Capacity(), 4);
    // The twin keeps one record per simulated frame, egg frames included.
    EXPECT_EQ(twin->inputUpdatesList().Length(), kFrames);
}

// Online, a state that becomes the head drops the input recorded up to its time and replays
// the rest from the state's position; a late one, older than the confirmed head, replays nothing.
TEST_F(SnakeFixture, AStateReplaysTheInputRecordedAfterIt) {
    struct ReplayCase {
        const char* name;
        float stateTime;
        int inputsLeft;      // records 0.1 .. 0.8 still kept
        float firstKeptTime;  // the oldest record kept (when any)
        int predicted;
    };
    const std::vector<ReplayCase> cases = {
        {"between two records", 0.35f, 5, 0.4f, 5},
        {"at a record's time: that record goes too", 0.4f, 4, 0.5f, 4},
        {"at the newest record", 0.8f, 0, 0.0f, 0},
        {"older than every record, newer than the head", 0.05f, 8, 0.1f, 8},
        {"late, older than the confirmed head", -0.1f, 8, 0.1f, 8},
    };
    FixedNetworkTime online(true);
    for (const ReplayCase& c : cases) {
        SCOPED_TRACE(c.name);
        Grid2DMaxRadiusReference caseGrid(16, 64, glm::vec2(0.0f), glm::vec2(200.0f), 1.0f);
        auto snake = MakeSnake(online, 10.0f, &caseGrid);
        snake->hatchTime = -5.0f;
        snake->SetMovementControls(&steering);
        for (int frame = 1; frame <= 8; ++frame) snake->Update(0.1f * static_cast<float>(frame), 0.1f, true);
        ASSERT_EQ(snake->inputUpdatesList().Length(), 8);
        const glm::vec3 at(1.5f, 0.0f, 0.5f);
        snake->ApplyServerState(SnakeServerState{level.GetPoint(at), false, 10}, c.stateTime);
        ASSERT_EQ(snake->inputUpdatesList().Length(), c.inputsLeft);
        if (c.inputsLeft > 0) {
            EXPECT_FLOAT_EQ(snake->inputUpdatesList()[0].time, c.firstKeptTime);
        }
        EXPECT_EQ(snake->predictedCount(), c.predicted);
        const SnakePosition head = snake->snakePositionBuffer.GetPositionAt(0);
        EXPECT_FLOAT_EQ(head.time, c.stateTime < 0.0f ? 0.8f : std::max(c.stateTime, 0.8f));
        if (c.stateTime >= 0.0f) {
            // Steered straight along +x: the replayed head is the state's position moved on at
            // 5 units a second to the newest record's time.
            const glm::vec3 state = level.GetGlobalPosition(level.GetPoint(at));
            EXPECT_NEAR(head.position.x, state.x + 5.0f * (0.8f - c.stateTime), 1e-4f);
            EXPECT_NEAR(head.position.z, state.z, 1e-4f);
        }
    }
}

}  // namespace
}  // namespace snake_model_test
}  // namespace brenmoor
