/*
 * Measurements go into two kinds of sampler: sliced ones, read for the match as a whole, and ones
 * built with a maximum sample count, read for the recent past. Results leave through the getters,
 * as a summary added to an event, or as a snapshot kept in a vector until the match ends. The
 * match objects are reached through raw pointers, so they must stay valid for as long as this code
 * uses them.
 */
#pragma once
// How well a match runs on the device and over the network: frame rate and frozen frames,
// round trip and server sleep, input latency from a steering change to the server's
// acknowledgement of its move, bandwidth, packet loss and the connection type. It gives the
// match events their performance summary and, on network trouble, records snapshots (with two
// pings) that go out as networkIssue events after the match. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/events/GameMode.h"
#include "core/utils/ConnectionUtils.h"
#include "engine/Event.h"
#include "engine/Routine.h"
#include "net/protocol/Callback.h"
#include "services/analytics/AnalyticsSampler.h"
#include "services/analytics/AnalyticsSamplers.h"

namespace brenmoor {

class AnalyticsEvent;
class ConnectionIssuesDescription;
class ControlPanel;
class Game;
class GameMatchStats;
class IGameClient;
class IncomingGameStateMessage;
class SnakeManager;

// One snapshot of a network issue; -1 marks a missing plain measurement.
struct NetworkIssueContext {
    ConnectionType connectionTypeIncidentTime = ConnectionType::Undefined;
    // The four older readings need a history of at least 40 seconds. connectionTypeSampler is
    // built with 45 slices of 1 second, 45 seconds in total, so lowering either constant can lose
    // the oldest reading.
    ConnectionType connectionType40SecondsBeforeIncident = ConnectionType::Undefined;
    ConnectionType connectionType30SecondsBeforeIncident = ConnectionType::Undefined;
    ConnectionType connectionType20SecondsBeforeIncident = ConnectionType::Undefined;
    ConnectionType connectionType10SecondsBeforeIncident = ConnectionType::Undefined;
    float currentGameRtt = -1.0f;
    float rttMedianLastPackets = -1.0f;
    float sleepMedianLastPackets = -1.0f;
    // This starts at 0 rather than -1, so a missing frame rate cannot be told from a rate of zero.
    // signalLevel and frozenFramesPercentage start at 0 as well.
    float fpsAverageLastFrames = 0.0f;
    float packetLostPercentageLastPackets = -1.0f;
    std::string networkOperatorName;
    int32_t signalLevel = 0;
    std::string lastNotDisconnectedStatus;
    std::string gameServerName;
    GameMode gameMode = GameMode::EndlessMode;
    std::string matchId;
    float matchTimeEllapsed = 0.0f;
    int32_t pingGoogle = -1;
    int32_t pingTwitter = -1;
    // Comes from two stopwatch readings in milliseconds: 50000 at the last background and 62000
    // now make 12 seconds. The -1 keeps "no background yet" apart from "just came back", which is
    // close to 0.
    double secondsLastBackground = -1.0;
    bool playerAlive = false;
    float frozenFramesPercentage = 0.0f;
    // From here on an empty optional stands for a missing value, so no number is reserved as a
    // marker and a real 0 stays a real 0.
    std::optional<double> fpsAverage;
    std::optional<float> fpsMedian, fpsP95;
    std::optional<float> rttMedian, rttP95Max, rttP95Median;
    std::optional<float> downloadBandwidthMedian, downloadBandwidthP95, uploadBandwidthMedian, uploadBandwidthP95;
    std::optional<float> packetLossMedian, packetLossP95;
    std::optional<float> inputLatencyMedian, inputLatencyP95Median;
    std::optional<float> targetFrameTimeSinceLastMessageReceived;
    std::optional<float> frozenFramesLastFrames;

    // "NETWORK ISSUE CONTEXT" and one "name=value" line per field.
    std::string ToString() const;
};

// The performance summary's values, from the live samplers or from a snapshot.
struct PerformanceSummary {
    // These fields repeat names and types from NetworkIssueContext, so a summary can be filled
    // from a snapshot field by field. A measurement added here also needs a place in the snapshot
    // and in AddTo, or it gets lost on the way to the event.
    float frozenFramesPercentage = 0.0f;
    std::optional<double> fpsAverage;
    std::optional<float> fpsMedian, fpsP95;
    std::optional<float> rttMedian, rttP95Max, rttP95Median;
    std::optional<float> downloadBandwidthMedian, downloadBandwidthP95, uploadBandwidthMedian, uploadBandwidthP95;
    std::optional<float> packetLossMedian, packetLossP95;
    std::optional<float> inputLatencyMedian, inputLatencyP95Median;

