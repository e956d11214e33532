#include "root/OfflineMatchRun.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <vector>

#include <fmt/format.h>

#include "data/descriptions/GameModeDescription.h"
#include "data/descriptions/PelletDescription.h"
#include "engine/Time.h"
#include "match/Game.h"
#include "match/GameManager.h"
#include "match/controller/GameController.h"
#include "match/controller/SnakeManager.h"
#include "match/entities/MatchEntities.h"
#include "match/entities/PelletManager.h"
#include "offline/server/DeathMatchOfflineController.h"
#include "offline/server/OfflineFakeServer.h"
#include "presentation/snake/SnakeView.h"
#include "root/MainController.h"
#include "simulation/bots/SnakeBotModel.h"
#include "simulation/snake/SnakeModel.h"

namespace brenmoor {

namespace {

const char* ModeName(GameMode mode) {
    switch (mode) {
        case GameMode::EndlessMode: return "Endless";
        case GameMode::DeathMatch: return "DeathMatch";
        case GameMode::DaruzIdezaz: return "DaruzIdezaz";
        default: return "Tutorial";
    }
}

}  // namespace

std::optional<GameMode> OfflineMatchRun::ParseMode(const std::string& text) {
    std::string lower;
    for (char c : text) lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    if (lower == "endless") return GameMode::EndlessMode;
    if (lower == "deathmatch") return GameMode::DeathMatch;
    if (lower == "daruzidezaz") return GameMode::DaruzIdezaz;
    return std::nullopt;
}

OfflineMatchRun::OfflineMatchRun(GameMode gameMode, std::function<void(const std::string&)> print)
    : gameMode_(gameMode), print_(std::move(print)) {}

OfflineMatchRun::~OfflineMatchRun() {
    if (autopilotSnake_ != nullptr && OfflineFakeServer::current() != nullptr && SnakeManager::instance != nullptr) {
        SnakeView* local = SnakeManager::instance->localPlayerSnake();
        if (local != nullptr && local->model() == autopilotSnake_) {
            autopilotSnake_->SetMovementControls(nullptr);
            autopilotSnake_->SetActionControls(nullptr);
        }
    }
}

bool OfflineMatchRun::Tick() {
    if (ended_) return true;
    MainController* mc = MainController::instance;
    if (mc == nullptr || !mc->gameManager) {
        failed_ = ended_ = true;
        print_("offline match: no game manager");
        return true;
    }
    if (!started_) {
        started_ = true;
        if (mc->gameManager->StartOfflineMatch(gameMode_) == nullptr) {
            failed_ = ended_ = true;
            print_(fmt::format("offline match: the {0} mode is not in the descriptions", ModeName(gameMode_)));
            return true;
        }
        print_(fmt::format("offline match: {0} against bots", ModeName(gameMode_)));
        return false;
    }
    SteerLocalSnake();
    PrintProgress();
    OfflineFakeServer* server = OfflineFakeServer::current();
    if (server != nullptr && server->matchEnded()) {
        PrintRanking();
        ended_ = true;
    }
    return ended_;
}

void OfflineMatchRun::SteerLocalSnake() {
    GameController* controller = GameController::instance;
    SnakeManager* snakes = controller != nullptr ? controller->snakeManager() : nullptr;
    SnakeView* local = snakes != nullptr ? snakes->localPlayerSnake() : nullptr;
    SnakeModel* model = local != nullptr ? local->model() : nullptr;
    if (model == nullptr || !model->isAlive) return;
    const GameModeDescription* mode = controller->gameModeDescription();
    if (model != autopilotSnake_ || model->movementControls == nullptr) {
        if (mode == nullptr || mode->snakeSpawner == nullptr || mode->snakeSpawner->snakeBot == nullptr) return;
        autopilot_ = mode->snakeSpawner->snakeBot->CreateModel();
        if (!autopilot_) return;
        MatchEntities* entities = controller->entities();
        autopilot_->SetContext(model, controller->gridReference(), controller->gridObstacles(), snakes, nullptr,
                               entities != nullptr ? entities->pelletManager() : nullptr, mode);
        model->SetMovementControls(autopilot_.get());
        model->SetActionControls(autopilot_.get());
        autopilotSnake_ = model;
        autopilotFrame_ = 0;
    }
    // A decision about five times a second, as the bots make theirs.
    if (autopilotFrame_++ % 12 == 0) {
        autopilot_->Update(glm::vec2(0.0f), 0.0f);
        autopilot_->ClearTempData();
    }
}

void OfflineMatchRun::PrintProgress() {
    OfflineFakeServer* server = OfflineFakeServer::current();
    GameController* controller = GameController::instance;
    if (server == nullptr || !server->gameStarted() || controller == nullptr) return;
    const float now = engine::Time::time();
    float clockStart =
        server->matchmakingEndTime() +
        (server->gameModeDescription() != nullptr ? server->gameModeDescription()->countdownDuration : 0.0f);
    if (DeathMatchOfflineController* rules = server->deathMatchRules()) clockStart = rules->startTime();
    const float elapsed = now - clockStart;
    const auto second = static_cast<std::int64_t>(std::floor(elapsed));
    if (second <= lastPrintedSecond_) return;
    lastPrintedSecond_ = second;
    SnakeManager* snakes = controller->snakeManager();
    const std::size_t alive = snakes != nullptr ? snakes->GetSnakes().size() : 0;
    SnakeView* local = snakes != nullptr ? snakes->localPlayerSnake() : nullptr;
    const int score =
        local != nullptr && local->model() != nullptr ? static_cast<int>(std::floor(local->model()->pelletCount())) : 0;
    std::string clock;
    if (auto* deathMatch = dynamic_cast<const DeathMatchModeDescription*>(server->gameModeDescription())) {
        const float left = std::max(0.0f, deathMatch->gameDuration - std::max(elapsed, 0.0f));
        clock = fmt::format("time left {0:.0f} s", std::ceil(left));
    } else {
        clock = fmt::format("time {0} s", std::max<std::int64_t>(second, 0));
    }
    print_(fmt::format("offline match: {0}, snakes alive {1}, local score {2}, rank {3}", clock, alive, score,
                       static_cast<int>(server->GetLocalPlayerRank())));
}

void OfflineMatchRun::PrintRanking() {
    GameController* controller = GameController::instance;
    SnakeManager* snakes = controller != nullptr ? controller->snakeManager() : nullptr;
    print_(fmt::format("offline match: {0} ended", ModeName(gameMode_)));
    if (snakes == nullptr) return;
    std::vector<SnakeView*> ranked = snakes->GetSnakes();
    std::erase_if(ranked, [](SnakeView* s) { return s == nullptr || s->model() == nullptr; });
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](SnakeView* a, SnakeView* b) { return a->model()->pelletCount() > b->model()->pelletCount(); });
    const int localId = snakes->localPlayerSnakeId();
    int rank = 0;
    float previous = -1.0f;
    for (std::size_t i = 0; i < ranked.size(); ++i) {
        const float pellets = ranked[i]->model()->pelletCount();
        // Equal scores share a rank.
        if (i == 0 || pellets != previous) rank = static_cast<int>(i) + 1;
        previous = pellets;
        const int id = ranked[i]->model()->id();
        print_(fmt::format("offline match: rank {0}: player {1}{2}, score {3}", rank, id, id == localId ? " (you)" : "",
                           static_cast<int>(std::floor(pellets))));
    }
}

}  // namespace brenmoor
