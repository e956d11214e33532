// The match telemetry over a 10-minute match at 60 frames a second with state messages at 20 a
// second: its per-frame work (samplers, network-issue screening) and the match-end summary,
// against keeping every sample and sorting with std::sort to read the same percentiles.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>
#include <span>
#include <vector>

#include "BenchSupport.h"
#include "data/descriptions/ConnectionIssuesDescription.h"
#include "engine/Engine.h"
#include "match/telemetry/GameMatchStats.h"
#include "match/telemetry/GamePerformanceAnalytics.h"
#include "net/protocol/IncomingGameStateMessage.h"
#include "net/realtime/IGameClient.h"
#include "net/realtime/OfflineNetcodeClient.h"
#include "services/analytics/AnalyticsEvent.h"

namespace {

using namespace brenmoor;
using Clock = std::chrono::steady_clock;

// 36,000 frames. Both benchmarks loop over this count and divide by it, so their per-frame figures
// stay comparable if it changes.
constexpr int kFrames = 60 * 60 * 10;
constexpr int kFramesPerMessage = 3;
constexpr float kFrame = 1.0f / 60.0f;

// Takes the server's place without a network: the loop hands state messages to the inherited
// ReceiveMessage and advances the public counters itself, which the IGameClient getters then
// report. Player moves are dropped.
class BenchClient final : public OfflineNetcodeClient<IncomingGameStateMessage, OutgoingGameStateMessage>,
                          public IGameClient {
public:
    BenchClient() : OfflineNetcodeClient(nullptr, 0) {}
    void SendPlayerMoves(std::span<const PlayerMove>, float) override {}
    std::int64_t bytesSent() const override { return sent; }
    std::int64_t bytesReceived() const override { return received; }
    std::int32_t lastPacketSequence() const override { return sequence; }
    std::int32_t packetLostCount() const override { return lost; }
    std::int64_t sent = 0, received = 0;
    std::int32_t sequence = 0, lost = 0;
};

// The frame time and round trip of frame i: mostly steady, with a slow frame now and then.
float FrameTime(int i) { return i % 97 == 0 ? 0.05f : kFrame + 0.001f * static_cast<float>(i % 5); }
// Stays within 40 to 99. Messages fall on multiples of 3, where it takes 20 distinct values: frame
// 0 gives 40, frame 3 gives 97, frame 6 gives 94. The product stays near 285 million at the last
// frame, within an int.
double Rtt(int i) { return 40.0 + static_cast<double>((i * 7919) % 60); }

double Micros(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

void BM_TelemetryMatch(benchmark::State& state) {
    // One engine serves all iterations, while the client, tracker, clock and telemetry start
    // afresh in each.
    engine::Engine engine(bench::QuietEngineSettings());
    ConnectionIssuesDescription issues;
    // Must include the mode given to the tracker below, or the match would be played in a mode the
    // description does not list.
    issues.allowedGameModes = {GameMode::DeathMatch};
    double frameMicros = 0.0, summaryMicros = 0.0;
    for (auto _ : state) {
        BenchClient client;
        GameMatchStats tracker;
        tracker.gameMode = GameMode::DeathMatch;
        double clockMs = 0.0;
        GamePerformanceAnalytics::Clocks clocks;
        // Reads simulated time, so ten minutes pass for the telemetry however fast the loop runs.
        // It captures clockMs by reference, so clockMs must outlive the telemetry.
        clocks.stopwatchMilliseconds = [&clockMs] { return clockMs; };
        clocks.targetFrameRate = [] { return 60; };
        clocks.connectionType = [] { return ConnectionType::Wifi; };
        // Receives pointers to locals declared above it, so it is destroyed before them.
        GamePerformanceAnalytics telemetry(&tracker, nullptr, &client, nullptr, nullptr, &issues, clocks);
        // One message is refilled for every delivery, which keeps its allocation out of the timed
        // part. It is disposed once per iteration, after the last timing.
        IncomingGameStateMessage message = IncomingGameStateMessage::Create(engine::Allocator::Persistent);
        Clock::duration spent{};
        for (int i = 0; i < kFrames; ++i) {
            // The engine's step and the stopwatch move before the timing begins, so their cost is
            // left out and the telemetry's update runs with the new frame's time.
            engine.Step(FrameTime(i));
            clockMs += static_cast<double>(FrameTime(i)) * 1000.0;
            const Clock::time_point begin = Clock::now();
            if (i % kFramesPerMessage == 0) {
                message.rtt = Opt<double>(Rtt(i));
                message.sleep = static_cast<std::uint8_t>(i % 7);
                message.serverTime = static_cast<std::uint32_t>(i * 16);
                // The counters move before delivery, so a handler that reads them sees this
                // message included. The lost count stays 0 for the whole match.
                client.sequence += 1;
                client.received += 300;
                client.ReceiveMessage(message);
            }
            client.sent += 60;
            telemetry.Update();
            spent += Clock::now() - begin;
        }
        // The summary is timed apart from the frames and includes building the event.
        const Clock::time_point begin = Clock::now();
        AnalyticsEvent event(AnalyticsEventName::matchEnd);
        telemetry.AddNormalPerformanceParameters(event);
        summaryMicros += Micros(Clock::now() - begin);
        frameMicros += Micros(spent) / kFrames;
        benchmark::DoNotOptimize(event);
        message.Dispose();
    }
    state.counters["us_per_frame"] = frameMicros / static_cast<double>(state.iterations());
    state.counters["summary_us"] = summaryMicros / static_cast<double>(state.iterations());
    // Microseconds become milliseconds before the division: 167 us per frame against 16.7 ms is a
    // share of 0.01. The summary is not part of it.
    state.counters["budget_share"] = frameMicros / static_cast<double>(state.iterations()) / 1000.0 / bench::kFrameMs;
}

// The peer: every sample kept as it comes, sorted with std::sort at the summary.
void BM_SortAtSummary(benchmark::State& state) {
    double frameMicros = 0.0, summaryMicros = 0.0;
    for (auto _ : state) {
        std::vector<float> frames, rtts;
        // Reserved before the clock starts, so no growth of the vectors is timed.
        frames.reserve(kFrames);
        rtts.reserve(kFrames / kFramesPerMessage + 1);
        const Clock::time_point start = Clock::now();
        for (int i = 0; i < kFrames; ++i) {
            if (i % kFramesPerMessage == 0) rtts.push_back(static_cast<float>(Rtt(i)));
            frames.push_back(FrameTime(i));
        }
        frameMicros += Micros(Clock::now() - start) / kFrames;
        const Clock::time_point begin = Clock::now();
        std::sort(frames.begin(), frames.end());
        std::sort(rtts.begin(), rtts.end());
        // Needs a sorted, non-empty vector, as size() - 1 would wrap on an empty one. The rank
        // rounds up: for 36,000 frames the median is index 18,000 (from 17,999.5), and 0.05 gives
        // index 1,800.
        const auto at = [](const std::vector<float>& v, float p) {
            return v[static_cast<std::size_t>(std::ceil(static_cast<float>(v.size() - 1) * p))];
        };
        float sum = 0.0f;
        for (float f : frames) sum += f;
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(at(frames, 0.5f) + at(frames, 0.05f) + at(rtts, 0.5f) + at(rtts, 0.95f));
        summaryMicros += Micros(Clock::now() - begin);
    }
    state.counters["us_per_frame"] = frameMicros / static_cast<double>(state.iterations());
    state.counters["summary_us"] = summaryMicros / static_cast<double>(state.iterations());
}

// Each iteration is a whole match, so three are fixed here instead of letting the library choose a
// count.
BENCHMARK(BM_TelemetryMatch)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SortAtSummary)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
