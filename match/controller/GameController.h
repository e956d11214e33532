#pragma once
// Runs one loaded level: builds the per-match objects in a fixed order, starts the match with
// the backend, waits for the content (or half the countdown), tells the server it is ready,
// then ticks the client every frame, keeps the local player's score, turns the server's
// register-scores message into a score report and a reward grant, publishes the match end
// and handles revive, quit and the game UI's visibility.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec4.hpp>

#include "core/events/GameEventEnums.h"
#include "core/events/GameMode.h"
#include "data/items/Costs.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "match/IGameController.h"
#include "match/telemetry/GameMatchStats.h"
#include "net/protocol/Callback.h"
#include "net/protocol/IncomingGameStateMessage.h"
#include "presentation/assets/ShaderVariantCollection.h"
#include "presentation/level/LevelRoot.h"
#include "simulation/level/LevelModel.h"
#include "simulation/models/PlayerModel.h"
#include "ui/hud/IIngameUIMatch.h"

namespace brenmoor {

namespace engine {
class Camera;
class GameObject;
class Transform;
}  // namespace engine
class AudioPlayer;
class BrenmoorLocalUser;
class CameraGridQuery;
class ConnectionIssuesDescription;
class GamePerformanceAnalytics;
class MatchAnalytics;
class ControlPanel;
class Game;
class GameModeDescription;
class GamePreloader;
class GameRewards;
class Grid2DLines;
class Grid2DMaxRadiusReference;
class GroundMapBuffers;
class HapticFeedbackManager;
class DaruzIdezazManager;
class DeathMatchManager;
class EndlessManager;
class GameControllerModeSeam;
class GameNotificationContainer;
class IFriendsData;
class IGameClient;
class IGameItemsReviver;
class IModeAnalytics;
class IModeMenus;
class MinimapCamera;
class PlayerManagerSpectated;
class SnakeDeathTypeExplanation;
class SnakeManagerSpectated;
class SnakeManagerViews;
class SpectatorManager;
class IGameControllerMenus;
class IGameRewardsRequest;
class IGameRewardsService;
class IGroundRaycast;
class IViewportRayCamera;
class LevelDescription;
class LevelMetadata;
class NetworkTime;
class PelletModel;
class PlayerManager;
class PlayerModel;
class PowerUpDescription;
class SnakeManager;
class SnakeModel;
class SnakeView;

// The game camera's follow component, as the controller and the snake manager use it.
class ICameraFollow {
public:
    virtual ~ICameraFollow() = default;
    virtual bool HasTarget() const = 0;
    virtual void SetTarget(SnakeView* snake, SnakeManager* snakeManager) = 0;
    virtual void TryUpdateTargetPosition() = 0;
    // The zoom the camera moves to, and how smoothly.
    virtual void SetTargetZoom(float /*zoomFactor*/, float /*smoothTime*/) {}
};

// What the level scene and the match's surroundings give the controller; each may be none.
struct GameControllerContext {
    engine::Camera* gameCamera = nullptr;
    engine::Camera* uiCamera = nullptr;
    // The camera grid query's camera and ground; no query without a camera.
    const IViewportRayCamera* gridCamera = nullptr;
    const IGroundRaycast* groundRaycast = nullptr;
    HapticFeedbackManager* hapticFeedbackManager = nullptr;
    GamePreloader* gamePreloader = nullptr;
    const LevelMetadata* levelMetadata = nullptr;
    ControlPanel* controlPanel = nullptr;
    IGameControllerMenus* menus = nullptr;
    IGameRewardsService* rewardsService = nullptr;
    BrenmoorLocalUser* localUser = nullptr;
    ICameraFollow* cameraFollow = nullptr;
    // Whether the match content is loaded; none counts as loaded.
    std::function<bool()> isContentReady;
    // The validation service's start of the match, told the match's mode.
    std::function<void(const GameModeDescription*)> startGameValidation;
    // The in-match canvas and its player UI container (the mode's HUD pieces go there).
    engine::Transform* playerCanvas = nullptr;
    engine::Transform* playerUI = nullptr;
    SnakeDeathTypeExplanation* deathTypeExplanation = nullptr;
    GameNotificationContainer* gameNotificationContainer = nullptr;
    // What the mode rules open, pay with and report; each may be none.
    IModeMenus* modeMenus = nullptr;
    IGameItemsReviver* reviver = nullptr;
    IModeAnalytics* modeAnalytics = nullptr;
    // The local user's friends, for the spectating order; the local user's when none.
    const IFriendsData* localUserFriends = nullptr;
    // Ends the game-action queue's current action when it is the tutorial's; none: nothing.
    std::function<void()> endTutorialGameAction;
    // The level's load time in seconds for the match analytics; none: 0.
    std::function<float()> levelLoadTime;
    // The network-issue thresholds of the telemetry; none: the database's.
    const ConnectionIssuesDescription* connectionIssuesDescription = nullptr;
};

class CameraFollowSeam;
class CelebrationManager;
class CustomSnakeController;
class GameCameraConfiguration;
class IngameUIPanel;
class MatchEntities;
class SnakeManagerViews;

class GameController final : public engine::Component, public ILevelController {
public:
    // Set once its teardown has begun, before it disconnects its client.
    bool isTearingDown() const { return tearingDown_; }
    static constexpr const char* UNKONW_REAL_PLAYER = "unknownRealPlayer";
    // How long a finished match waits for the server's register-scores message before it
    // registers the device's own count.
    static constexpr float DEFAULT_REGISTER_SCORES_TIMEOUT = 15.0f;
    // The snake-skin loading budget once the match is ready (milliseconds per frame).
    static constexpr float READY_SNAKE_SKIN_LOADING_TIME_PER_FRAME = 10.0f;

