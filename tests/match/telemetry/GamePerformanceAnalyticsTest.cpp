// The match telemetry over a scripted client: frozen frames, packet-loss windows, input latency
// of acknowledged moves, network-issue snapshots and the performance summary.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "data/descriptions/ConnectionIssuesDescription.h"
#include "engine/Time.h"
#include "match/telemetry/GameMatchStats.h"
#include "match/telemetry/GamePerformanceAnalytics.h"
#include "net/protocol/IncomingGameStateMessage.h"
#include "net/realtime/IGameClient.h"
#include "net/realtime/OfflineNetcodeClient.h"
#include "services/analytics/AnalyticsEvent.h"
#include "services/analytics/AnalyticsUtils.h"
#include "tests/match/MatchFixture.h"

namespace brenmoor::testing {
namespace game_performance_analytics_test {

// A client whose counters and round trip the test sets.
class ScriptedClient final : public OfflineNetcodeClient<IncomingGameStateMessage, OutgoingGameStateMessage>,
                             public IGameClient {
public:
    ScriptedClient() : OfflineNetcodeClient(nullptr, 0) {}
    void SendPlayerMoves(std::span<const PlayerMove>, float) override {}
    std::int64_t bytesSent() const override { return sent; }
    std::int64_t bytesReceived() const override { return received; }
    std::int32_t lastPacketSequence() const override { return sequence; }
    std::int32_t packetLostCount() const override { return lost; }
    std::optional<float> GetRTT() const override { return rtt; }
    std::int64_t sent = 0, received = 0;
    std::int32_t sequence = 0, lost = 0;
    std::optional<float> rtt;
};

class Telemetry : public MatchEngineTest {
protected:
    Telemetry() {
        issues.allowedGameModes = {GameMode::DeathMatch};
        tracker.gameMode = GameMode::DeathMatch;
    }
    ~Telemetry() override {
        for (auto& m : messages) m.Dispose();
    }
    std::unique_ptr<GamePerformanceAnalytics> Make(bool withTracker = true) {
        GamePerformanceAnalytics::Clocks clocks;
        clocks.stopwatchMilliseconds = [this] { return milliseconds; };
        clocks.targetFrameRate = [this] { return targetFrameRate; };
        clocks.connectionType = [] { return ConnectionType::Wifi; };
        return std::make_unique<GamePerformanceAnalytics>(withTracker ? &tracker : nullptr, nullptr, &client, nullptr,
                                                          nullptr, &issues, clocks);
    }
    // One frame of `dt` seconds; the stopwatch clock moves with it.
    void Frame(GamePerformanceAnalytics& telemetry, float dt) {
        engine.Step(dt);
        milliseconds += static_cast<double>(dt) * 1000.0;
        telemetry.Update();
    }
    // A further steering change acknowledged more than a slice later: it closes the slice
    // that holds the earlier inputs.
    void CloseLatencySlice(GamePerformanceAnalytics& telemetry, std::uint32_t moveTime) {
        for (int i = 0; i < 130; ++i) Frame(telemetry, 0.04f);
        telemetry.OnSteeringChanged();
        telemetry.OnLocalMoveSent(moveTime);
        Deliver(30.0, 0, moveTime);
        Frame(telemetry, 0.04f);
        Frame(telemetry, 0.04f);
    }
    void Deliver(std::optional<double> rtt, std::uint8_t sleep, std::uint32_t serverTime,
                 std::uint32_t lastMoveDelta = 0) {
        messages.push_back(IncomingGameStateMessage::Create(engine::Allocator::Persistent));
        IncomingGameStateMessage& m = messages.back();
        if (rtt) m.rtt = Opt<double>(*rtt);
        m.sleep = sleep;
        m.serverTime = serverTime;
        m.lastTickPlayerMoveDeltaTime = lastMoveDelta;
        client.ReceiveMessage(m);
    }

