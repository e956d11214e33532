#pragma once
// The DaruzIdezaz rules on the client: the current and the announced safe area written to the
// ground materials and shrunk on eased tweens in step with server time (however late the
// announcement came), the damage flash on snakes outside the area, the local player's rank at
// death, and the victory, game-over, lose and leave flows. The authority decides the damage
// and the winner.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/tween/Tween.h"
#include "match/modes/GameModeManager.h"
#include "net/protocol/Callback.h"
#include "net/protocol/GameReliableMessages.h"
#include "net/protocol/IncomingGameStateMessage.h"

namespace brenmoor {

namespace engine {
class Camera;
class Material;
}  // namespace engine
class DaruzIdezazModeDescription;
class DaruzIdezazModePreloader;
class ICameraFollow;
class IModeAnalytics;
class INetworkTime;
class LevelModel;
class MinimapCamera;
class PlayerModel;
class SnakeModel;
class SnakeView;
class SpectatorManager;

class DaruzIdezazManager : public GameModeManager {
public:
    static constexpr int MESSAGE_PRIORITY = 1;

    DaruzIdezazManager();
    ~DaruzIdezazManager() override;

    glm::vec2 nextSafeAreaCenter{0.0f};
    float nextSafeAreaRadius = 0.0f;
    glm::vec2 safeAreaCenter{0.0f};
    float safeAreaRadius = 0.0f;
    int playerEndRank = 0;
    SnakeModel* winnerSnake = nullptr;
    // The open spectate menu; it registers itself when it opens.
    engine::WeakRef<engine::Component> spectateMenu;
    float areaTransitionLength = 0.0f;
    float initialAreaTransitionLength = 0.0f;
    float nextSafeAreaMultiplier = 0.0f;
    float lastNextSafeAreaTime = 0.0f;
    float deathTime = 0.0f;

    // Set by the controller: the camera, the minimap, the crown's template, the events sent.
    ICameraFollow* cameraFollow = nullptr;
    MinimapCamera* minimapCamera = nullptr;
    IModeAnalytics* analytics = nullptr;

    void Initialize(const DaruzIdezazModeDescription* daruzIdezazDescription, IModeController* controller,
                    ISnakeViews* controllerSnakeManager, SpectatorManager* spectator, IGameClient* gameClient,
                    SnakeDeathTypeExplanation* deathTypeExplanation, DaruzIdezazModePreloader* daruzIdezazPreloader,
                    const LevelModel* levelModel, engine::Camera* playerCamera, const INetworkTime* matchNetworkTime);

    // The spectate menu's notice that it is open.
    void RegisterSpectateMenu(engine::Component* menu) { spectateMenu = menu; }

    float gameDuration() const;
    std::uint32_t winnerScore() const;
    int winnerKillCount() const;
    bool isGameFinished() const { return winnerSnake != nullptr || winnerKnown_; }
    const std::vector<std::shared_ptr<engine::Material>>& groundMaterials() const { return groundMaterials_; }
    SpectatorManager* spectatorManager() const { return spectatorManager_; }
    std::size_t activeTweenCount() const;

    void LeaveMatch(std::optional<GameMode> selectGameMode);
    void EndGame();
    // Writes the six values on every ground material.
    void WriteShaderParameters();

    // ---- the message steps, also run by tests
    void OnMessage(IncomingGameStateMessage& message);
    void OnGameQualityUpdated(int quality);

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ApplyAnnouncement(const RoyaleFutureSafeAreaReliableMessage& message);
    void ScheduleShrink(float startTime, float delay);
    void EndMatch(const EndRoyaleGameReliableMessage& message);
    engine::Routine OpenLoseMenuWhenSpectating();
    void OnPlayerSnakeDead(SnakeModel* model, std::uint32_t pelletCount, std::uint8_t killerId, SnakeDeathType reason);
    engine::Routine DeathSequence(SnakeDeathType reason, std::uint32_t score, int kills, std::uint8_t killerId);
    void OnSnakeViewCreated(SnakeView* view);
    void OnSnakeViewDestroyed(SnakeView* view);
    void OnTargetChanged(PlayerModel* player);
    void OnLocalSnakeHatched();
    void SubscribeDisconnected();
    void UnsubscribeDisconnected();
    void OnDisconnected();
    void StopListening();
    void ApplyGroundShader(int quality);
    bool IsSnakeId(int id) const { return id >= 0 && static_cast<std::size_t>(id) < snakeModels_.size(); }
    engine::TweenPtr Keep(engine::TweenPtr tween);

    const DaruzIdezazModeDescription* daruzIdezazDescription_ = nullptr;
    DaruzIdezazModePreloader* daruzIdezazPreloader_ = nullptr;
    SpectatorManager* spectatorManager_ = nullptr;
    const LevelModel* level_ = nullptr;
    engine::Camera* playerCamera_ = nullptr;
    const INetworkTime* networkTime_ = nullptr;
    std::vector<std::shared_ptr<engine::Material>> groundMaterials_;
    std::vector<SnakeModel*> snakeModels_;
    std::vector<std::uint32_t> snakeScores_;
    std::vector<int> snakeKillCount_;
    std::vector<engine::TweenPtr> tweens_;
    int winnerId_ = -1;
    bool winnerKnown_ = false;
    std::optional<float> stopwatchStart_;
    std::optional<float> stopwatchEnd_;

    Callback<IncomingGameStateMessage&> messageListener_;
    bool listening_ = false;
    std::uint64_t disconnectedId_ = 0;
    std::vector<engine::Subscription> subscriptions_;
    engine::Subscription localHatched_;
    engine::Subscription gameQualityUpdated_;
    engine::Subscription targetChanged_;
};

}  // namespace brenmoor
