// The body's chain of pattern segments, filler and tail, and the jobs that cut the visible
// body into stretches and place the bones.

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "engine/Log.h"
#include "engine/Random.h"
#include "presentation/snake/SnakeBody.h"
#include "presentation/snake/SnakeBodySegment.h"
#include "tests/presentation/snake/SnakeBodyTestSupport.h"
#include "tests/support/EngineTestSupport.h"

namespace brenmoor {
namespace {

using testing::FakeSnakeModel;
using testing::TestSkin;

class SnakeBodyTest : public engine::testing::EngineTest {
protected:
    // The list is allocated as persistent, so the fixture has to dispose of it itself. GoogleTest
    // builds a new fixture for each test, so no entries carry over.
    engine::NativeList<Grid2DMaxRadiusObject> visible{16, engine::Allocator::Persistent};
    ~SnakeBodyTest() override { visible.Dispose(); }

    // Every model position with an id in [from, to] (inclusive), highest first.
    void SetVisible(const FakeSnakeModel& model, std::vector<std::pair<int, int>> ranges) {
        visible.Clear();
        for (const auto& position : model.snakePositions().AsSpan()) {
            for (auto [low, high] : ranges)
                if (position.id >= low && position.id <= high)
                    visible.Add(Grid2DMaxRadiusObject{153, position.id, position.gridPosition()});
        }
    }
    void SetAllVisible(const FakeSnakeModel& model) { SetVisible(model, {{0, 1 << 30}}); }
    engine::NativeSlice<Grid2DMaxRadiusObject> slice() const { return visible.AsSlice(); }
};

// One row: the segment lengths of the skin's pattern, the length passed to RefreshBodySegments,
// and the chain expected from them. fillerAdditional is the part of the filler's stretch that is
// left once whole bones have been counted.
struct ChainCase {
    std::vector<float> pattern;
    float length;
    int patternSegments;
    int fillerBones;
    float fillerAdditional;
};

TEST_F(SnakeBodyTest, ChainFollowsThePatternAndTheFillerTakesTheRest) {
    // The fake model's bones are 0.25 long. Length 3 takes only two entries of 1, because an exact
    // fit goes to the filler, which then needs 1 / 0.25 = 4 bones. Length 0.6 takes no entry and
    // gives two bones, 0.5 in all, with 0.1 left over.
    const ChainCase cases[] = {
        {{1.0f, 1.0f}, 3.0f, 2, 4, 0.0f},     // two pattern segments, filler covers 1
        {{1.0f, 1.0f}, 3.5f, 3, 2, 0.0f},     // three, filler covers 0.5
        {{1.0f, 1.0f}, 0.6f, 0, 2, 0.1f},     // shorter than the first entry: filler only
        {{1.0f, 1.0f}, 0.0f, 0, 0, 0.0f},     // shorter than the tail: nothing for the filler
        {{1.0f, 1.0f}, 2.0002f, 2, 0, 0.0f},  // a filler remainder below 0.001 counts as 0
    };
    for (const ChainCase& c : cases) {
        SCOPED_TRACE(c.length);
        // The model and the body keep pointers into the skin and its loader, so the skin is
        // declared first and is destroyed last.
        TestSkin skin(c.pattern);
        FakeSnakeModel model;
        skin.Apply(model);
        SnakeBody body(model, &skin.loader, nullptr);
        body.RefreshBodySegments(1.0f, c.length);
        EXPECT_EQ(body.patternSegmentCount(), c.patternSegments);
        EXPECT_EQ(body.genericSegmentInfo().boneCount, c.fillerBones);
        // Compared with a tolerance because 0.6 less two bones of 0.25 is not exactly 0.1 in
        // float.
        EXPECT_NEAR(body.genericSegmentInfo().additionalLength, c.fillerAdditional, 1e-5f);
        ASSERT_TRUE(body.segmentsInitialized());
        // Bone indices run on from the neck: 5 bones per pattern segment, 9 for the filler.
        EXPECT_EQ(body.genericSegmentInfo().boneIndex, 5 * c.patternSegments);
        // The filler keeps all 9 of its slots even when its bone count is 0, so the tail's index
        // depends only on the number of pattern segments. With three segments the filler starts at
        // 15 and the tail at 24.
        EXPECT_EQ(body.tailSegmentInfo().boneIndex, 5 * c.patternSegments + 9);
        EXPECT_EQ(body.tailSegmentInfo().boneCount, 4);
        EXPECT_EQ(body.bonesArray().length(), 5 * c.patternSegments);
        // The filler's 9 bones and the tail's 5 sit in an array of their own, whose size stays 14
        // for every body length.
        EXPECT_EQ(body.mandatoryBonesArray().length(), 9 + 5);
        body.Destroy(true);
    }
}

// Compares segment pointers and the loader's request count before and after a resize, which tells
// reused segments from fresh ones that merely look the same.
TEST_F(SnakeBodyTest, ShrinkingPoolsSegmentsAndGrowingPutsThemBackInPlace) {
    TestSkin skin({1.0f, 1.0f});
    FakeSnakeModel model;
    SnakeSkinColorDescription a, b;
    skin.Apply(model, {&a, &b});
    SnakeBody body(model, &skin.loader, nullptr);
    body.RefreshBodySegments(1.0f, 5.5f);
    ASSERT_EQ(body.patternSegmentCount(), 5);
    // The copied pointers record which segment stood at each place in the chain. The assertion
    // above has to hold first, or begin() + 5 would run past the end.
    std::vector<SnakeBodySegment*> before(body.bodySegments().begin(), body.bodySegments().begin() + 5);
    const int requests = skin.loader.prefabRequests;

    body.RefreshBodySegments(1.0f, 2.5f);
    EXPECT_EQ(body.patternSegmentCount(), 2);
    // Going from five segments to two moves the last three to the unused list instead of
    // destroying them.
    EXPECT_EQ(body.bodySegmentsUnused().size(), 3u);
    EXPECT_EQ(body.genericSegmentInfo().boneIndex, 10);
    EXPECT_EQ(body.tailSegmentInfo().boneIndex, 19);

    body.RefreshBodySegments(1.0f, 5.5f);
    ASSERT_EQ(body.patternSegmentCount(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(body.bodySegments()[i], before[i]) << i;
        // The two-entry pattern repeats along the chain, so even places carry the first colour and
        // odd places the second.
        EXPECT_EQ(body.bodySegments()[i]->colorDescription, i % 2 == 0 ? &a : &b) << i;
        EXPECT_EQ(body.bodySegmentsInfo()[i].boneIndex, 5 * i);
    }
    EXPECT_EQ(skin.loader.prefabRequests, requests);  // nothing cloned
    EXPECT_EQ(body.bonesArray().length(), 25);
    // The flat array holds five bones per segment in chain order: index 13 is bone 3 of segment 2.
    for (int i = 0; i < 25; ++i) EXPECT_EQ(body.bonesArray()[i], before[i / 5]->bones()[i % 5]);

    // After a reset the chain comes back from the pool, in chain order.
    body.Reset();
    // With no pattern segments left, the filler starts at bone 0 and the tail follows its 9 slots.
    EXPECT_EQ(body.patternSegmentCount(), 0);
    EXPECT_EQ(body.genericSegmentInfo().boneIndex, 0);
    EXPECT_EQ(body.tailSegmentInfo().boneIndex, 9);
    body.RefreshBodySegments(1.0f, 3.5f);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(body.bodySegments()[i], before[i]);
    EXPECT_EQ(skin.loader.prefabRequests, requests);
    body.Destroy(true);
}

// The filler stands where the next pattern entry would go. After two segments that is entry 2 % 2
// = 0, the first colour; after three it is 3 % 2 = 1, the second. Going back to 2.5 checks that a
// reused filler is recoloured too.
TEST_F(SnakeBodyTest, FillerTakesTheColourOfThePatternEntryItStandsFor) {
    TestSkin skin({1.0f, 1.0f});
    FakeSnakeModel model;
    SnakeSkinColorDescription a, b;
    skin.Apply(model, {&a, &b});
    SnakeBody body(model, &skin.loader, nullptr);
    body.RefreshBodySegments(1.0f, 2.5f);
    EXPECT_EQ(body.genericSegment()->colorDescription, &a);
    body.RefreshBodySegments(1.0f, 3.5f);
    EXPECT_EQ(body.genericSegment()->colorDescription, &b);
    body.RefreshBodySegments(1.0f, 2.5f);
    EXPECT_EQ(body.genericSegment()->colorDescription, &a);
    body.Destroy(true);
}

TEST_F(SnakeBodyTest, EmptyPatternIsLoggedAndTheFillerCoversTheBody) {
    TestSkin skin({});
    FakeSnakeModel model;
    skin.Apply(model);
    // The capture starts before the body is built, so the message checked below is the first one
    // logged from construction onwards.
    engine::LogCapture capture;
    SnakeBody body(model, &skin.loader, nullptr);
    body.RefreshBodySegments(1.0f, 4.0f);
    std::vector<std::string> lines = capture.Messages();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "[SnakeBody.RefreshBodySegments] segmentDescription is null.");
    EXPECT_EQ(body.patternSegmentCount(), 0);
    // The whole length of 4 falls to the filler: 4 / 0.25 = 16 bones, more than the 9 its template
    // carries, so this count is not the template's.
    EXPECT_EQ(body.genericSegmentInfo().boneCount, 16);
    body.Destroy(true);
}

}  // namespace
}  // namespace brenmoor
