#pragma once
// The match's registry of snakes: one slot per server player id, the snake messages and
// player states of every incoming state message turned into model changes, one view per
// player kept across respawns, the lifecycle events the rest of the match listens to, the
// per-frame jobs of the remote snakes, the local snake's steering and move packets, and the
// late update that places the visible bodies.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <unordered_map>
#include <vector>

#include "core/jobs/ManagedJob.h"
#include "core/utils/ImageExtensions.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/jobs/JobHandle.h"
#include "engine/native/NativeList.h"
#include "engine/native/NativeSlice.h"
#include "match/controller/SnakeTasks.h"
#include "net/protocol/Callback.h"
#include "net/protocol/EntitiesGameplayEventCollection.h"
#include "net/protocol/GameReliableMessages.h"
#include "net/protocol/IncomingGameStateMessage.h"
#include "net/protocol/PlayerMove.h"
#include "presentation/snake/ISnakeViewClient.h"
#include "presentation/snake/ScrollingCombatText.h"
#include "simulation/grids/Grid2DMaxRadiusObject.h"
#include "simulation/level/GroundMaps.h"
#include "simulation/snake/ISnakeManager.h"

namespace brenmoor {

namespace engine {
class Camera;
class Transform;
}  // namespace engine
class CameraGridQuery;
class GameController;
class GamePreloader;
class Grid2DLines;
class Grid2DMaxRadiusReference;
class GroundMapBuffers;
class HapticFeedbackManager;
class IGameClient;
class LevelModel;
class NetworkTime;
class PlayerManager;
class PlayerModel;
class SnakeDeathEffectDescription;
class SnakeDescription;
class SnakeView;

// What a snake's death shows: the effect at the dead head and the coins flying to the
// killer. The entity views install it; without one nothing is shown.
class ISnakeDeathEffects {
public:
    virtual ~ISnakeDeathEffects() = default;
    // `description` may be none (no effect known); the position passed the visibility check.
    virtual void PlayDeathEffect(const SnakeDeathEffectDescription* description, const glm::vec3& headPosition) = 0;
    virtual void StartDeathCoins(SnakeView& dead, SnakeView& killer, std::uint32_t pelletCount) = 0;
    // Whether a point is on screen with the manager's margin.
    virtual bool IsVisible(const glm::vec3& position) const = 0;
};

class SnakeManager final : public engine::Component, public ISnakeManager {
public:
    static constexpr int NETWORK_MAX_SEND_RATE = 20;
    static constexpr float NETWORK_SEND_TIME = 0.05f;
    static constexpr int UPDATE_MESSAGE_PLAYER_MOVE_MAX_COUNT = 2;
    static constexpr float VIEWPORT_OFFSET_FOR_GRAPHICS = 0.3f;
    static constexpr int MAX_SLOTS_COUNT = 100;
    static constexpr int SCROLLING_COMBAT_TEXT_PREFILL_COUNT = 5;
    // The combat texts handed to every view (made in Initialize).
    ScrollingCombatTextPool* scrollingCombatTextPool() const { return scrollingCombatTextPool_.get(); }

    static SnakeManager* instance;

    engine::Event<SnakeView*> LocalSnakeConfiguredEvent;
    engine::Event<> LocalSnakeHatchedEvent;
    engine::Event<SnakeView*> SnakePreCreationEvent;
    engine::Event<SnakeView*> SnakeCreatedEvent;
    engine::Event<SnakeView*> SnakeViewCreatedEvent;
    engine::Event<SnakeView*> SnakeViewDestroyedEvent;
    engine::Event<SnakeView*> SnakeDestroyedEvent;
    // (dead player id, killer id, pellet count, reason)
    engine::Event<int, int, std::uint32_t, SnakeDeathType> SnakeKilledEvent;
    // (dead model or none, pellet count, killer id, reason)
    engine::Event<SnakeModel*, std::uint32_t, std::uint8_t, SnakeDeathType> PlayerSnakeDeadEvent;
    engine::Event<std::uint32_t> LocalPlayerMoveSentEvent;

    SnakeManager();
    ~SnakeManager() override;

    void Initialize(const SnakeDescription* snakeDescription, IGameClient* localClient, LevelModel* level,
                    engine::Camera* playerCamera, HapticFeedbackManager* hapticFeedbackManager,
                    const GroundMapBuffers* groundMapBuffers, Grid2DMaxRadiusReference* gridReference,
                    float serverMoveDelay, Grid2DLines* obstaclesGrid, NetworkTime* networkTime,
                    PlayerManager* playerManager, GameController* gameController, GamePreloader* gamePreloader);

