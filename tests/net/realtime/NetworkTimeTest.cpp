#include <gtest/gtest.h>

#include "net/realtime/NetworkTime.h"

namespace brenmoor {
namespace {

// A simulated frame clock: real time and the game time of the frame move only when told.
class FakeTimeSource final : public INetworkTimeSource {
public:
    double FrameTime() const override { return frameTime; }
    int64_t FrameElapsedTicks() const override { return frameElapsedTicks; }
    int64_t NowTicks() const override { return nowTicks; }

    // Starts a frame at real time `seconds` whose game time equals real time.
    void Frame(double seconds) {
        frameTime = seconds;
        nowTicks = static_cast<int64_t>(seconds * 1e7);
        frameElapsedTicks = 0;
    }

    double frameTime = 0.0;
    int64_t frameElapsedTicks = 0;
    int64_t nowTicks = 0;
};

class NetworkTimeTest : public ::testing::Test {
protected:
    NetworkTimeTest() : clock(source, true, false) {
        source.Frame(10.0);
        clock.TryInitialize(50000);
    }
    // A packet at client time c whose server time at the frame start is s.
    void Packet(double c, double s, Opt<double> rtt) {
        source.Frame(c);
        clock.Synchronize(c, s, rtt);
    }

    FakeTimeSource source;
    NetworkTime clock;
};

TEST_F(NetworkTimeTest, BeforeTheFirstPacketTheClockIsTheIdentity) {
    FakeTimeSource other;
    NetworkTime fresh(other, true, false);
    EXPECT_FALSE(fresh.IsInitialized());
    EXPECT_EQ(fresh.GetServerTime(12.5f), 12.5f);
    fresh.Synchronize(1.0, 100.0, 0.1);  // ignored before initialisation
    EXPECT_EQ(fresh.serverTimeOffset(), 0.0f);
    EXPECT_EQ(clock.serverTimeOrigin(), 50000u);
    clock.TryInitialize(1);
    EXPECT_EQ(clock.serverTimeOrigin(), 50000u);
}

TEST_F(NetworkTimeTest, WithoutSamplesEveryPacketSetsTheOffsetDirectly) {
    Packet(11.0, 3.0, {});
    EXPECT_FLOAT_EQ(clock.serverTimeOffset(), 8.0f);
    Packet(12.0, 3.99, {});
    EXPECT_FLOAT_EQ(clock.serverTimeOffset(), 8.01f);
    EXPECT_FLOAT_EQ(clock.GetServerTime(20.0f), 20.0f - 8.01f);
    EXPECT_FLOAT_EQ(clock.GetClientTime(1.0f), 9.01f);
    EXPECT_FLOAT_EQ(clock.GetInterpolationTime(20.0f), 20.0f - 8.01f - 0.1f);
    EXPECT_FLOAT_EQ(clock.GetInterpolationDurationLeft(20.0f, 12.0f), 8.01f + 12.0f - 19.9f);

    // Once a sample is recorded, packets without one leave the offset alone.
    Packet(13.0, 5.0 - 0.05, 0.1);
    float offset = clock.serverTimeOffset();
    Packet(14.0, 100.0, {});
    EXPECT_FLOAT_EQ(clock.serverTimeOffset(), offset);
}

TEST_F(NetworkTimeTest, ChangesOnlyOnGoodSamplesAndOnlyWhenTheyMatter) {
    // The first sample is taken (the last change lies infinitely far back): offset
    // = client - (server + rtt / 2).
    Packet(100.0, 90.0, 0.2);
    EXPECT_NEAR(clock.serverTimeOffset(), 100.0 - 90.1, 1e-4);
    EXPECT_EQ(clock.lastSynchronizationTime(), 100.0);

    // d = 0.1 at 103 s: held back (less than 5 s since the last change).
    Packet(103.0, 93.0 - 0.1, 0.2);
    EXPECT_NEAR(clock.serverTimeOffset(), 9.9, 1e-4);
    // d = 0.6 at 103 s: taken at once.
    Packet(103.5, 93.5 - 0.6, 0.2);
    EXPECT_NEAR(clock.serverTimeOffset(), 10.5, 1e-4);
    // d = 0.1 at 109 s (more than 5 s after the last change): taken.
    Packet(109.0, 98.3, 0.2);
    EXPECT_NEAR(clock.serverTimeOffset(), 10.6, 1e-4);
    // A sample above the window's mean changes nothing but the window.
    int before = clock.rttSampleCount();
    Packet(120.0, 50.0, 5.0);
    EXPECT_NEAR(clock.serverTimeOffset(), 10.6, 1e-4);
    EXPECT_EQ(clock.rttSampleCount(), before + 1);
}

TEST_F(NetworkTimeTest, TheSampleWindowKeepsFortyWithARunningSum) {
    for (int i = 0; i < 45; ++i) Packet(11.0 + i, 1.0 + i, 0.01 * (i + 1));
    EXPECT_EQ(clock.rttSampleCount(), NetworkTime::MAX_LAST_RTT_COUNT);
    double expected = 0.0;
    for (int i = 5; i < 45; ++i) expected += 0.01 * (i + 1);
    EXPECT_NEAR(clock.sumLastRtts(), expected, 1e-9);
}

TEST_F(NetworkTimeTest, OfflineHasNoInterpolationDelay) {
    FakeTimeSource other;
    NetworkTime offline(other, false, false);
    EXPECT_EQ(offline.interpolationDuration(), 0.0f);
    EXPECT_EQ(offline.GetInterpolationTime(3.0f), offline.GetServerTime(3.0f));
    EXPECT_FLOAT_EQ(clock.interpolationDuration(), 0.1f);
}

TEST_F(NetworkTimeTest, FollowsGameTimeFallingBehindRealTime) {
    Packet(11.0, 1.0, {});
    EXPECT_FLOAT_EQ(clock.serverTimeOffset(), 10.0f);
    // The game paused for 2 s of real time: the same server time now maps 2 s earlier in game time.
    source.frameTime = 12.0;
    source.nowTicks = static_cast<int64_t>(14.0 * 1e7);
    clock.Synchronize(12.0, 4.0, {});
    EXPECT_FLOAT_EQ(clock.GetClientTime(4.0f), 12.0f);
}

}  // namespace
}  // namespace brenmoor
