// The main job's offline match, started from the main menu with the shipped database: pellets
// reach the match and snakes eat them.
#include <algorithm>
#include <string>
#include <vector>

#include "StartupFixture.h"
#include "match/controller/GameController.h"
#include "match/controller/SnakeManager.h"
#include "match/entities/MatchEntities.h"
#include "match/entities/PelletManager.h"
#include "offline/server/OfflineFakeServer.h"
#include "presentation/snake/SnakeView.h"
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

}  // namespace

TEST_F(Startup, OfflineDeathMatchHasPelletsThatSnakesEat) {
    Launch();
    ASSERT_TRUE(RunUntil(AtMainMenu));
    std::vector<std::string> lines;
    OfflineMatchRun run(GameMode::DeathMatch, [&lines](const std::string& line) { lines.push_back(line); });

    std::size_t mostPellets = 0;
    bool eaten = false;
    // Up to 40 s of match time at 60 frames a second.
    for (int frame = 0; frame < 60 * 40 && !eaten; ++frame) {
        ASSERT_FALSE(run.Tick()) << (lines.empty() ? std::string("no output") : lines.back());
        engine.Step(1.0f / 60.0f);
        const std::size_t active = ActivePellets();
        mostPellets = std::max(mostPellets, active);
        eaten = BestScore() > 0.0f;
    }
    ASSERT_NE(OfflineFakeServer::current(), nullptr);
    EXPECT_TRUE(OfflineFakeServer::current()->gameStarted());
    EXPECT_GT(mostPellets, 0u) << "no pellet reached the match";
    EXPECT_TRUE(eaten) << "no snake ate a pellet";
}

}  // namespace brenmoor::testing
