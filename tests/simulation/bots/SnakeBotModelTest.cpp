/*
 * Checks the decisions of one bot snake and the obstacle geometry behind them. The fixture tests
 * place pellets, walls and snake points round a bot at the origin, run a decision and then read
 * back the chosen heading, direction, scores and lists in range, so whatever a test adds has to be
 * in the grids before it calls Decide. The geometry tests need no fixture: they draw random
 * circles and points, put them through the per-heading lists and compare the answers with a plain
 * scan over the same data. Headings are counted from the facing direction in equal steps, 20
 * degrees apart when there are 18.
 */
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <random>
#include <span>
#include <vector>

#include <gtest/gtest.h>

#include "data/descriptions/PelletDescription.h"
#include "data/descriptions/PowerUpDescriptions.h"
#include "engine/GameObject.h"
#include "simulation/bots/BotUtils.h"
#include "simulation/bots/SnakeBotModel.h"
#include "simulation/controls/IMovementControls.h"
#include "simulation/grids/Grid2DLines.h"
#include "simulation/grids/Grid2DMaxRadiusReference.h"
#include "simulation/grids/ObstacleLine.h"
#include "simulation/models/IPelletManager.h"
#include "simulation/models/PelletModel.h"
#include "simulation/snake/ISnakeManager.h"
#include "simulation/snake/SnakeModel.h"
#include "simulation/time/INetworkTime.h"
#include "support/EngineTestSupport.h"

namespace brenmoor {
namespace {

// Copies a heading's indexes in the order the buckets yield them. Nothing is sorted here, so a
// test that checks or relies on increasing order is testing the buckets themselves.
std::vector<std::uint32_t> ListedUnder(const HeadingBuckets& byHeading, int heading) {
    std::vector<std::uint32_t> list;
    for (const std::uint32_t index : byHeading[heading]) list.push_back(index);
    return list;
}

// Looks snakes up by id without owning them. An id that was not registered gives null, and whoever
// registers a snake has to keep it alive for as long as a decision may look it up.
struct Snakes : ISnakeManager {
    std::map<int, SnakeModel*> byId;
    SnakeModel* FindSnakeModel(std::int32_t id) const override {
        auto it = byId.find(id);
        return it == byId.end() ? nullptr : it->second;
    }
};

// Unlike the snake lookup, this one owns its models; callers get a borrowed pointer, or null for
// an id that was not added.
struct Pellets : IPelletManager {
    std::map<int, std::unique_ptr<PelletModel>> byId;
    PelletModel* FindPelletModel(std::int32_t id) const override {
        auto it = byId.find(id);
        return it == byId.end() ? nullptr : it->second.get();
    }
};

// Constant controls. Attaching them is what sets the player apart from the unsteered snakes in the
// hunting tests.
struct Steering : IMovementControls {
    glm::vec3 direction() const override { return {1, 0, 0}; }
    float normalizedMagnitude() const override { return 1; }
};

// A bot at the origin heading along +x (angle 0), scan distance 12, snakes of collider
// radius 0.5 and scale 1: the corridor of a heading is 1 wide on each side.
class BotFixture : public engine::testing::EngineTest {
protected:
    BotFixture()
        : level(Bounds(glm::vec3(0.0f), glm::vec3(200.0f, 0.0f, 200.0f))),
          grid(16, 64, glm::vec2(0.0f), glm::vec2(200.0f), 1.0f),
          obstacles(16, 8, glm::vec2(0.0f), glm::vec2(200.0f)) {
        snakeDescription.colliderRadius = 0.5f;
        snakeDescription.speed = 5.0f;
        botDescription.maxScanDistance = 12.0f;
        botDescription.maxTargetFromHead = 4.0f;
        pelletDescription.pelletCountGain = 1;
        own = MakeSnake(1);
        snakes.byId[1] = own.get();
        bot = std::make_unique<SnakeBotModel>(botDescription);
        bot->SetContext(own.get(), &grid, &obstacles, &snakes, nullptr, &pellets, nullptr);
    }
    // The grid holds plain pointers to the lines, and the lines are destroyed before the grid
    // because they are declared after it. Taking them out first keeps the grid from pointing at
    // freed lines.
    ~BotFixture() override {
        for (auto& line : lines) obstacles.Remove(line.get());
    }

