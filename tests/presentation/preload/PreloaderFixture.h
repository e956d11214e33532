/*
 * Supplies the preloader tests with a small death match and two power-ups whose asset references
 * are made-up addresses, served by a store that completes loads on demand. The descriptions point
 * at one another as members of the same fixture, and derived fixtures add their own loaders on
 * top.
 */
#pragma once
// Descriptions of a small match built in code, over the scripted content store.
#include <gtest/gtest.h>

#include "core/app/CoroutineManager.h"
#include "data/descriptions/GameModeDescription.h"
#include "data/descriptions/PelletDescription.h"
#include "data/descriptions/PowerUpDescriptions.h"
#include "data/descriptions/SnakeDescription.h"
#include "support/EngineTestSupport.h"
#include "tests/presentation/ScriptedContentStore.h"

namespace brenmoor::test {

class PreloaderTest : public engine::testing::EngineTest {
protected:
    PreloaderTest() {
        // The manager's destroyed state is static and can be left over from an earlier test, so it
        // is cleared before anything here starts a coroutine.
        CoroutineManager::ClearDestroyed();
        snake.speedingSoundReference = "Sounds/Speeding";
        snake.slideSoundReference = "Sounds/Sliding";
        snake.deathCoinsPrefabReference = "Prefabs/DeathCoins";
        coin.id = 501;
        coin.appearSoundReference = "Sounds/CoinAppear";
        coin.collectPrefabReference = "Prefabs/CoinCollect";
        coin.collectSoundReference = "Sounds/CoinCollect";
        coin.prefabReference = "Prefabs/Coin";
        deathMatch.id = 601;
        // Plain pointers to sibling members; they hold for as long as the fixture lives.
        deathMatch.snake = &snake;
        deathMatch.killCoinDescription = &coin;
        deathMatch.countdownDuration = 10.0f;
        deathMatch.countdownPrefabReference = "Prefabs/Countdown";
        deathMatch.timePrefabReference = "Prefabs/Time";
        deathMatch.leaderboardPanelPrefabReference = "Prefabs/Leaderboard";
        fireBall.id = 701;
        fireBall.prefabReference = "Prefabs/FireBall";
        fireBall.startSoundReference = "Sounds/FireStart";
        fireBall.loopSoundReference = "Sounds/FireLoop";
        fireBall.impactBodySoundReference = "Sounds/FireBody";
        fireBall.impactHeadSoundReference = "Sounds/FireHead";
        fireBall.disappearSoundReference = "Sounds/FireGone";
        // Only obstacle and head impacts get a prefab, so a lookup for another impact type finds
        // no entry here.
        fireBall.impactPrefabs = {{"Prefabs/ImpactObstacle", FireBallImpactType::Obstacle},
                                  {"Prefabs/ImpactHead", FireBallImpactType::Head}};
        fireBallPowerUp.id = 702;
        fireBallPowerUp.prefabReference = "Prefabs/HeldFireBall";
        fireBallPowerUp.fireBallFiredEffectPrefabReference = "Prefabs/Fired";
        fireBallPowerUp.fireBallDescription = &fireBall;
        magnet.id = 703;
        magnet.prefabReference = "Prefabs/HeldMagnet";
        magnet.effectPrefabReference = "Prefabs/MagnetField";
    }

    // Completes every pending load but those of the given addresses.
    void CompleteAllBut(std::initializer_list<std::string> kept) {
        // Finishing one load can lead to requests for others, so the pass is repeated; up to four
        // levels of such follow-up loads are covered.
        for (int round = 0; round < 4; ++round) {
            // Iterates over a copy, because completing a load may add requests to the store's map
            // during the loop. Addresses added that way are picked up in the next round.
            for (const auto& [address, count] : std::map(store.requests)) {
                if (std::find(kept.begin(), kept.end(), address) == kept.end()) store.Complete(address);
            }
        }
    }

    // Declared first, so it is destroyed after the descriptions, and members of derived fixtures
    // are gone before it.
    ScriptedContentStore store;
    SnakeDescription snake;
    KillCoinDescription coin;
    DeathMatchModeDescription deathMatch;
    FireBallDescription fireBall;
    FireBallPowerUpDescription fireBallPowerUp;
    MagnetPowerUpDescription magnet;
};

}  // namespace brenmoor::test
