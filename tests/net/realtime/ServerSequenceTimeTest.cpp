/*
 * Feeds 16-bit packet sequences and their times to two sequence clocks, one with an ordered map
 * and one with array slots, and reads back unwrapped sequences and times. Both carry state from
 * packet to packet, so the order of the adds decides how a raw number is unwrapped. Times of
 * sequences that were not added are worked out from known neighbours at 0.05 s per sequence.
 */
#include <gtest/gtest.h>

#include "net/realtime/ServerSequenceTime.h"

namespace brenmoor {
namespace {

TEST(ServerSequenceTimeTest, UnwrapsAcrossTheWrapAroundWithLatePackets) {
    ServerSequenceTime times;
    // One packet and the state expected right after it was added; the rows build on each other and
    // cannot be reordered.
    struct Step {
        uint16_t raw;
        int32_t mapped;
        int32_t loopCount;
        bool transition;
        bool startLoop;
    };
    // Each loop adds 65535, not 65536: raw 5 becomes 5 + 65535 = 65540. During the transition a
    // high raw number still belongs to the loop before, so 65000 stays 65000. Once 20000 has ended
    // the transition, 65000 maps to 65000 + 65535 = 130535.
    const Step steps[] = {
        {100, 100, 0, false, false},    {49149, 49149, 0, false, true},  {60000, 60000, 0, false, true},
        {65535, 65535, 0, false, true}, {5, 65540, 1, true, false},      {65000, 65000, 1, true, false},
        {16000, 81535, 1, true, false}, {20000, 85535, 1, false, false}, {65000, 130535, 1, false, true},
    };
    float t = 0.0f;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.raw);
        times.TryAddSequenceTime(step.raw, t += 1.0f);
        EXPECT_EQ(times.GetSequence(step.raw), step.mapped);
        EXPECT_EQ(times.loopCount(), step.loopCount);
        EXPECT_EQ(times.loopTransition(), step.transition);
        EXPECT_EQ(times.startLoop(), step.startLoop);
    }
}

TEST(ServerSequenceTimeTest, TheSameMappedSequenceKeepsItsFirstTime) {
    ServerSequenceTime times;
    times.TryAddSequenceTime(50000, 1.0f);
    times.TryAddSequenceTime(65535, 2.0f);
    times.TryAddSequenceTime(0, 3.0f);  // loop 1: maps to 65535 as well
    EXPECT_EQ(times.GetSequence(0), 65535);
    // Raw 0 in loop 1 gives 0 + 65535, the key already taken by raw 65535, so the time 2.0 stored
    // first wins over 3.0.
    EXPECT_EQ(times.GetTime(0), 2.0f);
    times.TryAddSequenceTime(0, 9.0f);
    EXPECT_EQ(times.GetTime(0), 2.0f);
}

TEST(ServerSequenceTimeTest, DatesUnknownSequencesFromTheirNeighbours) {
    ServerSequenceTime times;
    // With nothing stored there is no neighbour to reckon from, and the answer is 0.
    EXPECT_EQ(times.GetTime(7), 0.0f);
    times.TryAddSequenceTime(100, 5.0f);
    // Ten sequences below 100 at 0.05 s each: 5.0 - 10 * 0.05 = 4.5.
    EXPECT_FLOAT_EQ(times.GetTime(90), 4.5f);  // only a sequence above
    times.TryAddSequenceTime(120, 6.0f);
    // Halfway between 100 at 5.0 and 120 at 6.0. The next line goes past the newest instead: 6.0 +
    // 10 * 0.05 = 6.5.
    EXPECT_FLOAT_EQ(times.GetTime(110), 5.5f);
    EXPECT_FLOAT_EQ(times.GetTime(130), 6.5f);
    EXPECT_EQ(times.GetTime(120), 6.0f);
}

TEST(ServerSequenceTimeTest, ForgetsSequencesMoreThan3600BelowTheNewest) {
    ServerSequenceTime times;
    for (int raw = 0; raw <= 5000; ++raw) times.TryAddSequenceTime(static_cast<uint16_t>(raw), raw * 0.05f);
    // The newest is 5000 and the limit 5000 - 3600 = 1400 is itself kept, so 1400 to 5000 makes
    // 3601 entries.
    EXPECT_EQ(times.sequenceTimes().size(), 3601u);
    EXPECT_EQ(times.sequenceTimes().begin()->first, 1400);
    // An old packet arriving late is stored, then trimmed at once.
    times.TryAddSequenceTime(10, 0.5f);
    EXPECT_EQ(times.sequenceTimes().begin()->first, 1400);
}

TEST(ServerSequenceTimeArrayTest, SameMappingAndDating) {
    ServerSequenceTimeArray times;
    times.TryAddSequenceTime(100, 5.0f);
    times.TryAddSequenceTime(120, 6.0f);
    EXPECT_EQ(times.GetTime(100), 5.0f);
    EXPECT_FLOAT_EQ(times.GetTime(110), 5.5f);
    EXPECT_FLOAT_EQ(times.GetTime(130), 6.5f);
    // The first query writes its estimate into the slot; asking again must read back the same 6.5.
    EXPECT_FLOAT_EQ(times.GetTime(130), 6.5f);  // stored now
    // These two bring the clock to the top of the range, so that the low raw 5 counts as a wrap
    // and not as a very old packet.
    for (uint16_t raw : {49149, 65535}) times.TryAddSequenceTime(raw, 7.0f);
    times.TryAddSequenceTime(5, 8.0f);
    EXPECT_EQ(times.loopCount(), 1);
    EXPECT_EQ(times.GetSequence(5), 65540);
    EXPECT_EQ(times.GetSequence(65000), 65000);
    EXPECT_EQ(times.GetTime(5), 8.0f);
}

TEST(ServerSequenceTimeArrayTest, SlotsReachedAgainAfterAWrapTakeTheNewTime) {
    ServerSequenceTimeArray times;
    for (int i = 0; i < 70000; ++i) {
        auto raw = static_cast<uint16_t>(i % 65536);
        times.TryAddSequenceTime(raw, static_cast<float>(i) * 0.05f);
    }
    // The newest 3600 packets keep their own times, across the wrap (raw 1000 of the second
    // loop shares its slot with raw 64360 of the first).
    EXPECT_EQ(times.loopCount(), 1);
    // The time follows the packet's index, 65536 + 1000, while the mapped sequence adds 65535.
    // This packet is 3463 behind the last index, 69999, and so still within the newest 3600.
    EXPECT_FLOAT_EQ(times.GetTime(1000), (65536 + 1000) * 0.05f);
    EXPECT_FLOAT_EQ(times.GetTime(4000), (65536 + 4000) * 0.05f);
}

}  // namespace
}  // namespace brenmoor