    static GameController* instance;

    engine::Event<int> WillCreateGameRewardsEvent;
    engine::Event<> GameRewardsReadyEvent;
    engine::Event<> GameScoreRegisteredEvent;
    engine::Event<GameController*> ReadyEvent;
    engine::Event<> ReviveEvent;
    engine::Event<> QuitGameEvent;

    GameController();
    ~GameController() override;

    // A controller on a new scene object, set up for the match; its face for the match.
    static IGameController* Create(Game& game, engine::Transform* levelContainer, GameControllerContext context);

    // The set-up; the level description and the mode come from the match.
    void Initialize(Game* game, engine::Transform* levelContainer, GameControllerContext context);
    // What the match holds of this controller.
    IGameController& handover() { return handover_; }
    void StartGame();

    // ---- the running match
    void CreateAndGrantGameRewards(int playerRank);
    bool AreGameRewardsReady() const { return gameRewards_ != nullptr; }
    // Leaves the rewards as a finished grant would (none reads as empty) and raises
    // GameRewardsReadyEvent; for tests and tools that run no grant.
    void SetGameRewardsForTesting(std::shared_ptr<const GameRewards> rewards);
    bool HasPlayerEarnedAnyRewards() const;
    void SendEndMatchEvent(bool hasPlayerQuitEarly);
    void Revive(const PowerUpDescription* selectedPowerUp);
    void Quit(std::optional<GameMode> selectGameMode = std::nullopt);
    void SetGameUIsVisible(bool visible);
    // The HUD panel of name badges and emotes, apart from the game UIs.
    void SetIngameUIPanelVisible(bool visible);
    void AddGameUI(engine::GameObject* object);
    bool IsLocalPlayerSnakeSetup() const;
    void SetCameraColor(const glm::vec4& color);
    void ResetCameraColor();

    // Adds rank and score parameters of the players, best first; E has AddParam(name, value).
    template <typename E>
    static void AddHeartbeatAnalyticsParams(E& analyticsEvent,
                                            std::vector<std::pair<const PlayerModel*, float>> scores);

