/*
 * Fits the shared leaderboard panel to DeathMatch by overriding how many rows it shows, which
 * snake is the local one and which subscription it drops.
 */
#pragma once
// The DeathMatch in-match leaderboard: the mode manager's scores, taken again whenever a
// snake joins.
#include <vector>

#include "engine/Event.h"
#include "match/modes/BaseLeaderboardPanel.h"

namespace brenmoor {

class DeathMatchManager;
class ISnakeViews;
class PlayerManager;

class DeathMatchLeaderboardPanel final : public BaseLeaderboardPanel {
public:
    static constexpr int DEFAULT_MAX_ENTRIES = 5;
    int maxLeaderboardEntries = DEFAULT_MAX_ENTRIES;

    void Initialize(PlayerManager* playerManager, ISnakeViews* snakeManager, DeathMatchManager* manager);
    void RefreshScores();
    DeathMatchManager* manager() const { return manager_; }

protected:
    int maxEntries() const override { return maxLeaderboardEntries; }
    int LocalSnakeId() const override;
    // Assigning an empty Subscription lets go of the handler that captured this panel.
    void RemoveSubscriptions() override { snakeCreated_ = {}; }

private:
    // Neither this pointer nor the manager is owned, and either may be null.
    ISnakeViews* snakeManager_ = nullptr;
    DeathMatchManager* manager_ = nullptr;
    engine::Subscription snakeCreated_;
};

}  // namespace brenmoor