    // ---- queries
    SnakeView* GetSnake(int id) const;
    std::vector<SnakeView*> GetSnakes() const;
    int GetBotCount() const;
    int GetOtherPlayerCount() const;
    int localPlayerSnakeId() const;
    // The views' face of the match client (its pause).
    ISnakeViewClient* viewClient() { return &viewClient_; }
    SnakeView* localPlayerSnake() const;
    bool isGameEnded() const;
    SnakeModel* FindSnakeModel(std::int32_t playerId) const override;
    bool IsReallyOnline() const;

    // ---- commands
    void EndGame();
    void RemoveSnake(int snakeIndex, const SnakeDeathEffectDescription* deathEffectDescription);
    void ForceUpdateLocalPlayerSnake();
    std::array<engine::NativeSlice<Grid2DMaxRadiusObject>, MAX_SLOTS_COUNT> GetGridSnakePositionSlicesForSnakes(
        const engine::NativeSlice<Grid2DMaxRadiusObject>& slice) const;

    // Priority 0 listener of the client's state messages.
    void OnMessage(IncomingGameStateMessage& message);

    // ---- read by the controller, the views and tests
    const SnakeDescription* snakeDescription = nullptr;
    LevelModel* level = nullptr;
    // Where the visible snake positions come from; the controller's query unless set.
    CameraGridQuery* cameraGridQuery = nullptr;
    ISnakeDeathEffects* deathEffects = nullptr;
    // Used when there is no match (a bare manager): whether to behave as online.
    bool reallyOnlineWithoutGame = false;

    const std::vector<PlayerMove>& playerMoves() const { return playerMoves_; }
    const TimeInfo& timeInfo() const { return timeInfo_; }
    const TimeInfo& localTimeInfo() const { return localTimeInfo_; }
    float lastMessageSentTime() const { return lastMessageSentTime_; }
    int lastMessageReceivedSequence() const { return lastMessageReceivedSequence_; }
    std::size_t snakesWithoutPlayerCount() const { return snakesWithoutPlayer_.size(); }
    std::size_t addSegmentMessagesWithoutSnakeCount() const { return addSegmentMessagesWithoutSnake_.size(); }
    std::size_t snakeUpdateJobCount() const { return snakeUpdateJobs_.size(); }
    bool snakeUpdated(int slot) const { return slot >= 0 && slot < MAX_SLOTS_COUNT && snakesUpdated_[slot]; }
    SnakeView* GetPlayerSnake(PlayerModel* player) const;
    const std::vector<SnakeView*>& snakesDying() const { return snakesDying_; }
    IGameClient* localClient() const { return localClient_; }

    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    struct PlayerSnake {
        std::unique_ptr<SnakeModel> model;
        engine::WeakRef<SnakeView> view;
    };
    // Destroyed models kept until this manager is freed (see OnDestroy).
    std::vector<std::unique_ptr<SnakeModel>> retiredModels_;
    // Deferred messages never expire: they wait until their player or snake exists (an add
    // also until a later creation of its slot makes it stale). Equal copies are kept once.
    struct DeferredAddSnake {
        AddSnakeReliableMessage message;
    };
    struct DeferredAddSegments {
        AddSegmentsReliableMessage message;
    };
    // The snake view's face of the match client.
    class ViewClient final : public ISnakeViewClient {
    public:
        IGameClient* client = nullptr;
        engine::Event<bool> pauseEvent;
        bool isPaused() const override;
        engine::Event<bool>& PauseEvent() override { return pauseEvent; }
    };

