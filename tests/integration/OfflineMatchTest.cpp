// The main job's offline match, started from the main menu with the shipped database: pellets
// reach the match and snakes eat them, and the match can be left or the engine stopped while it
// runs.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include "StartupFixture.h"
#include "engine/Time.h"
#include "match/GameManager.h"
#include "match/controller/GameController.h"
#include "match/controller/SnakeManager.h"
#include "match/entities/MatchEntities.h"
#include "match/entities/PelletManager.h"
#include "match/modes/DeathMatchManager.h"
#include "offline/server/CollisionManager.h"
#include "offline/server/OfflineFakeServer.h"
#include "offline/spawners/SnakeSpawner.h"
#include "presentation/snake/SnakeView.h"
#include "menus/modes/DeathMatchMenus.h"
#include "root/OfflineMatchRun.h"
#include "simulation/snake/SnakeModel.h"

namespace brenmoor::testing {

namespace {

float BestScore() {
    GameController* controller = GameController::instance;
    SnakeManager* snakes = controller != nullptr ? controller->snakeManager() : nullptr;
    float best = 0.0f;
    if (snakes == nullptr) return best;
    for (SnakeView* snake : snakes->GetSnakes())
        if (snake != nullptr && snake->model() != nullptr) best = std::max(best, snake->model()->pelletCount());
    return best;
}

std::size_t ActivePellets() {
    GameController* controller = GameController::instance;
    MatchEntities* entities = controller != nullptr ? controller->entities() : nullptr;
    PelletManager* pellets = entities != nullptr ? entities->pelletManager() : nullptr;
    return pellets != nullptr ? pellets->activePellets().size() : 0;
}

// What playing the offline DeathMatch saw.
struct OfflinePlay {
    std::vector<std::string> lines;
    std::unique_ptr<OfflineMatchRun> run;
    std::size_t mostPellets = 0;
    bool eaten = false;
};

// Plays the offline DeathMatch from the main menu until a snake has eaten (up to 40 s of match
// time at 60 frames a second).
void PlayUntilAPelletIsEaten(Startup& app, OfflinePlay& play) {
    app.Launch();
    ASSERT_TRUE(app.RunUntil(Startup::AtMainMenu));
    play.run = std::make_unique<OfflineMatchRun>(GameMode::DeathMatch,
                                                 [&play](const std::string& line) { play.lines.push_back(line); });
    for (int frame = 0; frame < 60 * 40 && !play.eaten; ++frame) {
        ASSERT_FALSE(play.run->Tick()) << (play.lines.empty() ? std::string("no output") : play.lines.back());
        app.engine.Step(1.0f / 60.0f);
        play.mostPellets = std::max(play.mostPellets, ActivePellets());
        play.eaten = BestScore() > 0.0f;
    }
}

}  // namespace

// The engine stops with the match still running when the test ends.
TEST_F(Startup, OfflineDeathMatchHasPelletsThatSnakesEat) {
    OfflinePlay play;
    ASSERT_NO_FATAL_FAILURE(PlayUntilAPelletIsEaten(*this, play));
    ASSERT_NE(OfflineFakeServer::current(), nullptr);
    EXPECT_TRUE(OfflineFakeServer::current()->gameStarted());
    EXPECT_GT(play.mostPellets, 0u) << "no pellet reached the match";
    EXPECT_TRUE(play.eaten) << "no snake ate a pellet";
}

TEST_F(Startup, LeavingARunningOfflineMatchStopsItsServerAtOnce) {
    OfflinePlay play;
    ASSERT_NO_FATAL_FAILURE(PlayUntilAPelletIsEaten(*this, play));
    ASSERT_TRUE(play.eaten);
    play.run.reset();
    MainController::instance->gameManager->TryDestroyGame();
    // The server does not wait for the end of the frame: its client is gone with the match.
    EXPECT_EQ(OfflineFakeServer::current(), nullptr);
    EXPECT_FALSE(MainController::instance->gameManager->hasGameClient());
    for (int frame = 0; frame < 30; ++frame) engine.Step(1.0f / 60.0f);
    EXPECT_EQ(CountEverywhere<OfflineFakeServer>(), 0u);
}

// Headless nobody touches the HUD's controls: the run steers the player's snake, and in
// DeathMatch asks for its respawn once a player tapping through the die and respawn menus could.
TEST_F(Startup, HeadlessTheOfflineRunSteersThePlayersSnakeAndRespawnsIt) {
    OfflinePlay play;
    ASSERT_NO_FATAL_FAILURE(PlayUntilAPelletIsEaten(*this, play));
    const auto local = []() -> SnakeModel* {
        SnakeManager* snakes = SnakeManager::instance;
        SnakeView* view = snakes != nullptr ? snakes->localPlayerSnake() : nullptr;
        return view != nullptr && view->model() != nullptr && view->model()->isAlive ? view->model() : nullptr;
    };
    const auto frame = [&] {
        ASSERT_FALSE(play.run->Tick());
        engine.Step(1.0f / 60.0f);
    };
    // Nothing kills while the steering is watched: the match is not seeded.
    CollisionManager* collisions = OfflineFakeServer::current()->collisionManager();
    ASSERT_NE(collisions, nullptr);
    collisions->harmfulCollisionActive = false;
    for (int i = 0; i < 60 * 15 && !(local() != nullptr && local()->IsHatched(engine::Time::time())); ++i)
        ASSERT_NO_FATAL_FAILURE(frame());
    ASSERT_NE(local(), nullptr);
    // The HUD's untouched controls keep the heading exactly; the stand-in turns it, if only a little.
    // The match is not seeded: the watch is long, so that a spawn with nothing near to steer for
    // does not fail it (ten seconds were once not enough).
    const glm::vec3 start = local()->currentDirection();
    bool turned = false;
    float least = 1.0f;
    for (int i = 0; i < 60 * 30 && !turned; ++i) {
        ASSERT_NO_FATAL_FAILURE(frame());
        if (local() != nullptr) least = std::min(least, glm::dot(local()->currentDirection(), start));
        turned = least < 0.999f;
    }
    EXPECT_TRUE(turned) << "the player's snake was not steered";

    ASSERT_NE(local(), nullptr);
    OfflineFakeServer::current()->snakeSpawner()->OnSnakeObstacleCollision(*local());
    for (int i = 0; i < 60 && local() != nullptr; ++i) ASSERT_NO_FATAL_FAILURE(frame());
    ASSERT_EQ(local(), nullptr);
    const float died = engine::Time::time();
    const float wait = OfflineMatchRun::RespawnWait(GameController::instance->gameModeDescription());
    for (int i = 0; i < 60 * 10 && local() == nullptr; ++i) ASSERT_NO_FATAL_FAILURE(frame());
    ASSERT_NE(local(), nullptr) << "the player's snake did not come back";
    EXPECT_GE(engine::Time::time() - died, wait - 0.1f);
    EXPECT_LE(engine::Time::time() - died, wait + 1.0f);
    // Through the menus, as a player taps: none is left open over the arena.
    for (int i = 0; i < 5; ++i) ASSERT_NO_FATAL_FAILURE(frame());
    EXPECT_EQ(CountEverywhere<DeathMatchDieMenu>(), 0u);
    EXPECT_EQ(CountEverywhere<DeathMatchRestartMenu>(), 0u);
    EXPECT_EQ(CountEverywhere<DeathMatchRestartCountDownMenu>(), 0u);
}

}  // namespace brenmoor::testing

