/*
 * Checks random picks, weights, shuffling, codes and dates by replacing the random source with a
 * script. A test pushes the values to be drawn, calls the helper, and compares both the result
 * and, where it matters, the number and range of the draws. The order of pushes must therefore
 * match the order of draws inside the helper. Two tests run on the ordinary source instead and
 * check a frequency and a character set.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "core/utils/RandomUtils.h"
#include "engine/Random.h"

using namespace brenmoor;
using engine::ScopedRandomSource;
using engine::ScriptedRandomSource;

namespace {

enum class Suit : int32_t { Hearts = 0, Spades = 1, Clubs = 2 };
// Registers the enumerators, which lets PickRandom<Suit>() know how many there are and pick one
// without an argument.
BRENMOOR_ENUM(Suit, Hearts, Spades, Clubs)

struct Entry : IWeightable {
    int32_t w;
    explicit Entry(int32_t w_) : w(w_) {}
    int32_t weight() const override { return w; }
};
struct FloatEntry : IWeightableFloat {
    float w;
    explicit FloatEntry(float w_) : w(w_) {}
    float weight() const override { return w; }
};

struct Box {
    glm::vec3 center, extents;
};

// The script is declared before the scope that refers to it. Members are destroyed in reverse
// order, so the scope ends while the script still exists.
class RandomUtilsTest : public ::testing::Test {
protected:
    ScriptedRandomSource script;
    ScopedRandomSource scope{script};
};

}  // namespace

TEST_F(RandomUtilsTest, BoolsAndChances) {
    struct Case {
        float draw;
        float chance;
        bool randomBool;
        bool randomChance;
    };
    // A draw equal to the chance succeeds, so RandomBool is true even for 0 against 0.
    // RandomChance differs there: a chance of 0 or less fails whatever the draw.
    const Case cases[] = {
        {0.5f, 0.5f, true, true}, {0.0f, 0.0f, true, false},  {0.0001f, 0.0f, false, false},
        {1.0f, 1.0f, true, true}, {0.7f, 0.6f, false, false}, {0.2f, -1.0f, false, false},
    };
    for (const Case& c : cases) {
        script.PushValues({c.draw, c.draw});
        EXPECT_EQ(RandomUtils::RandomBool(c.chance), c.randomBool) << c.draw << " " << c.chance;
        EXPECT_EQ(RandomUtils::RandomChance(c.chance), c.randomChance) << c.draw << " " << c.chance;
        // RandomChance leaves its value unused when the chance is not positive. Assigning a new
        // script discards it, and the scope still refers to the same object.
        script = ScriptedRandomSource();
    }
    // Without an argument the chance is 0.5, and the bound is included.
    script.PushValues({0.5f, 0.50001f});
    EXPECT_TRUE(RandomUtils::RandomBool());
    EXPECT_FALSE(RandomUtils::RandomBool());
    script.PushValue(1.0f);
    EXPECT_TRUE(RandomUtils::RandomChance(1.0f));
    EXPECT_FALSE(RandomUtils::RandomChance(0.0f));  // draws nothing
    EXPECT_EQ(script.Remaining(), 0u);
}

TEST_F(RandomUtilsTest, UniformPicks) {
    EXPECT_EQ(RandomUtils::PickRandom(std::vector<int>{}), 0);
    EXPECT_EQ(RandomUtils::PickRandom(std::list<std::string>{}), "");
    EXPECT_EQ(RandomUtils::PickRandom(std::vector<std::shared_ptr<int>>{}), nullptr);
    // For these empty containers a default value comes back without touching the source.
    EXPECT_EQ(script.DrawCount(), 0u);

    // Used up in order by the six picks below: 1 gives 6, 2 gives "c", 0 gives the value under
    // "x", and so on.
    script.PushInts({1, 2, 0, 1, 0, 2});
    EXPECT_EQ(RandomUtils::PickRandom(std::vector<int>{5, 6, 7}), 6);
    EXPECT_EQ(RandomUtils::PickRandom(std::list<std::string>{"a", "b", "c"}), "c");
    std::map<std::string, int> map{{"x", 10}, {"y", 20}};
    EXPECT_EQ(RandomUtils::PickRandom(map), 10);
    EXPECT_EQ(RandomUtils::PickRandom<Suit>(), Suit::Spades);
    EXPECT_EQ(RandomUtils::PickRandomIndex(std::vector<int>{1, 2}), 0);
    EXPECT_EQ(RandomUtils::PickRandom<Suit>(), Suit::Clubs);
    // Draw 3 is the first pick of a suit. The maximum is exclusive, so the indices are 0 to 2.
    EXPECT_EQ(script.Draws()[3].max, 3.0);  // three declared suits

    script.PushInt(0);
    EXPECT_EQ(RandomUtils::PickRandomIndex(std::vector<int>{}), 0);  // no emptiness test
    // An empty map is not tested first either: the draw happens, and the element access then
    // throws.
    script.PushInt(0);
    EXPECT_THROW(RandomUtils::PickRandom(std::map<int, int>{}), std::out_of_range);
    script.PushInt(1);
    EXPECT_EQ(RandomUtils::PickRandom({'x', 'y'}), 'y');  // a braced list of elements
}

TEST_F(RandomUtilsTest, PositionInsideBoundsDrawsXThenYThenZ) {
    script.PushFloats({1.0f, -2.0f, 3.5f});
    // The ranges are the center minus and plus the extents: -1 to 1, -2 to 2, and 2.5 to 3.5. They
    // differ per axis, so a changed order of draws would show.
    const glm::vec3 p = RandomUtils::RandomPositionInsideBounds(Box{{0, 0, 3}, {1, 2, 0.5f}});
    EXPECT_EQ(p, glm::vec3(1.0f, -2.0f, 3.5f));
    ASSERT_EQ(script.DrawCount(), 3u);
    EXPECT_EQ(script.Draws()[0].min, -1.0);
    EXPECT_EQ(script.Draws()[1].max, 2.0);
    EXPECT_EQ(script.Draws()[2].min, 2.5);
}

TEST_F(RandomUtilsTest, IntegerWeights) {
    struct Case {
        std::vector<int32_t> weights;
        std::vector<int32_t> draws;
        int32_t expected;
    };
    // The draw picks the first entry whose running sum exceeds it: for {1, 3}, 0 gives index 0 and
    // 1 gives index 1. Negative weights count in that sum. For {-3, 2} it runs -3, -1, so a draw
    // of 0 finds no entry and the result is -1. With a total of 0 no draw is made.
    const Case cases[] = {
        {{}, {}, -1},         {{0, 0}, {}, -1},  {{0, 5}, {0}, 1},    {{0, 5}, {4}, 1},
        {{1, 3}, {0}, 0},     {{1, 3}, {1}, 1},  {{2, 0, 2}, {2}, 2}, {{3, -1}, {1}, 0},
        {{2, -1, 1}, {1}, 0}, {{-1, 3}, {1}, 1}, {{-3, 2}, {0}, -1},
    };
    for (const Case& c : cases) {
        ScriptedRandomSource s;
        for (int32_t d : c.draws) s.PushInt(d);
        // Replaces the fixture's source for one case; when it goes out of scope the fixture's
        // script answers again.
        ScopedRandomSource inner(s);
        EXPECT_EQ(RandomUtils::PickRandomWeightEntry(c.weights), c.expected);
        EXPECT_EQ(s.Remaining(), 0u);
    }
    std::vector<std::shared_ptr<Entry>> entries{std::make_shared<Entry>(1), std::make_shared<Entry>(3)};
    script.PushInts({0, 1, 3});
    EXPECT_EQ(RandomUtils::PickRandomWeightable(entries), entries[0]);
    EXPECT_EQ(RandomUtils::PickRandomWeightable(entries), entries[1]);
    EXPECT_EQ(RandomUtils::PickRandomWeightable(entries), entries[1]);
    EXPECT_EQ(RandomUtils::PickRandomWeightable(std::vector<Entry*>{}), nullptr);
    Entry zero(0);
    // A total weight of zero yields null, just as an empty list does.
    EXPECT_EQ(RandomUtils::PickRandomWeightable(std::vector<Entry*>{&zero}), nullptr);
}

// Runs on the ordinary source. It is a plain TEST, so its suite needs a different name from the
// fixture's.
TEST(RandomUtils, WeightableFrequencyFollowsWeights) {
    Entry light(1), heavy(3);
    std::vector<const IWeightable*> entries{&light, &heavy};
    int heavyCount = 0;
    for (int i = 0; i < 8000; ++i) heavyCount += RandomUtils::PickRandomWeightable(entries) == &heavy;
    // Three quarters of 8000 is 6000. The standard deviation is about 39, so a tolerance of 300
    // practically rules out chance failures.
    EXPECT_NEAR(heavyCount, 6000, 300);
}

TEST_F(RandomUtilsTest, WeightsThatOverflow32BitsStillPick) {
    // A value is a fraction of the range, so 1.0 asks for its top end. The total is 4294967294,
    // too large for a signed 32-bit sum.
    script.PushValue(1.0f);
    EXPECT_EQ(RandomUtils::PickRandomWeightEntry(std::vector<int32_t>{INT32_MAX, INT32_MAX}), 1);
}

TEST_F(RandomUtilsTest, FloatWeights) {
    struct Case {
        std::vector<float> entries;
        std::vector<float> draws;
        int32_t expected;
    };
    // Unlike the integer form, a draw equal to the running sum still picks the entry: 0.5 gives
    // index 0, and 3.0 out of {1, 1, 1} gives the last. For {1, 0, 1} the sums are 1, 1, 2, so 1.5
    // skips the zero weight.
    const Case cases[] = {
        {{0.5f, 0.5f}, {0.5f}, 0}, {{0.5f, 0.5f}, {0.50001f}, 1}, {{}, {}, -1},           {{0.0f, 0.0f}, {}, -1},
        {{2.0f}, {2.0f}, 0},       {{2.0f}, {0.0f}, 0},           {{1, 1, 1}, {3.0f}, 2}, {{1, 0, 1}, {1.5f}, 2},
    };
    for (const Case& c : cases) {
        ScriptedRandomSource s;
        for (float d : c.draws) s.PushFloat(d);
        ScopedRandomSource inner(s);
        EXPECT_EQ(RandomUtils::PickRandomWeightedFloats(c.entries), c.expected);
        EXPECT_EQ(s.Remaining(), 0u);
    }
    std::vector<std::shared_ptr<FloatEntry>> entries{std::make_shared<FloatEntry>(1.0f),
                                                     std::make_shared<FloatEntry>(2.0f)};
    script.PushFloats({1.5f, 0.2f});
    EXPECT_EQ(RandomUtils::PickRandomWeightableFloatIndex(entries), 1);
    EXPECT_EQ(RandomUtils::PickRandomWeightableFloat(entries), entries[0]);
    EXPECT_EQ(RandomUtils::PickRandomWeightableFloat(std::vector<std::shared_ptr<FloatEntry>>{}), nullptr);
}

TEST_F(RandomUtilsTest, FloatWeightsWithMaximum) {
    std::vector<float> w{1.0f, 4.0f, 4.0f};
    // Two weights reach the maximum of 4, and 1 selects the second of them, index 2.
    script.PushInt(1);
    EXPECT_EQ(RandomUtils::PickRandomWeightEntry(w, 4.0f), 2);
    EXPECT_EQ(script.Draws()[0].max, 2.0);  // a uniform pick among the two favoured
    // The caller's weights are rewritten: each is divided by the average, 9 / 3 = 3.
    EXPECT_FLOAT_EQ(w[0], 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(w[1], 4.0f / 3.0f);
    EXPECT_FLOAT_EQ(w[2], 4.0f / 3.0f);

    std::vector<float> zeros{0.0f, 0.0f};
    script.PushValue(0.3f);
    // All-zero weights give 0 here, not the -1 of PickRandomWeightedFloats.
    EXPECT_EQ(RandomUtils::PickRandomWeightEntry(zeros, 0.0f), 0);

    std::vector<float> plain{1.0f, 3.0f};  // no weight near the largest float: by weight
    // {1, 3} is scaled to {0.5, 1.5} with a total of 2, so the draws become targets of 0.5 and
    // 0.5002, on either side of the boundary.
    script.PushValues({0.25f, 0.2501f});
    EXPECT_EQ(RandomUtils::PickRandomWeightEntry(plain, 0.0f), 0);  // target 0.5 <= 0.5
    // The call above scaled the array in place, so the original weights are restored.
    plain = {1.0f, 3.0f};
    EXPECT_EQ(RandomUtils::PickRandomWeightEntry(plain, 0.0f), 1);

    script.PushValue(0.5f);  // a temporary array works as well
    EXPECT_EQ(RandomUtils::PickRandomWeightEntry(std::vector<float>{1.0f, 1.0f}, 0.0f), 0);
    script.PushInt(0);
    EXPECT_EQ(RandomUtils::PickRandomWeightEntry({1.0f, 4.0f, 4.0f}, 4.0f), 1);

    std::vector<float> none;
    script.PushValue(0.9f);  // the draw is made even without weights
    EXPECT_EQ(RandomUtils::PickRandomWeightEntry(none, 1.0f), 0);
    std::vector<float> near{3.9999999f, 1.0f};  // approximately equal to the maximum
    script.PushInt(0);
    EXPECT_EQ(RandomUtils::PickRandomWeightEntry(near, 4.0f), 0);
}

TEST_F(RandomUtilsTest, ShuffleListFollowsItsDraws) {
    std::vector<char> list{'a', 'b', 'c', 'd'};
    script.PushInts({0, 2, 1});  // k over n = 4, 3, 2
    RandomUtils::ShuffleList(list);
    // n=4: k=0 swap(0,3) -> d b c a; n=3: k=2 swap(2,2); n=2: k=1 swap(1,1)
    EXPECT_EQ(list, (std::vector<char>{'d', 'b', 'c', 'a'}));
    std::vector<int> one{1};
    RandomUtils::ShuffleList(one);
    EXPECT_EQ(script.Remaining(), 0u);
    // The four-element list took these three draws; a list of one makes none.
    EXPECT_EQ(script.DrawCount(), 3u);
}

TEST_F(RandomUtilsTest, RandomCodeAndDates) {
    // The alphabet is A to Z followed by 0 to 9: 0 is A, 25 is Z, 26 is 0 and 35 is 9.
    script.PushInts({0, 25, 26, 35});
    EXPECT_EQ(RandomUtils::RandomCode(4), "AZ09");
    EXPECT_EQ(RandomUtils::RandomCode(0), "");
    EXPECT_THROW(RandomUtils::RandomCode(-1), std::out_of_range);

    const DateTime from(2024, 1, 1, 0, 0, 0, DateTimeKind::Utc);
    const DateTime to(2024, 1, 2, 0, 0, 0, DateTimeKind::Utc);
    // The fraction runs backwards from the later date: 0 gives the end, 1 the start and 0.5 noon
    // between them. The last value is drawn for an empty span, where it makes no difference.
    script.PushValues({0.0f, 1.0f, 0.5f, 0.7f});
    EXPECT_EQ(RandomUtils::RandomDateTime(from, to), to);
    EXPECT_EQ(RandomUtils::RandomDateTime(from, to), from);
    EXPECT_EQ(RandomUtils::RandomDateTime(from, to), DateTime(2024, 1, 1, 12, 0, 0));
    EXPECT_EQ(RandomUtils::RandomDateTime(from, from), from);
}

TEST(RandomUtils, RandomCodeUsesTheAlphabet) {
    const std::string code = RandomUtils::RandomCode(6);
    ASSERT_EQ(code.size(), 6u);
    // The casts are needed because the character functions are undefined for negative values.
    for (char c : code)
        EXPECT_TRUE(std::isupper(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c)));
}
