#pragma once
// Shows the power-up side of a match: the critters that roam the arena and give a power-up
// to the snake that eats them, the fire balls that snakes shoot, and the snakes' use of
// their power-ups. What other players caused waits until the interpolated picture reaches
// the moment the server reported; what the local snake caused shows at once.

#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/Component.h"
#include "engine/Event.h"
#include "net/protocol/Callback.h"
#include "net/protocol/EntitiesGameplayEventCollection.h"
#include "net/protocol/GameReliableMessages.h"
#include "net/protocol/GameplayEvents.h"
#include "net/protocol/IncomingGameStateMessage.h"
#include "presentation/views/VisibilityChecker.h"
#include "simulation/level/GroundMaps.h"

namespace brenmoor {

namespace engine {
class Camera;
class Transform;
}  // namespace engine
class FireBallDescription;
class FireBallPool;
class FireBallPowerUpDescription;
class FireBallView;
class GamePreloader;
class Grid2DMaxRadiusReference;
class GroundMapBuffers;
class HapticFeedbackManager;
class IGameClient;
class IMatchSnakes;
class INetworkTime;
class LevelModel;
class PowerUpCritterDescription;
class PowerUpCritterPool;
class PowerUpCritterView;
class PowerUpDescription;
class PowerUpModel;
class SnakeView;

class PowerUpManager : public engine::Component {
public:
    static constexpr float FIRE_BALL_SHOT_EFFECT_MAX_TIME = 0.25f;
    static constexpr float VIEWPORT_OFFSET_FOR_EFFECTS = 0.15f;
    static constexpr int FIREBALL_POOL_PREFILL_AMOUNT = 3;
    static constexpr int CRITTER_POOL_PREFILL_AMOUNT = 3;

    PowerUpManager();
    ~PowerUpManager() override;

    engine::Event<FireBallView*> FireBallCreatedEvent;
    engine::Event<PowerUpCritterView*> PowerUpCritterCreatedEvent;
    engine::Event<PowerUpCritterView*> PowerUpCritterDestroyedEvent;
    // The power-up the snake held before and the one it holds now (either may be none).
    engine::Event<PowerUpModel*, PowerUpModel*, SnakeView*> PowerUpPickedUpEvent;
    // Whether the client is a network client (set when initialised): only then does the
    // server report which critters this client sees.
    bool reallyOnline = false;

    void Initialize(IGameClient& localClient, engine::Transform* parentContainer, const LevelModel& level,
                    const std::vector<const PowerUpCritterDescription*>& powerUpCritterDescriptions,
                    const GroundMapBuffers* groundMapBuffers, IMatchSnakes* snakeManager,
                    HapticFeedbackManager* hapticFeedbackManager, Grid2DMaxRadiusReference* gridReference,
                    engine::Camera* playerCamera, std::int32_t localPlayerSelectedPowerUpId,
                    const INetworkTime& networkTime, GamePreloader* gamePreloader);
    void SetLocalPlayerSelectedPowerUpId(std::int32_t id) { localPlayerSelectedPowerUpId_ = id; }
    void TryGivePowerUpToSnake(std::int32_t powerUpId, SnakeView* snakeView);

    void OnMessage(IncomingGameStateMessage& message);
    void Update() override;
    void OnDestroy() override;

    std::vector<PowerUpCritterView*> GetPowerUpCritters() const;
    std::vector<FireBallView*> GetFireBalls() const;
    PowerUpCritterView* TryGetPowerUpCritter(std::uint8_t id) const;
    bool IsCritterUpdated(std::uint8_t id) const { return powerUpCrittersUpdated_.count(id) != 0; }
    FireBallView* TryGetFireBall(std::uint16_t id) const;
    VisibilityChecker& visibilityChecker() { return visibilityChecker_; }
    engine::Transform* powerUpCrittersContainer() const { return powerUpCrittersContainer_; }

    // ---- the message steps (sequence: the unwrapped packet sequence)
    void RemoveCritter(const RemoveCritterReliableMessage& m, std::int32_t sequence);
    void UsePowerup(const UsePowerupReliableMessage& m, std::int32_t sequence);
    void AddCritter(const AddCritterReliableMessage& m, std::int32_t sequence);
    // The match's critter description that a message's description byte names, or none.
    const PowerUpCritterDescription* FindCritterDescription(std::uint8_t wireId) const;
    void AddFireball(const AddFireballReliableMessage& m, std::int32_t sequence);
    void RemoveFireball(const RemoveFireballReliableMessage& m, std::int32_t sequence);

private:
    void GivePowerUp(const PowerUpDescription& description, SnakeView* snakeView, bool collected);
    void OnSnakeCreated(SnakeView* snakeView);
    void ReturnCritter(PowerUpCritterView* critter, SnakeView* eater);
    engine::Routine ReturnCritterLater(PowerUpCritterView* critter, engine::WeakRef<SnakeView> eater, float wait);
    engine::Routine ShowFireBallLater(engine::WeakRef<FireBallView> view, float wait);
    engine::Routine EndFireBallLater(RemoveFireballReliableMessage m, bool isLast, float wait);
    void EndFireBall(const RemoveFireballReliableMessage& m, bool isLast);
    float WaitFor(std::uint16_t rawSequence) const;

    const LevelModel* level_ = nullptr;
    IGameClient* localClient_ = nullptr;
    engine::Transform* powerUpCrittersContainer_ = nullptr;
    engine::Transform* parentContainer_ = nullptr;
    IMatchSnakes* snakeManager_ = nullptr;
    HapticFeedbackManager* hapticFeedbackManager_ = nullptr;
    std::int32_t localPlayerSelectedPowerUpId_ = 0;
    const INetworkTime* networkTime_ = nullptr;
    const FireBallDescription* fireBallDescription_ = nullptr;
    const FireBallPowerUpDescription* fireBallPowerUpDescription_ = nullptr;
    EntitiesGameplayEventCollection<std::uint8_t, LifecycleEvent> critterLifecycleEventCollection_;
    EntitiesGameplayEventCollection<std::uint16_t, LifecycleEvent> fireBallLifecycleEventCollection_;
    EntitiesGameplayEventCollection<std::uint8_t, PowerUpEvent> powerUpEventCollection_;
    std::map<std::uint16_t, FireBallView*> fireBalls_;
    std::map<std::int32_t, const PowerUpCritterDescription*> powerUpCritterDescriptions_;
    std::vector<const PowerUpCritterDescription*> critterOrder_;
    std::map<std::uint8_t, PowerUpCritterView*> powerUpCritters_;
    std::map<std::uint8_t, PowerUpCritterView*> powerUpCrittersUpdated_;
    std::map<std::int32_t, std::unique_ptr<PowerUpCritterPool>> powerUpCritterPools_;
    std::unique_ptr<FireBallPool> fireBallPool_;
    VisibilityChecker visibilityChecker_;
    GamePreloader* gamePreloader_ = nullptr;
    GroundMaps groundMaps_;
    Callback<IncomingGameStateMessage&> listener_;
    bool listening_ = false;
    engine::Subscription snakeCreated_;
};

}  // namespace brenmoor
