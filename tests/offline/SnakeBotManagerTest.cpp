/*
 * Checks how snake bots are handed to snakes, take turns thinking and are taken away again. Two
 * tests work on plain numbers, the step count and the target circle. The others start a match in
 * which the spawner creates the players and the manager gives the bots among them their controls.
 * The manager's own frames are switched off, so each Tick is a deliberate step, and its turn
 * pointer runs on from one call to the next.
 */
#include "offline/bots/SnakeBotManager.h"

#include <gtest/gtest.h>

#include <numeric>

#include "match/modes/DaruzIdezazManager.h"
#include "simulation/bots/SnakeBotModel.h"
#include "simulation/snake/SnakeModel.h"
#include "tests/offline/SpawnerTestFixture.h"

namespace brenmoor::testing {
namespace {

// The steps are ⌈bots × frame / interval⌉, with the frame capped at 1/30 s and the result at the
// number of bots. Rounding up keeps the promise of the interval: 49 bots at 5 a frame are through
// in 10 frames, about 0.17 s of the 0.2 s.
TEST(SnakeBotManagerSteps, AShareOfTheBotsThinksEachFrame) {
    struct Row {
        float deltaTime;
        int bots;
        float decision;
        int steps;
    };
    const Row rows[] = {
        {1.0f / 60.0f, 49, 0.2f, 5},  // ⌈49/12⌉
        {1.0f / 30.0f, 49, 0.2f, 9},  // ⌈49/6⌉
        {0.5f, 49, 0.2f, 9},          // a long frame counts as 1/30 s
        {1.0f / 60.0f, 0, 0.2f, 0},
        {1.0f / 60.0f, 5, 0.2f, 1},
        // A decision interval shorter than a frame would pick bots twice: each once at most.
        {1.0f / 30.0f, 49, 0.01f, 49},
        {1.0f / 60.0f, 3, 0.0f, 3},
    };
    for (const Row& row : rows)
        EXPECT_EQ(SnakeBotManager::StepsForFrame(row.deltaTime, row.bots, row.decision), row.steps)
            << row.deltaTime << " " << row.bots << " " << row.decision;
}

TEST(SnakeBotManagerSteps, TheTargetCircleLiesBetweenBothSafeAreas) {
    const BotTargetCircle circle =
        SnakeBotManager::ComputeTargetCircle(glm::vec2(0.0f, 0.0f), 40.0f, glm::vec2(10.0f, 0.0f), 20.0f);
    EXPECT_FLOAT_EQ(circle.center.x, 5.0f);
    EXPECT_FLOAT_EQ(circle.center.y, 0.0f);
    // 351.5625 is 18.75 squared; the circle carries the square of its radius, which spares a root
    // when distances are compared.
    EXPECT_FLOAT_EQ(circle.radiusSqr, 351.5625f);
}

class SnakeBotManagerTest : public SpawnerMatchTest {
protected:
    void Start(int players) {
        level.maxPlayerCount = players;
        Build(endless);
        AddSnakeSpawner();
        bots = serverObject->AddComponent<SnakeBotManager>();
        // The manager is set up before the players are created, so it is in place when their
        // snakes appear. Flush and then Frame bring first the players and then the snakes to the
        // client.
        bots->Initialize(controller);
        bots->SetEnabled(false);  // the tests run its frames
        spawner->CreatePlayers(false);
        Flush();
        Frame();
    }
    static std::vector<int> Range(int from, int to) {
        std::vector<int> v;
        for (int i = from; i <= to; ++i) v.push_back(i);
        return v;
    }
    SnakeBotManager* bots = nullptr;
};

TEST_F(SnakeBotManagerTest, EveryOtherSnakeGetsABrainAsItsControls) {
    Start(5);
    ASSERT_EQ(bots->botCount(), 4u);
    EXPECT_EQ(bots->FindBot(0), nullptr);
    for (int id = 1; id < 5; ++id) {
        SnakeBotModel* bot = bots->FindBot(id);
        ASSERT_NE(bot, nullptr) << id;
        // One bot object serves as both kinds of controls, so a snake's two pointers lead to the
        // same brain.
        EXPECT_EQ(SnakeOf(id)->movementControls, bot);
        EXPECT_EQ(SnakeOf(id)->actionControls, bot);
    }
    EXPECT_NE(SnakeOf(0)->movementControls, static_cast<IMovementControls*>(bots->FindBot(1)));
}

TEST_F(SnakeBotManagerTest, FortyNineBotsThinkFiveAFrameInTurn) {
    Start(50);
    ASSERT_EQ(bots->botCount(), 49u);
    for (int frame = 0; frame < 9; ++frame) {
        bots->Tick(1.0f / 60.0f);
        EXPECT_EQ(bots->lastUpdatedBots(), Range(frame * 5, frame * 5 + 4)) << frame;
    }
    // Nine frames used bots 0 to 44. The tenth takes the last four and wraps round to bot 0, so
    // the following Tick starts at 1; its 0.5 s counts as 1/30 s and gives nine steps.
    bots->Tick(1.0f / 60.0f);
    EXPECT_EQ(bots->lastUpdatedBots(), (std::vector<int>{45, 46, 47, 48, 0}));
    bots->Tick(0.5f);
    EXPECT_EQ(bots->lastUpdatedBots(), Range(1, 9));
}

TEST_F(SnakeBotManagerTest, BotsLetGoOfTheirSnakesOnceTheLevelIsGoneBeforeThem) {
    Start(3);
    ASSERT_EQ(bots->botCount(), 2u);
    // The level unloads while this object lives on: the snake models go with the level.
    engine::DestroyImmediate(&controller->snakeManager()->gameObject());
    // Tick has to notice the missing snakes before it schedules anything, since a decision made
    // now would work on models that are gone.
    bots->Tick(1.0f / 60.0f);
    EXPECT_EQ(bots->botCount(), 0u);
    EXPECT_TRUE(bots->lastUpdatedBots().empty());
}

TEST_F(SnakeBotManagerTest, NoBotsNothingScheduled) {
    Start(1);
    EXPECT_EQ(bots->botCount(), 0u);
    bots->Tick(1.0f / 60.0f);
    EXPECT_TRUE(bots->lastUpdatedBots().empty());
}

TEST_F(SnakeBotManagerTest, ADeadBotLosesItsBrainAndARespawnGetsANewOne) {
    Start(3);
    ASSERT_EQ(bots->botCount(), 2u);
    SnakeModel* model = SnakeOf(2);
    spawner->OnSnakeObstacleCollision(*model);
    Frame();
    EXPECT_EQ(bots->botCount(), 1u);
    EXPECT_EQ(bots->FindBot(2), nullptr);
    // The kept model no longer points at the freed brain.
    EXPECT_EQ(model->movementControls, nullptr);
    Frames(130);  // the 2 s respawn
    ASSERT_NE(SnakeOf(2), nullptr);
    EXPECT_NE(bots->FindBot(2), nullptr);
    EXPECT_EQ(bots->botCount(), 2u);
    // The bots steer: a frame of thinking runs their jobs and power-up decisions.
    bots->Tick(1.0f / 30.0f);
    // ⌈2 bots × (1/30 s) / 0.2 s⌉ = ⌈1/3⌉ = 1.
    EXPECT_EQ(bots->lastUpdatedBots().size(), 1u);
}

TEST_F(SnakeBotManagerTest, DaruzIdezazBotsAimBetweenTheSafeAreas) {
    Start(2);
    // A squared radius of zero means that there is no target circle, which is the state until a
    // manager of the areas is set.
    EXPECT_FLOAT_EQ(bots->CurrentTargetCircle().radiusSqr, 0.0f);
    engine::GameObject* object = engine::GameObject::Create("Areas");
    auto* areas = object->AddComponent<DaruzIdezazManager>();
    areas->safeAreaCenter = glm::vec2(0.0f);
    areas->safeAreaRadius = 40.0f;
    areas->nextSafeAreaCenter = glm::vec2(10.0f, 0.0f);
    areas->nextSafeAreaRadius = 20.0f;
    bots->SetDaruzIdezazManager(areas);
    const BotTargetCircle circle = bots->CurrentTargetCircle();
    EXPECT_FLOAT_EQ(circle.center.x, 5.0f);
    EXPECT_FLOAT_EQ(circle.radiusSqr, 351.5625f);
    engine::DestroyImmediate(object);
    // Gone with its scene: the bots aim anywhere again.
    EXPECT_FLOAT_EQ(bots->CurrentTargetCircle().radiusSqr, 0.0f);
}

}  // namespace
}  // namespace brenmoor::testing
