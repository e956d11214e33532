#pragma once
// The Endless in-match leaderboard: one score per snake in the match, ordered by the snakes'
// Endless scores (ties by the lower snake id). The local player's rank is the server's, read
// from each game-state message; each refresh announces a change of the snake on top, which
// the Endless rules crown.
#include <limits>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "match/modes/BaseLeaderboardPanel.h"
#include "match/modes/EndlessManager.h"
#include "net/protocol/Callback.h"

namespace brenmoor {

class EndlessModeDescription;
class IGameClient;
class IncomingGameStateMessage;
class PlayerManager;
class SnakeManager;
class SnakeView;

class EndlessLeaderboardPanel final : public BaseLeaderboardPanel, public ILeaderboardPanel {
public:
    static constexpr const char* PREFAB = "Prefabs/Endless/LeaderboardPanel";

    EndlessLeaderboardPanel();
    engine::Event<int, int>& LeaderChangedEvent() override { return BaseLeaderboardPanel::LeaderChangedEvent; }

    void Initialize(PlayerManager* playerManager, SnakeManager* snakeManager,
                    const EndlessModeDescription* description, IGameClient* client);
    // Takes the local player's rank from a state message not older than the last one read.
    void OnMessage(IncomingGameStateMessage& message);

    int lastMessageSequence() const { return lastMessageSequence_; }

protected:
    int maxEntries() const override;
    int LocalSnakeId() const override;
    void HandleLocalPlayerEntry(int localSnakeId) override;
    void RemoveSubscriptions() override;

private:
    void AddSnake(SnakeView* view);
    void RemoveSnake(SnakeView* view);

    engine::WeakRef<SnakeManager> snakeManager_;
    const EndlessModeDescription* description_ = nullptr;
    IGameClient* client_ = nullptr;
    Callback<IncomingGameStateMessage&> messageListener_;
    bool listening_ = false;
    int lastMessageSequence_ = std::numeric_limits<int>::min();
    std::vector<std::unique_ptr<EndlessModeScore>> owned_;
    std::vector<engine::Subscription> subscriptions_;
};

}  // namespace brenmoor
