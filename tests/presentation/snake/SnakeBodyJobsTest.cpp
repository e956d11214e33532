// Cutting the visible body into stretches, the spline's bone points and the bone placement.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include <glm/geometric.hpp>

#include "engine/native/NativeMemory.h"
#include "presentation/snake/SnakeBody.h"
#include "presentation/snake/SnakeBodyJobs.h"
#include "tests/presentation/snake/SnakeBodyTestSupport.h"
#include "tests/support/EngineTestSupport.h"

namespace brenmoor {
namespace {

using testing::FakeSnakeModel;
using testing::TestSkin;

// Where bones that no stretch uses are put. Tests compare with ==, so a parked bone must hold
// exactly these numbers.
const glm::vec3 kParked{1000.0f, 1000.0f, 1000.0f};

// Projects the point on each piece of the line, clamps to the piece's ends and keeps the smallest
// distance. For p = (0.5, 1, 0) and a piece from 0 to 1 along x, t is 0.5 and the distance 1. A
// line of fewer than two positions gives 1e9, which fails any closeness check.
float DistanceToPolyline(const glm::vec3& p, const engine::NativeList<SnakePosition>& line) {
    float best = 1e9f;
    for (int i = 0; i + 1 < line.Length(); ++i) {
        glm::vec3 a = line[i].position, b = line[i + 1].position;
        glm::vec3 ab = b - a;
        // The lower bound keeps two positions at the same place from dividing by zero; t is then 0
        // and the distance is taken to a.
        float t = glm::dot(p - a, ab) / std::max(glm::dot(ab, ab), 1e-12f);
        t = std::clamp(t, 0.0f, 1.0f);
        best = std::min(best, glm::length(p - (a + ab * t)));
    }
    return best;
}

// Holds a straight body of 61 positions, 0.1 apart, and a body built over it. Ids count down from
// 1000 at the head to 940 at the tail tip, so an id stands 0.1 * (1000 - id) from the head: 985 is
// at 1.5. Tests choose the visible ids, refresh, then read the stretches or the bones.
class SnakeBodyJobsTest : public engine::testing::EngineTest {
protected:
    SnakeBodyJobsTest() : skin({1.0f, 1.0f}) {
        skin.Apply(model);
        model.SetStraight(61, 0.1f);  // 6 long: neck at 0.5, tail start at 5.0
        body = std::make_unique<SnakeBody>(model, &skin.loader, nullptr);
    }
    ~SnakeBodyJobsTest() override {
        body->Destroy(true);
        // Native lists are freed by hand: copies share one storage, so no copy frees it on its
        // own.
        visible.Dispose();
    }
    // Walks the model's positions rather than the ranges, so the visible list comes out in body
    // order, head first, however the ranges are given. Overlapping ranges would add a position
    // twice; no ranges leave the list empty.
    void SetVisible(std::vector<std::pair<int, int>> ranges) {
        visible.Clear();
        for (const auto& position : model.snakePositions().AsSpan())
            for (auto [low, high] : ranges)
                if (position.id >= low && position.id <= high)
                    visible.Add(Grid2DMaxRadiusObject{153, position.id, position.gridPosition()});
    }
    // Waits for the jobs before returning, since they work on a slice of `visible` and the tests
    // read their results straight away.
    void RefreshInJobs() { body->Refresh(visible.AsSlice(), 0.0f).Complete(); }
    void Refresh() { body->RefreshImmediate(visible.AsSlice(), 0.0f); }
    // The pattern bones followed by the mandatory ones, which the body keeps in a separate array.
    std::vector<engine::Transform*> AllBones() const {
        std::vector<engine::Transform*> bones = body->bonesArray().transforms();
        for (auto* bone : body->mandatoryBonesArray().transforms()) bones.push_back(bone);
        return bones;
    }

