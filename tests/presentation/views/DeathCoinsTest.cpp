/*
 * Plays the burst of coins that flies from a dead snake to its killer, using small templates
 * registered by the fixture. A test sets curveValue, borrows a burst from the lazily made pool and
 * starts its coins toward the view that MakeView supplies. Engine steps then carry the coins
 * through the ring move, the hover and the flight. The checks follow the coins back to their coin
 * pool and the burst back to its own, including when the killer vanishes or no coin is due.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/events/GameMode.h"
#include "data/descriptions/GameModeDescription.h"
#include "data/descriptions/SnakeDescription.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "presentation/assets/AssetTypes.h"
#include "presentation/views/DeathCoins.h"
#include "presentation/views/EntityPools.h"
#include "presentation/views/ParticleSystemPool.h"
#include "support/EngineTestSupport.h"
#include "tests/presentation/snake/SnakeViewTestSupport.h"

namespace brenmoor {
namespace {

class DeathCoinsTest : public engine::testing::EngineTest, public testing::ViewFixture {
protected:
    DeathCoinsTest() {
        auto& templates = engine::Templates::Get();
        // The lambda captures the fixture and reads curveValue when a burst is instantiated, not
        // when the template is registered. A test must therefore set curveValue before the burst
        // is built.
        templates.Register("Test/DeathCoins", [this](engine::GameObject& root) {
            auto* burst = root.AddComponent<DeathCoins>();
            burst->coinPrefab = "Test/Coin";
            burst->killCoinPrefab = "Test/KillCoin";
            burst->particlesPrefab = "Test/CoinEffect";
            // A constant curve gives the same value at every point from 0 to 1000, so the expected
            // coin counts follow from curveValue and the game mode alone.
            burst->tokenMappingCurve = engine::AnimationCurve::Constant(0.0f, 1000.0f, curveValue);
        });
        auto coin = [](engine::GameObject& root) { root.AddComponent<engine::TrailRenderer>(); };
        templates.Register("Test/Coin", coin);
        templates.Register("Test/KillCoin", coin);
        templates.Register("Test/CoinEffect", [](engine::GameObject& root) {
            auto* system = root.AddComponent<engine::ParticleSystem>();
            system->loop = false;
            system->duration = 0.1f;
            system->rateOverTime = 0.0f;
            system->startLifetime = 0.1f;
        });
        snakeDescription.maxLengthPelletCount = 100;
        mode.snake = &snakeDescription;
        mode.killMinTokenCount = 1;
        mode.killMaxTokenCount = 11;
        container = engine::GameObject::Create("DeathCoinsContainer");
    }

    // The pool is made on the first borrow, after the test body has had its chance to set
    // curveValue and the mode.
    DeathCoins* Borrow() {
        if (!pool) pool = std::make_unique<DeathCoinsPool>(&burstTemplate, &container->transform());
        return pool->BorrowObject();
    }
    void Seconds(float seconds) {
        // The small margin absorbs float error in the running sum, which could otherwise add a
        // step: 2.8 seconds should be 56 steps of 0.05, not 57.
        for (float t = 0.0f; t < seconds - 1e-4f; t += 0.05f) engine.Step(0.05f);
    }

    float curveValue = 4.5f;
    SnakeDescription snakeDescription;
    EndlessModeDescription mode;
    ObjectTemplate burstTemplate{"Test/DeathCoins"};
    engine::GameObject* container = nullptr;
    // Declared after burstTemplate, which it points to, so it is destroyed first and never
    // outlives the template reference.
    std::unique_ptr<DeathCoinsPool> pool;
};

TEST_F(DeathCoinsTest, TheCurveValueIsRoundedHalfToEvenAndDeathMatchAddsItsKillCoins) {
    struct Case {
        float curve;
        GameMode gameMode;
        int coins;
    };
    // The two ties show the rounding: 4.5 goes down to 4 and 5.5 up to 6, the even neighbour each
    // time. With the curve at 0, the 3 coins come from DeathMatch alone.
    for (const Case& c : {Case{4.5f, GameMode::EndlessMode, 4}, Case{5.5f, GameMode::EndlessMode, 6},
                          Case{3.4f, GameMode::EndlessMode, 3}, Case{0.0f, GameMode::DeathMatch, 3}}) {
        curveValue = c.curve;
        // Dropping the pool makes the next Borrow build a new burst, which reads the new
        // curveValue; a reused burst would keep its old curve.
        pool.reset();
        mode.gameMode = c.gameMode;
        DeathCoins* burst = Borrow();
        ASSERT_NE(burst, nullptr);
        EXPECT_EQ(burst->GetCoinCount(50.0f, mode), c.coins) << c.curve;
    }
}

TEST_F(DeathCoinsTest, DeathMatchCoinsAtCurveZeroAllComeFromTheKillCoinPool) {
    curveValue = 0.0f;
    mode.gameMode = GameMode::DeathMatch;
    MakeView();
    DeathCoins* burst = Borrow();
    burst->CreateAndStartCoins(glm::vec3(0.0f), view, 50.0f, mode);
    ASSERT_EQ(burst->coins().size(), 3u);
    // The curve contributes nothing here, so any coin from the ordinary pool would be one too
    // many.
    for (const DeathCoin& coin : burst->coins()) EXPECT_EQ(coin.pool, pool->killCoinPool());
}

TEST_F(DeathCoinsTest, EightCoinsFanOutFortyFiveDegreesApartThreeOutAndThreeUp) {
    curveValue = 8.0f;
    MakeView();
    const glm::vec3 source(10.0f, 1.0f, -5.0f);
    DeathCoins* burst = Borrow();
    burst->CreateAndStartCoins(source, view, 50.0f, mode);
    ASSERT_EQ(burst->coins().size(), 8u);
    std::vector<engine::Transform*> coins;
    for (const DeathCoin& coin : burst->coins()) coins.push_back(coin.transform);
    Seconds(2.8f);  // the last ring move (started at 0.7 s) is over; no hover has ended yet
    for (int i = 0; i < 8; ++i) {
        // Coin i sits at i times 45 degrees around the source. For i = 2 the angle is 90 degrees,
        // so the offset is about (0, 3, 3): nothing along x, 3 up and 3 along z.
        const float a = glm::radians(45.0f * static_cast<float>(i));
        const glm::vec3 expected = source + glm::vec3(std::cos(a) * 3.0f, 3.0f, std::sin(a) * 3.0f);
        EXPECT_NEAR(glm::length(coins[static_cast<std::size_t>(i)]->position() - expected), 0.0f, 1e-3f) << i;
    }
}

TEST_F(DeathCoinsTest, EveryCoinFliesIntoTheKillerAndTheLastArrivalReturnsTheBurst) {
    curveValue = 4.0f;
    MakeView();
    DeathCoins* burst = Borrow();
    // Counted after the borrow, so the return of this burst must raise it by exactly one.
    const std::size_t idleBursts = pool->IdleCount();
    burst->CreateAndStartCoins(glm::vec3(20.0f, 0.0f, 20.0f), view, 50.0f, mode);
    Seconds(3.0f);
    // Flying coins draw their trail toward the head.
    int trails = 0;
    for (const DeathCoin& coin : burst->coins())
        if (coin.transform->gameObject().GetComponent<engine::TrailRenderer>()->enabled()) ++trails;
    EXPECT_GT(trails, 0);
    Seconds(3.0f);
    EXPECT_EQ(burst->activeCoinCount(), 0);
    EXPECT_TRUE(burst->coins().empty());
    EXPECT_EQ(pool->IdleCount(), idleBursts + 1);
    // All 4 coins the curve asked for are idle again.
    EXPECT_EQ(pool->deathCoinPool()->IdleCount(), 4u);
    // A returned coin is parked with its trail off.
    engine::Transform* coin = pool->deathCoinPool()->BorrowObject();
    EXPECT_FALSE(coin->gameObject().GetComponent<engine::TrailRenderer>()->enabled());
    // The scale must be back at one, or the next burst would start with coins of the wrong size.
    EXPECT_EQ(coin->localScale(), glm::vec3(1.0f));
}

TEST_F(DeathCoinsTest, AKillerGoneDuringTheHoverReturnsEachCoinAndTheBurstOnce) {
    curveValue = 5.0f;
    MakeView();
    DeathCoins* burst = Borrow();
    const std::size_t idleBursts = pool->IdleCount();
    burst->CreateAndStartCoins(glm::vec3(20.0f, 0.0f, 20.0f), view, 50.0f, mode);
    Seconds(2.05f);  // the first ring move is over, every coin still hovers or moves out
    // The view is the coins' target, so from here on they have nothing to fly to.
    engine::Destroy(&view->gameObject());
    Seconds(5.0f);  // every late completion has had its chance
    // The counts are exact, so neither a missing return nor an extra one passes: one more idle
    // burst and 5 idle coins.
    EXPECT_EQ(pool->IdleCount(), idleBursts + 1);
    EXPECT_EQ(pool->deathCoinPool()->IdleCount(), 5u);
    EXPECT_TRUE(burst->coins().empty());
    EXPECT_FALSE(burst->gameObject().activeSelf());
}

TEST_F(DeathCoinsTest, AKillThatMapsToNoCoinReturnsTheBurstAtOnce) {
    curveValue = 0.0f;
    MakeView();
    DeathCoins* burst = Borrow();
    const std::size_t idleBursts = pool->IdleCount();
    burst->CreateAndStartCoins(glm::vec3(0.0f), view, 50.0f, mode);
    // No engine step runs between the start and this check, so the return has to happen inside
    // CreateAndStartCoins. With no coin in flight, there is no last arrival to trigger it later.
    EXPECT_EQ(pool->IdleCount(), idleBursts + 1);
    EXPECT_FALSE(burst->gameObject().activeSelf());
}

}  // namespace
}  // namespace brenmoor
