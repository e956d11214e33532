/*
 * Tests the game clock against a hand-moved device clock and frame counter, then the TimeFrame
 * window type. The clock reads the device through a source object, keeps one instant per frame and
 * adds backend and user offsets to it. Tests change FakeClock directly, and the clock sees the new
 * time once the frame number moves or the kept instant is dropped. The same fake also drives the
 * focus-loss check and a scheduled wait.
 */
#include <gtest/gtest.h>

#include "core/time/GameDateTime.h"
#include "core/time/TimeFrame.h"
#include "engine/Time.h"

using namespace brenmoor;

namespace {

// A device clock and engine counters that the test moves by hand.
struct FakeClock {
    // The extra 1234 ticks are less than a millisecond, so a test can tell whether the device's
    // fine ticks survive an offset.
    DateTime deviceUtc{DateTime(2026, 3, 14, 12, 0, 0, DateTimeKind::Utc).Ticks() + 1234, DateTimeKind::Utc};
    int32_t frame = 1;
    double realtime = 10.0;
    int deviceReads = 0;
};

// Holds only a reference, so the FakeClock must outlive the clock that owns this source.
class FakeSource final : public IGameClockSource {
public:
    explicit FakeSource(FakeClock& c) : c_(c) {}
    DateTime DeviceUtcNow() override {
        ++c_.deviceReads;
        return c_.deviceUtc;
    }
    // A fixed hour ahead of UTC, so results do not depend on the zone of the machine running the
    // test.
    DateTime ToDeviceLocal(DateTime utc) override {
        return DateTime(utc.Ticks() + TimeSpan::TicksPerHour, DateTimeKind::Local);
    }
    int32_t FrameCount() override { return c_.frame; }
    double RealtimeSinceStartup() override { return c_.realtime; }

private:
    FakeClock& c_;
};

struct GameDateTimeTest : ::testing::Test {
    // Declared before the clock, because members are initialized in order and the clock's source
    // refers to this one.
    FakeClock c;
    GameDateTime clock{std::make_unique<FakeSource>(c)};
    // Negative seconds set the clock back. The frame number is left alone, so a test steps it
    // separately when a new reading is wanted.
    void AdvanceDevice(double seconds) {
        c.deviceUtc = c.deviceUtc.AddTicks(static_cast<int64_t>(seconds * TimeSpan::TicksPerSecond));
    }
};

}  // namespace

TEST_F(GameDateTimeTest, WithoutOffsetsFollowsDeviceOncePerFrame) {
    DateTime first = c.deviceUtc;
    EXPECT_EQ(clock.NowUtc().Ticks(), first.Ticks());
    // Local time comes from the same kept instant, which is why deviceReads is still 1 further
    // down.
    EXPECT_EQ(clock.Now().Ticks(), first.Ticks() + TimeSpan::TicksPerHour);
    AdvanceDevice(0.5);
    EXPECT_EQ(clock.NowUtc().Ticks(), first.Ticks()) << "same frame, same instant";
    EXPECT_EQ(c.deviceReads, 1);
    ++c.frame;
    EXPECT_EQ(clock.NowUtc().Ticks(), c.deviceUtc.Ticks());
    EXPECT_EQ(c.deviceReads, 2);
}

TEST_F(GameDateTimeTest, ServerAndUserOffsetsCorrectTheTime) {
    DateTime device = c.deviceUtc;
    // Fills the frame's kept instant first, so the read after SetServerDateTime shows that a new
    // offset replaces it.
    clock.NowUtc();
    clock.SetServerDateTime(device.AddTicks(904'000'000));  // 90.4 s ahead
    EXPECT_DOUBLE_EQ(clock.ServerDateTimeOffset(), 90.4);
    // Read again in the same frame: the new offset shows at once, rounded to a millisecond.
    EXPECT_EQ(clock.NowUtc().Ticks(), device.Ticks() + 904'000'000);
    clock.timeOffset(-90.4f);
    // The float offset does not cancel the double exactly; the result is still whole ms away.
    int64_t diff = clock.NowUtc().Ticks() - device.Ticks();
    EXPECT_EQ(diff % TimeSpan::TicksPerMillisecond, 0);
    EXPECT_LE(std::llabs(diff), 10 * TimeSpan::TicksPerMillisecond);
}

TEST_F(GameDateTimeTest, CombinedOffsetOfExactlyZeroLeavesDeviceTicksUntouched) {
    clock.timeOffset(2.5f);
    EXPECT_EQ(clock.NowUtc().Ticks(), c.deviceUtc.Ticks() + 25'000'000);
    // 0.1 ms rounds to 0 ms, so nothing is added. Only the offset is rounded; the device's 1234
    // odd ticks stay.
    clock.timeOffset(0.0001f);
    EXPECT_EQ(clock.NowUtc().Ticks(), c.deviceUtc.Ticks()) << "the added seconds round to whole milliseconds";
    clock.timeOffset(0.0f);
    EXPECT_EQ(clock.NowUtc().Ticks(), c.deviceUtc.Ticks()) << "sub-millisecond ticks kept";
}

