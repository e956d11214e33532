#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <tuple>
#include <vector>

#include "data/descriptions/PelletDescription.h"
#include "data/descriptions/PowerUpDescriptions.h"
#include "engine/Time.h"
#include "offline/server/CollisionManager.h"
#include "presentation/snake/SnakeView.h"
#include "simulation/fireballs/FireBallModel.h"
#include "simulation/grids/Grid2DMaxRadiusReference.h"
#include "simulation/level/GroundMaps.h"
#include "simulation/models/KillCoinModel.h"
#include "simulation/powerups/PowerUpModel.h"
#include "simulation/snake/SnakeModel.h"
#include "simulation/time/INetworkTime.h"
#include "tests/offline/server/OfflineServerTestFixture.h"

namespace brenmoor::testing {
namespace {

// A running match whose referee the test drives by hand: a grid entry of snake B placed on
// snake A's head stands for the contact.
class CollisionManagerTest : public OfflineServerTest {
protected:
    void SetUp() override {
        BuildMatch(endless, true);
        CreateServer(endless);
        StartMatch();
        Frames(4);
        collisions = server->collisionManager();
        ASSERT_NE(collisions, nullptr);
        collisions->SetEnabled(false);  // one pass at a time, by the test
        snakes = controller->snakeManager()->GetSnakes();
        // The bots' snakes: the local one has no steering here, so no colliders.
        ASSERT_GE(snakes.size(), 3u);
        a = snakes[1];
        b = snakes[2];
        ASSERT_TRUE(a->model()->collidersActive());
        ASSERT_TRUE(b->model()->collidersActive());
        subscription =
            collisions->SnakeSnakeCollisionEvent.Subscribe([this](SnakeView* dead, SnakeView* killer, bool head) {
                deaths.emplace_back(dead->model()->id(), killer->model()->id(), head);
            });
        obstacleSubscription =
            collisions->SnakeObstacleCollisionEvent.Subscribe([this](SnakeView*) { ++obstacleDeaths; });
    }
    // B's body point, or B's head object, filed on A's head.
    Grid2DMaxRadiusObject PlaceOnHeadOfA(bool bHeadObject) {
        Grid2DMaxRadiusObject object = b->model()->headCollider();
        if (!bHeadObject) object.id = 999999;
        object.position = a->model()->headCollider().position;
        controller->gridReference()->GetGrid().Insert(object);
        return object;
    }
    void Remove(const Grid2DMaxRadiusObject& object) { controller->gridReference()->GetGrid().Remove(object); }

