/*
 * Samples frame times, round trips, traffic, packet loss and input latency during a match and
 * turns them into analytics parameters. Update feeds the samplers once a frame and OnMessage feeds
 * them per game state message, while steering, move and life events from the control panel and
 * snake manager supply the rest. When a recent value passes its threshold, the state is frozen
 * into a snapshot, completed by two pings and stored until MatchEndEvent, which hands the stored
 * snapshots to a routine that sends them one by one. Disabling drops half-measured inputs, and the
 * first Update after it takes new baselines instead of samples.
 */
#include "match/telemetry/GamePerformanceAnalytics.h"

#include <chrono>
#include <cmath>
#include <sstream>

#include "core/app/CoroutineManager.h"
#include "core/utils/NativeUtilities.h"
#include "data/descriptions/ConnectionIssuesDescription.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/reflection/EnumInfo.h"
#include "match/Game.h"
#include "match/controller/SnakeManager.h"
#include "match/telemetry/GameMatchStats.h"
#include "net/protocol/IncomingGameStateMessage.h"
#include "net/realtime/IGameClient.h"
#include "net/realtime/IOfflineNetcodeClient.h"
#include "services/analytics/AnalyticsEvent.h"
#include "services/analytics/AnalyticsUtils.h"
#include "ui/controls/ControlPanel.h"

