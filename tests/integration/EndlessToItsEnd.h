#pragma once
// Only the player's death ends an Endless match, and a snake steered as the bots steer may live
// for minutes: past a minute of play the player's snake meets an obstacle.
#include "engine/Engine.h"
#include "engine/Time.h"
#include "match/controller/SnakeManager.h"
#include "offline/server/OfflineFakeServer.h"
#include "offline/spawners/SnakeSpawner.h"
#include "presentation/snake/SnakeView.h"
#include "root/OfflineMatchRun.h"
#include "simulation/snake/SnakeModel.h"

namespace brenmoor::testing {

// Ticks the run at 60 frames a second until it ends (true) or `maxFrames` pass (false).
inline bool PlayEndlessToItsEnd(engine::Engine& engine, OfflineMatchRun& run, int maxFrames = 60 * 240) {
    constexpr int kPlayedFrames = 60 * 60;
    int matchFrames = 0;
    bool ended = false;
    for (int frame = 0; frame < maxFrames && !ended; ++frame) {
        ended = run.Tick();
        if (!ended && run.step() == OfflineMatchRun::Step::Match && ++matchFrames > kPlayedFrames) {
            SnakeManager* snakes = SnakeManager::instance;
            SnakeView* local = snakes != nullptr ? snakes->localPlayerSnake() : nullptr;
            SnakeModel* model = local != nullptr ? local->model() : nullptr;
            OfflineFakeServer* server = OfflineFakeServer::current();
            if (server != nullptr && model != nullptr && model->isAlive && model->IsHatched(engine::Time::time())) {
                server->snakeSpawner()->OnSnakeObstacleCollision(*model);
                matchFrames = 0;
            }
        }
        engine.Step(1.0f / 60.0f);
    }
    return ended;
}

}  // namespace brenmoor::testing
