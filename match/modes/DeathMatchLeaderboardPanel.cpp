/*
 * Fills the panel with pointers to the mode manager's score records and works out which of them is
 * the local snake's. Initialize stores both sources before its first refresh, since RefreshScores
 * reads the manager.
 */
#include "match/modes/DeathMatchLeaderboardPanel.h"

#include "match/PlayerManager.h"
#include "match/modes/DeathMatchManager.h"
#include "presentation/snake/ISnakeViews.h"
#include "presentation/snake/SnakeView.h"
#include "simulation/models/PlayerModel.h"
#include "simulation/snake/SnakeModel.h"

namespace brenmoor {

void DeathMatchLeaderboardPanel::Initialize(PlayerManager* playerManager, ISnakeViews* snakeManager,
                                            DeathMatchManager* manager) {
    BaseLeaderboardPanel::Initialize(playerManager);
    snakeManager_ = snakeManager;
    manager_ = manager;
    snakeCreated_ = {};
    if (snakeManager != nullptr)
        snakeCreated_ = snakeManager->SnakeViewCreatedEvent().Subscribe([this](SnakeView*) { RefreshScores(); });
    RefreshScores();
}

void DeathMatchLeaderboardPanel::RefreshScores() {
    scores.clear();
    // The list is already cleared here, so without a manager the panel is empty and holds no old
    // pointers.
    if (manager_ == nullptr) return;
    // The manager keeps ownership of the records, so a score changed there is seen through these
    // pointers without a refresh.
    for (DeathMatchScore* score : manager_->GetScores()) scores.push_back(score);
}

int DeathMatchLeaderboardPanel::LocalSnakeId() const {
    if (snakeManager_ != nullptr && snakeManager_->localPlayerId() >= 0)
        if (SnakeView* view = snakeManager_->GetSnakeView(snakeManager_->localPlayerId()))
            if (view->model() != nullptr) return view->model()->id();
    // A dead local snake keeps its score: found by its player.
    const PlayerModel* local = playerManager_ != nullptr ? playerManager_->localPlayer() : nullptr;
    // -1 stands for no local snake, here and when no record matches.
    if (local == nullptr) return -1;
    for (const LeaderboardScore* score : scores)
        if (score->playerModel != nullptr && score->playerModel->playerId == local->playerId) return score->snakeId;
    return -1;
}

}  // namespace brenmoor