namespace brenmoor {

namespace {

using P = AnalyticsEventParameter;

// The steady clock doesn't jump when the device's time is changed. Its zero point is arbitrary, so
// a reading means something only as a difference from another one.
double SteadyMilliseconds() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

// Bytes per second as kilobits per second.
float Kilobits(float bytesPerSecond) { return bytesPerSecond * 8.0f / 1000.0f; }

// Whole milliseconds, halves to the even integer.
int32_t RoundedMilliseconds(float milliseconds) { return static_cast<int32_t>(std::nearbyint(milliseconds)); }

// Writes an absent value as an empty string, so a log line such as "rttMedian=" means that nothing
// was measured, which is different from a measured 0.
template <typename T>
std::string Text(const std::optional<T>& value) {
    if (!value) return std::string();
    std::ostringstream out;
    out << *value;
    return out.str();
}

}  // namespace

// ---------------------------------------------------------------- snapshot and summary

void PerformanceSummary::AddTo(AnalyticsEvent& event) const {
    // The frozen share is sent in every case. Each of the other values is left out of the event
    // when it has no measurement, so a missing parameter must not be read as zero.
    event.AddParam(P::frozenFramesPercentage, frozenFramesPercentage);
    if (fpsAverage) event.AddParam(P::fpsAverage, *fpsAverage);
    if (fpsMedian) event.AddParam(P::fpsMedian, *fpsMedian);
    if (fpsP95) event.AddParam(P::fpsP95, *fpsP95);
    // Round trips leave as whole milliseconds, with 42.5 sent as 42 and 43.5 as 44, while the
    // input latencies further down keep their fractions.
    if (rttMedian) event.AddParam(P::rttMedian, RoundedMilliseconds(*rttMedian));
    if (rttP95Max) event.AddParam(P::rttP95Max, RoundedMilliseconds(*rttP95Max));
    if (rttP95Median) event.AddParam(P::rttP95Median, RoundedMilliseconds(*rttP95Median));
    // The summary holds bytes per second and the conversion happens on the way out: 125000 becomes
    // 1000 kilobits per second.
    if (downloadBandwidthMedian) event.AddParam(P::downloadBandwidthMedian, Kilobits(*downloadBandwidthMedian));
    if (downloadBandwidthP95) event.AddParam(P::downloadBandwidthP95, Kilobits(*downloadBandwidthP95));
    if (uploadBandwidthMedian) event.AddParam(P::uploadBandwidthMedian, Kilobits(*uploadBandwidthMedian));
    if (uploadBandwidthP95) event.AddParam(P::uploadBandwidthP95, Kilobits(*uploadBandwidthP95));
    if (packetLossMedian) event.AddParam(P::packetLossMedian, *packetLossMedian);
    if (packetLossP95) event.AddParam(P::packetLossP95, *packetLossP95);
    if (inputLatencyMedian) event.AddParam(P::inputLatencyMedian, *inputLatencyMedian);
    if (inputLatencyP95Median) event.AddParam(P::inputLatencyP95Median, *inputLatencyP95Median);
}

// Builds the log text of a snapshot, one name=value pair per line. Values are written as stored,
// so bandwidths appear here in bytes per second and round trips unrounded, unlike the figures that
// PerformanceSummary::AddTo puts into the event.
std::string NetworkIssueContext::ToString() const {
    std::ostringstream out;
    // The line break comes before each pair, so the title needs none of its own and the text ends
    // without one.
    const auto line = [&out](const char* name, const std::string& value) { out << "\n" << name << "=" << value; };
    const auto number = [](auto value) {
        std::ostringstream text;
        text << value;
        return text.str();
    };
    out << "NETWORK ISSUE CONTEXT";
    line("connectionTypeIncidentTime", std::string(engine::EnumName(connectionTypeIncidentTime)));
    line("connectionType10SecondsBeforeIncident", std::string(engine::EnumName(connectionType10SecondsBeforeIncident)));
    line("connectionType20SecondsBeforeIncident", std::string(engine::EnumName(connectionType20SecondsBeforeIncident)));
    line("connectionType30SecondsBeforeIncident", std::string(engine::EnumName(connectionType30SecondsBeforeIncident)));
    line("connectionType40SecondsBeforeIncident", std::string(engine::EnumName(connectionType40SecondsBeforeIncident)));
    line("currentGameRtt", number(currentGameRtt));
    line("rttMedianLastPackets", number(rttMedianLastPackets));
    line("sleepMedianLastPackets", number(sleepMedianLastPackets));
    line("fpsAverageLastFrames", number(fpsAverageLastFrames));
    line("packetLostPercentageLastPackets", number(packetLostPercentageLastPackets));
    line("networkOperatorName", networkOperatorName);
    line("signalLevel", number(signalLevel));
    line("lastNotDisconnectedStatus", lastNotDisconnectedStatus);
    line("gameServerName", gameServerName);
    line("gameMode", std::string(engine::EnumName(gameMode)));
    line("matchId", matchId);
    line("matchTimeEllapsed", number(matchTimeEllapsed));
    line("pingGoogle", number(pingGoogle));
    line("pingTwitter", number(pingTwitter));
    line("secondsLastBackground", number(secondsLastBackground));
    // Spelled out by hand because a bool streamed with the default flags would come out as 1 or 0.
    line("playerAlive", playerAlive ? "True" : "False");
    line("frozenFramesPercentage", number(frozenFramesPercentage));
    line("fpsAverage", Text(fpsAverage));
    line("fpsMedian", Text(fpsMedian));
    line("fpsP95", Text(fpsP95));
    line("rttMedian", Text(rttMedian));
    line("rttP95Max", Text(rttP95Max));
    line("rttP95Median", Text(rttP95Median));
    line("downloadBandwidthMedian", Text(downloadBandwidthMedian));
    line("downloadBandwidthP95", Text(downloadBandwidthP95));
    line("uploadBandwidthMedian", Text(uploadBandwidthMedian));
    line("uploadBandwidthP95", Text(uploadBandwidthP95));
    line("packetLossMedian", Text(packetLossMedian));
    line("packetLossP95", Text(packetLossP95));
    line("inputLatencyMedian", Text(inputLatencyMedian));
    line("inputLatencyP95Median", Text(inputLatencyP95Median));
    line("targetFrameTimeSinceLastMessageReceived", Text(targetFrameTimeSinceLastMessageReceived));
    line("frozenFramesLastFrames", Text(frozenFramesLastFrames));
    return out.str();
}

// ---------------------------------------------------------------- lifecycle

GamePerformanceAnalytics::GamePerformanceAnalytics(GameMatchStats* statsTracker, Game* game, IGameClient* gameClient,
                                                   ControlPanel* controlPanel, SnakeManager* snakeManager,
                                                   const ConnectionIssuesDescription* connectionIssuesDescription,
                                                   Clocks clocks)
    : fpsSampler(FPS_SLICE_DURATION, engine::Time::unscaledTime()),
      downloadBandwidthSampler(PACKET_BYTES_SLICE_DURATION, engine::Time::unscaledTime()),
      uploadBandwidthSampler(PACKET_BYTES_SLICE_DURATION, engine::Time::unscaledTime()),
      rttSampler(RTT_SLICE_DURATION, engine::Time::unscaledTime(), {0.5f, 0.95f}),
      inputLatencySampler(INPUT_LATENCY_SLICE_DURATION, engine::Time::unscaledTime(), {0.5f, 0.95f}),
      statsTracker(statsTracker),
      game(game),
      gameClient(gameClient),
      controlPanel(controlPanel),
      snakeManager(snakeManager),
      connectionIssuesDescription(connectionIssuesDescription),
      clocks_(std::move(clocks)) {
    // Bound once and kept as a member, because adding and removing the listener must both use this
    // same callback. It has to exist before enabled(true) at the end of the constructor registers
    // it.
    messageListener_ = Callback<IncomingGameStateMessage&>::Bind(this, &GamePerformanceAnalytics::OnMessage);
    if (game != nullptr) serverMoveDelay = game->matchStartData.moveDelay;
    if (connectionIssuesDescription != nullptr && connectionIssuesDescription->maxAnalyticsEventsPerMatch > 0)
        networkIssuesContext_.reserve(static_cast<std::size_t>(connectionIssuesDescription->maxAnalyticsEventsPerMatch));
    // Room for 64 pending inputs up front spares the vector from growing during play; it is not a
    // limit.
    playerInputsSent.reserve(64);
    // The handlers below capture this, so their handles are kept in subscriptions_, which Destroy
    // empties. Each source may be null, in which case its events are simply not followed.
    if (statsTracker != nullptr)
        subscriptions_.push_back(statsTracker->MatchEndEvent.Subscribe([this](bool) { OnMatchEnd(); }));
    if (controlPanel != nullptr) {
        subscriptions_.push_back(controlPanel->DirectionChangeEvent.Subscribe([this](glm::vec3) { OnSteeringChanged(); }));
    }
    if (snakeManager != nullptr) {
        subscriptions_.push_back(
            snakeManager->LocalPlayerMoveSentEvent.Subscribe([this](uint32_t time) { OnLocalMoveSent(time); }));
        subscriptions_.push_back(snakeManager->LocalSnakeHatchedEvent.Subscribe([this] { playerAlive_ = true; }));
        subscriptions_.push_back(snakeManager->PlayerSnakeDeadEvent.Subscribe(
            [this](SnakeModel*, std::uint32_t, std::uint8_t, SnakeDeathType) { playerAlive_ = false; }));
    }
    // The other time-sliced samplers got their start time in the initializer list; this one gets
    // it here.
    connectionTypeSampler.SetLastTime(engine::Time::unscaledTime());
    // The client's counters may already have run before this object was made. Starting from their
    // present values keeps earlier traffic and losses out of the first samples.
    if (gameClient != nullptr) {
        lastBytesReceived = gameClient->bytesReceived();
        lastBytesSent = gameClient->bytesSent();
        lastPacketSequence = gameClient->lastPacketSequence();
        lastPacketLostCount = gameClient->packetLostCount();
    }
    enabled(true);
}

GamePerformanceAnalytics::~GamePerformanceAnalytics() { Destroy(); }

// Disabling comes first because Disable needs gameClient to take the message listener off; once
// the pointer is null the listener could no longer be removed. A second call, such as the
// destructor's after an explicit one, finds everything already empty.
void GamePerformanceAnalytics::Destroy() {
    enabled(false);
    subscriptions_.clear();
    // Stops registrations that still wait for their pings. The routine started by OnMatchEnd is
    // not in this list and keeps running.
    for (engine::RoutineHandle& routine : routines_) CoroutineManager::StopCoroutineAndSetToNull(routine);
    routines_.clear();
    statsTracker = nullptr;
    gameClient = nullptr;
    controlPanel = nullptr;
    snakeManager = nullptr;
}

// Acts only on a change of state, so repeated calls with the same value neither register the
// listener again nor throw away pending inputs.
void GamePerformanceAnalytics::enabled(bool value) {
    if (value == _enabled) return;
    if (value) Enable();
    else Disable();
}

void GamePerformanceAnalytics::Enable() {
    _enabled = true;
    // listening_ is tracked apart from _enabled because Rebaseline can register the listener too;
    // the flag prevents a double registration.
    if (gameClient != nullptr && !listening_) {
        gameClient->AddMessageListener(messageListener_);
        listening_ = true;
    }
}

void GamePerformanceAnalytics::Disable() {
    _enabled = false;
    if (gameClient != nullptr && listening_) gameClient->RemoveMessageListener(messageListener_);
    listening_ = false;
    // An input still waiting for its answer would otherwise be closed after the break and count
    // the whole pause as latency.
    playerInputsSent.clear();
    // Makes the next enabled Update call Rebaseline and take no samples in that frame.
    skipFrame = true;
    // The value -1 stands for no acknowledged move waiting to be closed.
    lastPlayerMoveFrameCount = -1;
}

// Pausing stops all measuring. The time is noted on return, not on leaving, so
// secondsLastBackground in a snapshot counts from the moment the game came back to the foreground.
void GamePerformanceAnalytics::OnApplicationPause(bool paused) {
    if (paused) {
        enabled(false);
        return;
    }
    enabled(true);
    lastTimeBackground = Now();
}

// Recognises the offline client by its interface. With a null client the cast gives null and the
// answer is false.
bool GamePerformanceAnalytics::isOffline() const {
    return dynamic_cast<const IOfflineNetcodeClient*>(gameClient) != nullptr;
}

// All stopwatch times in this class must come from here, since a clock supplied through clocks_
// may have a different zero point than the steady clock.
double GamePerformanceAnalytics::Now() const {
    return clocks_.stopwatchMilliseconds ? clocks_.stopwatchMilliseconds() : SteadyMilliseconds();
}

int GamePerformanceAnalytics::TargetFrameRate() const {
    return clocks_.targetFrameRate ? clocks_.targetFrameRate() : engine::Application::targetFrameRate();
}

// ---------------------------------------------------------------- per frame

void GamePerformanceAnalytics::Rebaseline() {
    // Traffic and losses counted while measuring was off are skipped by moving the baselines
    // forward. Without this, everything received during a pause would land in the first download
    // sample after it.
    if (gameClient != nullptr) {
        lastBytesReceived = gameClient->bytesReceived();
        lastBytesSent = gameClient->bytesSent();
        lastPacketSequence = gameClient->lastPacketSequence();
        lastPacketLostCount = gameClient->packetLostCount();
        if (!listening_) {
            gameClient->AddMessageListener(messageListener_);
            listening_ = true;
        }
    }
    // Moves the samplers' time forward as well, so that the gap is not taken for part of a running
    // slice.
    const float now = engine::Time::unscaledTime();
    fpsSampler.SetLastTime(now);
    downloadBandwidthSampler.SetLastTime(now);
    uploadBandwidthSampler.SetLastTime(now);
    rttSampler.SetLastTime(now);
    inputLatencySampler.SetLastTime(now);
    connectionTypeSampler.SetLastTime(now);
    skipFrame = false;
}

void GamePerformanceAnalytics::Update() {
    if (!_enabled) return;
    if (skipFrame) {
        Rebaseline();
        return;
    }
    const float dt = engine::Time::unscaledDeltaTime();
    const float t = engine::Time::unscaledTime();
    const int64_t frame = engine::Time::frameCount();
    // Runs before this frame's other samples and closes a move whose acknowledgement came in an
    // earlier frame.
    CloseAcknowledgedInputs(frame, t);
    fpsSampler.AddSample(t, dt);
    constrainedFpsSampler.AddSample(dt);
    connectionTypeSampler.AddSample(
        t, clocks_.connectionType ? clocks_.connectionType() : ConnectionUtils::GetConnectionType());
    // A target rate of zero or less gives a target frame time of 0, which switches off the frozen
    // frame count and keeps the time since the last message at 0.
    const int targetRate = TargetFrameRate();
    const float target = targetRate > 0 ? 1.0f / static_cast<float>(targetRate) : 0.0f;
    int frozen = 0;
    // Counts the whole target frames missed beyond the first. At 60 fps a frame of 0.06 s spans
    // 3.6 target frames, which gives 3 - 1 = 2; one of 0.02 s spans 1.2 and gives 0.
    if (target > 0.0f && dt > target) frozen = static_cast<int>(std::floor(dt / target)) - 1;
    constrainedFrozenFramesSampler.AddSample(frozen);
    if (gameClient != nullptr) {
        // A download sample is taken only when the packet sequence has moved, and it holds all
        // bytes since the previous sample, so several packets within one frame make one sample.
        if (gameClient->lastPacketSequence() != lastPacketSequence) {
            const int64_t received = gameClient->bytesReceived();
            downloadBandwidthSampler.AddSample(t, static_cast<int>(received - lastBytesReceived));
            lastPacketSequence = gameClient->lastPacketSequence();
            lastBytesReceived = received;
        }
        const int64_t sent = gameClient->bytesSent();
        if (sent != lastBytesSent) {
            uploadBandwidthSampler.AddSample(t, static_cast<int>(sent - lastBytesSent));
            lastBytesSent = sent;
        }
        packetLostCountTime += dt;
        // Subtracting the slice length instead of zeroing the timer carries the remainder into the
        // next slice, so slices don't drift with the frame rate.
        while (packetLostCountTime >= PACKET_LOST_PERCENTAGE_SLICE_DURATION) {
            const int32_t lost = gameClient->packetLostCount();
            constexpr float expected = static_cast<float>(PACKET_PER_SECOND) * PACKET_LOST_PERCENTAGE_SLICE_DURATION;
            // The loss is measured against the number of packets a slice should bring at the
            // nominal rate, not against those that arrived. With 50 expected and a counter that
            // rose by 5, the result is 10 percent.
            const float percentage = static_cast<float>(lost - lastPacketLostCount) / expected * 100.0f;
            // Stays in force until the next slice ends, so the issue screening in the frames
            // between sees the same figure.
            lastPacketLostPercentage = percentage;
            packetLostPercentageSampler.AddSample(percentage);
            lastPacketLostCount = lost;
            packetLostCountTime -= PACKET_LOST_PERCENTAGE_SLICE_DURATION;
        }
    }
    // Counts frames, not real time: 30 frames without a message at a 60 fps target give 0.5 s,
    // however long those frames really took. A single long hitch therefore adds only one target
    // frame.
    targetFrameTimeSinceLastMessageReceived = target * static_cast<float>(frame - lastFrameMessageReceieved);
    // Sampling goes on in every mode; only the screening for issues depends on the tracker, the
    // description and the allowed game modes. This check also guarantees the non-null description
    // that IsRegistrationAllowed dereferences.
    if (statsTracker != nullptr && connectionIssuesDescription != nullptr &&
        connectionIssuesDescription->IsAllowedGameMode(statsTracker->gameMode))
        ScreenNetworkIssues();
}

void GamePerformanceAnalytics::OnMessage(IncomingGameStateMessage& message) {
    const float t = engine::Time::unscaledTime();
    const Opt<double> rtt = message.Rtt();
    // Not every message carries a round trip. A present one goes both to the time-sliced sampler
    // and to the constrained one, while the sleep value is taken from each message.
    if (rtt.HasValue()) {
        rttSampler.AddSample(t, static_cast<float>(rtt.Value()));
        constrainedRttSampler.AddSample(static_cast<float>(rtt.Value()));
    }
    constrainedSleepSampler.AddSample(message.Sleep());
    const int64_t frame = engine::Time::frameCount();
    lastFrameMessageReceieved = frame;
    // Must come before the two assignments below, which would overwrite an acknowledgement left
    // from an earlier frame before its inputs were closed.
    CloseAcknowledgedInputs(frame, t);
    // Works back to the server time under which the acknowledged move was sent. A message at 5000
    // with a move delta of 30 and a move delay of 100 gives 4870, which is then looked up among
    // the sent inputs.
    lastPlayerMoveServerTime = message.ServerTime() - message.lastTickPlayerMoveDeltaTime - serverMoveDelay;
    lastPlayerMoveFrameCount = frame;
}

// A further change before the next move is sent replaces the earlier time, so latency is counted
// from the latest steering.
void GamePerformanceAnalytics::OnSteeringChanged() { lastDirectionChangeStopwatchStart = Now(); }

// Ties the pending steering change to the move that carries it. Moves sent without a new change
// are ignored, and the reset at the end lets each change be used once.
void GamePerformanceAnalytics::OnLocalMoveSent(uint32_t serverTime) {
    if (!lastDirectionChangeStopwatchStart) return;
    // Searches from the back for the place that keeps the list ascending by server time: 150 goes
    // between 100 and 200. CloseAcknowledgedInputs relies on this order.
    auto at = playerInputsSent.end();
    while (at != playerInputsSent.begin() && std::prev(at)->serverTime > serverTime) --at;
    playerInputsSent.insert(at, PlayerInputSent{serverTime, *lastDirectionChangeStopwatchStart});
    lastDirectionChangeStopwatchStart.reset();
}

// Closes inputs no earlier than the frame after their acknowledgement: a message handled in frame
// 100 is closed in frame 101, so the latency includes the wait for that next frame.
void GamePerformanceAnalytics::CloseAcknowledgedInputs(int64_t frame, float time) {
    if (lastPlayerMoveFrameCount == -1 || lastPlayerMoveFrameCount >= frame) return;
    // Cleared before the search, so an acknowledgement that matches no recorded input is dropped
    // and the list stays as it is.
    lastPlayerMoveFrameCount = -1;
    std::size_t index = 0;
    while (index < playerInputsSent.size() && playerInputsSent[index].serverTime != lastPlayerMoveServerTime) ++index;
    if (index == playerInputsSent.size()) return;
    const double now = Now();
    // An acknowledged move also settles all the older ones before it. With 100, 150 and 200
    // pending and 150 acknowledged, samples are taken for 150 and then 100, both are erased, and
    // 200 keeps waiting.
    for (std::size_t i = index + 1; i-- > 0;)
        inputLatencySampler.AddSample(time, static_cast<float>(now - playerInputsSent[i].inputStopwatchStart));
    playerInputsSent.erase(playerInputsSent.begin(), playerInputsSent.begin() + static_cast<std::ptrdiff_t>(index + 1));
}

// ---------------------------------------------------------------- network issues

void GamePerformanceAnalytics::ScreenNetworkIssues() {
    // The first call only starts the stopwatch, so a full cooldown must pass before the first
    // issue can be registered.
    if (!networkIssueStopwatchStart) {
        networkIssueStopwatchStart = Now();
        return;
    }
    if (!IsRegistrationAllowed()) return;
    // Restarted before the routine begins, because the stored list grows only after both pings.
    // Without the restart the next frame could pass the same checks and register the same incident
    // again.
    networkIssueStopwatchStart = Now();
    if (engine::RoutineHandle handle = CoroutineManager::StartCoroutine(RegisterNetworkIssue()))
        routines_.push_back(std::move(handle));
}

// Requires a description and a running stopwatch, both of which are dereferenced here; Update and
// ScreenNetworkIssues ensure them.
bool GamePerformanceAnalytics::IsRegistrationAllowed() const {
    const ConnectionIssuesDescription& d = *connectionIssuesDescription;
    if (static_cast<int32_t>(networkIssuesContext_.size()) >= d.maxAnalyticsEventsPerMatch) return false;
    // Stopwatch values are milliseconds and the cooldown is in seconds. With a cooldown of 30,
    // exactly 30000 ms is still refused.
    if ((Now() - *networkIssueStopwatchStart) / 1000.0 <= static_cast<double>(d.networkIssueCooldown)) return false;
    const std::optional<float> rtt = GetRttMedianLastPackets();
    const std::optional<float> sleep = GetSleepMedianLastPackets();
    // One value above its threshold is enough. A value that has no measurement yet can't trigger,
    // and neither can one equal to its threshold.
    return (rtt && *rtt > d.networkIssueRttMedianLastPacketsThreshold) ||
           (sleep && *sleep > d.networkIssueSleepMedianLastPacketsThreshold) ||
           (lastPacketLostPercentage && *lastPacketLostPercentage > d.networkIssueLostPercentageLastPacketsThreshold) ||
           (targetFrameTimeSinceLastMessageReceived &&
            *targetFrameTimeSinceLastMessageReceived > d.networkIssueLastPacketReceivedThreshold);
}

std::optional<float> GamePerformanceAnalytics::GetSleepMedianLastPackets() const {
    const std::optional<int> median = constrainedSleepSampler.GetMedian();
    return median ? std::optional<float>(static_cast<float>(*median)) : std::nullopt;
}

std::optional<float> GamePerformanceAnalytics::GetFrozenFramesLastFrames() const {
    // Keeps "no frames sampled yet" apart from "frames sampled, none frozen", which gives 0.
    if (constrainedFrozenFramesSampler.sampleCount() == 0) return std::nullopt;
    return static_cast<float>(constrainedFrozenFramesSampler.GetSum());
}

// Divides the number of frames by their total time, so long frames weigh more. Frames of 0.02,
// 0.02 and 0.06 s give 3 / 0.1 = 30 fps, whereas averaging their separate rates would give about
// 39. Without samples the result is 0.
float GamePerformanceAnalytics::GetFpsAverageLastFrames() const {
    const float sum = constrainedFpsSampler.GetSum();
    return sum > 0.0f ? static_cast<float>(constrainedFpsSampler.sampleCount()) / sum : 0.0f;
}

// The fields are copied by hand here, in CaptureSnapshot and in SendNetworkIssues, so a new
// summary value must be added in all three as well as in AddTo to reach the issue events.
PerformanceSummary GamePerformanceAnalytics::GetPerformanceSummary() const {
    PerformanceSummary s;
    s.frozenFramesPercentage = GetFrozenFramesPercentage();
    s.fpsAverage = GetFpsAverage();
    s.fpsMedian = GetFpsMedian();
    s.fpsP95 = GetFpsP95();
    s.rttMedian = GetRttMedian();
    s.rttP95Max = GetRttP95Max();
    s.rttP95Median = GetRttP95Median();
    s.downloadBandwidthMedian = GetDownloadBandwidthMedian();
    s.downloadBandwidthP95 = GetDownloadBandwidthP95();
    s.uploadBandwidthMedian = GetUploadBandwidthMedian();
    s.uploadBandwidthP95 = GetUploadBandwidthP95();
    s.packetLossMedian = GetPacketLossMedian();
    s.packetLossP95 = GetPacketLossP95();
    s.inputLatencyMedian = GetInputLatencyMedian();
    s.inputLatencyP95Median = GetInputLatencyP95Median();
    return s;
}

void GamePerformanceAnalytics::AddNormalPerformanceParameters(AnalyticsEvent& analyticsEvent) const {
    GetPerformanceSummary().AddTo(analyticsEvent);
}

NetworkIssueContext GamePerformanceAnalytics::CaptureSnapshot() const {
    NetworkIssueContext c;
    c.connectionTypeIncidentTime = clocks_.connectionType ? clocks_.connectionType() : ConnectionUtils::GetConnectionType();
    c.connectionType10SecondsBeforeIncident = connectionTypeSampler.GetSample(10.0f, ConnectionType::Undefined);
    c.connectionType20SecondsBeforeIncident = connectionTypeSampler.GetSample(20.0f, ConnectionType::Undefined);
    c.connectionType30SecondsBeforeIncident = connectionTypeSampler.GetSample(30.0f, ConnectionType::Undefined);
    c.connectionType40SecondsBeforeIncident = connectionTypeSampler.GetSample(40.0f, ConnectionType::Undefined);
    if (gameClient != nullptr) {
        // Without a client or a round trip the field keeps the default of NetworkIssueContext.
        if (std::optional<float> rtt = gameClient->GetRTT()) c.currentGameRtt = *rtt;
        c.lastNotDisconnectedStatus = gameClient->lastNotDisconnectedStatus();
        c.gameServerName = gameClient->serverName();
    }
    // These recent values use -1 for not measured, while the summary fields below stay optional
    // and are left out of the event when empty.
    c.rttMedianLastPackets = GetRttMedianLastPackets().value_or(-1.0f);
    c.sleepMedianLastPackets = GetSleepMedianLastPackets().value_or(-1.0f);
    c.fpsAverageLastFrames = GetFpsAverageLastFrames();
    c.packetLostPercentageLastPackets = lastPacketLostPercentage.value_or(-1.0f);
    c.networkOperatorName = NativeUtilities::GetNetworkOperatorName();
    c.signalLevel = NativeUtilities::GetSignalLevel();
    if (statsTracker != nullptr) {
        c.gameMode = statsTracker->gameMode;
        c.matchId = statsTracker->matchId();
        c.matchTimeEllapsed = statsTracker->matchTimeEllapsed();
    }
    c.secondsLastBackground = lastTimeBackground ? (Now() - *lastTimeBackground) / 1000.0 : -1.0;
    c.playerAlive = playerAlive_;
    const PerformanceSummary s = GetPerformanceSummary();
    c.frozenFramesPercentage = s.frozenFramesPercentage;
    c.fpsAverage = s.fpsAverage;
    c.fpsMedian = s.fpsMedian;
    c.fpsP95 = s.fpsP95;
    c.rttMedian = s.rttMedian;
    c.rttP95Max = s.rttP95Max;
    c.rttP95Median = s.rttP95Median;
    c.downloadBandwidthMedian = s.downloadBandwidthMedian;
    c.downloadBandwidthP95 = s.downloadBandwidthP95;
    c.uploadBandwidthMedian = s.uploadBandwidthMedian;
    c.uploadBandwidthP95 = s.uploadBandwidthP95;
    c.packetLossMedian = s.packetLossMedian;
    c.packetLossP95 = s.packetLossP95;
    c.inputLatencyMedian = s.inputLatencyMedian;
    c.inputLatencyP95Median = s.inputLatencyP95Median;
    c.targetFrameTimeSinceLastMessageReceived = targetFrameTimeSinceLastMessageReceived;
    c.frozenFramesLastFrames = GetFrozenFramesLastFrames();
    return c;
}

engine::Routine GamePerformanceAnalytics::RegisterNetworkIssue() {
    // Taken before the first wait, so the figures describe the incident and not the state after
    // the pings. It is shared because the ping callbacks write into it and may hold it longer than
    // this routine does.
    auto snapshot = std::make_shared<NetworkIssueContext>(CaptureSnapshot());
    std::weak_ptr<bool> alive = alive_;
    co_await ConnectionUtils::Ping(FIRST_PING_HOST, [snapshot](int32_t ms) { snapshot->pingGoogle = ms; });
    co_await ConnectionUtils::Ping(SECOND_PING_HOST, [snapshot](int32_t ms) { snapshot->pingTwitter = ms; });
    // The object may be gone by the time the pings have finished. Nothing below this check may run
    // then, because it reaches the member list through this.
    if (alive.expired()) co_return;
    engine::Log::Info(snapshot->ToString());
    networkIssuesContext_.push_back(*snapshot);
}

void GamePerformanceAnalytics::OnMatchEnd() {
    // Copying and then clearing means that a second MatchEndEvent doesn't send the same issues
    // again.
    std::vector<NetworkIssueContext> copy = networkIssuesContext_;
    networkIssuesContext_.clear();
    if (copy.empty()) return;
    // The sender outlives the level: the last events may leave after the return to the menu.
    std::function<int()> targetFrameRate = clocks_.targetFrameRate;
    if (!targetFrameRate) targetFrameRate = [] { return engine::Application::targetFrameRate(); };
    // The handle is deliberately not added to routines_, where Destroy would stop it. Snapshots
    // and frame rate function are passed by value and live in the routine itself, so it needs
    // nothing from this object.
    CoroutineManager::StartCoroutine(SendNetworkIssues(std::move(copy), std::move(targetFrameRate)));
}

engine::Routine GamePerformanceAnalytics::SendNetworkIssues(std::vector<NetworkIssueContext> snapshots,
                                                            std::function<int()> targetFrameRate) {
    for (std::size_t i = 0; i < snapshots.size(); ++i) {
        // The first event leaves without a wait and each later one after the cooldown, so three
        // snapshots mean two waits.
        if (i > 0) co_await engine::WaitSeconds{SEND_NETWORK_ISSUE_EVENT_COOLDOWN};
        const NetworkIssueContext& c = snapshots[i];
        AnalyticsEvent event(AnalyticsEventName::networkIssue);
        event.AddParam(P::connectionType, c.connectionTypeIncidentTime);
        event.AddParam(P::connectionType10Seconds, c.connectionType10SecondsBeforeIncident);
        event.AddParam(P::connectionType20Seconds, c.connectionType20SecondsBeforeIncident);
        event.AddParam(P::connectionType30Seconds, c.connectionType30SecondsBeforeIncident);
        event.AddParam(P::connectionType40Seconds, c.connectionType40SecondsBeforeIncident);
        event.AddParam(P::rttCurrent, c.currentGameRtt);
        event.AddParam(P::rttMedianLastPackets, c.rttMedianLastPackets);
        event.AddParam(P::sleepMedianLastPackets, c.sleepMedianLastPackets);
        // Asked for at sending time, whereas the parameters around it were recorded at the
        // incident.
        event.AddParam(P::fpsTarget, static_cast<int32_t>(targetFrameRate()));
        event.AddParam(P::fpsAverageLastFrames, c.fpsAverageLastFrames);
        event.AddParam(P::packetLostPercentageLastPackets, c.packetLostPercentageLastPackets);
        event.AddParam(P::networkOperatorName, c.networkOperatorName);
        event.AddParam(P::networkSignalLevel, c.signalLevel);
        event.AddParam(P::networkClientStatus, c.lastNotDisconnectedStatus);
        event.AddParam(P::serverConnected, c.gameServerName);
        event.AddParam(P::matchType, c.gameMode);
        event.AddParam(P::matchID, c.matchId);
        event.AddParam(P::matchTime, c.matchTimeEllapsed);
        event.AddParam(P::pingGoogle, c.pingGoogle);
        event.AddParam(P::pingTwitter, c.pingTwitter);
        event.AddParam(P::secondsLastBackground, c.secondsLastBackground);
        event.AddParam(P::playerAlive, c.playerAlive);
        if (c.targetFrameTimeSinceLastMessageReceived)
            event.AddParam(P::targetFrameTimeSinceLastMessageReceived, *c.targetFrameTimeSinceLastMessageReceived);
        if (c.frozenFramesLastFrames) event.AddParam(P::frozenFramesLastFrames, *c.frozenFramesLastFrames);
        // Rebuilt from the snapshot so that AddTo applies the same units, rounding and omissions
        // as for the normal performance parameters.
        PerformanceSummary s;
        s.frozenFramesPercentage = c.frozenFramesPercentage;
        s.fpsAverage = c.fpsAverage;
        s.fpsMedian = c.fpsMedian;
        s.fpsP95 = c.fpsP95;
        s.rttMedian = c.rttMedian;
        s.rttP95Max = c.rttP95Max;
        s.rttP95Median = c.rttP95Median;
        s.downloadBandwidthMedian = c.downloadBandwidthMedian;
        s.downloadBandwidthP95 = c.downloadBandwidthP95;
        s.uploadBandwidthMedian = c.uploadBandwidthMedian;
        s.uploadBandwidthP95 = c.uploadBandwidthP95;
        s.packetLossMedian = c.packetLossMedian;
        s.packetLossP95 = c.packetLossP95;
        s.inputLatencyMedian = c.inputLatencyMedian;
        s.inputLatencyP95Median = c.inputLatencyP95Median;
        s.AddTo(event);
        AnalyticsUtils::SendAndRecord(event);
    }
}

}  // namespace brenmoor
