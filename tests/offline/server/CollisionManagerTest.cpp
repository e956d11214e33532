#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "offline/server/CollisionManager.h"
#include "presentation/snake/SnakeView.h"
#include "simulation/grids/Grid2DMaxRadiusReference.h"
#include "simulation/snake/SnakeModel.h"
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

}  // namespace
}  // namespace brenmoor::testing