    // ---- read-only state
    bool ready() const { return enabled(); }
    std::string levelName() const;
    Game* game() const { return game_; }
    IGameClient* localClient() const { return localClient_; }
    LevelModel* level() const { return level_.get(); }
    const GameModeDescription* gameModeDescription() const { return gameModeDescription_; }
    PlayerManager* playerManager() const { return playerManager_; }
    NetworkTime* networkTime() const { return networkTime_; }
    SnakeManager* snakeManager() const { return snakeManager_.Get(); }
    // The pellet and power-up managers' owner, or none.
    MatchEntities* entities() const { return entities_.Get(); }
    Grid2DMaxRadiusReference* gridReference() const { return gridReference_.get(); }
    Grid2DLines* gridObstacles() const { return gridObstacles_.get(); }
    CameraGridQuery* cameraGridQuery() const { return cameraGridQuery_.get(); }
    GroundMapBuffers* groundMapBuffers() const { return groundMapBuffers_.get(); }
    ICameraFollow* cameraFollow() const { return context_.cameraFollow; }
    SpectatorManager* spectatorManager() const { return spectatorManager_.get(); }
    CelebrationManager* celebrationManager() const { return celebrationManager_.Get(); }
    IngameUIPanel* ingameUIPanel() const { return ingameUIPanel_.Get(); }
    engine::Camera* playerCamera() const override { return context_.gameCamera; }
    engine::Camera* uiCamera() const { return context_.uiCamera; }
    engine::GameObject* cameraGroundPoint() const { return cameraGroundPoint_.Get(); }
    EndlessManager* endlessManager() const { return endlessManager_.Get(); }
    DeathMatchManager* deathMatchManager() const { return deathMatchManager_.Get(); }
    DaruzIdezazManager* daruzIdezazManager() const { return daruzIdezazManager_.Get(); }
    MinimapCamera* minimapCamera() const { return minimapCamera_.Get(); }
    // The scripted snakes' steering on custom levels, else none.
    CustomSnakeController* customSnakeController() const { return customSnakeController_.Get(); }
    // The level's shader variants once the ready wait has warmed them (none when it names none).
    const ShaderVariantCollection* shaderVariants() const {
        return shaderVariants_ ? &*shaderVariants_ : nullptr;
    }
    const std::vector<engine::WeakRef<engine::GameObject>>& gameUIs() const { return gameUIs_; }
    const std::shared_ptr<const GameRewards>& gameRewards() const { return gameRewards_; }
    const std::shared_ptr<GameMatchStats>& matchStatsTracker() const { return matchStatsTracker_; }
    bool canGrantGameRewards() const { return canGrantGameRewards_; }
    int lastGrantGameRewardsSequence() const { return lastGrantGameRewardsSequence_; }
    bool gameUIsVisible() const { return gameUIsVisible_; }
    bool isWaitingForRegisterScores() const {
        return static_cast<bool>(waitForServerToRegisterScoresCoroutine_) &&
               waitForServerToRegisterScoresCoroutine_.IsRunning();
    }
    bool hasGrantRequest() const { return grantRequested_; }
    bool isTelemetryEnabled() const { return telemetryEnabled_; }
    // The match's analytics events and performance telemetry (none in the tutorial's analytics).
    MatchAnalytics* matchAnalytics() const { return matchAnalytics_.get(); }
    GamePerformanceAnalytics* performanceAnalytics() const { return performanceAnalytics_.get(); }

    int killCount = 0;
    std::uint32_t killPelletCount = 0;
    std::uint32_t pelletNumCount = 0;
    std::uint32_t tokenPelletCount = 0;
    std::uint32_t pelletCountCumulative = 0;
    float registerScoresTimeout = DEFAULT_REGISTER_SCORES_TIMEOUT;

    void Update() override;
    void LateUpdate() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    // The match's face of the controller: its ready notice fires just before ReadyEvent.
    class Handover final : public IGameController {
    public:
        explicit Handover(GameController& controller) : controller_(controller) {}
        engine::Event<>& ReadyEvent() override { return readyEvent; }
        engine::GameObject* controllerObject() override { return &controller_.gameObject(); }
        void StartGame() override { controller_.StartGame(); }
        bool isControllerReady() const override { return controller_.ready(); }
        const GameModeDescription* gameModeDescription() const override { return controller_.gameModeDescription(); }
        bool IsLocalPlayerSnakeSetup() const override { return controller_.IsLocalPlayerSnakeSetup(); }
        SnakeManager* snakeManager() const override { return controller_.snakeManager(); }
        void Quit() override { controller_.Quit(); }
        engine::Event<> readyEvent;

