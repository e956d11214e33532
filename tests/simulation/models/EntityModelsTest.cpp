/*
 * Checks how pellets and kill coins enter and leave the shared radius grid, and how their views
 * are created and bound. The fixture owns one grid, and the tests read its contents back through a
 * reusable list after each change. Pellets are filed on initialization when they are offline,
 * whereas coins are filed by their constructor. Fake view components record what they were bound
 * to, so the view test can compare addresses.
 */
#include <gtest/gtest.h>

#include "data/descriptions/PelletDescription.h"
#include "engine/Transform.h"
#include "simulation/collision/CollisionUtils.h"
#include "simulation/grids/Grid2DMaxRadiusReference.h"
#include "simulation/models/EntityViews.h"
#include "simulation/models/KillCoinModel.h"
#include "simulation/models/PelletModel.h"
#include "support/EngineTestSupport.h"

namespace brenmoor {
namespace {

struct ModelsTest : engine::testing::EngineTest {
    Grid2DMaxRadiusReference reference{10, 4, glm::vec2(0), glm::vec2(100), 1.0f};
    engine::NativeList<Grid2DMaxRadiusObject> found{engine::Allocator::Persistent};
    // The list is allocated as persistent, so the fixture releases it explicitly once the test
    // body is done.
    ~ModelsTest() override { found.Dispose(); }
    // Refills the list with the grid's present contents and returns their number. Reads of
    // found[0] in the tests rely on this having been called after the latest change to the grid.
    int CountInGrid() {
        reference.GetGrid().GetAllObjects(found);
        return found.Length();
    }
};

class FakePelletView final : public engine::Cloneable<FakePelletView>, public IPelletView {
public:
    // Just the address is kept, so the model must still be alive when a test looks at it.
    void SetModel(PelletModel& model) override { bound = &model; }
    PelletModel* bound = nullptr;
};

class FakeCoinView final : public engine::Cloneable<FakeCoinView>, public IKillCoinView {
public:
    void SetModel(KillCoinModel& model, ICollectEffectPool* pool) override {
        bound = &model;
        boundPool = pool;
    }
    KillCoinModel* bound = nullptr;
    ICollectEffectPool* boundPool = nullptr;
};

TEST_F(ModelsTest, OfflinePelletsAreInTheGridBetweenInitializeAndDestroy) {
    PelletDescription description;
    description.colliderRadius = 0.4f;
    PelletModel offline(description, glm::vec3(0), "Pellet", &reference, false);
    PelletModel online(description, glm::vec3(0), "Pellet", &reference, true);
    int changes = 0;
    engine::Subscription subscription = offline.PositionChangedEvent.Subscribe([&changes] { ++changes; });
    EXPECT_EQ(CountInGrid(), 0);  // construction files nothing

    // A scale other than one is set first, so that the check below proves Initialize resets it.
    offline.SetScale(glm::vec3(2));
    offline.Initialize(7, glm::vec3(3, 0.5f, 4));
    // Same place as the offline pellet, so a count of 1 can only mean that the online one was not
    // filed.
    online.Initialize(8, glm::vec3(3, 0.5f, 4));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(offline.scale(), glm::vec3(1));
    ASSERT_EQ(CountInGrid(), 1);
    EXPECT_EQ(found[0].typeId, Grid2DMaxRadiusObjectType::PELLET);
    EXPECT_EQ(found[0].id, 7);
    // The grid is flat: world x and z become its two coordinates, and the height 0.5 is dropped.
    EXPECT_EQ(found[0].position, glm::vec2(3, 4));
    EXPECT_FALSE(offline.isDeathPellet());
    offline.SetKillerId(2);
    EXPECT_TRUE(offline.isDeathPellet());
    // The centres (3, 4) and (3, 4.5) are 0.5 apart, less than the radii's sum 0.4 + 0.2 = 0.6.
    EXPECT_TRUE(CollisionUtils::AreColliding(offline, CircleCollider({3, 4.5f}, 0.2f)));

    // Destroying a pellet that was never filed must leave the other's entry alone.
    online.Destroy();
    EXPECT_EQ(CountInGrid(), 1);
    offline.Destroy();
    EXPECT_EQ(CountInGrid(), 0);
}

TEST_F(ModelsTest, KillCoinsAreFiledAtOnceAndAgainWhenReused) {
    KillCoinDescription description;
    description.colliderRadius = 0.5f;
    KillCoinModel coin(description, 3, 9, glm::vec3(1, 0, 1), &reference);
    ASSERT_EQ(CountInGrid(), 1);
    EXPECT_EQ(found[0].typeId, Grid2DMaxRadiusObjectType::KILL_COIN);
    coin.Destroy();
    // Reuse takes a new id, killer and position. A count of 1 afterwards shows that the entry at
    // (1, 1) went with Destroy and was not left beside the new one.
    coin.Initialize(4, 2, glm::vec3(-30, 0, 20));
    ASSERT_EQ(CountInGrid(), 1);
    EXPECT_EQ(found[0].id, 4);
    EXPECT_EQ(found[0].position, glm::vec2(-30, 20));
    EXPECT_EQ(coin.killerId(), 2);
}

TEST_F(ModelsTest, ViewsAreMadeAtTheModelsPositionAndBound) {
    engine::GameObject* pelletTemplate = engine::GameObject::Create("PelletView");
    pelletTemplate->AddComponent<FakePelletView>();
    engine::GameObject* coinTemplate = engine::GameObject::Create("CoinView");
    coinTemplate->AddComponent<FakeCoinView>();
    engine::GameObject* parent = engine::GameObject::Create("Level");

    PelletDescription pelletDescription;
    PelletModel pellet(pelletDescription, glm::vec3(0), "Pellet", &reference, true);
    // The pellet was constructed at the origin, so the view's position below shows that CreateView
    // reads the current position and not the first one.
    pellet.Initialize(1, glm::vec3(5, 1, 6));
    engine::GameObject* pelletView = pellet.CreateView(&parent->transform(), *pelletTemplate);
    ASSERT_NE(pelletView, nullptr);
    EXPECT_EQ(pelletView->GetComponent<FakePelletView>()->bound, &pellet);
    EXPECT_EQ(pelletView->transform().position(), glm::vec3(5, 1, 6));

    KillCoinDescription coinDescription;
    KillCoinModel coin(coinDescription, 1, 1, glm::vec3(-2, 0, 3), &reference);
    ICollectEffectPool pool;
    engine::GameObject* coinView = coin.CreateView(&parent->transform(), &pool, *coinTemplate);
    ASSERT_NE(coinView, nullptr);
    EXPECT_EQ(coinView->GetComponent<FakeCoinView>()->bound, &coin);
    EXPECT_EQ(coinView->GetComponent<FakeCoinView>()->boundPool, &pool);
    EXPECT_EQ(coinView->transform().position(), glm::vec3(-2, 0, 3));
}

}  // namespace
}  // namespace brenmoor
