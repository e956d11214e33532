#include "simulation/time/NetworkStateInterpolator.h"

#include <gtest/gtest.h>

#include <vector>

#include "net/realtime/NetworkTime.h"
#include "simulation/time/NetworkPositionInterpolator.h"

namespace brenmoor {
namespace {

class StillSource final : public INetworkTimeSource {
public:
    double FrameTime() const override { return 0.0; }
    int64_t FrameElapsedTicks() const override { return 0; }
    int64_t NowTicks() const override { return 0; }
};

// Records which states each blend was asked for.
class RecordingInterpolator final : public NetworkStateInterpolator<float> {
public:
    using NetworkStateInterpolator::NetworkStateInterpolator;
    mutable std::vector<std::pair<float, float>> blends;
    mutable int extrapolations = 0;

protected:
    float Interpolate(float, const NetworkState<float>& previous, const NetworkState<float>& next) const override {
        blends.emplace_back(previous.time, next.time);
        return -1.0f;
    }
    float Extrapolate(float) const override {
        ++extrapolations;
        return -2.0f;
    }
};

TEST(NetworkStateInterpolatorTest, BetweenAndBeyondTheBufferedStates) {
    StillSource source;
    NetworkTime offline(source, false, false);  // no delay: render time = client time
    RecordingInterpolator interpolator(offline, 10.0f);
    EXPECT_THROW(interpolator.GetStateAtTime(1.0f), std::logic_error);
    interpolator.InsertState(10.0f, 1.0f);
    interpolator.InsertState(20.0f, 1.2f);
    interpolator.InsertState(99.0f, 1.2f);  // the first state of a time wins
    EXPECT_EQ(interpolator.GetLastNetworkState().state, 20.0f);

    EXPECT_EQ(interpolator.GetStateAtTime(1.1f), -1.0f);
    ASSERT_EQ(interpolator.blends.size(), 1u);
    EXPECT_EQ(interpolator.blends[0], std::make_pair(1.0f, 1.2f));
    EXPECT_EQ(interpolator.GetStateAtTime(0.9f), 10.0f);  // before the oldest
    EXPECT_EQ(interpolator.GetStateAtTime(1.2f), -1.0f);  // at the newest: still a blend
    EXPECT_EQ(interpolator.blends.back(), std::make_pair(1.0f, 1.2f));
    EXPECT_EQ(interpolator.extrapolations, 0);
    EXPECT_EQ(interpolator.GetStateAtTime(1.3f), -2.0f);  // past the newest
    EXPECT_EQ(interpolator.extrapolations, 1);

    interpolator.Reset();
    EXPECT_EQ(interpolator.Count(), 0);
}

TEST(NetworkStateInterpolatorTest, TrimsToTheIntervalKeptButNeverBelowTwo) {
    StillSource source;
    NetworkTime clock(source, false, false);
    RecordingInterpolator interpolator(clock, 1.0f);
    interpolator.InsertState(0.0f, 0.0f);
    interpolator.InsertState(1.0f, 5.0f);  // 5 - 5 >= 1 fails with only two: both stay
    EXPECT_EQ(interpolator.Count(), 2);
    interpolator.Reset();
    for (float t : {0.0f, 0.5f, 1.0f}) interpolator.InsertState(t, t);
    EXPECT_EQ(interpolator.Count(), 3);
    interpolator.InsertState(1.6f, 1.6f);  // 1.6 - 0.5 >= 1 drops 0.0; 1.6 - 1.0 < 1 keeps 0.5
    ASSERT_EQ(interpolator.Count(), 3);
    EXPECT_EQ(interpolator.networkStates().begin()->first, 0.5f);
}

TEST(NetworkPositionInterpolatorTest, LinearBetweenAndAlongTheLastVelocityAfter) {
    StillSource source;
    NetworkTime online(source, true, false);  // shown 0.1 s in the past
    NetworkPositionInterpolator interpolator(online, 1.0f);
    interpolator.InsertState(glm::vec3(0, 0, 0), 1.0f);
    EXPECT_EQ(interpolator.GetStateAtTime(5.0f), glm::vec3(0, 0, 0));  // one state: itself
    interpolator.InsertState(glm::vec3(2, 0, 4), 2.0f);

    glm::vec3 middle = interpolator.GetStateAtTime(1.6f);  // render time 1.5
    EXPECT_FLOAT_EQ(middle.x, 1.0f);
    EXPECT_FLOAT_EQ(middle.z, 2.0f);
    // For 0.1 s of client time past the newest state the value stays interpolated.
    glm::vec3 last = interpolator.GetStateAtTime(2.1f);  // render time 2.0
    EXPECT_FLOAT_EQ(last.x, 2.0f);
    EXPECT_FLOAT_EQ(last.z, 4.0f);
    glm::vec3 ahead = interpolator.GetStateAtTime(2.6f);  // render time 2.5, extrapolated
    EXPECT_FLOAT_EQ(ahead.x, 3.0f);
    EXPECT_FLOAT_EQ(ahead.z, 6.0f);
}

}  // namespace
}  // namespace brenmoor
