#pragma once
// The arena's entities in a level: builds the pellet and power-up managers after the snake
// manager, shows the snakes' death effects and kill-coin bursts for it, and hands the
// pellet checker the camera's ground rectangle after every frame's updates.

#include <cstdint>
#include <map>
#include <memory>

#include <glm/vec3.hpp>

#include "engine/Component.h"
#include "match/controller/SnakeManager.h"
#include "match/entities/IMatchSnakes.h"
#include "presentation/views/VisibilityChecker.h"

namespace brenmoor {

namespace engine {
class Camera;
class Transform;
}  // namespace engine
class DeathCoinsPool;
class GameController;
class GameModeDescription;
class GamePreloader;
class HapticFeedbackManager;
class ParticleSystemPool;
class PelletManager;
class PowerUpManager;

// The snake manager as the entity managers see it.
class SnakeManagerSnakes final : public IMatchSnakes {
public:
    explicit SnakeManagerSnakes(SnakeManager& manager) : manager_(&manager) {}
    SnakeView* GetSnake(std::int32_t playerId) const override { return manager_->GetSnake(playerId); }
    std::int32_t localPlayerSnakeId() const override { return manager_->localPlayerSnakeId(); }
    engine::Event<SnakeView*>& SnakeCreatedEvent() override { return manager_->SnakeCreatedEvent; }
    engine::Event<SnakeView*>& SnakeViewDestroyedEvent() override { return manager_->SnakeViewDestroyedEvent; }

private:
    SnakeManager* manager_;
};

// The death effects and coin bursts of the snake manager's deaths, pooled.
class SnakeDeathEffects final : public ISnakeDeathEffects {
public:
    static constexpr float VIEWPORT_OFFSET_FOR_GRAPHICS = 0.3f;

    SnakeDeathEffects(engine::Camera* playerCamera, engine::Transform* parent, GamePreloader* preloader,
                      const GameModeDescription* gameModeDescription);
    ~SnakeDeathEffects() override;

    void PlayDeathEffect(const SnakeDeathEffectDescription* description, const glm::vec3& headPosition) override;
    void StartDeathCoins(SnakeView& dead, SnakeView& killer, std::uint32_t pelletCount) override;
    bool IsVisible(const glm::vec3& position) const override { return visibilityChecker_.IsVisible(position); }

    DeathCoinsPool* deathCoinsPool() const { return deathCoinsPool_.get(); }
    // Lets go of the pooled bursts with their coin pools, and the idle effects, while they still exist (the owner's
    // teardown); borrowed ones go with their scene.
    void ReleaseIdle();

private:
    ParticleSystemPool* PoolOf(const SnakeDeathEffectDescription* description);

    VisibilityChecker visibilityChecker_;
    GamePreloader* preloader_;
    const GameModeDescription* gameModeDescription_;
    engine::Transform* deathEffectsContainer_ = nullptr;
    std::unique_ptr<DeathCoinsPool> deathCoinsPool_;
    std::map<std::int32_t, std::unique_ptr<ParticleSystemPool>> deathEffectPools_;
};

class MatchEntities : public engine::Component {
public:
    // Builds the managers under the level container (or the controller's object) once the
    // controller has its snake manager.
    static MatchEntities* Create(GameController& controller, engine::Transform* levelContainer,
                                 engine::Camera* playerCamera, HapticFeedbackManager* hapticFeedbackManager,
                                 GamePreloader* preloader, std::int32_t localPlayerSelectedPowerUpId = 0);

    void LateUpdate() override;
    void OnDestroy() override;

    PelletManager* pelletManager() const { return pelletManager_; }
    PowerUpManager* powerUpManager() const { return powerUpManager_; }
    SnakeDeathEffects* deathEffects() const { return deathEffects_.get(); }

private:
    GameController* controller_ = nullptr;
    engine::WeakRef<SnakeManager> snakeManager_;
    std::unique_ptr<SnakeManagerSnakes> snakes_;
    std::unique_ptr<SnakeDeathEffects> deathEffects_;
    PelletManager* pelletManager_ = nullptr;
    PowerUpManager* powerUpManager_ = nullptr;
};

}  // namespace brenmoor
