#pragma once
// The offline authority's DaruzIdezaz rules: every cycle it announces a smaller safe area
// inside the current one, shrinks the current area to it, hurts the snakes outside, and
// ends the match when one snake is left of all the level's players.
#include <cstdint>
#include <functional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "core/events/GameEventEnums.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "net/protocol/GameReliableMessages.h"

namespace brenmoor {

class DaruzIdezazModeDescription;
class GameController;
class LevelModel;
class SnakeManager;
class SnakeSpawner;
class SnakeView;

class DaruzIdezazOfflineController final : public engine::Component {
public:
    engine::Event<const EndRoyaleGameReliableMessage&> EndGameEvent;
    engine::Event<const RoyaleFutureSafeAreaReliableMessage&> NextSafeAreaModifiedEvent;

    // (dead id, killer id, pellet count, reason, last head position): the spawner's removal of
    // a snake; the server points it at the snake spawner on its object.
    std::function<void(int, int, float, SnakeDeathType, const glm::vec3&)> createRemoveSnakeMessage;

    static void InstallMaker();

    void Initialize(const DaruzIdezazModeDescription* description, GameController* gameController);
    void Initialize(const DaruzIdezazModeDescription* description, SnakeManager* snakeManager, const LevelModel* level,
                    int maxPlayerCount);

    // ---- read by the bots' target circle, the server and tests
    glm::vec2 safeAreaCenter() const { return safeAreaCenter_; }
    float safeAreaRadius() const { return safeAreaRadius_; }
    glm::vec2 nextSafeAreaCenter() const { return nextSafeAreaCenter_; }
    float nextSafeAreaRadius() const { return nextSafeAreaRadius_; }
    float lastNextSafeAreaTime() const { return lastNextSafeAreaTime_; }
    float displayFutureSafeAreaTime() const { return displayFutureSafeAreaTime_; }
    int snakeCreatedCount() const { return snakeCreatedCount_; }

    void Update() override;
    void OnDestroy() override;

private:
    void AnnounceNextSafeArea(float now);
    void UpdateShrink(float now);
    void Damage(SnakeView* snake, float deltaTime);

    const DaruzIdezazModeDescription* description_ = nullptr;
    const LevelModel* level_ = nullptr;
    engine::WeakRef<SnakeManager> snakeManager_;
    int maxPlayerCount_ = 0;
    bool initialized_ = false;
    bool started_ = false;
    float lastNextSafeAreaTime_ = 0.0f;
    float displayFutureSafeAreaTime_ = 0.0f;
    glm::vec2 nextSafeAreaCenter_{0.0f};
    float nextSafeAreaRadius_ = 0.0f;
    glm::vec2 safeAreaCenter_{0.0f};
    float safeAreaRadius_ = 0.0f;
    int snakeCreatedCount_ = 0;
    // The last snake taken from the snake manager: the winner when the last ones go together.
    int lastRemovedSnakeId_ = -1;
    // The running shrink, from its start values to the announced area.
    bool shrinkScheduled_ = false;
    bool shrinkStarted_ = false;
    float shrinkStartTime_ = 0.0f;
    glm::vec2 shrinkFromCenter_{0.0f};
    float shrinkFromRadius_ = 0.0f;
    glm::vec2 shrinkToCenter_{0.0f};
    float shrinkToRadius_ = 0.0f;
    engine::Subscription snakeCreated_;
    engine::Subscription snakeDestroyed_;
};

}  // namespace brenmoor
