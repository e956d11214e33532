#pragma once
// The Endless in-match leaderboard's scores: one per snake in the match, ordered by the
// snakes' Endless scores (ties by the lower snake id); each frame's refresh announces a change
// of the snake on top, which the Endless rules crown.
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "match/modes/EndlessManager.h"

namespace brenmoor {

class EndlessModeDescription;
class IGameClient;
class PlayerManager;
class SnakeManager;
class SnakeView;

class EndlessLeaderboardPanel final : public engine::Component, public ILeaderboardPanel {
public:
    static constexpr const char* PREFAB = "Prefabs/Endless/LeaderboardPanel";

    // An entry: the snake's id and its Endless score.
    struct Score {
        int snakeId = -1;
        float score = 0.0f;
    };

    engine::Event<int, int>& LeaderChangedEvent() override { return leaderChanged_; }

    void Initialize(PlayerManager* playerManager, SnakeManager* snakeManager,
                    const EndlessModeDescription* description, IGameClient* client);
    // Sorts the scores and announces a new leader.
    void RefreshEntries();
    const std::vector<Score>& scores() const { return scores_; }
    int leaderSnakeId() const { return leaderSnakeId_; }

    void Update() override { RefreshEntries(); }
    void OnDestroy() override;

private:
    void AddSnake(SnakeView* view);
    void RemoveSnake(SnakeView* view);

    engine::Event<int, int> leaderChanged_;
    PlayerManager* playerManager_ = nullptr;
    engine::WeakRef<SnakeManager> snakeManager_;
    const EndlessModeDescription* description_ = nullptr;
    IGameClient* client_ = nullptr;
    std::vector<Score> scores_;
    int leaderSnakeId_ = -1;
    std::vector<engine::Subscription> subscriptions_;
};

}  // namespace brenmoor
