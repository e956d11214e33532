#pragma once
// The in-match leaderboard on the HUD: a fixed set of rows showing the leading snakes (the
// leader with a crown) and one more row, the local player's, placed among them at its rank.
// The rows are refreshed every frame from the mode's scores.
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "match/modes/LeaderboardScores.h"
#include "ui/match/SnakeNameBadge.h"

namespace brenmoor {

namespace engine {
class GameObject;
class Text;
}  // namespace engine
class PlayerBadge;
class PlayerManager;

// One row: crown or position, the player's badge and the score.
class BaseLeaderboardEntry final : public engine::Component {
public:
    engine::GameObject* crownIcon = nullptr;
    engine::Text* nameText = nullptr;
    engine::Text* scoreText = nullptr;
    engine::Text* positionText = nullptr;
    PlayerBadge* playerBadge = nullptr;

    void SetScore(const LeaderboardScore& score, int position);
    void Hide();
    // The player the badge shows (none without a badge or before the first score).
    const PlayerModel* shownPlayer() const;
    // Draws the badge again when it shows that player.
    void RefreshPlayer(const PlayerModel* player);

private:
    PlayerModelSocialEntry socialEntry_;
};

class BaseLeaderboardPanel : public engine::Component {
public:
    // (old leader's snake id, new leader's snake id); the old one is -1 the first time.
    engine::Event<int, int> LeaderChangedEvent;
    // Templates of the rows and of the local player's row.
    std::string entryTemplate;
    std::string playerEntryTemplate;
    std::vector<LeaderboardScore*> scores;

    void RefreshEntries();
    // Makes the rows; runs once, before the first frame.
    void CreateEntries();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    const std::vector<BaseLeaderboardEntry*>& entries() const { return entries_; }
    BaseLeaderboardEntry* playerEntry() const { return playerEntry_; }
    int playerRank() const { return playerRank_; }
    int leaderSnakeId() const { return leaderSnakeId_; }
    PlayerManager* playerManager() const { return playerManager_; }
    // Refreshes run so far.
    int refreshCount() const { return refreshCount_; }

protected:
    void Initialize(PlayerManager* playerManager);
    virtual int maxEntries() const = 0;
    // The snake id of the local player, or -1 without one.
    virtual int LocalSnakeId() const = 0;
    virtual void HandleLocalPlayerEntry(int localSnakeId);
    virtual void RemoveSubscriptions() {}
    // The local player's score in the sorted list, or -1.
    int LocalScoreIndex(int localSnakeId) const;
    // Shows the local player's row at that rank, placed at that child position (at most the
    // last row's).
    void ShowPlayerEntry(const LeaderboardScore& score, int rank, int siblingIndex);

    PlayerManager* playerManager_ = nullptr;
    int playerRank_ = 0;

private:
    void OnPlayerUpdated(PlayerModel* player);

    std::vector<BaseLeaderboardEntry*> entries_;
    BaseLeaderboardEntry* playerEntry_ = nullptr;
    int leaderSnakeId_ = -1;
    bool created_ = false;
    int refreshCount_ = 0;
    engine::Subscription playerUpdated_;
};

}  // namespace brenmoor
