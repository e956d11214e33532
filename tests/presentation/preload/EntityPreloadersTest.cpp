/*
 * Checks when the preloaders of game modes, power-ups, critters and pellets become ready and when
 * they give their assets back. Constructing a preloader requests what its description names, and
 * the store then finishes loads by address when a test tells it to, so each test picks the order
 * of completion. A preloader that owns an inner one waits for both its own handles and the inner
 * one. The description is read during construction, so tests change it beforehand. The store's
 * counts of requests, acquisitions and releases show that shared loads are held and returned
 * correctly.
 */
#include <gtest/gtest.h>

#include "presentation/preload/EntityPreloaders.h"
#include "presentation/preload/GameModePreloaders.h"
#include "presentation/preload/PowerUpPreloaders.h"
#include "tests/presentation/preload/PreloaderFixture.h"

namespace brenmoor {
namespace {

using test::PreloaderTest;

TEST_F(PreloaderTest, DeathMatchWaitsForItsKillCoinPreloader) {
    DeathMatchModePreloader preloader(deathMatch);
    int readyEvents = 0;
    preloader.ReadyEvent.Add([&](BasePreloader*) { ++readyEvents; });
    CompleteAllBut({"Prefabs/Coin"});
    EXPECT_FALSE(preloader.isReady());
    // The mode's own loads have finished here, so the false answer shows that isLoaded also takes
    // the inner kill-coin preloader into account.
    EXPECT_FALSE(preloader.isLoaded());
    EXPECT_FALSE(preloader.killCoinPreloader()->isReady());
    EXPECT_EQ(readyEvents, 0);
    store.Complete("Prefabs/Coin");
    EXPECT_TRUE(preloader.killCoinPreloader()->isReady());
    EXPECT_TRUE(preloader.isReady());  // in the same step
    EXPECT_EQ(readyEvents, 1);
    EXPECT_NE(preloader.countdown(), nullptr);
    EXPECT_NE(preloader.timePrefab(), nullptr);
    // The kill-coin preloader keeps its own handles, so its coin is not among these six.
    EXPECT_EQ(preloader.operations().size(), 6u);  // 2 sounds, death coins, countdown, time, leaderboard
}

TEST_F(PreloaderTest, DeathMatchIsReadyWhenItsOwnHandlesFinishLast) {
    DeathMatchModePreloader preloader(deathMatch);
    // The reverse order of the test before: the inner preloader finishes first. Readiness has to
    // be checked again on both events, or one of the two orders would never get there.
    CompleteAllBut({"Prefabs/Time"});
    EXPECT_TRUE(preloader.killCoinPreloader()->isReady());
    EXPECT_FALSE(preloader.isReady());
    store.Complete("Prefabs/Time");
    EXPECT_TRUE(preloader.isReady());
}

TEST_F(PreloaderTest, AModeWithoutCountdownNeverLoadsIt) {
    // Zero and a negative duration both mean no countdown, which leaves five operations instead of
    // six.
    for (float duration : {0.0f, -1.0f}) {
        deathMatch.countdownDuration = duration;
        DeathMatchModePreloader preloader(deathMatch);
        store.CompleteAll();
        EXPECT_TRUE(preloader.isReady());
        EXPECT_EQ(preloader.countdown(), nullptr);
        // Asked with count, since indexing the map would add an entry for an address that was
        // never requested.
        EXPECT_EQ(store.requests.count("Prefabs/Countdown"), 0u);
        EXPECT_EQ(preloader.operations().size(), 5u);
        preloader.Destroy();
    }
}

TEST_F(PreloaderTest, TheFireBallPowerUpWaitsForItsFireBallPreloader) {
    FireBallPowerUpPreloader preloader(fireBallPowerUp);
    store.Complete("Prefabs/HeldFireBall");
    store.Complete("Prefabs/Fired");
    // The qualified call bypasses any override, so this asks the base class about the preloader's
    // own handles alone.
    EXPECT_TRUE(preloader.BasePreloader::isLoaded() == false);
    EXPECT_FALSE(preloader.isReady());
    CompleteAllBut({"Prefabs/ImpactHead"});
    EXPECT_FALSE(preloader.isReady());
    // One load sets off a chain: the inner fireball preloader becomes ready and that makes the
    // outer one ready within the same call.
    store.Complete("Prefabs/ImpactHead");
    EXPECT_TRUE(preloader.fireballPreloader()->isReady());
    EXPECT_TRUE(preloader.isReady());
    EXPECT_NE(preloader.fireballPreloader()->GetImpactPrefab(FireBallImpactType::Head), nullptr);
    // An impact type with no configured prefab throws instead of giving null, so callers may ask
    // only for types that the description lists.
    EXPECT_THROW(preloader.fireballPreloader()->GetImpactPrefab(FireBallImpactType::Body), std::out_of_range);
}

TEST_F(PreloaderTest, AMagnetWithoutSoundsIsReadyWithItsTwoTemplates) {
    MagnetPowerUpPreloader preloader(magnet);
    EXPECT_EQ(preloader.operations().size(), 2u);
    store.CompleteAll();
    EXPECT_TRUE(preloader.isReady());
    EXPECT_EQ(preloader.startSound(), nullptr);
    EXPECT_EQ(preloader.loopSound(), nullptr);
    EXPECT_NE(preloader.effect(), nullptr);

    magnet.startSoundReference = "Sounds/MagnetStart";
    MagnetPowerUpPreloader withSound(magnet);
    // Two templates and the start sound make three. The templates were already loaded for the
    // first preloader, so only the sound is outstanding.
    EXPECT_EQ(withSound.operations().size(), 3u);
    EXPECT_FALSE(withSound.isReady());  // held back by its sound only
    store.CompleteAll();
    EXPECT_NE(withSound.startSound(), nullptr);
    EXPECT_EQ(withSound.loopSound(), nullptr);
}

TEST_F(PreloaderTest, APelletWithoutTemplatesIsReadyOnceItsSoundsAre) {
    PelletDescription pellet;
    pellet.appearSoundReference = "Sounds/Appear";
    pellet.pickUpSoundReference = "Sounds/PickUp";
    PelletPreloader preloader(pellet);
    EXPECT_TRUE(preloader.prefabs().empty());
    // One of two sounds is not enough, and the empty list of prefabs neither holds readiness back
    // nor brings it early.
    store.Complete("Sounds/Appear");
    EXPECT_FALSE(preloader.isReady());
    store.Complete("Sounds/PickUp");
    EXPECT_TRUE(preloader.isReady());
}

TEST_F(PreloaderTest, AFailedLoadCompletesButIsRecorded) {
    PowerUpCritterDescription critter;
    critter.prefabReference = "Prefabs/Critter";
    critter.pickUpPrefabReference = "Prefabs/PickUp";
    critter.pickUpSoundReference = "Sounds/PickUp";
    critter.powerUpDescription = &magnet;
    // The address is marked before the preloader is built, so that its load is already set to fail
    // when requested.
    store.failing.insert("Prefabs/PickUp");
    PowerUpCritterPreloader preloader(critter);
    EXPECT_EQ(preloader.powerUpDescription(), &magnet);  // at once, not a load
    store.CompleteAll();
    // A failed load counts as finished so that it cannot block the game forever. Ready therefore
    // does not promise that every asset exists; callers need hasError or a null check.
    EXPECT_TRUE(preloader.isReady());
    EXPECT_TRUE(preloader.hasError());
    EXPECT_EQ(preloader.pickUpPrefab(), nullptr);
    EXPECT_NE(preloader.prefab(), nullptr);
    EXPECT_NE(preloader.powerUpPrefab(), nullptr);  // the magnet's held template
}

TEST_F(PreloaderTest, AnEmptyReferenceNamesNothingAndHoldsNothingBack) {
    PelletDescription pellet;  // no sounds configured
    pellet.prefabReferences = {"Prefabs/Pellet"};
    PelletPreloader preloader(pellet);
    store.CompleteAll();
    EXPECT_TRUE(preloader.isReady());
    // A null from an unset reference is not an error, unlike the null that a failed load leaves
    // behind.
    EXPECT_FALSE(preloader.hasError());
    EXPECT_EQ(preloader.appearSound(), nullptr);
}

TEST_F(PreloaderTest, PreloadersOfAssetsAlreadyLoadedAreReadyInsideTheirConstructor) {
    PelletDescription pellet;
    pellet.prefabReferences = {"Prefabs/Pellet"};
    pellet.appearSoundReference = "Sounds/Appear";
    PelletPreloader first(pellet);
    store.CompleteAll();
    PelletPreloader second(pellet);  // shares the finished loads
    // A handler can be added to ReadyEvent only after construction, too late for a preloader that
    // became ready inside it. Callers have to check isReady first.
    EXPECT_TRUE(second.isReady());
    EXPECT_EQ(store.requests["Prefabs/Pellet"], 1);
    // The second preloader takes a hold on the finished load instead of requesting it again: one
    // request, two acquisitions. The release is counted when the last holder lets go.
    EXPECT_EQ(store.acquisitions["Prefabs/Pellet"], 2);
    first.Destroy();
    EXPECT_EQ(store.releases["Prefabs/Pellet"], 0);  // the second still holds it
    second.Destroy();
    EXPECT_EQ(store.releases["Prefabs/Pellet"], 1);
}

TEST_F(PreloaderTest, ARepeatedImpactTypeFailsTheConstructionAndReleasesWhatStarted) {
    // The description already has an entry for Obstacle, and two prefabs for one type would leave
    // the choice unclear, so construction throws and names the type.
    fireBall.impactPrefabs.push_back({"Prefabs/ImpactAgain", FireBallImpactType::Obstacle});
    try {
        FireBallPreloader preloader(fireBall);
        FAIL() << "no exception";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("Obstacle"), std::string::npos) << e.what();
    }
    // The destructor of a class does not run when its constructor throws, so the loads started
    // before the repeated entry have to be handed back on the way out.
    EXPECT_EQ(store.LiveCount(), 0u);
    EXPECT_EQ(store.TotalReleases(), static_cast<int>(store.requests.size()));
}

TEST_F(PreloaderTest, DestroyReleasesEachHandleOnceAndOnlyWhenAllHaveCompleted) {
    {
        DeathMatchModePreloader preloader(deathMatch);
        CompleteAllBut({"Prefabs/Time", "Prefabs/Coin"});
        preloader.Destroy();
        // A second Destroy must change nothing, whether the release is still pending, as here, or
        // already done, as at the end of the block.
        preloader.Destroy();
        EXPECT_EQ(store.TotalReleases(), 0);  // its own time display is still loading
        // This was the mode's last own load, so all of its own handles are released now. The inner
        // preloader waits separately for its coin.
        store.Complete("Prefabs/Time");
        EXPECT_EQ(store.releases["Sounds/Speeding"], 1);
        EXPECT_EQ(store.releases["Prefabs/Coin"], 0);  // the kill-coin part waits for its coin
        store.Complete("Prefabs/Coin");
        EXPECT_FALSE(preloader.isReady());  // a destroyed preloader never becomes ready
        preloader.Destroy();
    }
    EXPECT_EQ(store.LiveCount(), 0u);
    // Checked after the block so that the destructor has run too: it must not release again what
    // Destroy has already returned.
    for (const auto& [address, count] : store.requests) EXPECT_EQ(store.releases[address], 1) << address;
}

TEST_F(PreloaderTest, APreloaderDestroyedAfterItWasReadyReleasesAtOnce) {
    MagnetPowerUpPreloader preloader(magnet);
    store.CompleteAll();
    ASSERT_TRUE(preloader.isReady());
    // With nothing left to load there is nothing to wait for, so the release happens inside this
    // call.
    preloader.Destroy();
    EXPECT_EQ(store.releases["Prefabs/HeldMagnet"], 1);
    EXPECT_EQ(store.releases["Prefabs/MagnetField"], 1);
}

}  // namespace
}  // namespace brenmoor
