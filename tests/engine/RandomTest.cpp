/*
 * Holds the seeded generator to literal sequences and ranges, then checks that draws made through
 * the shared Random functions can be redirected and can come from several threads. The expected
 * numbers are written out, so a change of algorithm fails here even if its output is still well
 * spread. A ScriptedRandomSource answers Random's draws only while its ScopedRandomSource lives.
 * The hash test stands apart from the rest.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "engine/Random.h"

using namespace brenmoor::engine;

TEST(SeededRandom, SequenceForASeedIsFixed) {
    struct Case {
        uint32_t seed;
        uint32_t first[4];
    };
    for (const Case& c : {Case{0, {1900725526u, 1900725046u, 559298752u, 107093222u}},
                          Case{1, {3690984874u, 2346916618u, 2899782266u, 2285563962u}},
                          Case{42, {4076870683u, 2922739962u, 1700172395u, 2620808347u}},
                          Case{0xFFFFFFFFu, {110471304u, 1451848272u, 305508131u, 3111582328u}}}) {
        SeededRandom rng(c.seed);
        for (uint32_t expected : c.first) EXPECT_EQ(rng.NextUInt32(), expected) << "seed " << c.seed;
    }
    // A signed seed is taken as its bits.
    SeededRandom a(int32_t{-1}), b(0xFFFFFFFFu);
    EXPECT_EQ(a.NextUInt32(), b.NextUInt32());
}

TEST(SeededRandom, IntegerRangeIsFixedAndInRange) {
    SeededRandom rng(42u);
    std::vector<int32_t> got;
    for (int i = 0; i < 8; ++i) got.push_back(rng.Next(0, 10));
    // These fit scaling the draw, not taking a remainder: seed 42 first gives 4076870683, about
    // 0.949 of 2^32, and ten times that is 9.49, so 9. A remainder by 10 would give 3.
    EXPECT_EQ(got, (std::vector<int32_t>{9, 6, 3, 6, 4, 4, 7, 5}));

    SeededRandom wide(7u);
    for (int i = 0; i < 1000; ++i) {
        // The span here is 2^32 - 1, which does not fit in an int32_t.
        int32_t v = wide.Next(INT32_MIN, INT32_MAX);
        EXPECT_LT(v, INT32_MAX);
        int32_t m = wide.Next(5, -5);  // mirrored: (-5, 5]
        EXPECT_GT(m, -5);
        EXPECT_LE(m, 5);
        EXPECT_GE(wide.Next(3), 0);
    }
    SeededRandom same(1u);
    auto before = same.GetState();
    EXPECT_EQ(same.Next(4, 4), 4);  // draws nothing
    // The state has to be compared, because a returned 4 looks the same whether or not a draw was
    // used up.
    EXPECT_EQ(same.GetState().w, before.w);
    EXPECT_EQ(same.Next(0), 0);
}

TEST(SeededRandom, FloatDrawsCoverBothEnds) {
    SeededRandom rng(42u);
    EXPECT_FLOAT_EQ(rng.Value(), 0.94922047f);
    SeededRandom top(0u);
    top.SetState({0, 0, 0, 0});  // all-zero is repaired, never stuck at 0
    EXPECT_NE(top.NextUInt32(), 0u);
    for (int i = 0; i < 2000; ++i) {
        float v = rng.Range(-2.5f, 3.0f);
        EXPECT_GE(v, -2.5f);
        // A float range may return its maximum, unlike the ascending integer ranges and
        // NextDouble.
        EXPECT_LE(v, 3.0f);
        float r = rng.Range(1.0f, -1.0f);
        EXPECT_GE(r, -1.0f);
        EXPECT_LE(r, 1.0f);
        double d = rng.NextDouble();
        EXPECT_GE(d, 0.0);
        EXPECT_LT(d, 1.0);
    }
}

TEST(Random, SharedSourceCanBeReplacedByScriptedDraws) {
    ScriptedRandomSource script;
    script.PushValues({0.0f, 1.0f}).PushInts({3}).PushFloats({2.5f});
    {
        ScopedRandomSource scope(script);
        EXPECT_EQ(Random::Value(), 0.0f);
        EXPECT_EQ(Random::Value(), 1.0f);
        EXPECT_EQ(Random::Range(0, 5), 3);
        EXPECT_EQ(Random::Range(1.0f, 3.0f), 2.5f);
        EXPECT_THROW(Random::Value(), std::logic_error);  // nothing left
    }
    // Five, not four: the draw that threw for want of a value is recorded as well.
    ASSERT_EQ(script.DrawCount(), 5u);
    EXPECT_EQ(script.Draws()[2].kind, ScriptedRandomSource::Kind::IntRange);
    EXPECT_EQ(script.Draws()[2].max, 5.0);
    EXPECT_EQ(&Random::Source() == &script, false);  // restored

    // Out-of-range scripted results are the test's mistake and say so.
    ScriptedRandomSource bad;
    bad.PushInts({5, 3}).PushFloats({9.0f});
    // 5 is refused because an integer maximum is exclusive: Range(0, 5) can give 0 to 4.
    EXPECT_THROW(bad.Range(0, 5), std::logic_error);
    EXPECT_THROW(bad.Range(4, 4), std::logic_error);  // equal bounds: only the minimum
    EXPECT_THROW(bad.Range(0.0f, 1.0f), std::logic_error);
}

TEST(Random, DefaultSourceIsUsableFromThreads) {
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([] {
            for (int i = 0; i < 500; ++i) {
                int32_t v = Random::Range(0, 3);
                // ASSERT_TRUE returns from this lambda only, so a failure ends one thread's loop
                // and the joins below still happen.
                ASSERT_TRUE(v >= 0 && v < 3);
                float f = Random::Value();
                ASSERT_TRUE(f >= 0.0f && f <= 1.0f);
            }
        });
    for (auto& t : threads) t.join();
    EXPECT_EQ(Random::Range(7, 7), 7);
}

TEST(StableHash32, KnownVectors) {
    EXPECT_EQ(StableHash32(""), 0x811C9DC5u);
    EXPECT_EQ(StableHash32("a"), 0xE40C292Cu);
    EXPECT_EQ(StableHash32("foobar"), 0xBF9CF968u);
}
