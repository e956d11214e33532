// The statistics samplers: sorted queries, sliding windows, time slices, discrete values and the
// one-second byte window.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "core/utils/ConnectionUtils.h"
#include "services/analytics/AnalyticsSampler.h"
#include "services/analytics/AnalyticsSamplers.h"

namespace brenmoor::testing {
namespace analytics_samplers_test {

struct QueryCase {
    const char* name;
    std::vector<int> samples;
    int sum;
    std::optional<double> average;
    std::optional<int> median, p95, p05, min, max;
};

// A sliding window over time slices of one second, fed at the given times.
struct SliceProbe final : public TimeSliceAnalyticsSampler<int> {
    SliceProbe(float duration, float time) : TimeSliceAnalyticsSampler<int>(duration, time) {}
    std::vector<std::vector<int>> slices;
    std::vector<int> current() const { return sampler.sortedSamples(); }
    float accumulated() const { return timeSlice; }

protected:
    void RecordSliceSamples(const AnalyticsSampler<int>& slice) override { slices.push_back(slice.sortedSamples()); }
};

}  // namespace analytics_samplers_test

TEST(AnalyticsSampler, QueriesOverSortedSamples) {
    using analytics_samplers_test::QueryCase;
    const std::vector<QueryCase> cases = {
        {"empty", {}, 0, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {"one", {7}, 7, 7.0, 7, 7, 7, 7, 7},
        {"even count takes the upper middle", {20, 10}, 30, 15.0, 20, 20, 20, 10, 20},
        {"odd count", {3, 1, 2, 2}, 8, 2.0, 2, 3, 2, 1, 3},
        {"negative samples sort below", {-5, 4, -1}, -2, -2.0 / 3.0, -1, 4, -1, -5, 4},
    };
    for (const QueryCase& c : cases) {
        AnalyticsSampler<int> sampler;
        for (int s : c.samples) sampler.AddSample(s);
        SCOPED_TRACE(c.name);
        EXPECT_EQ(sampler.sampleCount(), static_cast<int>(c.samples.size()));
        EXPECT_EQ(sampler.GetSum(), c.sum);
        ASSERT_EQ(sampler.GetAverage().has_value(), c.average.has_value());
        if (c.average) {
            EXPECT_DOUBLE_EQ(*sampler.GetAverage(), *c.average);
        }
        EXPECT_EQ(sampler.GetMedian(), c.median);
        EXPECT_EQ(sampler.GetPercentile(0.95f), c.p95);
        EXPECT_EQ(sampler.GetPercentile(0.05f), c.p05);
        EXPECT_EQ(sampler.GetMin(), c.min);
        EXPECT_EQ(sampler.GetMax(), c.max);
    }
    AnalyticsSampler<int> cleared;
    cleared.AddSample(4);
    cleared.ClearSamples();
    EXPECT_EQ(cleared.GetSum(), 0);
    EXPECT_EQ(cleared.GetMax(), std::nullopt);
}

// The index is computed in single precision: 0.05 of 20 is exactly 1.
TEST(AnalyticsSampler, PercentileIndexInSinglePrecision) {
    struct Case {
        int count;
        float p;
        int index;
    };
    for (const Case& c : std::vector<Case>{{20, 0.95f, 19}, {21, 0.95f, 19}, {2, 0.05f, 1}, {21, 0.05f, 1},
                                           {22, 0.05f, 2}, {41, 0.05f, 2}, {4, 0.5f, 2}, {3, 0.5f, 1}}) {
        AnalyticsSampler<int> sampler;
        for (int i = 0; i < c.count; ++i) sampler.AddSample(i);
        EXPECT_EQ(sampler.GetPercentile(c.p), c.index) << c.count << " at " << c.p;
    }
}

TEST(AnalyticsSampler, SlidingWindowKeepsTheLastSamples) {
    ConstrainedAnalyticsSampler<int> window(3);
    for (int s : {5, 5, 1, 9}) window.AddSample(s);
    EXPECT_EQ(window.sortedSamples(), (std::vector<int>{1, 5, 9}));
    EXPECT_EQ(window.GetSum(), 15);
    EXPECT_EQ(window.GetMedian(), 5);
    // Far beyond its size the window still holds the newest three.
    for (int s = 0; s < 100; ++s) window.AddSample(-s);
    EXPECT_EQ(window.sortedSamples(), (std::vector<int>{-99, -98, -97}));
    EXPECT_EQ(window.GetSum(), -294);
    window.ClearSamples();
    window.AddSample(2);
    EXPECT_EQ(window.sortedSamples(), (std::vector<int>{2}));
    ConstrainedAnalyticsSampler<float> floats(2);
    for (float s : {0.5f, 0.25f, 0.125f}) floats.AddSample(s);
    EXPECT_FLOAT_EQ(floats.GetSum(), 0.375f);
}

TEST(AnalyticsSampler, TimeSlicesCloseOnTheSampleThatEndsThem) {
    analytics_samplers_test::SliceProbe probe(3.0f, 0.0f);
    probe.AddSample(1.0f, 1);
    probe.AddSample(2.0f, 2);
    probe.AddSample(3.0f, 3);
    ASSERT_EQ(probe.slices.size(), 1u);
    EXPECT_EQ(probe.slices[0], (std::vector<int>{1, 2}));
    // A gap across slices records the open one and then an empty one.
    probe.AddSample(10.5f, 4);
    ASSERT_EQ(probe.slices.size(), 3u);
    EXPECT_EQ(probe.slices[1], (std::vector<int>{3}));
    EXPECT_TRUE(probe.slices[2].empty());
    EXPECT_FLOAT_EQ(probe.accumulated(), 1.5f);
    EXPECT_EQ(probe.current(), (std::vector<int>{4}));
    // A gap skipped with SetLastTime counts in no slice.
    probe.SetLastTime(100.0f);
    probe.AddSample(100.5f, 5);
    EXPECT_EQ(probe.slices.size(), 3u);
    EXPECT_FLOAT_EQ(probe.accumulated(), 2.0f);
}

TEST(AnalyticsSampler, FpsBandwidthAndLatencySlices) {
    FpsAnalyticsSampler fps(3.0f, 0.0f);
    float t = 0.0f;
    // 30 frames of 1/64 s: 64 frames per second.
    for (int i = 0; i < 30; ++i) fps.AddSample(t += 1.0f / 64.0f, 1.0f / 64.0f);
    fps.AddSample(3.0f, 0.7f);  // frozen at the boundary itself, and closes the slice
    fps.AddSample(9.5f, 0.1f);  // closes the slice holding the frozen frame and an empty one
    ASSERT_TRUE(fps.GetMin().has_value());
    EXPECT_FLOAT_EQ(*fps.GetMin(), 0.0f);
    EXPECT_FLOAT_EQ(*fps.GetMax(), 64.0f);
    EXPECT_FLOAT_EQ(*fps.GetMedian(), 1.0f / 0.7f);
    EXPECT_EQ(fps.frozenFrameCount(), 1);
    EXPECT_EQ(fps.frameCount(), 32);
    EXPECT_FLOAT_EQ(fps.GetFrozenFramesPercentage(), 100.0f / 32.0f);
    EXPECT_FLOAT_EQ(FpsAnalyticsSampler(3.0f, 0.0f).GetFrozenFramesPercentage(), 0.0f);

    BandwidthAnalyticsSampler bandwidth(3.0f, 0.0f);
    bandwidth.AddSample(1.0f, 300);
    bandwidth.AddSample(2.0f, 600);
    bandwidth.AddSample(9.0f, 30);  // the 900 bytes over 3 s, then an empty slice that records nothing
    EXPECT_EQ(bandwidth.GetMedian(), 300.0f);
    EXPECT_EQ(bandwidth.GetMin(), bandwidth.GetMax());

    LatencyAnalyticsSampler latency(5.0f, 0.0f, {0.5f, 0.95f});
    for (int i = 1; i <= 20; ++i) latency.AddSample(static_cast<float>(i) * 0.125f, static_cast<float>(i));
    latency.AddSample(5.0f, 100.0f);   // closes slice 1 (samples 1 to 20)
    latency.AddSample(20.0f, 200.0f);  // closes slice 2 (100) and two empty ones
    EXPECT_EQ(latency.GetMin(0.5f), 11.0f);
    EXPECT_EQ(latency.GetMax(0.5f), 100.0f);
    EXPECT_EQ(latency.GetMin(0.95f), 20.0f);
    EXPECT_EQ(latency.GetMedian(0.95f), 100.0f);
    EXPECT_EQ(latency.GetMedian(0.75f), std::nullopt);
}

TEST(AnalyticsSampler, DiscreteValuesAnswerSecondsAgo) {
    DiscreteValuesAnalyticsSampler<ConnectionType> types(1.0f, 45);
    types.SetLastTime(0.0f);
    for (int s = 1; s <= 5; ++s) types.AddSample(static_cast<float>(s), ConnectionType::Wifi);
    EXPECT_EQ(types.GetSample(10.0f), std::nullopt);
    EXPECT_EQ(types.GetSample(10.0f, ConnectionType::Undefined), ConnectionType::Undefined);
    EXPECT_EQ(types.GetSample(0.0f), std::nullopt);
    // Values between boundaries are not kept; a long gap repeats the current value.
    DiscreteValuesAnalyticsSampler<int> values(1.0f, 45);
    for (int s = 1; s <= 45; ++s) values.AddSample(static_cast<float>(s), s);
    values.AddSample(45.5f, 999);
    EXPECT_EQ(values.sampleCount(), 45);
    EXPECT_EQ(values.GetSample(10.0f), 35);
    EXPECT_EQ(values.GetSample(0.5f), 45);
    values.AddSample(48.0f, 7);
    EXPECT_EQ(values.GetSample(1.0f), 7);
    EXPECT_EQ(values.GetSample(3.0f), 45);
    EXPECT_EQ(values.GetSample(44.9f), 4);
}

TEST(AnalyticsSampler, BandwidthPerSecondKeepsAboutOneSecond) {
    BandwidthPerSecond window;
    EXPECT_EQ(window.GetBitsPerSecond(), 0.0f);
    window.AddSample(2.0f, 1000);
    window.AddSample(0.016f, 8);
    // 2.016 - 2.0 is not over a second: both stay.
    EXPECT_FLOAT_EQ(window.GetBitsPerSecond(), 1008.0f / 2.016f * 8.0f);
    window.AddSample(1.0f, 100);  // now the 2 s frame leaves
    EXPECT_FLOAT_EQ(window.GetBitsPerSecond(), 108.0f / 1.016f * 8.0f);
}

}  // namespace brenmoor::testing