    void AddTo(AnalyticsEvent& event) const;
};

class GamePerformanceAnalytics {
public:
    static constexpr float FPS_SLICE_DURATION = 3.0f;
    static constexpr float PACKET_BYTES_SLICE_DURATION = 3.0f;
    static constexpr float RTT_SLICE_DURATION = 3.0f;
    static constexpr float INPUT_LATENCY_SLICE_DURATION = 5.0f;
    static constexpr float PACKET_LOST_PERCENTAGE_SLICE_DURATION = 5.0f;
    static constexpr float CONNECTION_TYPE_SLICE_DURATION = 1.0f;
    // This is a number of samples, not a time. With one sample per frame, 60 of them span one
    // second at 60 frames a second but two seconds at 30.
    static constexpr int FPS_MAX_SAMPLE_COUNT = 60;
    // With one sample per packet and the 20 packets a second of PACKET_PER_SECOND, 20 samples span
    // about one second.
    static constexpr int RTT_MAX_SAMPLE_COUNT = 20;
    static constexpr int SLEEP_MAX_SAMPLE_COUNT = 20;
    static constexpr int CONNECTION_TYPE_MAX_SAMPLE_COUNT = 45;
    static constexpr int FROZEN_FRAMES_MAX_SAMPLE_COUNT = 20;
    static constexpr int PACKET_PER_SECOND = 20;
    static constexpr float SEND_NETWORK_ISSUE_EVENT_COOLDOWN = 0.5f;
    // The two public hosts pinged in a snapshot.
    static constexpr const char* FIRST_PING_HOST = "8.8.8.8";
    static constexpr const char* SECOND_PING_HOST = "104.244.42.1";

    // What the telemetry reads of its surroundings; tests replace them.
    struct Clocks {
        // A high-resolution clock in milliseconds (the stopwatches).
        std::function<double()> stopwatchMilliseconds;
        // The application's target frame rate.
        std::function<int()> targetFrameRate;
        std::function<ConnectionType()> connectionType;
    };

    // The default Clocks holds empty functions. Calling an empty std::function throws
    // std::bad_function_call, so each clock has to be filled or tested before it is called.
    GamePerformanceAnalytics(GameMatchStats* statsTracker, Game* game, IGameClient* gameClient,
                             ControlPanel* controlPanel, SnakeManager* snakeManager,
                             const ConnectionIssuesDescription* connectionIssuesDescription, Clocks clocks = {});
    ~GamePerformanceAnalytics();
    // A copy would share the alive_ flag with its source, so marking one object as gone would mark
    // the other too.
    GamePerformanceAnalytics(const GamePerformanceAnalytics&) = delete;
    GamePerformanceAnalytics& operator=(const GamePerformanceAnalytics&) = delete;

    bool enabled() const { return _enabled; }
    void enabled(bool value);
    void OnApplicationPause(bool paused);
    // After the game client's own update.
    void Update();
    void AddNormalPerformanceParameters(AnalyticsEvent& analyticsEvent) const;
    void Destroy();

    bool isOffline() const;
    std::optional<float> GetRttMedianLastPackets() const { return constrainedRttSampler.GetMedian(); }
    std::optional<float> GetSleepMedianLastPackets() const;
    float GetFrozenFramesPercentage() const { return fpsSampler.GetFrozenFramesPercentage(); }
    std::optional<double> GetFpsAverage() const { return fpsSampler.GetAverage(); }
    std::optional<float> GetFpsMedian() const { return fpsSampler.GetMedian(); }
    // High frame rates are good, so the bad tail lies at the low end and is read with 0.05: of 100
    // samples, about 5 fall below the result. Bandwidth and packet loss are read with 0.95
    // instead.
    std::optional<float> GetFpsP95() const { return fpsSampler.GetPercentile(0.05f); }
    std::optional<float> GetRttMedian() const { return rttSampler.GetMedian(0.5f); }
    // Uses the same 0.95 as GetRttP95Median but reduces with the maximum instead of the median, so
    // it leans towards the worst stretch of the match.
    std::optional<float> GetRttP95Max() const { return rttSampler.GetMax(0.95f); }
    std::optional<float> GetRttP95Median() const { return rttSampler.GetMedian(0.95f); }
    std::optional<float> GetDownloadBandwidthMedian() const { return downloadBandwidthSampler.GetMedian(); }
    std::optional<float> GetDownloadBandwidthP95() const { return downloadBandwidthSampler.GetPercentile(0.95f); }
    std::optional<float> GetUploadBandwidthMedian() const { return uploadBandwidthSampler.GetMedian(); }
    std::optional<float> GetUploadBandwidthP95() const { return uploadBandwidthSampler.GetPercentile(0.95f); }
    std::optional<float> GetPacketLossMedian() const { return packetLostPercentageSampler.GetMedian(); }
    std::optional<float> GetPacketLossP95() const { return packetLostPercentageSampler.GetPercentile(0.95f); }
    std::optional<float> GetInputLatencyMedian() const { return inputLatencySampler.GetMedian(0.5f); }
    std::optional<float> GetInputLatencyP95Median() const { return inputLatencySampler.GetMedian(0.95f); }
    std::optional<float> GetFrozenFramesLastFrames() const;
    float GetFpsAverageLastFrames() const;
    std::optional<float> GetPacketLostPercentageLastPackets() const { return lastPacketLostPercentage; }
    PerformanceSummary GetPerformanceSummary() const;

