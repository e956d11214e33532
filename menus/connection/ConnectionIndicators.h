#pragma once
// How the real-time connection is doing: the weak-connection and lost-connection banners of
// the match HUD and the round-trip read-out with its colour light, shown when the player's
// setting allows it. Thresholds come from the connection descriptions.
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>

#include "engine/Component.h"
#include "engine/Event.h"

namespace brenmoor {

namespace engine {
class GameObject;
class Graphic;
class Text;
class Transform;
}  // namespace engine
class ConnectionIssuesDescription;
class IRealTimeService;
class RTTIndicatorDescription;
struct Color32;

// The banners' templates, built in code.
void RegisterConnectionIndicatorTemplates();

// The match channel as the banners read it.
class IConnectionStatus {
public:
    virtual ~IConnectionStatus() = default;
    // Seconds since the client last received a packet.
    virtual float GetElapsedTimeSinceLastMessageReceived() const = 0;
    // False for a client of the device's own fake server.
    virtual bool isReallyOnline() const = 0;
};

// The match's performance figures the weak banner reads.
class IGamePerformanceFigures {
public:
    virtual ~IGamePerformanceFigures() = default;
    virtual bool enabled() const = 0;
    virtual bool isOffline() const = 0;
    // Median of the last 20 round-trip samples, in milliseconds.
    virtual std::optional<float> GetRttMedianLastPackets() const = 0;
    virtual std::optional<float> lastPacketLostPercentage() const = 0;
};

// The least performance figures: the round-trip median over the last packets that carried
// one, and the packets lost in each 5 s window as a share of the 100 the channel sends in it.
class RttSampleWindow final : public IGamePerformanceFigures {
public:
    static constexpr std::size_t SAMPLE_COUNT = 20;
    static constexpr float PACKET_PER_SECOND = 20.0f;
    static constexpr float PACKET_LOST_WINDOW = 5.0f;
    bool offline = false;
    bool isEnabled = true;
    // One packet's round trip, in milliseconds.
    void AddSample(float rtt);
    // A new loss window counted from the client's lost-packet count.
    void ResetPacketLoss(std::int32_t packetLostCount);
    // Each full window's lost packets become the last measurement.
    void UpdatePacketLoss(std::int32_t packetLostCount, float deltaTime);
    bool enabled() const override { return isEnabled; }
    bool isOffline() const override { return offline; }
    std::optional<float> GetRttMedianLastPackets() const override;
    std::optional<float> lastPacketLostPercentage() const override { return lastPacketLostPercentage_; }

private:
    std::deque<float> samples_;
    std::int32_t lastPacketLostCount_ = 0;
    float packetLostCountTime_ = 0.0f;
    std::optional<float> lastPacketLostPercentage_;
};

class ConnectionWarning : public engine::Component {
public:
    static constexpr const char* PREFAB_NAME = "Prefabs/ConnectionWarning";
    engine::GameObject* content = nullptr;
    const ConnectionIssuesDescription* description = nullptr;
    float lastUpdateTime = 0.0f;

    static ConnectionWarning* Create(engine::Transform* playerCanvas);
    void Start() override;
    void DoUpdate(const IConnectionStatus* game, const IGamePerformanceFigures* analytics);
    bool isShown() const;
};

class ConnectionLostWarning : public engine::Component {
public:
    static constexpr const char* PREFAB_NAME = "Prefabs/ConnectionLostWarning";
    engine::GameObject* content = nullptr;
    const ConnectionIssuesDescription* description = nullptr;
    // The quit button's effect: the connection-lost analytics and leaving the match.
    std::function<void()> quitGame;

    static ConnectionLostWarning* Create(engine::Transform* playerCanvas);
    void Start() override;
    void DoUpdate(const IConnectionStatus* game);
    void QuitGame();
    bool isShown() const;
};

class RTTIndicator : public engine::Component {
public:
    const IRealTimeService* service = nullptr;
    engine::Graphic* indicator = nullptr;
    engine::Text* value = nullptr;
    const RTTIndicatorDescription* description = nullptr;

    void Initialize(const IRealTimeService* realTimeService);
    void Update() override;
    // The colour for a round trip: the threshold with the greatest `min` not above it (the
    // last in order among equals), the first threshold below every one, and opaque white
    // for an empty table.
    static Color32 ColorFor(const RTTIndicatorDescription& description, float rtt);
};

class RttIndicatorInGame : public RTTIndicator {
public:
    static engine::Event<bool> onIsDisplayedChanged;
    static bool isDisplayable();
    static void SetIsDisplayable(bool value);
    // The match service of the current game, or none.
    static std::function<const IRealTimeService*()> currentMatchService;

    void Awake() override;
    // Follows the current match: the service is read again each frame, so a new match is
    // picked up and a finished one is never read.
    void Update() override;
    void OnDestroy() override;

private:
    engine::Subscription displayed_;
};

}  // namespace brenmoor