    private:
        GameController& controller_;
    };

    // The match as the HUD panel sees it.
    class IngameUIMatch final : public IIngameUIMatch {
    public:
        explicit IngameUIMatch(GameController& controller) : controller_(controller) {}
        engine::Event<SnakeView*>& SnakeViewCreatedEvent() override;
        engine::Event<SnakeView*>& SnakeViewDestroyedEvent() override;
        engine::Event<int, int, std::uint32_t, SnakeDeathType>& SnakeKilledEvent() override;
        engine::Event<>& ReviveEvent() override { return controller_.ReviveEvent; }
        SnakeView* localPlayerSnake() const override;
        int localPlayerSnakeId() const override;
        SnakeView* GetSnake(int id) const override;
        engine::Camera* playerCamera() const override { return controller_.playerCamera(); }
        engine::Camera* uiCamera() const override { return controller_.uiCamera(); }
        const CelebrationManager* celebrationManager() const override { return controller_.celebrationManager(); }

    private:
        GameController& controller_;
    };

    // The level scene's camera set-up, or one made from the match's camera template, and what
    // its canvas holds for the controller.
    void AdoptGameCamera(GameControllerContext& context);
    void CreateCameraGroundPoint();
    // The level's own music and the particles around its camera, when it names them.
    void PlayLevelAmbience(const LevelDescription& levelDescription);
    void SetupCelebrations();
    void SetupIngameUIPanel();
    engine::Routine ReadyWait();
    engine::Routine TelemetryStart();
    void CreateTelemetry();
    engine::Routine WaitForServerToRegisterScores(int playerRank);
    engine::Routine SendEndMatchEventNextFrame();
    void OnMessage(IncomingGameStateMessage& message);
    void OnGameRewardsGranted(std::shared_ptr<const GameRewards> rewards);
    void OnSnakeCreated(SnakeView* view);
    void OnSnakeKilled(int deadId, int killerId, std::uint32_t pelletCount, SnakeDeathType reason);
    void OnPlayerSnakeDead(SnakeModel* model, std::uint32_t pelletCount, std::uint8_t killerId, SnakeDeathType reason);
    void SetupSnake(SnakeView* view);
    void CountMatchPlayed();
    void CreateSpectatorManager();
    void CreateModeManager();
    engine::Routine SpectateCheck();
    void RemoveGameUI(engine::GameObject* object);