    // A steering-direction change of the control panel, and a local move the snake manager
    // sent (its server time): a move that follows a change is tracked until acknowledged.
    void OnSteeringChanged();
    void OnLocalMoveSent(uint32_t serverTime);

    // Snapshots waiting for the match end.
    const std::vector<NetworkIssueContext>& networkIssuesContext() const { return networkIssuesContext_; }
    bool playerAlive() const { return playerAlive_; }

private:
    // Pairs a sent move with the stopwatch reading of the steering change behind it. A start of
    // 1000 ms and an acknowledgement at 1085 ms make a latency of 85 ms.
    struct PlayerInputSent {
        uint32_t serverTime;
        double inputStopwatchStart;
    };

    void Enable();
    void Disable();
    void Rebaseline();
    void OnMessage(IncomingGameStateMessage& message);
    void CloseAcknowledgedInputs(int64_t frame, float time);
    void ScreenNetworkIssues();
    bool IsRegistrationAllowed() const;
    NetworkIssueContext CaptureSnapshot() const;
    engine::Routine RegisterNetworkIssue();
    // Being static and taking its arguments by value, the coroutine owns its snapshots and its
    // frame rate function. It needs no live GamePerformanceAnalytics, so it can go on sending
    // after the object is gone.
    static engine::Routine SendNetworkIssues(std::vector<NetworkIssueContext> snapshots,
                                             std::function<int()> targetFrameRate);
    void OnMatchEnd();
    double Now() const;
    int TargetFrameRate() const;

    bool _enabled = false;
    FpsAnalyticsSampler fpsSampler;
    BandwidthAnalyticsSampler downloadBandwidthSampler;
    BandwidthAnalyticsSampler uploadBandwidthSampler;
    LatencyAnalyticsSampler rttSampler;
    LatencyAnalyticsSampler inputLatencySampler;
    AnalyticsSampler<float> packetLostPercentageSampler;
    ConstrainedAnalyticsSampler<float> constrainedFpsSampler{FPS_MAX_SAMPLE_COUNT};
    ConstrainedAnalyticsSampler<float> constrainedRttSampler{RTT_MAX_SAMPLE_COUNT};
    ConstrainedAnalyticsSampler<int> constrainedSleepSampler{SLEEP_MAX_SAMPLE_COUNT};
    DiscreteValuesAnalyticsSampler<ConnectionType> connectionTypeSampler{CONNECTION_TYPE_SLICE_DURATION,
                                                                         CONNECTION_TYPE_MAX_SAMPLE_COUNT};
    ConstrainedAnalyticsSampler<int> constrainedFrozenFramesSampler{FROZEN_FRAMES_MAX_SAMPLE_COUNT};

    GameMatchStats* statsTracker;
    Game* game;
    IGameClient* gameClient;
    ControlPanel* controlPanel;
    SnakeManager* snakeManager;
    const ConnectionIssuesDescription* connectionIssuesDescription;
    Clocks clocks_;
    uint8_t serverMoveDelay = 0;

    int64_t lastBytesReceived = 0;
    int64_t lastBytesSent = 0;
    int32_t lastPacketSequence = 0;
    int32_t lastPacketLostCount = 0;
    // Empty means not measured yet, which differs from a measured loss of 0 percent.
    std::optional<float> lastPacketLostPercentage;
    float packetLostCountTime = 0.0f;
    // On the stopwatch clock: seconds since then are a difference of two readings.
    std::optional<double> lastTimeBackground;
    bool playerAlive_ = false;
    int64_t lastFrameMessageReceieved = 0;
    std::optional<float> targetFrameTimeSinceLastMessageReceived;
    std::optional<double> networkIssueStopwatchStart;
    std::optional<double> lastDirectionChangeStopwatchStart;
    std::vector<NetworkIssueContext> networkIssuesContext_;
    std::vector<PlayerInputSent> playerInputsSent;
    uint32_t lastPlayerMoveServerTime = 0;
    // Frame counts start at 0 or above, so -1 cannot match a real frame before the first move.
    int64_t lastPlayerMoveFrameCount = -1;
    bool skipFrame = false;

    Callback<IncomingGameStateMessage&> messageListener_;
    bool listening_ = false;
    // Members are destroyed in reverse order of declaration, so the routines and subscriptions go
    // before the samplers and snapshots declared above. Keep them below the data that their code
    // may touch.
    std::vector<engine::Subscription> subscriptions_;
    std::vector<engine::RoutineHandle> routines_;
    // Whoever holds a copy of this pointer can still read the flag after the object is destroyed,
    // which a plain bool member would not allow.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace brenmoor
