#include "match/modes/EndlessLeaderboardPanel.h"

#include <algorithm>

#include "data/descriptions/SnakeDescription.h"
#include "match/controller/SnakeManager.h"
#include "presentation/snake/SnakeView.h"
#include "simulation/snake/SnakeModel.h"

namespace brenmoor {

void EndlessLeaderboardPanel::Initialize(PlayerManager* playerManager, SnakeManager* snakeManager,
                                         const EndlessModeDescription* description, IGameClient* client) {
    playerManager_ = playerManager;
    snakeManager_ = snakeManager;
    description_ = description;
    client_ = client;
    subscriptions_.clear();
    scores_.clear();
    if (snakeManager == nullptr) return;
    for (SnakeView* view : snakeManager->GetSnakes()) AddSnake(view);
    subscriptions_.push_back(snakeManager->SnakeCreatedEvent.Subscribe([this](SnakeView* v) { AddSnake(v); }));
    subscriptions_.push_back(snakeManager->SnakeDestroyedEvent.Subscribe([this](SnakeView* v) { RemoveSnake(v); }));
}

void EndlessLeaderboardPanel::AddSnake(SnakeView* view) {
    if (view == nullptr || view->model() == nullptr) return;
    const int id = view->model()->id();
    for (const Score& score : scores_)
        if (score.snakeId == id) return;
    scores_.push_back(Score{id, 0.0f});
}

void EndlessLeaderboardPanel::RemoveSnake(SnakeView* view) {
    if (view == nullptr || view->model() == nullptr) return;
    const int id = view->model()->id();
    std::erase_if(scores_, [id](const Score& score) { return score.snakeId == id; });
}

void EndlessLeaderboardPanel::RefreshEntries() {
    SnakeManager* snakes = snakeManager_.Get();
    if (snakes == nullptr) return;
    for (Score& score : scores_) {
        SnakeView* view = snakes->GetSnake(score.snakeId);
        score.score = view != nullptr && view->model() != nullptr
                          ? static_cast<float>(SnakeDescription::GetEndlessScore(view->model()->pelletCount()))
                          : 0.0f;
    }
    std::stable_sort(scores_.begin(), scores_.end(), [](const Score& a, const Score& b) {
        return a.score != b.score ? a.score > b.score : a.snakeId < b.snakeId;
    });
    if (scores_.empty() || scores_.front().snakeId == leaderSnakeId_) return;
    const int previous = leaderSnakeId_;
    leaderSnakeId_ = scores_.front().snakeId;
    leaderChanged_.Invoke(previous, leaderSnakeId_);
}

void EndlessLeaderboardPanel::OnDestroy() { subscriptions_.clear(); }

}  // namespace brenmoor
