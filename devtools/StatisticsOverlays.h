#pragma once
// The testers' overlays and labels: frame-rate, network and bandwidth figures of the running
// match, the local snake's size, the game clock, the graphics interface, the player's id,
// battle-pass progress and the store product id on shop entries; and the debug-menu rows that
// switch them. Every overlay hides itself when it is created; only the frame-rate overlay has
// a row that shows it again.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/time/DateTime.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/ui/EventHandlers.h"
#include "services/analytics/AnalyticsSamplers.h"

namespace brenmoor::engine {
class GameObject;
class Text;
class Toggle;
class Transform;
class Tween;
}  // namespace brenmoor::engine

namespace brenmoor {

class BattlePassItem;
class Game;
class GameController;
class GameManager;
class GamePerformanceAnalytics;
class IGameClient;
class PurchasableDescription;
class SnakeManager;
class StackableComponent;

// ---- overlays ----

class BaseStatistics : public engine::Component {
public:
    Game* game = nullptr;
    GameManager* gameManager = nullptr;

    void Awake() override;

protected:
    // Follows the running application's game manager and its current match.
    void FollowGame();
};

// Each frame: the match telemetry's frame-rate and input-latency figures.
class FramerateStatistics : public BaseStatistics {
public:
    static FramerateStatistics* instance;

    engine::Text* fpsAverage = nullptr;
    engine::Text* fpsAverageLastFrames = nullptr;
    engine::Text* fpsMedian = nullptr;
    engine::Text* fpsP95 = nullptr;
    engine::Text* frozenFramesPercentage = nullptr;
    engine::Text* inputLatencyMedian = nullptr;
    engine::Text* inputLatencyP95 = nullptr;
    GamePerformanceAnalytics* gamePerformanceAnalytics = nullptr;

    static void ToggleActive();
    static bool IsActive();

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    // Writes the texts from gamePerformanceAnalytics ("n/a" for a figure not measured yet).
    void Refresh();
};

// Each frame: the match telemetry's round-trip, server sleep, bandwidth and loss figures.
class NetworkStatistics : public BaseStatistics {
public:
    engine::Text* rttMedianLastPackets = nullptr;
    engine::Text* rttMedian = nullptr;
    engine::Text* rttP95Max = nullptr;
    engine::Text* sleepMedianLastPackets = nullptr;
    engine::Text* downloadBandwidthMedian = nullptr;
    engine::Text* downloadBandwidthP95 = nullptr;
    engine::Text* uploadBandwidthMedian = nullptr;
    engine::Text* uploadBandwidthP95 = nullptr;
    engine::Text* packetLossMedian = nullptr;
    engine::Text* packetLossP95 = nullptr;
    engine::Text* networkType = nullptr;
    GamePerformanceAnalytics* gamePerformanceAnalytics = nullptr;

    void Update() override;
    void Refresh();
};

// Each frame: the game client's bytes of the frame in one-second windows, and its totals.
class BandwidthStatistics : public BaseStatistics {
public:
    engine::Text* bandwithDownstreamPerSec = nullptr;
    engine::Text* bandwithUpstreamPerSec = nullptr;
    engine::Text* bandwithDownstream = nullptr;
    engine::Text* bandwithUpstream = nullptr;
    IGameClient* client = nullptr;
    BandwidthPerSecond downstreamPerSecond;
    BandwidthPerSecond upstreamPerSecond;
    std::int64_t previousBytesSent = 0;
    std::int64_t previousBytesReceived = 0;

    void Update() override;
    // One frame of `deltaTime` seconds after which the client's running totals are these.
    void Sample(float deltaTime, std::int64_t bytesSent, std::int64_t bytesReceived);
    void Refresh();
};

// Each frame: the local snake's length, width and pellets.
class DebugSnakeText : public BaseStatistics {
public:
    engine::Text* text = nullptr;
    GameController* gameController = nullptr;
    SnakeManager* snakeManager = nullptr;

