/*
 * Drives a GamePreloader against a scripted content store, where a load finishes only when a test
 * completes it, so the state between request and completion can be inspected. The fixture installs
 * the shipped description database and hands its death match to most tests. Two clocks move
 * independently: engine.Step runs queued skin loading, while store.Complete and CompleteAll finish
 * what was requested. The tests follow readiness, the fallback to the default skin, rejection of
 * repeated ids, and the balance of requests and releases after destruction.
 */
#include "presentation/preload/GamePreloader.h"

#include <gtest/gtest.h>

#include "data/descriptions/DescriptionDatabase.h"
#include "data/items/CosmeticDescriptions.h"
#include "simulation/models/PlayerModel.h"
#include "support/TestPaths.h"
#include "tests/presentation/preload/PreloaderFixture.h"

namespace brenmoor {
namespace {

// Must name a death match in the shipped DescriptionDatabase.json, or the lookup in the fixture
// yields null and the first test stops at its ASSERT_NE.
constexpr int kDeathMatchId = 10341;

class GamePreloaderTest : public test::PreloaderTest {
protected:
    GamePreloaderTest() {
        // The database is a process-wide instance, so it has to be installed before the lookup
        // below and is taken out again in the destructor.
        DescriptionDatabase::SetInstance(DescriptionDatabase::FromJson(
            testing::ReadSourceFile("assets/BalanceData/DescriptionDatabase.json"), &engine.assets()));
        game.gameControllerPrefabReference = "Prefabs/GameController";
        game.gameCameraPrefabReference = "Prefabs/GameCamera";
        shippedDeathMatch = DescriptionDatabase::instance().FindDescription<DeathMatchModeDescription>(kDeathMatchId);
        playerItem.prefabReference = "Prefabs/Skins/Player";
        playerEffect.id = 77001;
        playerEffect.prefabReference = "Prefabs/DeathEffects/Player";
    }
    ~GamePreloaderTest() override {
        // The preloader works with descriptions reached through the database, so it goes first,
        // while the database, the engine and the store are all still there.
        preloader.reset();
        DescriptionDatabase::SetInstance(nullptr);
    }
    // Steps frames, completing every load after each, until ready (at most `frames`).
    bool RunUntilReady(int frames = 10) {
        // Readiness is checked before each frame, so a preloader that is already ready is not
        // stepped at all.
        for (int i = 0; i < frames && !preloader->isReady(); ++i) {
            // The step comes first because the skin queue makes its requests inside a frame; the
            // completion after it finishes them, and the next frame lets the queue notice.
            engine.Step(0.016f);
            store.CompleteAll();
        }
        return preloader->isReady();
    }
    PlayerModel Player(const char* userId) {
        PlayerModel player(1, userId, false);
        // The player only points at the fixture's item and effect, so every player made here
        // shares them and must not outlive the fixture.
        player.playerSkin.snakeSkinItemDescription = &playerItem;
        player.playerSkin.snakeDeathEffectDescription = &playerEffect;
        return player;
    }

