/*
 * Holds one set of descriptions by value and links them by raw pointers to one another, so a match
 * can be built without loading any data. The constructor sets the snake and pellet values, gives
 * the three modes the same links, and then sets what differs between them and the level. The arena
 * has to outlive whatever still follows those pointers.
 */
#pragma once
// The descriptions both offline fixtures play on: a snake, the three pellet kinds, the three
// modes wired to the spawners with no countdown, and a flat 100 × 100 level for four players.
#include "data/descriptions/GameModeDescription.h"
#include "data/descriptions/LevelDescription.h"
#include "data/descriptions/PelletDescription.h"
#include "data/descriptions/PowerUpDescriptions.h"
#include "data/descriptions/SnakeDescription.h"

namespace brenmoor::testing {

struct OfflineArena {
    explicit OfflineArena(float hatchDuration) {
        snake.speed = 5.0f;
        snake.startLength = 5.0f;
        snake.colliderRadius = 0.5f;
        snake.maxLength = 200.0f;
        snake.hatchDuration = hatchDuration;
        // Each kind has its own id. Death and speed pellets are set not to respawn; the regular
        // one keeps its default.
        regular.id = 0;
        death.id = 1;
        death.respawn = false;
        speed.id = 2;
        speed.respawn = false;
        spawnerDescription.snakeBot = &botDescription;
        powerUpSpawnerDescription.powerUpBot = &critterBotDescription;
        // The casts bring three different mode types to their common base, which a braced list in
        // a range-for needs to deduce one element type.
        for (GameModeDescription* m :
             {static_cast<GameModeDescription*>(&endless), static_cast<GameModeDescription*>(&deathMatch),
              static_cast<GameModeDescription*>(&daruzIdezaz)}) {
            m->snake = &snake;
            m->pellet = &regular;
            m->deathPellet = &death;
            m->speedUpPellet = &speed;
            m->snakeSpawner = &spawnerDescription;
            m->pelletGenerator = &pelletGeneratorDescription;
            m->powerUpSpawner = &powerUpSpawnerDescription;
            m->countdownDuration = 0.0f;
        }
        endless.gameMode = GameMode::EndlessMode;
        deathMatch.gameMode = GameMode::DeathMatch;
        daruzIdezaz.gameMode = GameMode::DaruzIdezaz;
        // Centre and size, not two corners: the level runs from -50 to 50 along x and z, with no
        // height.
        level.bounds = Bounds(glm::vec3(0.0f), glm::vec3(100.0f, 0.0f, 100.0f));
        level.sceneName = "TestLevel";
        level.maxPlayerCount = 4;
    }
    // A copy's modes and spawners would still point into the arena it was copied from, so copying
    // is ruled out; that also leaves no implicit move.
    OfflineArena(const OfflineArena&) = delete;
    OfflineArena& operator=(const OfflineArena&) = delete;

    SnakeDescription snake;
    PelletDescription regular;
    PelletDescription death;
    PelletDescription speed;
    SnakeBotDescription botDescription;
    PowerUpBotDescription critterBotDescription;
    SnakeSpawnerDescription spawnerDescription;
    PelletGeneratorDescription pelletGeneratorDescription;
    PowerUpSpawnerDescription powerUpSpawnerDescription;
    EndlessModeDescription endless;
    DeathMatchModeDescription deathMatch;
    DaruzIdezazModeDescription daruzIdezaz;
    LevelDescription level;
};

}  // namespace brenmoor::testing