    std::unique_ptr<SnakeModel> MakeSnake(std::uint8_t id) {
        auto snake = std::make_unique<SnakeModel>(snakeDescription, id, nullptr, level, 0, clock, GroundMaps(), 10.0f,
                                                  0.0f, &obstacles, &grid);
        // The clearances worked out in the tests count on a collider radius of exactly 0.5, so the
        // scale is fixed at 1.
        snake->scale = 1.0f;
        return snake;
    }
    // The 2D point is a ground position: its y becomes world z and the height stays 0. Using an id
    // again replaces the pellet held under it, so a test that counts pellets needs distinct ids.
    void AddPellet(int id, glm::vec2 at) {
        pellets.byId[id] =
            std::make_unique<PelletModel>(pelletDescription, glm::vec3(at.x, 0, at.y), "P", &grid, false);
        pellets.byId[id]->Initialize(static_cast<std::uint16_t>(id), glm::vec3(at.x, 0, at.y));
    }
    // The fixture owns the line and the grid gets its address. Each line is allocated on its own,
    // so the address stays valid when the vector grows.
    void AddWall(glm::vec2 a, glm::vec2 b) {
        lines.push_back(std::make_unique<ObstacleLine>(a, b, glm::vec2(0)));
        obstacles.Insert(lines.back().get());
    }
    void Decide() { bot->Update(glm::vec2(0), 0.0f); }

