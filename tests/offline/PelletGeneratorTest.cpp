#include "offline/spawners/PelletGenerator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/Time.h"
#include "match/entities/MatchEntities.h"
#include "match/entities/PelletManager.h"
#include "net/realtime/NetworkTime.h"
#include "presentation/views/PelletView.h"
#include "simulation/fireballs/FireBallModel.h"
#include "simulation/grids/Grid2DMaxRadiusReference.h"
#include "simulation/level/GroundMaps.h"
#include "simulation/level/LevelModel.h"
#include "simulation/models/PelletModel.h"
#include "simulation/snake/SnakeModel.h"
#include "tests/offline/SpawnerTestFixture.h"

namespace brenmoor::testing {
namespace {

class PelletGeneratorTest : public SpawnerMatchTest {
protected:
    PelletGeneratorTest() { level.initialPelletCount = 100; }
    ~PelletGeneratorTest() override {
        for (engine::GameObject* o : pelletObjects) engine::DestroyImmediate(o);
    }
    void Start() {
        Build(endless);
        AddSnakeSpawner();
        AddPelletGenerator();
    }
    int CellOf(const Point& point) const { return pellets->GetCellIndex(LevelModel(level).GetGlobalPosition(point)); }
    // What the pellet manager announces when a pellet's view goes.
    void DestroyPelletView(std::uint16_t id, const glm::vec3& position, const PelletDescription& description) {
        engine::GameObject* object = engine::GameObject::Create("Pellet");
        pelletObjects.push_back(object);
        auto* view = object->AddComponent<PelletView>();
        auto model = std::make_unique<PelletModel>(description, position, "", nullptr, true);
        model->Initialize(id, position);
        view->SetOwnedModel(std::move(model));
        controller->entities()->pelletManager()->PelletDestroyedEvent.Invoke(view);
    }
    // Snake bodies filed over a square of the ground: nothing may be placed there.
    void Block(float x0, float z0, float x1, float z1) {
        Grid2DMaxRadius& grid = controller->gridReference()->GetGrid();
        int id = 0;
        for (float x = x0; x <= x1; x += 0.5f)
            for (float z = z0; z <= z1; z += 0.5f)
                grid.Insert(Grid2DMaxRadiusObject{Grid2DMaxRadiusObjectType::GetTypeId(98), ++id, glm::vec2(x, z)});
    }
    std::vector<engine::GameObject*> pelletObjects;
};

TEST_F(PelletGeneratorTest, CellsCoverTheLevelRowByRowFromTheLowestZ) {
    Start();
    EXPECT_EQ(pellets->cellCountPerSide(), 20);
    struct Row {
        glm::vec3 point;
        int cell;
    };
    const Row rows[] = {{{-47.0f, 0.0f, -31.0f}, 60},
                        {{-50.0f, 0.0f, -50.0f}, 0},
                        {{49.9f, 0.0f, -50.0f}, 19},
                        {{-50.0f, 0.0f, -45.0f}, 20},
                        {{50.0f, 0.0f, 50.0f}, 399}};
    for (const Row& row : rows)
        EXPECT_EQ(pellets->GetCellIndex(row.point), row.cell) << row.point.x << "," << row.point.z;
}

TEST_F(PelletGeneratorTest, InitialLayoutFillsTheFirstCellsOneEach) {
    Start();
    pellets->CreateInitialPellets();
    ASSERT_EQ(regulars.size(), 100u);
    for (std::size_t i = 0; i < regulars.size(); ++i) EXPECT_EQ(CellOf(regulars[i].position), static_cast<int>(i));
    const auto& counts = pellets->cellPelletCounts();
    ASSERT_EQ(counts.size(), 400u);
    for (int c = 0; c < 400; ++c) EXPECT_EQ(counts[static_cast<std::size_t>(c)], c < 100 ? 1 : 0) << c;
    // Every pellet has an id of its own.
    for (std::size_t i = 1; i < regulars.size(); ++i) EXPECT_NE(regulars[i].id, regulars[0].id);
}

TEST_F(PelletGeneratorTest, ARespawnGoesToTheEmptiestCellLowestIndexFirst) {
    Start();
    pellets->CreateInitialPellets();
    // A pellet that stood outside the laid-out cells (cell 150): its cell drops to −1.
    DestroyPelletView(regulars[0].id, glm::vec3(2.5f, 0.0f, -12.5f), regular);
    ASSERT_EQ(regulars.size(), 101u);
    EXPECT_EQ(CellOf(regulars.back().position), 150);
    EXPECT_EQ(pellets->cellPelletCounts()[150], 0);
    // One eaten in cell 7 comes back to cell 7, now among the emptiest and the lowest.
    DestroyPelletView(regulars[7].id, LevelModel(level).GetGlobalPosition(regulars[7].position), regular);
    EXPECT_EQ(CellOf(regulars.back().position), 7);
    // A second pellet in cell 5; when one of them goes, the emptiest is cell 100.
    pellets->PlacePellet(5, regular);
    ASSERT_EQ(pellets->cellPelletCounts()[5], 2);
    DestroyPelletView(regulars.back().id, LevelModel(level).GetGlobalPosition(regulars.back().position), regular);
    EXPECT_EQ(pellets->cellPelletCounts()[5], 1);
    EXPECT_EQ(CellOf(regulars.back().position), 100);
}

TEST_F(PelletGeneratorTest, OnlyRespawningRegularPelletsComeBack) {
    Start();
    pellets->CreateInitialPellets();
    const std::size_t before = regulars.size();
    DestroyPelletView(900, glm::vec3(0.0f), death);  // respawn false: only its id goes back
    EXPECT_EQ(regulars.size(), before);
    speed.respawn = true;  // lowers its cell's count, but nothing is made for it
    const int cell = pellets->GetCellIndex(glm::vec3(0.0f));
    const int count = pellets->cellPelletCounts()[static_cast<std::size_t>(cell)];
    DestroyPelletView(901, glm::vec3(0.0f), speed);
    EXPECT_EQ(regulars.size(), before);
    EXPECT_EQ(pellets->cellPelletCounts()[static_cast<std::size_t>(cell)], count - 1);
}

TEST_F(PelletGeneratorTest, ABlockedCellHandsItsPelletToTheNextEmptiestCell) {
    Start();
    pellets->CreateInitialPellets();
    regulars.clear();
    // Cell 3 is covered by snake bodies; the emptiest free cells are 100 on.
    Block(-35.0f, -50.0f, -30.0f, -45.0f);
    pellets->PlacePellet(3, regular);
    ASSERT_EQ(regulars.size(), 1u);
    EXPECT_EQ(CellOf(regulars[0].position), 100);
    EXPECT_EQ(pellets->cellPelletCounts()[100], 1);
    EXPECT_EQ(pellets->cellPelletCounts()[3], 1);
    ASSERT_EQ(pellets->excludedCells().size(), 1u);
    EXPECT_EQ(pellets->excludedCells()[0], 3);
}

// Blocked cells are left for the next emptiest one after another, lowest index first among
// equals; when a pellet goes the exclusions are forgotten and the same walk starts afresh.
TEST_F(PelletGeneratorTest, APelletWalksTheEmptiestCellsInOrderAndForgetsTheExclusionsWhenOneGoes) {
    Start();
    pellets->CreateInitialPellets();
    regulars.clear();
    Block(-35.0f, -50.0f, -30.0f, -45.0f);  // cell 3
    Block(-50.0f, -25.0f, -40.0f, -20.0f);  // cells 100 and 101, the emptiest
    pellets->PlacePellet(3, regular);
    ASSERT_EQ(regulars.size(), 1u);
    EXPECT_EQ(CellOf(regulars[0].position), 102);
    EXPECT_EQ(pellets->excludedCells(), (std::vector<int>{3, 100, 101}));
    // Cell 102 empties again: the walk starts at 100, and leaves 100 and 101 as before.
    DestroyPelletView(regulars[0].id, LevelModel(level).GetGlobalPosition(regulars[0].position), regular);
    ASSERT_EQ(regulars.size(), 2u);
    EXPECT_EQ(CellOf(regulars[1].position), 102);
    EXPECT_EQ(pellets->excludedCells(), (std::vector<int>{100, 101}));
    EXPECT_EQ(pellets->cellPelletCounts()[102], 1);
}

TEST_F(PelletGeneratorTest, EveryCellBlockedKeepsTheLastPointTried) {
    level.dimensionPelletCellCount = 2;
    level.initialPelletCount = 1;
    Start();
    Block(-50.0f, -50.0f, 50.0f, 50.0f);
    pellets->CreateInitialPellets();
    ASSERT_EQ(regulars.size(), 1u);
    EXPECT_EQ(pellets->excludedCells().size(), 4u);
}

// The walk goes up the counts: the empty cells first, then those with one pellet, each count
// in index order.
TEST_F(PelletGeneratorTest, ABlockedWalkTakesTheEmptyCellsBeforeTheFullerOnes) {
    level.dimensionPelletCellCount = 2;
    level.initialPelletCount = 3;  // cells 0, 1 and 2 hold one pellet, cell 3 none
    Start();
    pellets->CreateInitialPellets();
    Block(-50.0f, -50.0f, 50.0f, 50.0f);
    pellets->PlacePellet(2, regular);
    EXPECT_EQ(pellets->excludedCells(), (std::vector<int>{2, 3, 0, 1}));
}

TEST_F(PelletGeneratorTest, SpeedPelletsFollowTheLossOfBoostingSnakes) {
    snake.speedUpPelletCountLoss = 4.0f;
    snake.pelletCountLossToSpawnPellet = 1.0f;
    FixedStarts();
    Start();
    Spawn();
    SnakeModel* model = SnakeOf(1);
    ASSERT_NE(model, nullptr);
    ASSERT_EQ(pellets->speedUpCounters().size(), 2u);
    ASSERT_EQ(pellets->speedUpCounters()[1].snake, model);
    SnakeOf(0)->isSpeedingUp = false;
    // The generator's frame is run by hand so that the snake boosts exactly then.
    pellets->SetEnabled(false);
    std::vector<std::size_t> counts;
    for (int i = 0; i < 4; ++i) {
        engine.Step(0.125f);
        model->isSpeedingUp = true;
        pellets->Update();
        counts.push_back(speeds.size());
    }
    EXPECT_EQ(counts, (std::vector<std::size_t>{0, 1, 1, 2}));
    // A long frame: a loss of 3 makes one pellet and keeps 2 for later frames.
    engine.Step(0.75f);
    model->isSpeedingUp = true;
    pellets->Update();
    EXPECT_EQ(speeds.size(), 3u);
    EXPECT_FLOAT_EQ(pellets->speedUpCounters()[1].pelletCountLost, 2.0f);
    // Not boosting: the counter keeps its value.
    engine.Step(0.125f);
    model->isSpeedingUp = false;
    pellets->Update();
    EXPECT_FLOAT_EQ(pellets->speedUpCounters()[1].pelletCountLost, 2.0f);
}

TEST_F(PelletGeneratorTest, KillPelletsAlternateSidesAlongTheBody) {
    snake.deathPelletSpawnFactor = 2.0f;  // one every 0.5
    snake.deathPelletOffset = 0.5f;
    FixedStarts();
    Start();
    Spawn();
    SnakeModel* model = SnakeOf(1);
    ASSERT_NE(model, nullptr);
    ASSERT_EQ(model->snakePositions().Length(), 21);
    const auto& body = model->snakePositions();
    float total = 0.0f;
    for (int i = 0; i < body.Length(); ++i) total += body[i].length;
    spawner->CreateRemoveSnakeMessage(1, 2, 0.0f, SnakeDeathType::BodyCollision, model->headPosition());
    ASSERT_FALSE(deaths.empty());
    EXPECT_NEAR(static_cast<float>(deaths.size()), std::floor(total / 0.5f + 1e-3f), 1.0f);
    const LevelModel levelModel(level);
    for (std::size_t i = 0; i < deaths.size(); ++i) {
        EXPECT_EQ(deaths[i].playerId, 1);
        EXPECT_EQ(deaths[i].killerId, 2);
        const glm::vec3 p = levelModel.GetGlobalPosition(deaths[i].position);
        // A body along x: the side offset is across it, on alternate sides.
        EXPECT_NEAR(std::abs(p.z - 5.0f), 0.5f, 0.01f) << i;
        // The egg sits mid-body, so the first pellet looks back at it; from then on each one
        // looks at the previous pellet's point.
        if (i > 1) {
            const glm::vec3 q = levelModel.GetGlobalPosition(deaths[i - 1].position);
            EXPECT_LT((p.z - 5.0f) * (q.z - 5.0f), 0.0f) << i;
            EXPECT_NEAR(q.x - p.x, 0.5f, 0.01f) << i;  // one every second 0.25 step
        }
    }
    // Kill pellets off: nothing is scattered.
    deaths.clear();
    pellets->DisableKillPellets();
    EXPECT_FALSE(pellets->killPelletsEnabled());
    spawner->CreateRemoveSnakeMessage(1, 2, 0.0f, SnakeDeathType::BodyCollision, model->headPosition());
    EXPECT_TRUE(deaths.empty());
}

TEST_F(PelletGeneratorTest, AFireBallHitLeavesARingOfDeathPellets) {
    Start();
    FireBallDescription ball;
    ball.pelletSpawnFactor = 2.0f;
    ball.pelletSpawnRadius = 2.0f;
    FireBallModel model(ball, nullptr, GroundMaps{}, *controller->networkTime());
    model.Initialize(5, 3, 0.0f, glm::vec3(10.0f, 0.0f, 10.0f), glm::vec3(1.0f, 0.0f, 0.0f));
    struct Row {
        float damage;
        std::vector<float> angles;
    };
    const Row rows[] = {{1.5f, {0.0f, 120.0f, 240.0f}}, {0.25f, {0.0f}}, {1.0f, {0.0f, 180.0f}}};
    const LevelModel levelModel(level);
    for (const Row& row : rows) {
        deaths.clear();
        pellets->OnFireBallImpact(model, FireBallImpactType::Body, 3, std::uint8_t{7}, row.damage);
        ASSERT_EQ(deaths.size(), row.angles.size()) << row.damage;
        for (std::size_t i = 0; i < deaths.size(); ++i) {
            const glm::vec3 p = levelModel.GetGlobalPosition(deaths[i].position) - model.position();
            const float radians = row.angles[i] * 0.017453292f;
            EXPECT_NEAR(p.x, 2.0f * std::cos(radians), 0.01f);
            EXPECT_NEAR(p.z, 2.0f * std::sin(radians), 0.01f);
            EXPECT_EQ(deaths[i].playerId, 7);
            EXPECT_EQ(deaths[i].killerId, 3);
        }
    }
    // A ball that hit nobody leaves nothing.
    deaths.clear();
    pellets->OnFireBallImpact(model, FireBallImpactType::Obstacle, 3, std::nullopt, std::nullopt);
    EXPECT_TRUE(deaths.empty());
}

TEST_F(PelletGeneratorTest, EatenPelletsAreReportedWithTheirEater) {
    FixedStarts();
    Start();
    Spawn();
    PelletModel pellet(regular, glm::vec3(1.0f, 0.0f, 1.0f), "", nullptr, true);
    pellet.Initialize(321, glm::vec3(1.0f, 0.0f, 1.0f));
    ASSERT_NE(SnakeOf(1), nullptr);
    pellets->OnSnakePelletCollision(*SnakeOf(1), pellet);
    ASSERT_EQ(eaten.size(), 1u);
    EXPECT_EQ(eaten[0].entityId, 321);
    EXPECT_EQ(eaten[0].playerId, 1);
}

TEST_F(PelletGeneratorTest, HiddenNonDeathPelletsAreNotMadeAndComeBackLaidOutAfresh) {
    Start();
    pellets->CreateInitialPellets();
    pellets->ToggleNonDeathPellets(false);
    EXPECT_TRUE(pellets->hideNonDeathPellet());
    const std::size_t before = regulars.size();
    DestroyPelletView(regulars[0].id, LevelModel(level).GetGlobalPosition(regulars[0].position), regular);
    EXPECT_EQ(regulars.size(), before);
    // Death pellets are made while hidden.
    pellets->OnFireBallImpact(
        *std::make_unique<FireBallModel>(FireBallDescription{}, nullptr, GroundMaps{}, *controller->networkTime()),
        FireBallImpactType::Head, 1, std::uint8_t{2}, 1.0f);
    EXPECT_FALSE(deaths.empty());
    pellets->ToggleNonDeathPellets(false);  // no change
    pellets->ToggleNonDeathPellets(true);
    EXPECT_FALSE(pellets->hideNonDeathPellet());
    EXPECT_EQ(regulars.size(), before + 100);
    EXPECT_EQ(pellets->cellPelletCounts()[0], 1);
}

}  // namespace
}  // namespace brenmoor::testing