    ScriptedClient client;
    ConnectionIssuesDescription issues;
    GameMatchStats tracker;
    double milliseconds = 1000.0;
    int targetFrameRate = 60;
    std::vector<IncomingGameStateMessage> messages;
};

}  // namespace game_performance_analytics_test

using game_performance_analytics_test::Telemetry;

TEST_F(Telemetry, FrozenFramesCountWholeTargetFramesBeyondTheFirst) {
    struct Case {
        int targetRate;
        float frame;
        float frozen;
    };
    for (const Case c : {Case{60, 0.1f, 5.0f}, Case{60, 1.0f / 60.0f, 0.0f}, Case{40, 0.0625f, 1.0f},
                         Case{20, 0.125f, 1.0f}}) {
        targetFrameRate = c.targetRate;
        auto telemetry = Make();
        EXPECT_EQ(telemetry->GetFrozenFramesLastFrames(), std::nullopt);
        Frame(*telemetry, 0.01f);
        Frame(*telemetry, c.frame);
        EXPECT_EQ(telemetry->GetFrozenFramesLastFrames(), c.frozen) << c.targetRate << " at " << c.frame;
    }
}

TEST_F(Telemetry, PacketLossIsMeasuredPerFiveSecondWindow) {
    auto telemetry = Make();
    Frame(*telemetry, 0.25f);
    client.lost = 7;
    for (int i = 0; i < 18; ++i) Frame(*telemetry, 0.25f);
    EXPECT_EQ(telemetry->GetPacketLostPercentageLastPackets(), std::nullopt);
    Frame(*telemetry, 0.25f);  // 5 s: 7 of the 100 expected packets were lost
    EXPECT_EQ(telemetry->GetPacketLostPercentageLastPackets(), 7.0f);
    client.lost = 7 + 60;
    for (int i = 0; i < 20; ++i) Frame(*telemetry, 0.25f);
    EXPECT_FLOAT_EQ(telemetry->GetPacketLostPercentageLastPackets().value_or(-1.0f), 60.0f);
    EXPECT_FLOAT_EQ(telemetry->GetPacketLossMedian().value_or(-1.0f), 60.0f);
    EXPECT_FLOAT_EQ(telemetry->GetPacketLossP95().value_or(-1.0f), 60.0f);
}

TEST_F(Telemetry, InputLatencyRunsFromTheSteeringChangeToTheFrameAfterItsAcknowledgement) {
    auto telemetry = Make(false);
    Frame(*telemetry, 0.02f);
    // In order; an acknowledgement that matches no tracked move leaves the list as it is.
    telemetry->OnSteeringChanged();           // at 1020 ms
    telemetry->OnLocalMoveSent(1000);
    telemetry->OnLocalMoveSent(1025);         // no steering change: not tracked
    Frame(*telemetry, 0.04f);
    Deliver(30.0, 0, 777);
    Frame(*telemetry, 0.04f);
    telemetry->OnSteeringChanged();           // at 1100 ms
    telemetry->OnLocalMoveSent(1050);
    Deliver(30.0, 0, 1010, 10);               // the server applied the move of 1000
    Frame(*telemetry, 0.04f);                 // closed at 1140 ms: 120 ms
    Deliver(30.0, 0, 1050);
    Frame(*telemetry, 0.04f);                 // closed at 1180 ms: 80 ms
    EXPECT_EQ(telemetry->GetInputLatencyMedian(), std::nullopt);  // its slice is still open
    CloseLatencySlice(*telemetry, 9000);
    // The slice holds 80 and 120: its median is the upper one (without the first move's
    // sample it would be 80).
    EXPECT_NEAR(telemetry->GetInputLatencyMedian().value_or(-1.0f), 120.0f, 0.01f);

    // Out of order: the later move leaves first; acknowledging the later one closes both.
    auto reordered = Make(false);
    Frame(*reordered, 0.02f);
    reordered->OnSteeringChanged();
    reordered->OnLocalMoveSent(2100);
    Frame(*reordered, 0.02f);
    reordered->OnSteeringChanged();
    reordered->OnLocalMoveSent(2050);
    Frame(*reordered, 0.02f);
    Deliver(30.0, 0, 2100);
    Frame(*reordered, 0.02f);
    CloseLatencySlice(*reordered, 9000);
    // 60 ms and 40 ms in one slice: its median is the upper one, its 95th percentile too.
    EXPECT_NEAR(reordered->GetInputLatencyMedian().value_or(-1.0f), 60.0f, 0.01f);
    EXPECT_NEAR(reordered->GetInputLatencyP95Median().value_or(-1.0f), 60.0f, 0.01f);
    EXPECT_EQ(reordered->GetRttMedianLastPackets(), 30.0f);
    EXPECT_EQ(reordered->GetSleepMedianLastPackets(), 0.0f);
}

TEST_F(Telemetry, SummaryLeavesOutWhatWasNeverMeasured) {
    auto telemetry = Make();
    AnalyticsEvent empty(AnalyticsEventName::matchEnd);
    telemetry->AddNormalPerformanceParameters(empty);
    ASSERT_EQ(empty.parameters().size(), 1u);
    EXPECT_EQ(empty.parameters()[0].first, AnalyticsEventParameter::frozenFramesPercentage);
    EXPECT_EQ(telemetry->GetFpsAverageLastFrames(), 0.0f);

    Frame(*telemetry, 0.02f);
    for (int i = 0; i < 40; ++i) {
        Deliver(i % 2 == 0 ? 80.5 : 81.5, 3, 2000 + 50 * static_cast<std::uint32_t>(i));
        Frame(*telemetry, 0.1f);
    }
    AnalyticsEvent full(AnalyticsEventName::matchEnd);
    telemetry->AddNormalPerformanceParameters(full);
    // The round trip in whole milliseconds, halves to even: 80.5 gives 80, 81.5 gives 82.
    const auto rtt = full.GetParam(AnalyticsEventParameter::rttMedian);
    ASSERT_TRUE(rtt.IsInt());
    EXPECT_TRUE(rtt.AsInt() == 80 || rtt.AsInt() == 82);
    EXPECT_EQ(full.GetParam(AnalyticsEventParameter::rttP95Max).AsInt(), 82);
    EXPECT_TRUE(full.ContainsParam(AnalyticsEventParameter::fpsAverage));
    EXPECT_FALSE(full.ContainsParam(AnalyticsEventParameter::inputLatencyMedian));
    EXPECT_FALSE(full.ContainsParam(AnalyticsEventParameter::downloadBandwidthMedian));
    EXPECT_NEAR(telemetry->GetFpsAverageLastFrames(), 41.0f / 4.02f, 0.01f);
}

TEST_F(Telemetry, SnapshotsNeedAThresholdTheCooldownAndRoomUnderTheCap) {
    struct Case {
        const char* name;
        double rtt;
        std::uint8_t sleep;
        int cap;
        float cooldown;
        int expected;
    };
    // 40 s of a steady connection and 10 s more for the pings, screened every frame: one
    // snapshot just after each 10 s.
    for (const Case c : {Case{"round trip over its threshold", 100.0, 0, 50, 10.0f, 4},
                         Case{"sleep over its threshold", 10.0, 30, 50, 10.0f, 4},
                         Case{"below every threshold", 10.0, 0, 50, 10.0f, 0},
                         Case{"cap", 100.0, 0, 2, 10.0f, 2},
                         Case{"cooldown beyond the match", 100.0, 0, 50, 60.0f, 0}}) {
        SCOPED_TRACE(c.name);
        issues.maxAnalyticsEventsPerMatch = c.cap;
        issues.networkIssueCooldown = c.cooldown;
        auto telemetry = Make();
        Frame(*telemetry, 0.05f);
        for (int i = 0; i < 1000; ++i) {
            Deliver(c.rtt, c.sleep, 3000 + 50 * static_cast<std::uint32_t>(i));
            Frame(*telemetry, 0.05f);
        }
        EXPECT_EQ(static_cast<int>(telemetry->networkIssuesContext().size()), c.expected);
        if (c.expected == 4) {
            // The third came some 30 s in: 20 s of history, not 40.
            const NetworkIssueContext& last = telemetry->networkIssuesContext()[2];
            EXPECT_EQ(last.connectionTypeIncidentTime, ConnectionType::Wifi);
            EXPECT_EQ(last.connectionType20SecondsBeforeIncident, ConnectionType::Wifi);
            EXPECT_EQ(last.connectionType40SecondsBeforeIncident, ConnectionType::Undefined);
            EXPECT_EQ(last.secondsLastBackground, -1.0);
            EXPECT_EQ(last.gameMode, GameMode::DeathMatch);
            EXPECT_EQ(last.rttMedianLastPackets, static_cast<float>(c.rtt));
        }
    }
}

TEST_F(Telemetry, SnapshotsGoOutHalfASecondApartAfterTheMatchEnd) {
    issues.maxAnalyticsEventsPerMatch = 3;
    // The cooldown's stopwatch runs on in the background: 20 s of it pass there.
    issues.networkIssueCooldown = 30.0f;
    auto telemetry = Make();
    Frame(*telemetry, 0.05f);
    // 20 s away, then back: the time away counts in no slice and the snapshots measure from the return.
    telemetry->OnApplicationPause(true);
    milliseconds += 20000.0;
    telemetry->OnApplicationPause(false);
    const double back = milliseconds;
    for (int i = 0; i < 1800; ++i) {
        Deliver(150.0, 0, 3000 + 50 * static_cast<std::uint32_t>(i));
        Frame(*telemetry, 0.05f);
    }
    ASSERT_EQ(telemetry->networkIssuesContext().size(), 3u);  // the cap
    // Registered some 10 s after the return, its pings a little later.
    const double firstSeconds = telemetry->networkIssuesContext()[0].secondsLastBackground;
    EXPECT_NEAR(firstSeconds, 10.0, 0.2);
    EXPECT_LT(back, milliseconds);
    EXPECT_GE(telemetry->networkIssuesContext()[0].pingGoogle, -1);

    AnalyticsUtils::ClearSentEvents();
    const auto sentIssues = [] {
        int n = 0;
        for (const SentAnalyticsEvent& e : AnalyticsUtils::sentEvents()) n += e.name == "networkIssue";
        return n;
    };
    tracker.EndMatch(false);
    EXPECT_TRUE(telemetry->networkIssuesContext().empty());
    EXPECT_EQ(sentIssues(), 1);
    Frame(*telemetry, 0.3f);
    EXPECT_EQ(sentIssues(), 1);
    Frame(*telemetry, 0.3f);
    EXPECT_EQ(sentIssues(), 2);
    for (int i = 0; i < 4; ++i) Frame(*telemetry, 0.3f);
    ASSERT_EQ(sentIssues(), 3);
    const SentAnalyticsEvent& event = AnalyticsUtils::sentEvents().front();
    EXPECT_EQ(event.parameters.at("fpsTarget"), "60");
    EXPECT_EQ(event.parameters.at("matchType"), "DeathMatch");
    EXPECT_EQ(event.parameters.at("connectionType"), "Wifi");
    EXPECT_EQ(event.parameters.at("playerAlive"), "False");
    EXPECT_EQ(event.parameters.count("rttMedian"), 1u);
    EXPECT_EQ(event.parameters.count("inputLatencyMedian"), 0u);
}

}  // namespace brenmoor::testing
