#pragma once
// The checkers that raise the in-match celebrations. Each is made by its description's
// CreateConditionChecker through the maker the match installs (DescriptionFactory); the maker
// subscribes the checker's handlers to the match's events and keeps the subscriptions in
// `subscriptions`, which Destroy removes.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/events/GameEventEnums.h"
#include "engine/Event.h"

namespace brenmoor {

class CelebrationDescription;
class CelebrationManager;
class KillStreakCelebrationDescription;
class KillStreakCounter;
class SnakeManager;

// What the checkers read of the match.
class ICelebrationMatchState {
public:
    virtual ~ICelebrationMatchState() = default;
    // The local snake's id; none while the player has no snake.
    virtual std::optional<int32_t> localSnakeId() const = 0;
    // The user id of the player with this id; none when there is no such player.
    virtual std::optional<std::string> FindPlayerUserId(int32_t playerId) const = 0;
    // The user id of the player of this snake; none when the snake or its player is unknown.
    virtual std::optional<std::string> FindSnakePlayerUserId(int32_t snakeId) const = 0;
};

class CelebrationConditionChecker {
public:
    CelebrationConditionChecker(const CelebrationDescription& description, CelebrationManager* celebrationManager,
                                SnakeManager* snakeManager, const ICelebrationMatchState* matchState);
    virtual ~CelebrationConditionChecker() = default;
    CelebrationConditionChecker(const CelebrationConditionChecker&) = delete;
    CelebrationConditionChecker& operator=(const CelebrationConditionChecker&) = delete;

    const CelebrationDescription* description;
    CelebrationManager* celebrationManager;
    SnakeManager* snakeManager;
    // Raised with the checker when its celebration is earned.
    engine::Event<CelebrationConditionChecker*> ShowCelebrationEvent;
    // The checker's subscriptions to the match's events.
    std::vector<engine::Subscription> subscriptions;

    // Removes the checker's subscriptions (those whose source is gone are skipped).
    virtual void Destroy() = 0;

protected:
    void Show() { ShowCelebrationEvent.Invoke(this); }
    void Unsubscribe();
    const ICelebrationMatchState* matchState_;
};

// A head-on kill by the local snake.
class HeadCollisionCelebrationConditionChecker final : public CelebrationConditionChecker {
public:
    using CelebrationConditionChecker::CelebrationConditionChecker;
    void OnSnakeKilled(int32_t deadSnakeId, int32_t killerId, int32_t pelletCount, SnakeDeathType reason);
    void Destroy() override { Unsubscribe(); }
};

// The streak's kill count reaching the description's target.
class KillStreakCelebrationConditionChecker final : public CelebrationConditionChecker {
public:
    KillStreakCelebrationConditionChecker(const KillStreakCelebrationDescription& description,
                                          CelebrationManager* celebrationManager, SnakeManager* snakeManager,
                                          const ICelebrationMatchState* matchState, KillStreakCounter* killCounter);
    KillStreakCounter* killCounter;
    void OnKillCountChanged(int32_t killCount);
    void Destroy() override { Unsubscribe(); }
};

// The local snake killing the player who last killed it. The nemesis is kept by user id, so it
// survives its own respawn and the local player's revive.
class RevengeCelebrationConditionChecker final : public CelebrationConditionChecker {
public:
    using CelebrationConditionChecker::CelebrationConditionChecker;
    std::optional<std::string> nemesisId;
    // The local snake died.
    void OnPlayerSnakeDead(int32_t snakeId, int32_t pelletCount, int32_t killerId, SnakeDeathType reason);
    void OnSnakeKilled(int32_t deadSnakeId, int32_t killerId, int32_t pelletCount, SnakeDeathType reason);
    void Destroy() override { Unsubscribe(); }
};

}  // namespace brenmoor