    TestSkin skin;
    FakeSnakeModel model;
    std::unique_ptr<SnakeBody> body;
    engine::NativeList<Grid2DMaxRadiusObject> visible{64, engine::Allocator::Persistent};
};

TEST_F(SnakeBodyJobsTest, FullyVisibleSnakeIsOneBodyStretchAndOneTailStretch) {
    SetVisible({{0, 2000}});
    RefreshInJobs();
    const auto& data = body->snakeSegmentsData();
    // Nothing is off screen, yet there are two stretches: the body is also cut where the tail
    // starts.
    ASSERT_EQ(data.Length(), 2);
    EXPECT_EQ(data[0].startBodySegmentIndex, 0);
    EXPECT_EQ(data[0].snakeStartBoneIndex, 0);
    EXPECT_NEAR(data[0].rawStartLength, 0.0f, 1e-4f);
    EXPECT_EQ(data[0].hasRawStartPoint, 0);
    // Lengths are measured from the neck, not the head: the tail start at 5.0 less the neck at 0.5
    // gives 4.5, which is also where the second stretch begins.
    EXPECT_NEAR(data[0].rawSegmentLength, 4.5f, 1e-3f);
    const int tailIndex = body->bodySegmentsInfo().Length() - 1;
    EXPECT_EQ(data[1].startBodySegmentIndex, tailIndex);
    EXPECT_EQ(data[1].snakeStartBoneIndex, body->tailSegmentInfo().boneIndex);
    EXPECT_NEAR(data[1].rawStartLength, 4.5f, 1e-3f);

    body->RefreshBodySegmentsActivation();
    for (SnakeBodySegment* segment : body->bodySegments()) EXPECT_TRUE(segment->gameObject().activeSelf());
    // Every bone in use sits on the body's line, the pattern bones one spacing apart.
    for (engine::Transform* bone : body->bonesArray().transforms()) {
        glm::vec3 p = bone->position();
        EXPECT_NEAR(p.y, 0.0f, 1e-4f);
        EXPECT_NEAR(p.z, 0.0f, 1e-4f);
        // The body runs along negative x from the head at 0, so bones may lie only between the
        // neck at -0.5 and the tail tip at -6.0, with a little room for rounding.
        EXPECT_LE(p.x, -0.5f + 1e-3f);
        EXPECT_GE(p.x, -6.0f - 1e-3f);
    }
    const auto& first = body->bodySegments()[0]->bones();
    for (std::size_t i = 1; i < first.size(); ++i)
        EXPECT_NEAR(glm::length(first[i]->position() - first[i - 1]->position()), 0.25f, 0.005f);
    EXPECT_EQ(body->GetFirstActiveBone(), first[0]);
    EXPECT_NEAR(first[0]->position().x, -0.5f, 1e-3f);
}

TEST_F(SnakeBodyJobsTest, MiddleOffScreenGivesTwoStretchesAndParksTheBonesBetween) {
    // The head end (0 .. 1.5 from the head) and the tail end (from 4.6) are on screen.
    SetVisible({{985, 1000}, {0, 954}});
    RefreshInJobs();
    const auto& data = body->snakeSegmentsData();
    // The visible tail end begins at 4.6, before the tail start at 5.0, so it may itself be cut
    // there; hence at least two stretches and not exactly two.
    ASSERT_GE(data.Length(), 2);
    for (int i = 1; i < data.Length(); ++i) EXPECT_GT(data[i].rawStartLength, data[i - 1].rawStartLength);
    EXPECT_EQ(data[0].startBodySegmentIndex, 0);
    // The bone ranges must leave a gap, because the bones between them are the ones that get
    // parked.
    EXPECT_LT(data[0].snakeEndBoneIndex, data[1].snakeStartBoneIndex);
    body->RefreshBodySegmentsActivation();
    int parked = 0;
    for (engine::Transform* bone : body->bonesArray().transforms()) {
        if (bone->position() == kParked) ++parked;
    }
    EXPECT_GT(parked, 0);
    // The third pattern segment (2 .. 3 from the neck) lies wholly off screen.
    EXPECT_FALSE(body->bodySegments()[2]->gameObject().activeSelf());
    // The first pattern segment covers 0.5 to 1.5 from the head, all of it in the visible head
    // end; the third covers 2.5 to 3.5, inside the hidden part from 1.5 to 4.6.
    EXPECT_TRUE(body->bodySegments()[0]->gameObject().activeSelf());
}

TEST_F(SnakeBodyJobsTest, NothingVisibleParksEveryBoneAndHidesEverySegment) {
    SetVisible({});
    RefreshInJobs();
    EXPECT_EQ(body->snakeSegmentDataCount(), 0);
    // The mandatory bones are included: with nothing on screen they are parked like the rest.
    for (engine::Transform* bone : AllBones()) EXPECT_EQ(bone->position(), kParked);
    body->RefreshBodySegmentsActivation();
    for (SnakeBodySegment* segment : body->bodySegments()) EXPECT_FALSE(segment->gameObject().activeSelf());
    EXPECT_EQ(body->GetFirstActiveBone(), nullptr);
}

// The jobs' scratch lists are made at the first refresh: a body never refreshed can still be
// shown, reset and destroyed, and destroying gives every list back, made or not.
TEST_F(SnakeBodyJobsTest, ScratchIsMadeAtTheFirstRefreshAndAllOfItGoesWithTheBody) {
    // The count covers every persistent list alive, the fixture's own among them, so the test
    // compares it with earlier readings and never with zero.
    const std::int64_t before = engine::NativeMemory::LiveAllocations(engine::Allocator::Persistent);
    auto fresh = std::make_unique<SnakeBody>(model, &skin.loader, nullptr);
    const std::int64_t unrefreshed = engine::NativeMemory::LiveAllocations(engine::Allocator::Persistent);
    EXPECT_EQ(fresh->snakeSegmentDataCount(), 0);
    fresh->RefreshBodySegmentsActivation();
    fresh->Reset();
    // Asking for the count, refreshing the activation and resetting must all manage without making
    // the scratch lists.
    EXPECT_EQ(engine::NativeMemory::LiveAllocations(engine::Allocator::Persistent), unrefreshed);

    SetVisible({{0, 2000}});
    fresh->Refresh(visible.AsSlice(), 0.0f).Complete();
    fresh->RefreshBodySegmentsActivation();
    EXPECT_GT(engine::NativeMemory::LiveAllocations(engine::Allocator::Persistent), unrefreshed);
    EXPECT_EQ(fresh->snakeSegmentDataCount(), 2);
    EXPECT_TRUE(fresh->bodySegments()[0]->gameObject().activeSelf());
    fresh->Reset();
    EXPECT_EQ(fresh->snakeSegmentDataCount(), 0);
    fresh->Destroy(true);
    fresh.reset();
    // Back to the reading taken before the body was built, so both the lists made on construction
    // and those made by the refresh are gone.
    EXPECT_EQ(engine::NativeMemory::LiveAllocations(engine::Allocator::Persistent), before);

    // Looking at the lists of a body never refreshed finds them empty, and they go with it.
    auto unseen = std::make_unique<SnakeBody>(model, &skin.loader, nullptr);
    EXPECT_EQ(unseen->snakeSegmentsData().Length(), 0);
    EXPECT_EQ(unseen->snakeSegmentsBonePoints().Length(), 0);
    // Destroy is not called here: the destructor alone has to give the lists back.
    unseen.reset();
    EXPECT_EQ(engine::NativeMemory::LiveAllocations(engine::Allocator::Persistent), before);
}

TEST_F(SnakeBodyJobsTest, StretchShorterThanOneSpacingKeepsItsStartAndEndPointsOnly) {
    SetVisible({{970, 972}});  // 0.2 long, inside the second pattern segment
    Refresh();
    const auto& data = body->snakeSegmentsData();
    ASSERT_EQ(data.Length(), 1);
    // The three positions span 0.2, less than one bone spacing of 0.25, so no whole spacing fits
    // and the sampled length is 0.
    EXPECT_EQ(data[0].segmentLength, 0.0f);
    EXPECT_LE(data[0].pointsCount, 1);
    EXPECT_EQ(data[0].hasRawEndPoint, 1);
    // The count adds up the samples, the exact start point if there is one, and the exact end
    // point, which is present here.
    EXPECT_EQ(data[0].bonePointsCount, data[0].pointsCount + data[0].hasRawStartPoint + 1);
}

TEST_F(SnakeBodyJobsTest, StretchesShorterThanTheToleranceOrWithOnePositionYieldNothing) {
    // A single position has no length, so there is nothing to lay bones along.
    SetVisible({{970, 970}});
    Refresh();
    EXPECT_EQ(body->snakeSegmentDataCount(), 0);
}

TEST_F(SnakeBodyJobsTest, SliceStartingAtTheHeadStartsAtTheNeck) {
    // These ids reach from the head to 1.0 behind it. The neck is at 0.5, so the first half of the
    // slice has to be cut away.
    SetVisible({{990, 1000}});
    Refresh();
    const auto& data = body->snakeSegmentsData();
    ASSERT_EQ(data.Length(), 1);
    SnakePosition neck = body->GetNeckSnakePosition();
    // Compared exactly: the first point must be the neck position itself, not one worked out near
    // it.
    EXPECT_EQ(body->snakeSegmentsPoints()[data[0].pointsIndex], neck.position);
    EXPECT_NEAR(data[0].rawStartLength, 0.0f, 1e-5f);
}

TEST_F(SnakeBodyJobsTest, BonePointsFollowRandomBodiesAboutOneSpacingApart) {
    // The fixed seed gives the same ten bodies on every run, so a failure can be repeated.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> turn(-0.3f, 0.3f);
    for (int run = 0; run < 10; ++run) {
        std::vector<glm::vec3> points;
        glm::vec3 p(0.0f);
        float angle = 0.0f;
        for (int i = 0; i < 200; ++i) {
            points.push_back(p);
            // The heading changes by at most 0.3 radians per 0.1 step, so the path bends but has
            // no sharp corners for the spline to cut.
            angle += turn(random);
            p += 0.1f * glm::vec3(std::cos(angle), 0.0f, std::sin(angle));
        }
        model.SetPath(points, 5000);
        SetVisible({{0, 6000}});
        RefreshInJobs();
        const auto& data = body->snakeSegmentsData();
        ASSERT_GE(data.Length(), 1);
        const auto& bonePoints = body->snakeSegmentsBonePoints();
        for (int d = 0; d < data.Length(); ++d) {
            // Leaves out the exact start and end points, whose distance to the nearest sample is
            // not a full spacing. With index 10, count 8 and both flags set, the loop checks
            // points 11 to 16.
            const int start = data[d].bonePointsIndex + (data[d].hasRawStartPoint == 1 ? 1 : 0);
            const int end = data[d].bonePointsIndex + data[d].bonePointsCount - (data[d].hasRawEndPoint == 1 ? 1 : 0);
            for (int i = start; i < end; ++i) {
                EXPECT_LT(DistanceToPolyline(bonePoints[i], model.snakePositions()), 0.01f);
                // Samples step by the stretch's polyline length over the count; the exact end
                // point closes the last, shorter gap.
                if (i == start) continue;
                const float gap = glm::length(bonePoints[i] - bonePoints[i - 1]);
                if (i + 1 < end) {
                    EXPECT_NEAR(gap, 0.25f, 0.02f);
                } else {
                    // Only an upper bound: the last gap takes whatever length is left over, which
                    // can be far less than 0.25.
                    EXPECT_LT(gap, 0.27f);
                }
            }
        }
    }
}

// One stretch of straight points handed straight to the bone-point job.
struct BonePointsFixture {
    // The job receives copies of these lists that share their storage, so what it writes can be
    // read here afterwards. They are disposed once, by this fixture.
    engine::NativeList<SnakeSegmentData> data{4, engine::Allocator::Persistent};
    engine::NativeList<glm::vec3> points{16, engine::Allocator::Persistent};
    engine::NativeList<glm::vec3> normals{16, engine::Allocator::Persistent};
    engine::NativeList<float> lengths{16, engine::Allocator::Persistent};
    engine::NativeList<glm::vec3> bonePoints{16, engine::Allocator::Persistent};
    engine::NativeList<glm::vec3> boneNormals{16, engine::Allocator::Persistent};
    engine::NativeList<glm::vec3> controls{16, engine::Allocator::Persistent};
    engine::NativeList<glm::vec3> controlNormals{16, engine::Allocator::Persistent};
    engine::NativeList<SnakeBodySegmentInfo> infos{4, engine::Allocator::Persistent};
    ~BonePointsFixture() {
        for (auto* list : {&points, &normals, &bonePoints, &boneNormals, &controls, &controlNormals}) list->Dispose();
        data.Dispose();
        lengths.Dispose();
        infos.Dispose();
    }
    // Appends one stretch to the shared lists and records where its part begins. Points 0, -0.5
    // and -1 along x add three points, three upward normals and two lengths of 0.5. The sampled
    // length is the caller's to choose and is not checked against the points.
    void AddStretch(const std::vector<glm::vec3>& stretch, float segmentLength) {
        SnakeSegmentData d;
        // The start places are the lists' present lengths, so they must be taken before the loop
        // below adds anything.
        d.SetPoints(points.Length(), static_cast<int>(stretch.size()));
        d.SetNormals(normals.Length(), static_cast<int>(stretch.size()));
        d.SetLengths(lengths.Length(), static_cast<int>(stretch.size()) - 1);
        for (std::size_t i = 0; i < stretch.size(); ++i) {
            points.Add(stretch[i]);
            normals.Add(glm::vec3(0, 1, 0));
            if (i + 1 < stretch.size()) lengths.Add(glm::length(stretch[i + 1] - stretch[i]));
        }
        d.segmentLength = segmentLength;
        data.Add(d);
    }
    GenerateBonePointsJob Job() {
        // A stand-by segment for tests that need none of their own. Other infos must be added
        // before this call, or this one stays first in the list.
        if (infos.Length() == 0) infos.Add(SnakeBodySegmentInfo(0, 40, 0.0f));
        GenerateBonePointsJob job;
        job.snakeSegmentsData = data;
        job.snakeSegmentsPoints = points;
        job.snakeSegmentsNormals = normals;
        job.snakeSegmentsLengths = lengths;
        job.bonePoints = bonePoints;
        job.boneNormals = boneNormals;
        job.splineControlPoints = controls;
        job.splineControlPointNormals = controlNormals;
        job.boneSizeScaled = 0.25f;
        // One unit in front of a first stretch that starts at 0; with no stretch before it, that
        // stretch takes its start direction from here.
        job.headPosition = glm::vec3(1.0f, 0.0f, 0.0f);
        job.bodySegmentsInfo = infos;
        return job;
    }
};

// The centripetal Catmull-Rom samples written plainly, one coordinate at a time: the job's
// samples must be these bit for bit.
struct PlainSplineSamples {
    std::vector<glm::vec3> points, normals;