    void RetryDeferredMessages();
    bool CanProcess(const AddSnakeReliableMessage& message) const;
    bool CanDiscard(const AddSnakeReliableMessage& message);
    void OnAddSnake(const AddSnakeReliableMessage& message);
    void CreateSnake(const AddSnakeReliableMessage& message, PlayerModel* player);
    void OnAddSegments(const AddSegmentsReliableMessage& message);
    void ApplySegments(const AddSegmentsReliableMessage& message);
    void OnRemoveSnake(const RemoveSnakeReliableMessage& message);
    void RemoveSnakeFromSlot(int slot, bool withDeathAnimation, const SnakeDeathEffectDescription* deathEffect);
    void UpdateAreaOfInterest(const IncomingGameStateMessage& message);
    void ApplyServerStates(const IncomingGameStateMessage& message);
    void ProcessAllGridModifications();
    void MoveTick(float frameTime);
    void VisibilityPass();
    void OnPlayerUpdated(PlayerModel* player);
    void OnPlayerRemoved(PlayerModel* player);
    void OnPause(bool paused);
    void OnDeathAnimationEnd(SnakeView& view);
    SnakeView* CreateView(SnakeModel& model);
    void DestroyView(SnakeView* view);
    const SnakeDeathEffectDescription* SkinDeathEffect(int playerId) const;
    const SnakeDeathEffectDescription* PickDeathEffect(int killerId, int deadId) const;
    static bool IsSlot(int id) { return id >= 0 && id < MAX_SLOTS_COUNT; }

    IGameClient* localClient_ = nullptr;
    engine::Camera* playerCamera_ = nullptr;
    HapticFeedbackManager* hapticFeedbackManager_ = nullptr;
    GroundMaps groundMaps_;
    Grid2DMaxRadiusReference* gridReference_ = nullptr;
    float serverMoveDelay_ = 0.0f;
    Grid2DLines* obstaclesGrid_ = nullptr;
    NetworkTime* networkTime_ = nullptr;
    PlayerManager* playerManager_ = nullptr;
    GameController* gameController_ = nullptr;
    GamePreloader* gamePreloader_ = nullptr;
    engine::Transform* cachedTransform_ = nullptr;
    ViewClient viewClient_;
    std::unique_ptr<ScrollingCombatTextPool> scrollingCombatTextPool_;

    std::array<SnakeView*, MAX_SLOTS_COUNT> snakes_{};
    EntitiesGameplayEventCollection<std::uint8_t, LifecycleEvent> snakeLifecycleEventCollection_;
    EntitiesGameplayEventCollection<std::uint8_t, SnakeSegmentsEvent> snakeSegmentsEventCollection_;
    std::array<engine::NativeSlice<Grid2DMaxRadiusObject>, MAX_SLOTS_COUNT> snakePositionsVisible_{};
    std::vector<PlayerMove> playerMoves_;
    std::vector<DeferredAddSnake> snakesWithoutPlayer_;
    std::unordered_map<PlayerModel*, PlayerSnake> playerSnakes_;
    std::shared_ptr<SnakeApplyServerStateTask> localSnakeApplyServerStateTask_;
    std::vector<std::shared_ptr<SnakeUpdateTask>> snakeUpdateTasks_;
    std::vector<ManagedJob> snakeUpdateJobs_;
    struct SnakeLateUpdateJob {
        SnakeView* snake = nullptr;
        engine::JobHandle jobHandle;
    };
    std::vector<SnakeLateUpdateJob> snakeLateUpdateJobs_;
    std::vector<SnakeView*> snakesDying_;
    std::array<std::shared_ptr<SnakeApplyServerStateTask>, MAX_SLOTS_COUNT> snakeApplyServerStateTasks_{};
    std::array<ManagedJob, MAX_SLOTS_COUNT> snakeApplyServerStateJobs_{};
    std::vector<engine::JobHandle> queueSnakeApplyServerStateJobs_;
    std::vector<DeferredAddSegments> addSegmentMessagesWithoutSnake_;
    std::array<bool, MAX_SLOTS_COUNT> snakesUpdated_{};
    TimeInfo timeInfo_;
    TimeInfo localTimeInfo_;
    std::set<std::uint32_t> localPlayerSnakePowerUpActivationTimes_;
    float lastMessageSentTime_ = 0.0f;
    int lastMessageReceivedSequence_ = 0;
    std::optional<std::int64_t> gameEndFrameCount_;

    Callback<IncomingGameStateMessage&> messageListener_;
    bool listening_ = false;
    engine::HandlerId pauseListener_{};
    bool pauseListening_ = false;
    engine::Subscription localHatched_;
    std::unordered_map<SnakeView*, engine::Subscription> deathAnimationEnd_;
    engine::Subscription playerUpdated_;
    engine::Subscription playerRemoved_;
    // The flags the snakes' badges show, read and decoded while the match loads and kept for
    // its length: fifty badges made in one frame then only share them.
    ImageExtensions::KeptPictures flagPictures_;
    void KeepFlagPictures();
};

}  // namespace brenmoor