TEST_F(GameDateTimeTest, InvalidateRecomputesWithinTheFrame) {
    clock.NowUtc();
    AdvanceDevice(1.0);
    // Without this the next read would return the old instant, as the frame number has not
    // changed.
    clock.Invalidate();
    EXPECT_EQ(clock.NowUtc().Ticks(), c.deviceUtc.Ticks());
}

TEST_F(GameDateTimeTest, BehindServerTimeOnlyAfterABackendTimeAndAClockSetBack) {
    EXPECT_FALSE(clock.IsBehindServerTime()) << "no backend time yet";
    clock.SetServerDateTime(c.deviceUtc);
    EXPECT_FALSE(clock.IsBehindServerTime());
    ++c.frame;
    AdvanceDevice(5.0);
    EXPECT_FALSE(clock.IsBehindServerTime());
    ++c.frame;
    // 5 s forward and 60 s back leaves the device 55 s before the stored backend time.
    AdvanceDevice(-60.0);
    EXPECT_TRUE(clock.IsBehindServerTime());
}

TEST_F(GameDateTimeTest, NegativeUserOffsetFallsBehindServerTime) {
    clock.SetServerDateTime(c.deviceUtc);
    // The device clock stands still here; the user offset alone puts the game time one second
    // behind.
    clock.timeOffset(-1.0f);
    EXPECT_TRUE(clock.IsBehindServerTime());
}

TEST_F(GameDateTimeTest, DeviceTimeMovedRuleAcrossAFocusLoss) {
    EXPECT_FALSE(clock.IsDeviceTimeMovedForward()) << "focus never lost";
    struct Case {
        double realElapsed;
        double deviceElapsed;
        bool moved;
    };
    // The cases fit one rule: the size of the device's change, without its sign, differs from the
    // real time by 30 s or more. For 60 and -40 that is 20, not moved; for 60 and -30 it is 30,
    // moved. 129.9 against 100 stays just below the limit.
    for (Case k : {Case{100, 130, true}, Case{100, 70, true}, Case{100, 129.9, false}, Case{60, -40, false},
                   Case{60, -30, true}, Case{10, 0, false}, Case{0, 30, true}}) {
        // A new clock per case, so the times marked for one case cannot affect the next.
        FakeClock local;
        GameDateTime g{std::make_unique<FakeSource>(local)};
        g.SetLastBackgroundedTimes();
        EXPECT_EQ(g.LastBackgroundDeviceTime()->Ticks(), local.deviceUtc.Ticks());
        local.realtime += k.realElapsed;
        local.deviceUtc = local.deviceUtc.AddTicks(static_cast<int64_t>(k.deviceElapsed * TimeSpan::TicksPerSecond));
        EXPECT_EQ(g.IsDeviceTimeMovedForward(), k.moved) << "real " << k.realElapsed << " device " << k.deviceElapsed;
    }
}

TEST_F(GameDateTimeTest, WaitUntilEndsInTheFirstFrameThatReachesTheTime) {
    engine::TimeState time;
    time.frameCount = 1;
    engine::RoutineScheduler scheduler(time);

    auto past = scheduler.Start(clock.WaitUntilDateTimeUtc(c.deviceUtc.AddSeconds(-1)));
    // Start already runs the routine up to its first wait, so no frame is needed here.
    EXPECT_FALSE(past.IsRunning()) << "a time already reached ends in the first step";

    auto handle = scheduler.Start(clock.WaitUntilDateTimeUtc(c.deviceUtc.AddSeconds(2)));
    int frames = 0;
    // The cap turns a wait that never ends into a failed count instead of an endless loop.
    while (handle.IsRunning() && frames < 100) {
        ++frames;
        // The scheduler and the game clock have separate frame counters, so both move before the
        // routines run. After four steps of 0.5 s the time equals the target exactly, and reaching
        // it is enough.
        ++time.frameCount;
        ++c.frame;
        AdvanceDevice(0.5);
        scheduler.RunAfterUpdates();
    }
    EXPECT_EQ(frames, 4) << "2 s at half a second per frame";
}

TEST(TimeFrame, WindowIncludesStartExcludesEnd) {
    DateTime start(2026, 1, 1, 0, 0, 0, DateTimeKind::Utc);
    TimeFrame frame(start, start.AddMinutes(90));
    EXPECT_TRUE(frame.IsWithinTimeFrame(start));
    EXPECT_FALSE(frame.IsWithinTimeFrame(start.AddMinutes(90)));
    EXPECT_FALSE(frame.IsWithinTimeFrame(start.AddTicks(-1)));
    // 90 minutes less 30 leaves 60, or 3600 s. At the end and beyond it the result is 0, never
    // negative.
    EXPECT_FLOAT_EQ(frame.GetSecondsLeft(start.AddMinutes(30)), 3600.0f);
    EXPECT_EQ(frame.GetSecondsLeft(start.AddMinutes(90)), 0.0f);
    EXPECT_EQ(frame.GetSecondsLeft(start.AddMinutes(100)), 0.0f);
    EXPECT_FLOAT_EQ(frame.GetDuration(), 5400.0f);
    EXPECT_FLOAT_EQ(frame.GetDurationMinutes(), 90.0f);
}