    CollisionManager* collisions = nullptr;
    std::vector<SnakeView*> snakes;
    SnakeView* a = nullptr;
    SnakeView* b = nullptr;
    std::vector<std::tuple<int, int, bool>> deaths;
    int obstacleDeaths = 0;
    engine::Subscription subscription;
    engine::Subscription obstacleSubscription;
};

TEST_F(CollisionManagerTest, BodyContactKillsTheTesterUnlessHarmlessOrGhost) {
    const auto object = PlaceOnHeadOfA(false);
    collisions->harmfulCollisionActive = false;
    collisions->Update();
    EXPECT_TRUE(deaths.empty());

    collisions->harmfulCollisionActive = true;
    a->model()->SetGhostModeActive(true);
    collisions->Update();
    EXPECT_TRUE(deaths.empty());
    a->model()->SetGhostModeActive(false);

    collisions->Update();
    ASSERT_EQ(deaths.size(), 1u);
    EXPECT_EQ(deaths[0],
              std::make_tuple(static_cast<int>(a->model()->id()), static_cast<int>(b->model()->id()), false));
    EXPECT_EQ(collisions->deadSnakes().count(a), 1u);
    EXPECT_EQ(obstacleDeaths, 0);  // a snake that died tests no obstacle
    Remove(object);
}

TEST_F(CollisionManagerTest, HeadOnIsJudgedByTheHeavierSideAndTheNeckThreshold) {
    const auto object = PlaceOnHeadOfA(true);
    SnakeDescription& snakeDescription = snake;  // every snake of the match
    struct Case {
        float aPellets;
        float bPellets;
        float threshold;
        // (dead, killer, head) expected, or none
        bool anyDeath;
        bool aDies;
    };
    const Case cases[] = {
        {10.0f, 10.0f, -2.0f, true, true},   // equal, always "into the neck": A dies by head
        {10.0f, 10.0f, 2.0f, true, false},   // equal, never: B dies by body
        {5.0f, 10.0f, -2.0f, false, false},  // lighter A leaves it to B's side
    };
    for (const Case& c : cases) {
        deaths.clear();
        a->model()->SetPelletCount(c.aPellets);
        b->model()->SetPelletCount(c.bPellets);
        snakeDescription.headCollisionDotThreshold = c.threshold;
        collisions->Update();
        if (!c.anyDeath) {
            EXPECT_TRUE(deaths.empty()) << c.aPellets;
            continue;
        }
        ASSERT_EQ(deaths.size(), 1u) << c.threshold;
        const int aId = a->model()->id();
        const int bId = b->model()->id();
        if (c.aDies) {
            EXPECT_EQ(deaths[0], std::make_tuple(aId, bId, true));
        } else {
            EXPECT_EQ(deaths[0], std::make_tuple(bId, aId, false));
        }
    }
    snakeDescription.headCollisionDotThreshold = 0.0f;
    Remove(object);
}

TEST_F(CollisionManagerTest, AHeadRecordOutweighsBodyRecordsOfTheSameSnake) {
    const auto head = PlaceOnHeadOfA(true);
    const auto body = PlaceOnHeadOfA(false);
    a->model()->SetPelletCount(10.0f);
    b->model()->SetPelletCount(10.0f);
    SnakeDescription& snakeDescription = snake;         // every snake of the match
    snakeDescription.headCollisionDotThreshold = 2.0f;  // A never runs into B's neck
    collisions->Update();
    ASSERT_EQ(deaths.size(), 1u);
    // Judged by the head record: B dies, not A by the body contact.
    EXPECT_EQ(std::get<0>(deaths[0]), b->model()->id());
    snakeDescription.headCollisionDotThreshold = 0.0f;
    Remove(head);
    Remove(body);
}

TEST_F(CollisionManagerTest, ABodyOfASnakeThatDiedThisFrameStillKills) {
    // A runs into B's body and dies first (lower id); B's head lies on A's body in the same pass.
    const auto bBody = PlaceOnHeadOfA(false);
    Grid2DMaxRadiusObject aBody = a->model()->headCollider();
    aBody.id = 999998;
    aBody.position = b->model()->headCollider().position;
    controller->gridReference()->GetGrid().Insert(aBody);
    collisions->Update();
    const int aId = a->model()->id();
    const int bId = b->model()->id();
    EXPECT_EQ(deaths, (std::vector<std::tuple<int, int, bool>>{{aId, bId, false}, {bId, aId, false}}));
    EXPECT_EQ(collisions->deadSnakes().count(a), 1u);
    EXPECT_EQ(collisions->deadSnakes().count(b), 1u);
    Remove(bBody);
    Remove(aBody);
}

TEST_F(CollisionManagerTest, AMagnetWidensThePickUpReachButNotTheHeadsReach) {
    // A kill coin and a body point of B, each 1.5 beyond the plain reach of A's head and within
    // the magnet's 3.
    KillCoinDescription coinDescription;
    KillCoinModel coin(coinDescription, 42, 1, glm::vec3(0.0f), nullptr);
    collisions->getKillCoinModel = [&coin](std::uint16_t id) { return id == 42 ? &coin : nullptr; };
    const glm::vec2 head = a->model()->headCollider().position;
    const float reach = a->model()->colliderRadius();
    MagnetPowerUpDescription magnetDescription;
    magnetDescription.duration = 100.0f;
    magnetDescription.addedColliderRadius = 3.0f;
    FixedNetworkTime clock(false);
    MagnetPowerUpModel magnet(magnetDescription, clock);
    PowerUpModel* held = a->model()->powerUpModel;
    int taken = 0;
    auto taking = collisions->SnakeKillCoinCollisionEvent.Subscribe([&](SnakeView* taker, KillCoinModel* c) {
        if (taker == a && c == &coin) ++taken;
    });
    struct Case {
        bool magnetRunning;
        int taken;
    };
    Grid2DMaxRadius& grid = controller->gridReference()->GetGrid();
    for (const Case c : {Case{false, 0}, Case{true, 1}}) {
        taken = 0;
        const Grid2DMaxRadiusObject coinObject{Grid2DMaxRadiusObjectType::KILL_COIN, 42,
                                               head + glm::vec2(reach + coin.radius() + 1.5f, 0.0f)};
        const Grid2DMaxRadiusObject bodyObject{Grid2DMaxRadiusObjectType::GetTypeId(b->model()->id()), 999999,
                                               head + glm::vec2(0.0f, reach + b->model()->colliderRadius() + 1.5f)};
        grid.Insert(coinObject);
        grid.Insert(bodyObject);
        magnet.UpdateStartTime(c.magnetRunning ? engine::Time::time() : std::numeric_limits<float>::lowest());
        a->model()->powerUpModel = c.magnetRunning ? &magnet : held;
        collisions->Update();
        EXPECT_EQ(taken, c.taken) << c.magnetRunning;
        EXPECT_TRUE(deaths.empty()) << c.magnetRunning;  // B's body stays out of the head's reach
        if (taken == 0) grid.Remove(coinObject);
        grid.Remove(bodyObject);
    }
    a->model()->powerUpModel = held;
    collisions->getKillCoinModel = nullptr;
}

TEST_F(CollisionManagerTest, AFireBallHitsOnlyTheSnakeOfTheNearestTouchedPoint) {
    FireBallDescription ballDescription;  // radius 1
    const glm::vec2 head = a->model()->headCollider().position;
    // Away from every head: A's and B's points are placed around it by each case.
    const glm::vec2 at = head + glm::vec2(6.0f, 0.0f);
    const int aId = a->model()->id();
    const int bId = b->model()->id();
    struct Hit {
        FireBallImpactType type;
        std::optional<std::uint8_t> snake;
    };
    std::vector<Hit> hits;
    auto impacts =
        collisions->FireBallImpactEvent.Subscribe([&](FireBallModel*, FireBallImpactType type, std::uint8_t,
                                                      std::optional<std::uint8_t> snake, std::optional<float> damage) {
            hits.push_back({type, snake});
            EXPECT_EQ(damage.has_value(), snake.has_value());
        });
    struct Case {
        float aDistance;  // A's point from the ball (B's at 0.6)
        bool aHead;       // A's point is A's head record
        bool aGhost;
        bool harmful;
        std::optional<int> hit;  // the snake hit, none: the ball flies on
        FireBallImpactType type;
    };
    const Case cases[] = {
        {0.3f, false, false, true, aId, FireBallImpactType::Body},
        {0.9f, false, false, true, bId, FireBallImpactType::Body},
        {0.3f, true, false, true, aId, FireBallImpactType::Head},
        {0.3f, false, true, true, bId, FireBallImpactType::Body},             // a ghost is not hit
        {0.3f, false, false, false, std::nullopt, FireBallImpactType::Body},  // harmless
    };
    // The ball is the test's own, not the power-up spawner's.
    collisions->getFireBallOwnerId = [](std::uint16_t) -> std::uint8_t { return 3; };
    Grid2DMaxRadius& grid = controller->gridReference()->GetGrid();
    for (const Case& c : cases) {
        hits.clear();
        a->model()->SetPelletCount(10.0f);
        b->model()->SetPelletCount(10.0f);
        FireBallModel ball(ballDescription, nullptr, GroundMaps{}, *controller->networkTime());
        ball.Initialize(77, 3, 0.0f, glm::vec3(at.x, 0.0f, at.y), glm::vec3(1.0f, 0.0f, 0.0f));
        Grid2DMaxRadiusObject aObject = a->model()->headCollider();
        if (!c.aHead) aObject.id = 999998;
        aObject.position = at + glm::vec2(0.0f, c.aDistance);
        const Grid2DMaxRadiusObject bObject{Grid2DMaxRadiusObjectType::GetTypeId(bId), 999999,
                                            at + glm::vec2(0.0f, -0.6f)};
        grid.Insert(aObject);
        grid.Insert(bObject);
        a->model()->SetGhostModeActive(c.aGhost);
        collisions->harmfulCollisionActive = c.harmful;
        collisions->AddFireBall(&ball);
        collisions->Update();
        if (!c.hit) {
            EXPECT_TRUE(hits.empty());
            EXPECT_EQ(collisions->fireBalls().size(), 1u);  // it flies on
        } else {
            ASSERT_EQ(hits.size(), 1u) << c.aDistance;
            EXPECT_EQ(hits[0].type, c.type);
            EXPECT_EQ(hits[0].snake, std::optional<std::uint8_t>(static_cast<std::uint8_t>(*c.hit)));
            EXPECT_TRUE(collisions->fireBalls().empty());
        }
        collisions->RemoveFireBall(77);
        a->model()->SetGhostModeActive(false);
        collisions->harmfulCollisionActive = true;
        grid.Remove(aObject);
        grid.Remove(bObject);
    }
}

}  // namespace
}  // namespace brenmoor::testing