    GameDescription game;
    const DeathMatchModeDescription* shippedDeathMatch = nullptr;
    SnakeSkinItemDescription playerItem;
    SnakeDeathEffectDescription playerEffect;
    std::unique_ptr<GamePreloader> preloader;
};

TEST_F(GamePreloaderTest, ADeathMatchIsReadyOnceEveryPartAndTheDefaultSkinAre) {
    ASSERT_NE(shippedDeathMatch, nullptr);
    preloader = std::make_unique<GamePreloader>(game, *shippedDeathMatch);
    // Uses count because operator[] on the map would insert a zero entry for an address that was
    // not requested.
    EXPECT_EQ(store.requests.count("Prefabs/Skins/Classic"), 0u);  // the default skin loads a frame later
    store.CompleteAll();
    // The qualified call bypasses the override and asks the base class alone, which separates the
    // mode's own loads from the skin queue.
    EXPECT_TRUE(preloader->BasePreloader::isReady());  // its own handles
    EXPECT_FALSE(preloader->isReady());                // the default skin is still queued
    engine.Step(0.016f);
    EXPECT_EQ(store.requests["Prefabs/Skins/Classic"], 1);
    ASSERT_TRUE(RunUntilReady());
    EXPECT_FALSE(preloader->hasError());
    EXPECT_NE(preloader->gameController(), nullptr);
    EXPECT_NE(dynamic_cast<DeathMatchModePreloader*>(preloader->gameModePreloader()), nullptr);
    EXPECT_EQ(preloader->pellets.size(), 3u);
    EXPECT_EQ(preloader->powerUpCritters.size(), shippedDeathMatch->powerUpCritters.size());
    EXPECT_EQ(preloader->powerUps.size(), shippedDeathMatch->powerUpCritters.size());
    for (const PowerUpCritterDescription* critter : shippedDeathMatch->powerUpCritters) {
        EXPECT_EQ(preloader->GetPowerUpCritter(*critter)->powerUpDescription(), critter->powerUpDescription);
        EXPECT_NE(preloader->GetPowerUp(*critter->powerUpDescription), nullptr);
    }
    EXPECT_NE(preloader->defaultDeathPellet(), nullptr);
    ASSERT_NE(preloader->GetDeathEffect(preloader->defaultDeathEffectDescription()), nullptr);
    ASSERT_NE(preloader->defaultSkinLoader()->deathEffect, nullptr);
    // The default death effect arrives with the default skin, so looking it up by description has
    // to lead to the same asset that the skin loader holds.
    EXPECT_EQ(preloader->GetDeathEffect(preloader->defaultDeathEffectDescription())->address(),
              preloader->defaultSkinLoader()->deathEffect->address());
    EXPECT_EQ(preloader->GetRandomPlayerSkin(), nullptr);  // the default loader is no player's
    PelletDescription notOfThisMode;
    notOfThisMode.id = 99;
    // An id the mode does not contain is an exception, not a null loader.
    EXPECT_THROW(preloader->GetPelletLoader(notOfThisMode), std::out_of_range);
}

TEST_F(GamePreloaderTest, APlayerIsDrawnWithTheDefaultSkinUntilItsOwnIsReady) {
    preloader = std::make_unique<GamePreloader>(game, *shippedDeathMatch);
    ASSERT_TRUE(RunUntilReady());
    PlayerModel player = Player("user-1");
    SnakeSkinLoader* loader = preloader->AddPlayerSkin(player);
    EXPECT_FALSE(preloader->isReady());  // a queued skin keeps the match waiting
    EXPECT_EQ(preloader->GetPlayerSkin(player), preloader->defaultSkinLoader());
    // The player's loader pointer stays null while its own skin is loading, so drawing code gets
    // the default from GetPlayerSkin.
    EXPECT_EQ(player.snakeSkinLoader, nullptr);
    ASSERT_TRUE(RunUntilReady());
    EXPECT_EQ(preloader->GetPlayerSkin(player), loader);
    EXPECT_EQ(player.snakeSkinLoader, loader);
    EXPECT_EQ(preloader->GetRandomPlayerSkin(), loader);
    ASSERT_NE(preloader->GetDeathEffect(&playerEffect), nullptr);
    // Copied as a string, since the loader that brought the effect is about to be replaced.
    const std::string effectAddress = preloader->GetDeathEffect(&playerEffect)->address();

    // A second skin replaces the first, which is destroyed; until it is ready: the default.
    SnakeSkinLoader* replacement = preloader->AddPlayerSkin(player);
    // The old raw pointer is read after the replacement, so a destroyed loader has to stay
    // allocated at least until here.
    EXPECT_TRUE(loader->isDestroyed);
    // The death effect the first skin brought stays for the snakes still to die.
    ASSERT_NE(preloader->GetDeathEffect(&playerEffect), nullptr);
    EXPECT_EQ(preloader->GetDeathEffect(&playerEffect)->address(), effectAddress);
    EXPECT_EQ(preloader->GetPlayerSkin(player), preloader->defaultSkinLoader());
    ASSERT_TRUE(RunUntilReady());
    EXPECT_EQ(preloader->GetPlayerSkin(player), replacement);

    preloader->RemovePlayerSkin(player);
    EXPECT_EQ(player.snakeSkinLoader, nullptr);
    EXPECT_TRUE(replacement->isDestroyed);
    EXPECT_EQ(preloader->GetPlayerSkin(player), preloader->defaultSkinLoader());
    // The default loader is shared by every player without a ready skin, so removing one player
    // must leave it alone.
    EXPECT_FALSE(preloader->defaultSkinLoader()->isDestroyed);
}

TEST_F(GamePreloaderTest, ARepeatedIdOfTheModeFailsTheConstructionNamingIt) {
    DeathMatchModeDescription mode;
    mode.id = 5;
    mode.snake = shippedDeathMatch->snake;
    mode.killCoinDescription = shippedDeathMatch->killCoinDescription;
    mode.pellet = shippedDeathMatch->pellet;
    // The same description serves as pellet and death pellet, so its id turns up twice within one
    // mode.
    mode.deathPellet = shippedDeathMatch->pellet;
    try {
        GamePreloader repeated(game, mode);
        // Reached only if the constructor returns; the expected path leaves through the catch,
        // where the message must contain the repeated id.
        FAIL() << "no exception";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find(std::to_string(mode.pellet->id)), std::string::npos) << e.what();
    }
    // Clears the first clash so that the exception below can come only from the critter listed
    // twice.
    mode.deathPellet = nullptr;
    mode.powerUpCritters = {shippedDeathMatch->powerUpCritters[0], shippedDeathMatch->powerUpCritters[0]};
    EXPECT_THROW(GamePreloader(game, mode), std::invalid_argument);
    // Loads still running when a constructor threw can be released only once they finish, so they
    // are completed before counting.
    store.CompleteAll();
    EXPECT_EQ(store.LiveCount(), 0u);  // everything the failed constructions started is released
}

TEST_F(GamePreloaderTest, AMatchDestroyedMidLoadReleasesEachHandleOnce) {
    preloader = std::make_unique<GamePreloader>(game, *shippedDeathMatch);
    PlayerModel player = Player("user-2");
    preloader->AddPlayerSkin(player);
    store.Complete("Prefabs/GameCamera");
    engine.Step(0.016f);  // the default skin starts loading
    preloader->Destroy();
    // A second call must not release anything again; the comparison per address below would show
    // it.
    preloader->Destroy();
    EXPECT_FALSE(preloader->isReady());
    EXPECT_EQ(store.releases["Prefabs/GameCamera"], 0);  // its controller is still loading
    store.CompleteAll();
    engine.Step(0.016f);
    EXPECT_EQ(store.LiveCount(), 0u);
    // Compares address by address, because equal totals could hide one handle released twice and
    // another not at all.
    for (const auto& [address, count] : store.requests) EXPECT_EQ(store.releases[address], count) << address;
    EXPECT_EQ(store.requests.count("Prefabs/Skins/Player"), 0u);  // the queue stopped before the player's skin
    preloader.reset();
}

TEST_F(GamePreloaderTest, TheSkinBudgetIsLoweredThroughThePreloader) {
    preloader = std::make_unique<GamePreloader>(game, *shippedDeathMatch);
    // The starting budget is 100 ms per frame; the setter has to reach the queue's own field, not
    // a copy kept in the preloader.
    EXPECT_EQ(preloader->skinLoadingQueue.maxLoadingTimePerFrame, 100.0f);
    preloader->SetMaxSnakeSkinLoadingTimePerFrame(10.0f);
    EXPECT_EQ(preloader->skinLoadingQueue.maxLoadingTimePerFrame, 10.0f);
}

}  // namespace
}  // namespace brenmoor