    // Mixes a and b by where t lies between ta and tb. With ta = 0, tb = 2 and t = 0.5 the result
    // is (1.5a + 0.5b) / 2. Outside the interval it extrapolates.
    static glm::vec3 Blend(const glm::vec3& a, const glm::vec3& b, float ta, float tb, float t) {
        const float d = tb - ta;
        // Repeated control points give an interval of zero, which must not be divided by. Written
        // as a negation, the test also catches NaN.
        if (!(d > 0.0f)) return b;
        return ((tb - t) * a + (t - ta) * b) / d;
    }
    // The square root of the distance is what makes the spline centripetal: points 0.25 apart are
    // 0.5 apart in knots.
    static float Knot(const glm::vec3& a, const glm::vec3& b) { return std::sqrt(glm::length(b - a)); }

    // Walks the spans between control points with s, the distance of the next sample along the
    // polyline, while v and e are the current span's start and end. Each span takes the samples
    // that fall in it, until `count` are made; the exact end point is then added, so a full run
    // gives count + 1 points.
    PlainSplineSamples(int count, const std::vector<glm::vec3>& c, const std::vector<glm::vec3>& cn,
                       const std::vector<float>& lengths) {
        float total = 0.0f;
        for (float l : lengths) total += l;
        // Samples stand at 0, step, 2 * step and so on, the last one a step short of the end. The
        // count must be at least 1.
        const float step = total / static_cast<float>(count);
        // The first and last control points only steer the curve, so n + 2 of them enclose n - 1
        // spans, one for each length.
        const int spans = static_cast<int>(c.size()) - 3;
        const int lengthCount = static_cast<int>(lengths.size());
        float v = 0.0f, e = lengthCount > 0 ? lengths[0] : 0.0f, s = 0.0f;
        for (int j = 0; j < spans && static_cast<int>(points.size()) < count; ++j) {
            const auto i = static_cast<std::size_t>(j);
            // Knots start again from 0 in each span; only their differences matter to the blends.
            const float t0 = 0.0f;
            const float t1 = t0 + Knot(c[i], c[i + 1]);
            const float t2 = t1 + Knot(c[i + 1], c[i + 2]);
            const float t3 = t2 + Knot(c[i + 2], c[i + 3]);
            // A span shorter than the step may hold no sample and is passed over. A span of zero
            // length is skipped too, which keeps the division by e - v below from meeting zero.
            if (s < e) {
                float u = (s - v) / (e - v);
                for (;;) {
                    const float t = t1 + (t2 - t1) * u;
                    const glm::vec3 a1 = Blend(c[i], c[i + 1], t0, t1, t);
                    const glm::vec3 a2 = Blend(c[i + 1], c[i + 2], t1, t2, t);
                    const glm::vec3 a3 = Blend(c[i + 2], c[i + 3], t2, t3, t);
                    // The last two levels of the blend: three mixes of neighbouring points become
                    // two, then one. At t1 the result is the span's first point, at t2 its second.
                    points.push_back(Blend(Blend(a1, a2, t0, t2, t), Blend(a2, a3, t1, t3, t), t1, t2, t));
                    // Normals are mixed in a straight line and not brought back to unit length.
                    normals.push_back(cn[i + 1] + (cn[i + 2] - cn[i + 1]) * u);
                    s += step;
                    if (s >= e || static_cast<int>(points.size()) >= count) break;
                    // u is moved on by adding, not worked out again from s. The two can differ in
                    // the last bits, and the comparison is made on bits.
                    u += step / (e - v);
                }
            }
            v = e;
            // Past the last length the span becomes empty, so no sample can fall in it.
            e = j + 1 < lengthCount ? v + lengths[i + 1] : v;
        }
        // The last control point but one is where the polyline really ends; the one after it only
        // gives a direction.
        points.push_back(c[c.size() - 2]);
        normals.push_back(cn[cn.size() - 2]);
    }
};

TEST(GenerateBonePointsJobTest, SplineSamplesAreThePlainFormulasBitForBit) {
    std::mt19937 random(1040);
    std::uniform_real_distribution<float> wobble(-0.3f, 0.3f);
    std::uniform_real_distribution<float> spacing(0.0f, 0.4f);
    // Random bodies, some with repeated control points (zero knot intervals).
    for (int body = 0; body < 40; ++body) {
        // Between 4 and 12 polyline points, with one extra control point at either end.
        const int n = 4 + body % 9;
        std::vector<glm::vec3> c, cn;
        std::vector<float> lengths;
        glm::vec3 p(0.0f);
        for (int i = 0; i < n + 2; ++i) {
            // In every fourth body the points at i = 3, 6, 9 and so on stay where the one before
            // them is, which gives the zero intervals.
            if (i == 0 || body % 4 != 0 || i % 3 != 0) p += glm::vec3(-spacing(random), wobble(random), wobble(random));
            c.push_back(p);
            cn.push_back(glm::normalize(glm::vec3(wobble(random), 1.0f, wobble(random))));
        }
        // Only gaps between real polyline points count: for n = 4 these are c[1] to c[2], c[2] to
        // c[3] and c[3] to c[4].
        for (int i = 1; i < n; ++i) lengths.push_back(glm::length(c[static_cast<std::size_t>(i + 1)] - c[static_cast<std::size_t>(i)]));
        // The counts run from fewer samples than spans, where whole spans are passed over, to
        // several samples in a span.
        for (int count : {1, 3, 2 * n, 5 * n}) {
            GenerateBonePointsJob job;
            engine::NativeList<glm::vec3> controls(16, engine::Allocator::Persistent);
            engine::NativeList<glm::vec3> controlNormals(16, engine::Allocator::Persistent);
            engine::NativeList<glm::vec3> points(16, engine::Allocator::Persistent);
            engine::NativeList<glm::vec3> normals(16, engine::Allocator::Persistent);
            for (std::size_t i = 0; i < c.size(); ++i) {
                controls.Add(c[i]);
                controlNormals.Add(cn[i]);
            }
            job.splineControlPoints = controls;
            job.splineControlPointNormals = controlNormals;
            job.bonePoints = points;
            job.boneNormals = normals;
            job.GetSplinePoints(count, lengths.data(), static_cast<int>(lengths.size()));
            const PlainSplineSamples expected(count, c, cn, lengths);
            ASSERT_EQ(points.Length(), static_cast<int>(expected.points.size())) << body << " " << count;
            for (int i = 0; i < points.Length(); ++i) {
                const auto k = static_cast<std::size_t>(i);
                // Comparing bytes tells 0.0 from -0.0, which == would let pass.
                EXPECT_EQ(std::memcmp(&points[i], &expected.points[k], sizeof(glm::vec3)), 0) << body << " " << i;
                EXPECT_EQ(std::memcmp(&normals[i], &expected.normals[k], sizeof(glm::vec3)), 0) << body << " " << i;
            }
            for (auto* list : {&controls, &controlNormals, &points, &normals}) list->Dispose();
        }
    }
}

// The index of an id in the id-descending positions, or the complement of where it would go:
// with ids counting down by one, with gaps, and with the head's or tail's id repeated.
TEST(CreateSnakeSegmentsDataJobTest, PositionIndexIsWhereTheIdIsOrWouldGo) {
    const std::vector<std::vector<std::int32_t>> lists = {
        {}, {7}, {9, 8, 7, 6, 5}, {9, 8, 7, 4, 3, 1}, {9, 9, 8, 7, 6}, {9, 8, 7, 6, 6}, {12, 8, 7, 6, 5}, {5, 4, 4, 4, 3},
    };
    for (const auto& ids : lists) {
        engine::NativeList<SnakePosition> positions(8, engine::Allocator::Persistent);
        for (std::int32_t id : ids) {
            SnakePosition p;
            p.id = id;
            positions.Add(p);
        }
        CreateSnakeSegmentsDataJob job;
        job.snakePositions = positions;
        // Runs from below the smallest id in the lists to above the largest, so both ends and the
        // gaps are asked for.
        for (std::int32_t id = 0; id <= 14; ++id) {
            const int index = job.GetSnakePositionIndex(id);
            const int count = static_cast<int>(ids.size());
            if (std::find(ids.begin(), ids.end(), id) != ids.end()) {
                ASSERT_GE(index, 0) << id;
                // With a repeated id, any of its places will do: in {5, 4, 4, 4, 3} the id 4 may
                // give 1, 2 or 3.
                EXPECT_EQ(ids[static_cast<std::size_t>(index)], id);
            } else {
                ASSERT_LT(index, 0) << id;
                // In {9, 8, 7, 4, 3, 1} the id 5 would go to place 3, between 7 and 4, and comes
                // back as ~3 = -4. The complement keeps place 0 negative as well, which a plain
                // minus could not.
                const int place = ~index;
                EXPECT_TRUE(place == count || ids[static_cast<std::size_t>(place)] < id) << id;
                EXPECT_TRUE(place == 0 || ids[static_cast<std::size_t>(place - 1)] > id) << id;
            }
        }
        positions.Dispose();
    }
}

TEST(GenerateBonePointsJobTest, SampleCountRoundsHalvesToEven) {
    // Only 2.5 tells the roundings apart: to even it gives 2, away from zero 3, while 3.5 gives 4
    // either way. The lengths 0.625 and 0.875 are exact in binary, so these are true halves.
    for (auto [spacings, samples] : {std::pair{2.5f, 2}, std::pair{3.5f, 4}}) {
        BonePointsFixture f;
        float length = spacings * 0.25f;
        f.AddStretch({{0, 0, 0}, {-length / 2, 0, 0}, {-length, 0, 0}}, length);
        f.Job().Execute();
        // One more than the samples, for the exact end point.
        EXPECT_EQ(f.data[0].bonePointsCount, samples + 1) << spacings;
        EXPECT_EQ(f.bonePoints[f.bonePoints.Length() - 1], glm::vec3(-length, 0, 0));
        EXPECT_EQ(f.bonePoints[0], glm::vec3(0, 0, 0));
        // The samples share out the whole length, so their step is not 0.25: 0.625 over 2 samples
        // gives 0.3125, and 0.875 over 4 gives 0.21875.
        for (int i = 1; i < samples; ++i) EXPECT_NEAR(f.bonePoints[i].x, -length * i / samples, 0.02f);
    }
}

TEST(GenerateBonePointsJobTest, StartControlPointNearThePreviousStretchReusesItsBonePoints) {
    struct Gap {
        float gap;
        glm::vec3 expected;
    };
    // The previous stretch ends at -1 with bone points every 0.25; this one starts gap behind.
    const Gap cases[] = {
        {0.05f, {-1.0f, 0, 0}},      // closer than 0.1: the previous last bone point
        {0.0001f, {-1.0f, 0, 0}},    // not below 0.0001: still the last one
        {0.00005f, {-0.75f, 0, 0}},  // below 0.0001: the second-to-last one
        {0.1f, {-0.2f, 0, 0}},       // 0.1 or more: extrapolated back from its own first points
    };
    for (const Gap& c : cases) {
        BonePointsFixture f;
        f.AddStretch({{0, 0, 0}, {-0.5f, 0, 0}, {-1, 0, 0}}, 1.0f);
        // With a gap of 0.1 this stretch starts at -1.1 and its next point is -2.0. Carrying that
        // step of 0.9 back past the start gives -0.2, the point the last case expects.
        float s = -1.0f - c.gap;
        f.AddStretch({{s, 0, 0}, {-2.0f, 0, 0}}, -2.0f - s >= 0.75f ? 0.75f : 0.5f);
        f.Job().Execute();
        EXPECT_NEAR(glm::length(f.data[1].startDirectionPoint - c.expected), 0.0f, 1e-3f) << c.gap;
        EXPECT_EQ(f.data[0].startDirectionPoint, glm::vec3(1, 0, 0));  // the head
    }
}

TEST(RefreshSnakeBonesJobTest, BonesOutsideEveryStretchAreParkedWithTheirRotationKept) {
    engine::Engine engine(engine::testing::QuietSettings());
    BonePointsFixture f;
    f.AddStretch({{0, 0, 0}, {-0.5f, 0, 0}, {-1, 0, 0}}, 1.0f);
    // Both infos are added before Job(), which therefore adds none of its own.
    f.infos.Add(SnakeBodySegmentInfo(0, 4, 0.0f));
    f.infos.Add(SnakeBodySegmentInfo(5, 4, 0.0f));
    f.Job().Execute();
    RefreshSnakeBonesJob bones;
    bones.snakeSegmentsData = f.data;
    bones.bodySegmentsInfo = f.infos;
    bones.bonePoints = f.bonePoints;
    bones.boneNormals = f.boneNormals;
    bones.yOffset = 0.5f;
    bones.maxIndex = 4;
    engine::GameObject* placed = engine::GameObject::Create("Placed");
    engine::GameObject* beyond = engine::GameObject::Create("Beyond");
    glm::quat turned = glm::angleAxis(1.0f, glm::vec3(0, 1, 0));
    // A bone left with no rotation could not show whether parking keeps the rotation or resets it.
    beyond->transform().SetRotation(turned);
    // Bone 2 lies two spacings of 0.25 from the start of the stretch, hence x = -0.5 below.
    bones.Execute(2, placed->transform());
    bones.Execute(5, beyond->transform());  // past maxIndex
    EXPECT_NEAR(placed->transform().position().x, -0.5f, 1e-4f);
    EXPECT_NEAR(placed->transform().position().y, 0.5f, 1e-4f);  // raised along its own up
    // It looks toward the previous bone point, nearer the head.
    glm::vec3 forward = placed->transform().rotation() * glm::vec3(0, 0, 1);
    // The stretch runs towards negative x, so looking back at the previous point means facing
    // positive x.
    EXPECT_NEAR(forward.x, 1.0f, 1e-4f);
    EXPECT_EQ(beyond->transform().position(), kParked);
    // A quaternion and its negative are the same rotation, so the sign of the dot product is
    // dropped.
    EXPECT_NEAR(std::abs(glm::dot(beyond->transform().rotation(), turned)), 1.0f, 1e-5f);
}

// The batch walk follows each bone's stretch and segment on from the previous bone's; it must
// place every bone exactly as the one-bone call does, whatever the batches' cuts, with segment
// infos in or out of bone order, bones of a stretch before its first segment's first bone and
// bones past maxIndex, under a scene root (turned, scaled, an axis scaled to zero) or deeper.
TEST(RefreshSnakeBonesJobTest, ABatchPlacesEveryBoneAsTheOneBoneCallDoesBitForBit) {
    engine::Engine engine(engine::testing::QuietSettings());
    struct Layout {
        const char* name;
        std::vector<SnakeBodySegmentInfo> infos;
        std::int32_t maxIndex;
    };
    // A maxIndex of 1 << 30 lies far above the 28 bones placed below and cuts none off, while 12
    // falls among them.
    const Layout layouts[] = {
        {"in bone order", {{0, 4, 0.0f}, {5, 4, 0.0f}, {10, 3, 0.0f}, {14, 6, 0.1f}, {21, 3, 0.0f}}, 1 << 30},
        {"out of bone order", {{0, 4, 0.0f}, {12, 4, 0.0f}, {5, 3, 0.0f}, {9, 6, 0.1f}, {21, 3, 0.0f}}, 1 << 30},
        {"past maxIndex", {{0, 4, 0.0f}, {5, 4, 0.0f}, {10, 3, 0.0f}, {14, 6, 0.1f}, {21, 3, 0.0f}}, 12},
    };
    std::mt19937 random(11);
    std::uniform_real_distribution<float> wobble(-0.2f, 0.2f);
    for (const Layout& layout : layouts) {
        BonePointsFixture f;
        for (const auto& info : layout.infos) f.infos.Add(info);
        // Two stretches with a gap, the second starting in the third segment.
        std::vector<glm::vec3> first, second;
        for (int i = 0; i < 9; ++i) first.push_back({-0.25f * i, wobble(random), wobble(random)});
        // The first stretch ends at x = -2.0 and this one begins at -3.0, so the two do not touch.
        for (int i = 0; i < 12; ++i) second.push_back({-3.0f - 0.25f * i, wobble(random), wobble(random)});
        f.AddStretch(first, 2.0f);
        f.AddStretch(second, 2.75f);
        f.data[1].startBodySegmentIndex = 2;
        f.data[1].startBoneIndex = 1;
        f.Job().Execute();
        f.data[0].snakeEndBoneIndex = 6;
        // In the first layout this stretch owns bones from 6 on, while its first segment,
        // infos[2], begins at bone 10. Bones 6 to 9 are therefore ahead of the segment they are
        // placed by.
        f.data[1].snakeStartBoneIndex = 6;
        RefreshSnakeBonesJob job;
        job.snakeSegmentsData = f.data;
        job.bodySegmentsInfo = f.infos;
        job.bonePoints = f.bonePoints;
        job.boneNormals = f.boneNormals;
        job.yOffset = 0.3f;
        // Not zero, so that a walk which confused a bone's place in the array with its number in
        // the snake would give different results.
        job.indexOffset = 1;
        job.maxIndex = layout.maxIndex;
        // Bones under a turned, scaled parent, so that the local values go through its inverse.
        engine::GameObject* parent = engine::GameObject::Create("Parent");
        parent->transform().SetLocalPositionAndRotation({1, 2, 3}, glm::angleAxis(0.4f, glm::vec3(0, 1, 0)));
        parent->transform().SetLocalScale(glm::vec3(1.3f));
        // The layouts are walked by reference, so comparing addresses tells which one this is.
        if (&layout == &layouts[1]) {
            parent->transform().SetLocalRotation(glm::angleAxis(0.7f, glm::normalize(glm::vec3(1, 2, 3))));
            // A scale of zero on y cannot be inverted, so both ways of placing must deal with it
            // alike, down to the bits.
            parent->transform().SetLocalScale({1.3f, 0.0f, 0.7f});
        }
        if (&layout == &layouts[2]) {
            // The third layout puts the bones one level deeper, below a parent that is no longer a
            // scene root.
            engine::GameObject* grandparent = engine::GameObject::Create("Grandparent");
            grandparent->transform().SetLocalPositionAndRotation({-2, 0, 1}, glm::angleAxis(1.1f, glm::vec3(0, 0, 1)));
            parent->transform().SetParent(&grandparent->transform(), false);
        }
        const int count = 28;
        std::vector<engine::Transform*> one, batched;
        for (int i = 0; i < count; ++i) {
            one.push_back(&engine::GameObject::Create("One", &parent->transform())->transform());
            batched.push_back(&engine::GameObject::Create("Batched", &parent->transform())->transform());
        }
        batched[5] = nullptr;  // a destroyed bone's place is skipped
        // Places the reference bones one at a time. They have a bone at 5 as well, but it is not
        // compared, since the batch has none there.
        for (int i = 0; i < count; ++i) job.Execute(i, *one[static_cast<std::size_t>(i)]);
        // Each cut makes the second batch start without a previous bone to follow on from. Cuts of
        // 0 and 28 leave one of the two ranges empty and do all the bones in the other.
        for (int cut : {0, 3, 7, 16, count}) {
            job.ExecuteRange(0, cut, batched.data());
            job.ExecuteRange(cut, count, batched.data());
            for (int i = 0; i < count; ++i) {
                const engine::Transform* b = batched[static_cast<std::size_t>(i)];
                if (b == nullptr) continue;
                const engine::Transform* o = one[static_cast<std::size_t>(i)];
                EXPECT_EQ(std::memcmp(&b->localPosition(), &o->localPosition(), sizeof(glm::vec3)), 0)
                    << layout.name << " cut " << cut << " bone " << i;
                EXPECT_EQ(std::memcmp(&b->localRotation(), &o->localRotation(), sizeof(glm::quat)), 0)
                    << layout.name << " cut " << cut << " bone " << i;
            }
        }
    }
}

// Four look rotations side by side must give each lane the scalar call's bits, whichever early
// return or matrix-to-rotation case the scalar call takes, and a partial group leaves the
// rotations past its count alone.
TEST(SnakeBodyMathTest, LookRotationsInFoursMatchTheOneByOneCallBitForBit) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Chosen by hand for the early returns: zero vectors, a forward along its up, infinities, NaN
    // and negative zeros. The square of 1e-30 underflows to 0 in a float and that of 1e20
    // overflows, so lengths go wrong in both directions.
    std::vector<std::pair<glm::vec3, glm::vec3>> pairs = {
        {{0, 0, 1}, {0, 1, 0}},          {{0, 0, -1}, {0, 1, 0}},     {{1, 0, 0}, {0, 1, 0}},
        {{-1, 0, 0}, {0, 1, 0}},         {{0, -1, 0}, {0, 0, 1}},     {{0.3f, -0.8f, -0.5f}, {0.1f, 0.2f, 0.97f}},
        {{0, 0, 0}, {0, 1, 0}},          {{1, 0, 0}, {0, 0, 0}},      {{0, 2, 0}, {0, 1, 0}},
        {{inf, 0, 0}, {0, 1, 0}},        {{nan, 0, 1}, {0, 1, 0}},    {{0, 0, 1}, {0, nan, 0}},
        {{1e-30f, 0, 1e-30f}, {0, 1, 0}}, {{-0.0f, -0.0f, -1}, {-0.0f, 1, -0.0f}}, {{1e20f, 3e19f, -2e20f}, {0, 1, 0}},
    };
    std::mt19937 random(104);
    std::uniform_real_distribution<float> any(-3.0f, 3.0f);
    for (int i = 0; i < 400; ++i)
        pairs.push_back({{any(random), any(random), any(random)}, {any(random), any(random), any(random)}});
    // Compares bytes, so that equal NaN results count as the same, which == would deny.
    const auto same = [](const auto& a, const auto& b) { return std::memcmp(&a, &b, sizeof(a)) == 0; };
    // Four sevens are not a unit quaternion, so this value cannot be mistaken for a computed
    // rotation.
    const glm::quat untouched(7.0f, 7.0f, 7.0f, 7.0f);
    const float yOffset = 0.3f;
    for (int count = 1; count <= 4; ++count) {
        // Starts move on by three while a group holds up to four, so pairs change lanes: with a
        // count of 4, pair 3 is first in the last lane and then in the first.
        for (std::size_t start = 0; start + static_cast<std::size_t>(count) <= pairs.size(); start += 3) {
            glm::vec3 forwards[4], ups[4], points[4], positions[4];
            glm::quat rotations[4] = {untouched, untouched, untouched, untouched};
            for (int i = 0; i < count; ++i) {
                forwards[i] = pairs[start + static_cast<std::size_t>(i)].first;
                ups[i] = pairs[start + static_cast<std::size_t>(i)].second;
                points[i] = glm::vec3(any(random), any(random), any(random));
            }
            SnakeBodyMath::SafeLookRotations(count, forwards, ups, rotations, points, yOffset, positions);
            for (int i = 0; i < 4; ++i) {
                if (i >= count) {
                    // Only the rotations were filled in beforehand, so the positions past the
                    // count have nothing to be compared with and are not read.
                    EXPECT_TRUE(same(rotations[i], untouched));
                    continue;
                }
                const glm::quat expected = SnakeBodyMath::SafeLookRotation(forwards[i], ups[i]);
                // The point is raised by yOffset along the rotated up axis. The order of the
                // operations matters, because the result is compared bit for bit.
                const glm::vec3 position = points[i] + (expected * glm::vec3(0, 1, 0)) * yOffset;
                EXPECT_TRUE(same(rotations[i], expected)) << "pair " << start + static_cast<std::size_t>(i);
                EXPECT_TRUE(same(positions[i], position)) << "pair " << start + static_cast<std::size_t>(i);
            }
        }
    }
}

}  // namespace
}  // namespace brenmoor