    // The order of these members matters. The level, grids, clock and lookups come before the
    // snake and the bot that are given their addresses, so they are destroyed after them.
    SnakeDescription snakeDescription;
    SnakeBotDescription botDescription;
    PelletDescription pelletDescription;
    LevelModel level;
    Grid2DMaxRadiusReference grid;
    Grid2DLines obstacles;
    FixedNetworkTime clock{false};
    Snakes snakes;
    Pellets pellets;
    std::vector<std::unique_ptr<ObstacleLine>> lines;
    std::unique_ptr<SnakeModel> own;
    std::unique_ptr<SnakeBotModel> bot;
};

TEST_F(BotFixture, WithNothingInRangeGoesStraightOn) {
    Decide();
    // With nothing in range the clearance scores are 0, whereas the wall test below expects 1 for
    // a fully clear heading once an obstacle is near. All headings tie here, and the tie goes to
    // heading 0.
    ASSERT_EQ(bot->distanceScores().size(), 18u);
    for (float score : bot->distanceScores()) EXPECT_EQ(score, 0.0f);
    for (float score : bot->pelletScores()) EXPECT_EQ(score, 0.0f);
    EXPECT_EQ(bot->chosenHeading(), 0);
    EXPECT_EQ(bot->direction(), bot->headDirections()[0]);
    EXPECT_NEAR(bot->direction().x, 1.0f, 1e-6f);
    EXPECT_FALSE(bot->isSpeedingUp());
    EXPECT_EQ(bot->normalizedMagnitude(), 1.0f);
    // The headings are working data of the last decision, so they must be read before this call.
    bot->ClearTempData();
    EXPECT_TRUE(bot->headDirections().empty());
}

TEST_F(BotFixture, AimsStraightAtFoodAheadOnlyWhenTheWayIsClear) {
    // Heading 1 is 20 degrees off, so the pellet lies 5 * sin(20°) = 1.71 to its side, beyond the
    // corridor's 1.
    AddPellet(7, {5.0f, 0.0f});  // inside the corridor of heading 0 only
    Decide();
    EXPECT_EQ(bot->chosenHeading(), 0);
    EXPECT_EQ(bot->closestCollectibles()[0].id, 7);
    // Entries are kept by heading, and a type id of 0 marks a heading with no collectible.
    EXPECT_EQ(bot->closestCollectibles()[1].typeId, 0);
    // When aiming, the direction is the whole offset to the food, 5 long here. When steering along
    // a heading it is that heading's own vector, of length 1.
    EXPECT_EQ(bot->direction(), glm::vec3(5.0f, 0.0f, 0.0f));

    // A wall just behind leaves some heading less clear than the snake's speed: it steers
    // along heading 0 instead of aiming.
    AddWall({-1.5f, -5.0f}, {-1.5f, 5.0f});
    // Heading 9 points straight back at the wall. By the rule that leaves 2 before a wall at 3, a
    // wall at 1.5 leaves 0.5, well under the speed of 5.
    Decide();
    EXPECT_EQ(bot->chosenHeading(), 0);
    EXPECT_EQ(bot->direction(), bot->headDirections()[0]);
}

TEST_F(BotFixture, FoodToTheSideWinsItsHeading) {
    const float radians = 80.0f * 0.017453292f;
    // At 20 degrees a heading, 80 degrees is exactly heading 4. The neighbouring headings pass the
    // pellet 1.71 to the side, outside their corridors, so no other heading scores it.
    AddPellet(3, {5.0f * std::cos(radians), 5.0f * std::sin(radians)});
    Decide();
    EXPECT_EQ(bot->chosenHeading(), 4);
    EXPECT_FLOAT_EQ(bot->direction().x, 5.0f * std::cos(radians));
    EXPECT_FLOAT_EQ(bot->direction().z, 5.0f * std::sin(radians));
}

TEST_F(BotFixture, TurnsAwayFromAWallOrASnakeAhead) {
    AddWall({3.0f, -20.0f}, {3.0f, 20.0f});
    Decide();
    // The corridor's half width of 1 is taken off the distance to a wall that lies straight
    // across: 3 - 1 = 2.
    EXPECT_NEAR(BotUtils::FindDistanceToObstacleLine(bot->obstacleLinesInRange(), {{{3.0f, -20.0f}, {3.0f, 20.0f}}},
                                                     glm::vec2(0), {1, 0, 0}, {0, 0, 1}, 1.0f, 12.0f),
                2.0f, 1e-6f);
    int chosen = bot->chosenHeading();
    EXPECT_NE(chosen, 0);
    EXPECT_EQ(bot->distanceScores()[static_cast<std::size_t>(chosen)], 1.0f);  // a fully clear heading
    EXPECT_EQ(bot->direction(), bot->headDirections()[static_cast<std::size_t>(chosen)]);

    // The walls leave the grid before they are freed, so the second half of the test sees only the
    // snake. Clearing the list also leaves the fixture's destructor nothing to remove twice.
    for (auto& line : lines) obstacles.Remove(line.get());
    lines.clear();
    auto other = MakeSnake(2);
    snakes.byId[2] = other.get();
    // Seven body points at x = 4, with z from -3 to 3 and ids 7 to 13, go straight into the grid
    // under the type id of snake 2. The snake model is needed for the lookup that turns those
    // points into circles.
    for (int i = -3; i <= 3; ++i)
        grid.GetGrid().Insert(Grid2DMaxRadiusObject{Grid2DMaxRadiusObjectType::GetTypeId(2), 10 + i,
                                                    glm::vec2(4.0f, static_cast<float>(i))});
    Decide();
    ASSERT_EQ(bot->snakesCollidersInRange().size(), 7u);
    // Body circles of radius 0.5 grown by the bot's width 1: heading 0 is clear for 4 - 1.5.
    std::vector<glm::vec2> offsets;
    // The offsets run parallel to the colliders in range, so they have to be computed from the
    // same list before the distance is asked for. The circle on the axis decides: those at z = 1
    // and -1 are met later, at 4 - sqrt(1.5² - 1) = 2.88.
    BotUtils::CalculateSnakeColliderOffsets(snakes, bot->snakesCollidersInRange(), offsets, glm::vec2(0));
    EXPECT_FLOAT_EQ(BotUtils::FindDistanceToSnake(snakes, bot->snakesCollidersInRange(), offsets, glm::vec2(0),
                                                  {1, 0, 0}, {0, 0, 1}, 1.0f, 12.0f),
                    2.5f);
    EXPECT_NE(bot->chosenHeading(), 0);
    EXPECT_EQ(bot->distanceScores()[static_cast<std::size_t>(bot->chosenHeading())], 1.0f);
}

// The scan over the obstacles made once per decision gives, heading by heading, exactly the
// distance of the scan over every collider: unknown snakes and circles too far off to stop
// any heading are left out, nothing else, and the order of the rest is kept.
TEST(BotSnakeObstacles, GiveTheCollidersScanDistancesExactly) {
    // A fixed seed repeats the same draws on each run, so the trial number in a failure message is
    // enough to find the case again.
    std::mt19937 random(2026);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    constexpr float kMaxScan = 12.0f;
    std::size_t made = 0;
    std::size_t kept = 0;
    // Few circles per decision, so that the far ones still decide headings.
    for (int trial = 0; trial < 300; ++trial) {
        const float width = 0.5f + 0.5f * static_cast<float>(trial % 4);
        std::vector<BotUtils::SnakeCollider> colliders;
        std::vector<glm::vec2> offsets;
        for (int i = 0; i < 1 + trial % 9; ++i) {
            // Round the head out to the query's 14, crowded near the edge of what can stop.
            const float angle = unit(random) * 6.2831853f;
            // Whether a far circle counts depends on its grown radius. At distance 14, a reach of
            // 0.75 is first met at 13.25, beyond the scan of 12, while a reach of 3.25 is met at
            // 10.75 and has to be kept.
            const float distance = i % 2 == 0 ? 11.5f + 2.5f * unit(random) : 14.0f * unit(random);
            offsets.emplace_back(distance * std::cos(angle), distance * std::sin(angle));
            // The second flag is false only for i = 3 and the third is true for 0, 4 and 8, so a
            // trial needs at least four circles before it holds one of each kind.
            colliders.push_back(BotUtils::SnakeCollider{0.25f + unit(random), i % 7 != 3, i % 4 == 0});
        }
        std::vector<BotUtils::SnakeObstacle> obstacles;
        BotUtils::CalculateSnakeObstacles(colliders, offsets, width, kMaxScan, obstacles);
        made += colliders.size();
        kept += obstacles.size();
        for (int k = 0; k < 360; ++k) {
            // One degree a step, shifted by 0.01 radians so that the headings do not fall exactly
            // on the axes.
            const float heading = static_cast<float>(k) * 0.0174532925f + 0.01f;
            const glm::vec3 d(std::cos(heading), 0.0f, std::sin(heading));
            // The heading turned a quarter turn in the ground plane; its dot product with an
            // offset is the distance to the side.
            const glm::vec3 n(-d.z, 0.0f, d.x);
            // The obstacle list was made for the full scan of 12, and the same list must also
            // serve a shorter scan.
            for (const float maxDistance : {kMaxScan, 3.0f}) {
                // Floats are compared with no tolerance, so both scans have to do the same
                // arithmetic in the same order. Regrouping terms in just one of them can fail
                // this.
                ASSERT_EQ(BotUtils::FindDistanceToSnake(obstacles, d, n, maxDistance),
                          BotUtils::FindDistanceToSnake(colliders, offsets, d, n, width, maxDistance))
                    << "trial " << trial << ", heading " << k << ", max " << maxDistance;
            }
        }
    }
    // Without this check, a list that kept every circle would pass as well.
    EXPECT_LT(kept, made);  // the far ones were left out
}

TEST(BotSnakeObstacles, ApproximateBearingIsWithinAQuarterDegree) {
    for (int k = 0; k <= 36000; ++k) {
        const double radians = (static_cast<double>(k) / 100.0 - 180.0) * 3.14159265358979 / 180.0;
        // The bearing must not depend on length, so tiny and large vectors are held to the same
        // limit.
        for (const double length : {1e-3, 1.0, 250.0}) {
            const auto x = static_cast<float>(length * std::cos(radians));
            const auto y = static_cast<float>(length * std::sin(radians));
            // The reference is taken from the rounded floats, not from the angle they came from,
            // so their rounding is not counted as an error of the approximation.
            const double exact = std::atan2(static_cast<double>(y), static_cast<double>(x)) * 180.0 / 3.14159265358979;
            double error = std::abs(BotUtils::ApproximateBearing(x, y) - exact);
            error = std::min(error, 360.0 - error);  // -180 and 180 are one bearing
            ASSERT_LT(error, 0.25) << "at " << k << " hundredths past -180, length " << length;
        }
    }
    // A zero vector has no bearing, and the answer is fixed at 0.
    EXPECT_EQ(BotUtils::ApproximateBearing(0.0f, 0.0f), 0.0f);
}

// Each heading's list of obstacles gives exactly the distance of the scan over every
// obstacle, for any facing: circles grazing a corridor's edge, circles round the head and wide
// ones included. Only circles that cannot touch a heading's corridor are left off its list.
TEST(BotSnakeObstacles, HeadingListsGiveTheFullScanDistancesExactly) {
    std::mt19937 random(2027);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    constexpr int kHeadings = 18;
    constexpr float kStep = 20.0f;
    constexpr float kMaxScan = 12.0f;
    std::size_t listed = 0;
    std::size_t full = 0;
    HeadingBuckets byHeading;
    for (int trial = 0; trial < 400; ++trial) {
        const float facing = -180.0f + 360.0f * unit(random);
        std::vector<BotUtils::SnakeObstacle> obstacles;
        for (int i = 0; i < 1 + trial % 40; ++i) {
            // One circle in eleven may reach as far as 8, so that it can touch the corridors of
            // many headings at once.
            const float reach = i % 11 == 5 ? 8.0f * unit(random) : 0.5f + 1.5f * unit(random);
            const float bearing = 6.2831853f * unit(random);
            const float distance = i % 13 == 7 ? 0.3f * unit(random) : 14.0f * unit(random);
            glm::vec2 offset(distance * std::cos(bearing), distance * std::sin(bearing));
            if (i % 5 == 2) {
                // On the edge of a heading's corridor: reach across it, just inside or outside.
                const float heading = (facing + kStep * static_cast<float>(i % kHeadings)) * 0.0174532925f;
                const glm::vec2 along(std::cos(heading), std::sin(heading));
                const glm::vec2 across(-along.y, along.x);
                // The factor differs from 1 by at most half a millionth, which is a handful of
                // float steps. A list built from rounded bearings needs some margin to keep the
                // circles that fall just inside.
                const float side = (i % 2 == 0 ? 1.0f : -1.0f) * reach * (1.0f + (unit(random) - 0.5f) * 1e-6f);
                offset = along * (0.1f + 12.0f * unit(random)) + across * side;
            }
            obstacles.push_back(BotUtils::SnakeObstacle{offset, reach});
        }
        // A circle centred on the head itself has no bearing to be filed by, yet the lists must
        // still give the full scan's answer.
        if (trial % 50 == 0) obstacles.push_back(BotUtils::SnakeObstacle{glm::vec2(0.0f), 1.0f});
        const glm::vec3 first = SnakeModel::GetDirectionFromAngle(facing);
        // The lists hold positions in the obstacles vector, so that vector must stay as it is
        // until the lookups below are done. The same buckets serve every trial, so each call has
        // to replace the earlier contents.
        BotUtils::CalculateHeadingObstacles(obstacles, first, kHeadings, byHeading);
        ASSERT_EQ(byHeading.headingCount(), kHeadings);
        for (int k = 0; k < kHeadings; ++k) {
            const glm::vec3 d = SnakeModel::GetDirectionFromAngle(facing + kStep * static_cast<float>(k));
            const glm::vec3 n(-d.z, 0.0f, d.x);
            const std::vector<std::uint32_t> list = ListedUnder(byHeading, k);
            ASSERT_TRUE(std::is_sorted(list.begin(), list.end()));
            listed += list.size();
            full += obstacles.size();
            for (const float maxDistance : {kMaxScan, 3.0f}) {
                ASSERT_EQ(BotUtils::FindDistanceToSnake(obstacles, byHeading[k], d, n, maxDistance),
                          BotUtils::FindDistanceToSnake(obstacles, d, n, maxDistance))
                    << "trial " << trial << ", heading " << k << ", max " << maxDistance;
            }
        }
    }
    // Exact distances alone would not show that the lists save work, since lists naming every
    // circle give them too.
    EXPECT_LT(listed * 2, full);  // most headings skip most circles
}

// A heading's candidates hold every point in its corridor ahead (the collectibles a heading
// scores), for corridors narrow and wide and headings counted one way or another.
TEST(BotSnakeObstacles, HeadingCandidatesHoldEveryPointInTheCorridorAhead) {
    std::mt19937 random(2028);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    HeadingBuckets byHeading;
    // Seven headings give a step of about 51.43 degrees, which tests a spacing that is not a whole
    // number of degrees.
    for (const int headings : {18, 24, 7}) {
        const float step = 360.0f / static_cast<float>(headings);
        for (int trial = 0; trial < 200; ++trial) {
            // Facings run up to one and a half turns either way, so angles outside -180 to 180 are
            // covered.
            const float facing = -540.0f + 1080.0f * unit(random);
            const float reach = trial % 3 == 0 ? 0.3f : 0.3f + 4.0f * unit(random);
            std::vector<glm::vec2> offsets;
            for (int i = 0; i < 30; ++i) {
                const float bearing = 6.2831853f * unit(random);
                // Some points are kept within the corridor's half width of the head, where a point
                // is in the corridor of every heading it lies ahead of.
                const float distance = i % 9 == 4 ? reach * unit(random) : 14.0f * unit(random);
                offsets.emplace_back(distance * std::cos(bearing), distance * std::sin(bearing));
            }
            BotUtils::CalculateHeadingCandidates(offsets, reach, SnakeModel::GetDirectionFromAngle(facing), headings,
                                                 byHeading);
            ASSERT_EQ(byHeading.headingCount(), headings);
            for (int k = 0; k < headings; ++k) {
                const glm::vec3 d = SnakeModel::GetDirectionFromAngle(facing + step * static_cast<float>(k));
                const std::vector<std::uint32_t> list = ListedUnder(byHeading, k);
                for (std::uint32_t i = 0; i < offsets.size(); ++i) {
                    const glm::vec2& o = offsets[i];
                    // The first term is the distance ahead and the second the distance to the
                    // side; o.y holds world z. With d along +x and o = (5, 0.2), the point is 5
                    // ahead and 0.2 to the side.
                    const bool inCorridor = d.x * o.x + d.z * o.y > 0.0f && std::abs(d.x * o.y - d.z * o.x) <= reach;
                    // The check goes one way: a listed point outside the corridor does not fail.
                    // The lists narrow the search but do not replace the corridor test.
                    if (!inCorridor) continue;
                    ASSERT_TRUE(std::binary_search(list.begin(), list.end(), i))
                        << headings << " headings, trial " << trial << ", heading " << k << ", point " << i;
                }
            }
        }
    }
}

// Bodies as a decision meets them: chains of close circles, a wider head first, some round
// the head, some grazing a heading's corridor from the side, some far off. The circles of a
// chain are filed together; each heading's list still gives exactly the full scan's distance
// and holds every point of its corridor ahead.
TEST(BotSnakeObstacles, ChainsOfCirclesFiledTogetherGiveTheFullScanDistancesExactly) {
    std::mt19937 random(2032);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    constexpr float kStep = 20.0f;
    constexpr int kHeadings = 18;
    HeadingBuckets byHeading;
    HeadingBuckets candidates;
    for (int trial = 0; trial < 300; ++trial) {
        const float facing = -180.0f + 360.0f * unit(random);
        const float bodyReach = 0.4f + 2.0f * unit(random);
        std::vector<BotUtils::SnakeObstacle> obstacles;
        std::vector<glm::vec2> points;
        for (int chain = 0; chain < 1 + trial % 6; ++chain) {
            const float bearing = 6.2831853f * unit(random);
            // The third chain starts within 2 of the head, so its circles can lie round it and
            // span many bearings.
            const float distance = chain == 2 ? 2.0f * unit(random) : 1.0f + 12.0f * unit(random);
            glm::vec2 at(distance * std::cos(bearing), distance * std::sin(bearing));
            if (chain == 1) {
                // Along the edge of a heading's corridor, just inside or just outside it.
                const float heading = (facing + kStep * static_cast<float>(trial % kHeadings)) * 0.0174532925f;
                const glm::vec2 along(std::cos(heading), std::sin(heading));
                const glm::vec2 across(-along.y, along.x);
                at = along * (1.0f + 8.0f * unit(random)) +
                     across * (bodyReach * (1.0f + (unit(random) - 0.5f) * 1e-6f));
            }
            float direction = 6.2831853f * unit(random);
            // In every fourth trial the circles almost coincide, which gives long runs of
            // neighbours with nearly the same bearing.
            const float spacing = trial % 4 == 0 ? 0.05f : 0.1f + 0.6f * unit(random);
            // With up to 90 circles, a chain can be longer than a block of 64 indexes.
            const int length = 1 + static_cast<int>(random() % 90);
            for (int i = 0; i < length; ++i) {
                // Every other chain opens with a circle of twice the reach, so a chain's circles
                // cannot be taken to share one reach.
                const float reach = i == 0 && chain % 2 == 0 ? 2.0f * bodyReach : bodyReach;
                obstacles.push_back(BotUtils::SnakeObstacle{at, reach});
                points.push_back(at);
                // Each step turns by at most 0.3 radians, so the chain bends like a body and does
                // not jump about.
                direction += (unit(random) - 0.5f) * 0.6f;
                at += spacing * glm::vec2(std::cos(direction), std::sin(direction));
            }
        }
        const glm::vec3 first = SnakeModel::GetDirectionFromAngle(facing);
        BotUtils::CalculateHeadingObstacles(obstacles, first, kHeadings, byHeading);
        // The candidates use one reach for all points, so the wider first circles matter only to
        // the obstacle lists.
        BotUtils::CalculateHeadingCandidates(points, bodyReach, first, kHeadings, candidates);
        for (int k = 0; k < kHeadings; ++k) {
            const glm::vec3 d = SnakeModel::GetDirectionFromAngle(facing + kStep * static_cast<float>(k));
            const glm::vec3 n(-d.z, 0.0f, d.x);
            for (const float maxDistance : {12.0f, 3.0f}) {
                ASSERT_EQ(BotUtils::FindDistanceToSnake(obstacles, byHeading[k], d, n, maxDistance),
                          BotUtils::FindDistanceToSnake(obstacles, d, n, maxDistance))
                    << "trial " << trial << ", heading " << k << ", max " << maxDistance;
            }
            const std::vector<std::uint32_t> list = ListedUnder(candidates, k);
            for (std::uint32_t i = 0; i < points.size(); ++i) {
                const glm::vec2& o = points[i];
                if (!(d.x * o.x + d.z * o.y > 0.0f && std::abs(d.x * o.y - d.z * o.x) <= bodyReach)) continue;
                ASSERT_TRUE(std::binary_search(list.begin(), list.end(), i))
                    << "trial " << trial << ", heading " << k << ", point " << i;
            }
        }
    }
}

// Heading 8 is 160 degrees and heading 10 is 200, on either side of straight back. A best heading
// of 12 is 240 degrees, which is 120 to the right; when the left is clearer it becomes 160 to the
// left.
TEST(BotSideChoice, TurnsRoundThroughTheClearerSideAtMostHeadingEightOrTen) {
    struct Case {
        int best;
        int blocked;  // index given a low clearance, -1 for none
        int expected;
    };
    const Case cases[] = {
        {1, 5, 1},     // never capped
        {17, 5, 17},   // never capped
        {12, 15, 8},   // left (1..11) clearer: round through the left, capped at 8
        {5, 3, 10},    // right clearer: at least heading 10
        {12, -1, 12},  // equal sides: unchanged
        {0, 3, 0},
    };
    for (const Case& c : cases) {
        std::vector<float> scores(18, 1.0f);
        // A single lowered score is enough to tip the comparison between the sides, and with -1
        // they stay equal.
        if (c.blocked >= 0) scores[static_cast<std::size_t>(c.blocked)] = 0.2f;
        EXPECT_EQ(SnakeBotModel::ChooseSide(c.best, scores), c.expected) << "best " << c.best;
    }
}

TEST_F(BotFixture, HuntingThePlayerDropsOtherFood) {
    // The bot already exists at this point, so the test relies on it reading the description at
    // each decision.
    botDescription.targetPlayer = true;
    Steering steering;
    auto player = MakeSnake(0);
    player->SetMovementControls(&steering);
    player->eggPosition = glm::vec3(3.0f, 0.0f, 0.0f);
    snakes.byId[0] = player.get();
    // At distance 5 this pellet is inside the scan of 12, so it is missing from the list only
    // because the bot is hunting.
    AddPellet(4, {0.0f, 5.0f});
    // The player's head is at x = 3 and the limit from it is 4: the point at 3.5 is 0.5 away and
    // counts as food, while the one at 9 is 6 away and does not.
    grid.GetGrid().Insert(Grid2DMaxRadiusObject{Grid2DMaxRadiusObjectType::GetTypeId(0), 1, glm::vec2(3.5f, 0.0f)});
    grid.GetGrid().Insert(Grid2DMaxRadiusObject{Grid2DMaxRadiusObjectType::GetTypeId(0), 2, glm::vec2(9.0f, 0.0f)});
    Decide();
    ASSERT_EQ(bot->collectiblesInRange().size(), 1u);
    // Type ids of snake points are 150 plus the snake's id here, so the player's are 150 and those
    // of snake 3 are 153.
    EXPECT_EQ(bot->collectiblesInRange()[0].typeId, 150);
    EXPECT_EQ(bot->collectiblesInRange()[0].id, 1);
    // The body point far from the player's head is an obstacle, not food.
    ASSERT_EQ(bot->snakesCollidersInRange().size(), 1u);
    EXPECT_EQ(bot->snakesCollidersInRange()[0].id, 2);
    player->SetMovementControls(nullptr);
}

// Points of a snake nobody steers lie among the player's, near the player's head and their
// own: each run of points is judged by its own snake, and only the player's are food.
TEST_F(BotFixture, HuntingThePlayerTakesNoOtherSnakeForFood) {
    botDescription.targetPlayer = true;
    Steering steering;
    auto player = MakeSnake(0);
    player->SetMovementControls(&steering);
    player->eggPosition = glm::vec3(3.0f, 0.0f, 0.0f);
    snakes.byId[0] = player.get();
    auto other = MakeSnake(3);
    other->eggPosition = glm::vec3(3.0f, 0.0f, 0.5f);
    snakes.byId[3] = other.get();
    const auto point = [&](int snake, int id, glm::vec2 at) {
        grid.GetGrid().Insert(Grid2DMaxRadiusObject{Grid2DMaxRadiusObjectType::GetTypeId(snake), id, at});
    };
    point(0, 1, {3.5f, 0.0f});
    // This point is about 0.57 from the player's head and 0.41 from its own, well within the limit
    // of 4. Distance alone would make it food.
    point(3, 1, {3.4f, 0.4f});
    point(0, 2, {3.2f, -0.3f});
    point(3, 2, {3.1f, 0.6f});
    Decide();
    ASSERT_EQ(bot->collectiblesInRange().size(), 2u);
    for (const Grid2DMaxRadiusObject& food : bot->collectiblesInRange()) EXPECT_EQ(food.typeId, 150);
    ASSERT_EQ(bot->snakesCollidersInRange().size(), 2u);
    for (const Grid2DMaxRadiusObject& body : bot->snakesCollidersInRange()) EXPECT_EQ(body.typeId, 153);
    player->SetMovementControls(nullptr);
}

TEST_F(BotFixture, SpeedsUpWhenAnotherHeadIsClose) {
    // The sum is the x gap plus the z gap between the heads, split evenly: 1.9 puts them 0.95
    // apart on each axis and 2.1 puts them 1.05 apart, just either side of the limit.
    for (float sum : {1.9f, 2.1f}) {
        auto other = MakeSnake(2);
        // Positions go in oldest first, from x = 10 at time -2 to x = 20 at time 0. One unit every
        // 0.2 matches the described speed of 5.
        for (int i = 10; i >= 0; --i)
            other->snakePositionBuffer.TryInsertNewPosition(0, glm::vec3(20.0f - static_cast<float>(i), 0.0f, 0.0f),
                                                            -0.2f * static_cast<float>(i), 5.0f);
        other->SetIsUpdated(true, 0.0f);
        other->ProcessGridModifications();
        // The body has to have reached the grid by now, or the bot could not find the other snake
        // there.
        ASSERT_GT(other->gridMirror().Count(), 0);
        snakes.byId[2] = other.get();
        glm::vec2 head = other->headCollider().position + glm::vec2(other->colliderRadius(), 0.0f);
        own->eggPosition = glm::vec3(head.x - sum * 0.5f, 0.0f, head.y - sum * 0.5f);
        Decide();
        EXPECT_EQ(bot->isSpeedingUp(), sum < 2.0f) << sum;
        // The snake dies at the end of this round, so its points and its lookup entry go first.
        // Otherwise the next round would meet leftovers of it.
        other->RemoveAllGridSnakePositions();
        snakes.byId.erase(2);
    }
}

TEST_F(BotFixture, UsesAMagnetBombWithFiftyCollectiblesAndWaitsASecond) {
    MagnetBombPowerUpDescription magnetBomb;
    magnetBomb.duration = 5.0f;
    // 49 pellets in a row behind the bot, from x = -2 to -6.8, are one short of the number that
    // triggers the bomb.
    for (int i = 0; i < 49; ++i) AddPellet(100 + i, {-2.0f - 0.1f * static_cast<float>(i), 1.0f});
    ASSERT_NE(own->AddPowerUp(magnetBomb, true), nullptr);
    engine::GameObject* host = engine::GameObject::Create("Bots");
    engine::Component* routineHost = host->AddComponent<engine::testing::Recorder>(&log);
    int uses = 0;
    engine::Subscription subscription = bot->PowerUpUsedEvent.Subscribe([&uses] { ++uses; });
    engine.Step(2.0f);

    // The power-up step judges the collectibles found by the last decision, so a decision has to
    // come before it each time.
    Decide();
    bot->UpdatePowerUp(*routineHost);
    EXPECT_FALSE(bot->isPowerUpUsed());

    AddPellet(200, {-8.0f, 1.0f});
    Decide();
    EXPECT_EQ(bot->collectiblesInRange().size(), 50u);
    bot->UpdatePowerUp(*routineHost);
    EXPECT_TRUE(bot->isPowerUpUsed());
    EXPECT_EQ(uses, 1);
    engine.Step(0.1f);  // the use is signalled until the end of its frame
    EXPECT_FALSE(bot->isPowerUpUsed());

    // Within a second of the last use nothing more is used, even with a fresh power-up.
    own->AddPowerUp(magnetBomb, true);
    Decide();
    bot->UpdatePowerUp(*routineHost);
    EXPECT_FALSE(bot->isPowerUpUsed());
    // Together with the earlier step of 0.1, this brings the time since the first use to 1.1, past
    // the one second wait.
    engine.Step(1.0f);
    Decide();
    bot->UpdatePowerUp(*routineHost);
    EXPECT_TRUE(bot->isPowerUpUsed());
    EXPECT_EQ(uses, 2);
}

}  // namespace
}  // namespace brenmoor