    void Update() override;
    // The text for the snake manager's local snake and the controller's pellet count; none
    // while there is no local snake with a model.
    static std::optional<std::string> Describe(const SnakeManager* snakeManager, std::uint32_t pelletCountCumulative);
};

// ---- labels ----

class GameDateTimeLabel : public engine::Component {
public:
    engine::Text* time = nullptr;
    // Day/month/four-digit year and 24-hour time.
    std::string formatPattern;
    DateTime previousDateTime;

    void Awake() override;
    void Update() override;
    // The game clock's time once it moved more than a second either way from the one shown.
    void Show(DateTime utcNow);
    static std::string Format(DateTime value);
};

class ExpLabel : public engine::Component {
public:
    engine::Text* expValueText = nullptr;

    void OnEnable() override;
    void OnDisable() override;

private:
    void Write();
    StackableComponent* PlayerLevelStack() const;
    engine::HandlerId countUpdated_ = 0;
    StackableComponent* subscribed_ = nullptr;
};

class GraphicsAPILabel : public engine::Component {
public:
    engine::Text* graphicsAPI = nullptr;

    void Start() override;
    // The graphics interface this client renders with.
    static std::string GraphicsApiName();
};

class UserIdLabel : public engine::Component, public engine::IPointerClickHandler {
public:
    engine::Text* userIdText = nullptr;
    engine::Text* copyFeedbackText = nullptr;
    float animationDuration = 0.5f;
    int animationVibrato = 10;
    float animationElasticity = 1.0f;
    std::shared_ptr<engine::Tween> feedbackAnimationSequence;

    // Shows the local user's id (none before the account is loaded).
    void OnEnable() override;
    void OnDisable() override;
    // A click on the label does nothing; its row's copy button copies.
    void OnPointerClick(engine::PointerEventData&) override {}
    void CopyUserId();
    void PlayFeedbackAnimation();
    void SetupCopyFeedbackObject();
};

class BattlePassDebug : public engine::Component {
public:
    engine::Text* levelText = nullptr;
    engine::Text* xpText = nullptr;

    void Awake() override;
    void Refresh(const BattlePassItem& battlePass);
};

// ---- rows ----

// Shows a label with the store product id on in-app-purchase shop entries while it is on.
class ToggleSkuIdLabelDebugEntry : public engine::Component {
public:
    // The label's template address.
    std::string labelTemplate;
    engine::Toggle* toggle = nullptr;

    static std::string sharedLabelTemplate;
    static std::vector<engine::GameObject*> spawnedLabels;
    static bool isOn;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnToggle(bool value);

    static void CreateLabel(const PurchasableDescription* purchasable, engine::Transform* parentTransform);
    static void OnLabelObjectDestroyed(engine::GameObject* labelObject);

private:
    engine::HandlerId toggled_ = 0;
};

// The rows' clicks come from their buttons.
class ToggleFramerateStatisticsDebugEntry : public engine::Component {
public:
    void OnClick() { FramerateStatistics::ToggleActive(); }
};

// The network and bandwidth rows have no action.
class ToggleNetworkStatisticsDebugEntry : public engine::Component {
public:
    void OnClick() {}
};

class ToggleBandwidthStatisticsDebugEntry : public engine::Component {
public:
    void OnClick() {}
};

// ---- templates ----

namespace statistics_overlays {
// The overlays over a match: the three statistics panels, the snake text and the labels.
inline constexpr const char* PREFAB = "Prefabs/DevTools/StatisticsOverlays";
inline constexpr const char* SKU_LABEL_PREFAB = "Prefabs/DevTools/SkuIdLabel";
void RegisterTemplates();
// The overlays' template instantiated once over every level scene loaded from now on.
void ShowOverMatches();
}  // namespace statistics_overlays

// The statistics rows, built in the debug menu's look under `column`.
void AddStatisticsDebugRows(engine::GameObject& column);

// The network fault and statistics rows in the debug menu, the overlays' templates and
// their showing over every match; `gameManager` finds the running application's.
void InstallNetworkAndStatisticsDevTools(std::function<GameManager*()> gameManager);

}  // namespace brenmoor