    Game* game_ = nullptr;
    GameControllerContext context_;
    engine::WeakRef<MatchEntities> entities_;
    engine::Transform* levelContainer_ = nullptr;
    std::unique_ptr<CameraFollowSeam> cameraFollowSeam_;
    std::unique_ptr<SnakeManagerViews> celebrationSnakeViews_;
    engine::WeakRef<CelebrationManager> celebrationManager_;
    engine::WeakRef<IngameUIPanel> ingameUIPanel_;
    engine::WeakRef<engine::GameObject> cameraGroundPoint_;
    // The camera made from the template (none when the level scene had its own).
    engine::WeakRef<engine::GameObject> ownedGameCamera_;
    IngameUIMatch ingameUIMatch_{*this};
    std::unique_ptr<SnakeManagerViews> modeSnakeViews_;
    std::unique_ptr<GameControllerModeSeam> modeSeam_;
    std::unique_ptr<SnakeManagerSpectated> spectatedSnakes_;
    std::unique_ptr<PlayerManagerSpectated> spectatedPlayers_;
    std::unique_ptr<SpectatorManager> spectatorManager_;
    std::vector<engine::Subscription> spectatorSubscriptions_;
    engine::WeakRef<EndlessManager> endlessManager_;
    engine::WeakRef<DeathMatchManager> deathMatchManager_;
    engine::WeakRef<DaruzIdezazManager> daruzIdezazManager_;
    engine::WeakRef<MinimapCamera> minimapCamera_;
    engine::WeakRef<CustomSnakeController> customSnakeController_;
    engine::WeakRef<AudioPlayer> levelMusic_;
    engine::WeakRef<engine::GameObject> environmentalParticles_;
    std::optional<ShaderVariantCollection> shaderVariants_;
    IGameClient* localClient_ = nullptr;
    const GameModeDescription* gameModeDescription_ = nullptr;
    PlayerManager* playerManager_ = nullptr;
    NetworkTime* networkTime_ = nullptr;
    std::unique_ptr<LevelModel> level_;
    std::unique_ptr<Grid2DMaxRadiusReference> gridReference_;
    std::unique_ptr<Grid2DLines> gridObstacles_;
    std::unique_ptr<GroundMapBuffers> groundMapBuffers_;
    std::unique_ptr<CameraGridQuery> cameraGridQuery_;
    std::unique_ptr<IViewportRayCamera> ownedGridCamera_;
    std::unique_ptr<IGroundRaycast> ownedGroundRaycast_;
    engine::WeakRef<SnakeManager> snakeManager_;
    std::shared_ptr<GameMatchStats> matchStatsTracker_;
    std::unique_ptr<MatchAnalytics> matchAnalytics_;
    std::unique_ptr<GamePerformanceAnalytics> performanceAnalytics_;
    std::optional<std::vector<ResourceCostDescription>> initialPowerupCost_;
    std::shared_ptr<const GameRewards> gameRewards_;
    std::shared_ptr<IGameRewardsRequest> grantGameRewardsRequest_;
    std::vector<engine::WeakRef<engine::GameObject>> gameUIs_;
    glm::vec4 cameraColor_{0.0f};

    bool canGrantGameRewards_ = false;
    bool grantRequested_ = false;
    int lastGrantGameRewardsSequence_ = 0;
    bool gameUIsVisible_ = true;
    bool telemetryEnabled_ = false;
    bool localSnakeDeadForTelemetry_ = false;

    engine::RoutineHandle readyWaitCoroutine_;
    engine::RoutineHandle waitForServerToRegisterScoresCoroutine_;
    Callback<IncomingGameStateMessage&> messageListener_;
    bool listening_ = false;
    bool tearingDown_ = false;
    std::vector<engine::Subscription> snakeManagerSubscriptions_;
    engine::Subscription localPelletCountAdded_;
    engine::Subscription localPelletEaten_;
    Handover handover_{*this};
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

template <typename E>
void GameController::AddHeartbeatAnalyticsParams(E& analyticsEvent,
                                                 std::vector<std::pair<const PlayerModel*, float>> scores) {
    const std::size_t n = scores.size();
    if (n < 1) return;
    std::stable_sort(scores.begin(), scores.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    auto userId = [](const PlayerModel* player) -> std::string {
        std::string id = player != nullptr ? player->analyticsId : std::string();
        return id.empty() ? std::string(UNKONW_REAL_PLAYER) : id;
    };
    const char* userKeys[] = {"rank1_userID", "rank2_userID", "rank3_userID"};
    const char* scoreKeys[] = {"rank1_score", "rank2_score", "rank3_score"};
    for (std::size_t i = 0; i < 3 && i < n; ++i) {
        analyticsEvent.AddParam(userKeys[i], userId(scores[i].first));
        analyticsEvent.AddParam(scoreKeys[i], scores[i].second);
    }
    if (n >= 10) {
        // Entries counted from 1: the ceiling of n times the fraction.
        auto at = [&](std::size_t rank) { return scores[rank - 1].second; };
        analyticsEvent.AddParam("topTen_Score", at(10));
        analyticsEvent.AddParam("topHalf_Score", at((n + 1) / 2));
        analyticsEvent.AddParam("topQuarter_Score", at((n + 3) / 4));
    }
}

}  // namespace brenmoor