namespace brenmoor::testing {

// The progress lines report the score and rank the HUD's board shows, not the pellet count.
TEST_F(Startup, TheOfflineRunPrintsTheHudsScoreAndRank) {
    OfflinePlay play;
    ASSERT_NO_FATAL_FAILURE(PlayUntilAPelletIsEaten(*this, play));
    DeathMatchManager* rules = GameController::instance->deathMatchManager();
    ASSERT_NE(rules, nullptr);
    const int localId = GameController::instance->snakeManager()->localPlayerSnakeId();
    // Points the pellets alone would not give.
    rules->AddScore(localId, 37.0f);
    int checked = 0;
    for (int frame = 0; frame < 60 * 20 && checked < 2; ++frame) {
        const std::size_t before = play.lines.size();
        ASSERT_FALSE(play.run->Tick());
        if (play.lines.size() == before || play.lines.back().find("local score") == std::string::npos) {
            engine.Step(1.0f / 60.0f);
            continue;
        }
        const std::string expected =
            fmt::format("local score {0}, rank {1}", static_cast<int>(std::floor(rules->GetScore(localId))),
                        rules->GetPlayerRank());
        EXPECT_NE(play.lines.back().find(expected), std::string::npos) << play.lines.back() << " / " << expected;
        ++checked;
        engine.Step(1.0f / 60.0f);
    }
    EXPECT_EQ(checked, 2);
}

}  // namespace brenmoor::testing
