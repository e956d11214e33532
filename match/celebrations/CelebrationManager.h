#pragma once
// The local player's in-match celebrations: one condition checker per celebration
// description of the database, in database order; when one fires, a badge goes into the
// HUD's notification queue. A kill streak counter on the same object counts the streak.

#include <memory>
#include <vector>

#include <cstdint>
#include <optional>
#include <string>

#include "data/descriptions/CelebrationConditionChecker.h"
#include "engine/Component.h"
#include "engine/Event.h"

namespace brenmoor {

class CelebrationBadge;
class CelebrationDescription;
class GameNotificationContainer;
class IAssetManager;
class IMatchPlayers;
class ISnakeViews;
class KillStreakCounter;
class SnakeDescription;

// What the checkers read of the match, answered from the snake and player managers.
class CelebrationMatchState final : public ICelebrationMatchState {
public:
    ISnakeViews* snakeManager = nullptr;
    IMatchPlayers* playerManager = nullptr;
    std::optional<int32_t> localSnakeId() const override;
    std::optional<std::string> FindPlayerUserId(int32_t playerId) const override;
    std::optional<std::string> FindSnakePlayerUserId(int32_t snakeId) const override;
};

class CelebrationManager : public engine::Component {
public:
    static constexpr const char* BADGE_PREFAB_NAME = "Prefabs/CelebrationBadge";

    // The content the badges come from (none: the engine's templates).
    IAssetManager* assetManager = nullptr;

    void Initialize(ISnakeViews* snakeManager, IMatchPlayers* playerManager,
                    GameNotificationContainer* gameNotificationContainer,
                    const SnakeDescription* modeSnakeDescription = nullptr);
    CelebrationBadge* CreateBadge(const CelebrationDescription& description);
    void DestroyAllBadges();

    template <typename T>
    T* GetCelebrationConditionChecker() const {
        for (const auto& checker : conditionCheckers_)
            if (auto* typed = dynamic_cast<T*>(checker.get())) return typed;
        return nullptr;
    }

    ISnakeViews* snakeManager() const { return snakeManager_; }
    const ICelebrationMatchState* matchState() const { return &matchState_; }
    IMatchPlayers* playerManager() const { return playerManager_; }
    KillStreakCounter* killStreakCounter() const { return killStreakCounter_; }
    GameNotificationContainer* gameNotificationContainer() const { return gameNotificationContainer_; }
    const std::vector<std::unique_ptr<CelebrationConditionChecker>>& conditionCheckers() const {
        return conditionCheckers_;
    }

    void OnDestroy() override;

private:
    void OnShowCelebration(CelebrationConditionChecker* checker);
    void Teardown();

    std::vector<std::unique_ptr<CelebrationConditionChecker>> conditionCheckers_;
    std::vector<engine::Subscription> showSubscriptions_;
    GameNotificationContainer* gameNotificationContainer_ = nullptr;
    ISnakeViews* snakeManager_ = nullptr;
    IMatchPlayers* playerManager_ = nullptr;
    CelebrationMatchState matchState_;
    KillStreakCounter* killStreakCounter_ = nullptr;
};

}  // namespace brenmoor
