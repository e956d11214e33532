// The path history on its own: the insertion rule with its three outcomes, renumbering,
// interpolation at the ends of the path, directions, trimming, the egg layout and the
// ground maps.
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "simulation/level/GroundMapBuffers.h"
#include "simulation/snake/SnakePositionBuffer.h"

namespace brenmoor {
namespace {

// A point of the path as the tests name it: ground position, time and the snake's length.
struct Point {
    float x = 0.0f;
    float z = 0.0f;
    float time = 0.0f;
    float currentLength = 0.0f;
};

// What a stored point is expected to hold.
struct Expected {
    std::int32_t id;
    float x;
    float z;
    float length;
    float distanceTravelled;
    float time;
    float currentLength;
};

// A buffer on flat ground without maps, built oldest first through the insertion rule.
class Path {
public:
    explicit Path(const std::vector<Point>& oldestFirst) : buffer(true) {
        for (const Point& p : oldestFirst)
            EXPECT_TRUE(buffer.TryInsertNewPosition(0, glm::vec3(p.x, 0.0f, p.z), p.time, p.currentLength));
    }
    ~Path() { buffer.Destroy(); }
    Path(const Path&) = delete;
    Path& operator=(const Path&) = delete;

    SnakePositionBuffer buffer;
};

void ExpectPoint(const SnakePosition& actual, const Expected& e, const char* what) {
    SCOPED_TRACE(what);
    EXPECT_EQ(actual.id, e.id);
    EXPECT_NEAR(actual.position.x, e.x, 1e-5f);
    EXPECT_NEAR(actual.position.z, e.z, 1e-5f);
    EXPECT_NEAR(actual.length, e.length, 1e-5f);
    EXPECT_NEAR(actual.distanceTravelled, e.distanceTravelled, 1e-5f);
    EXPECT_NEAR(actual.time, e.time, 1e-5f);
    EXPECT_NEAR(actual.currentLength, e.currentLength, 1e-5f);
}

void ExpectPath(const SnakePositionBuffer& buffer, const std::vector<Expected>& newestFirst) {
    ASSERT_EQ(buffer.positionCount(), static_cast<int>(newestFirst.size()));
    for (std::size_t i = 0; i < newestFirst.size(); ++i)
        ExpectPoint(buffer.GetPositionAt(static_cast<int>(i)), newestFirst[i], ("point " + std::to_string(i)).c_str());
}

TEST(SnakePositionBufferTest, InsertionTable) {
    const float root2 = std::sqrt(2.0f);
    struct Case {
        const char* name;
        std::vector<Point> path;  // oldest first
        int index;
        Point inserted;
        bool withLength;  // the inserted point's current length is given
        bool result;
        std::vector<Expected> after;  // newest first
    };
    const std::vector<Point> line = {{0, 0, 0, 0}, {2, 0, 1, 2}, {4, 0, 2, 4}, {6, 0, 3, 6}};
    const std::vector<Expected> lineAsStored = {
        {4, 6, 0, 2, 6, 3, 6}, {3, 4, 0, 2, 4, 2, 4}, {2, 2, 0, 2, 2, 1, 2}, {1, 0, 0, 0, 0, 0, 0}};
    const Case cases[] = {
        {"into an empty buffer, no length given", {}, 0, {2, 7, 1.5f, 99}, false, true, {{1, 2, 7, 0, 0, 1.5f, 0}}},
        {"into an empty buffer, length given", {}, 0, {2, 7, 1.5f, 3}, true, true, {{1, 2, 7, 0, 0, 1.5f, 3}}},
        {"a new head",
         line,
         0,
         {6, 3, 4, 9},
         true,
         true,
         {{5, 6, 3, 3, 9, 4, 9},
          {4, 6, 0, 2, 6, 3, 6},
          {3, 4, 0, 2, 4, 2, 4},
          {2, 2, 0, 2, 2, 1, 2},
          {1, 0, 0, 0, 0, 0, 0}}},
        {"on the newest point: the snake stood still",
         line,
         0,
         {6, 0, 5, 1},
         true,
         false,
         {{4, 6, 0, 2, 6, 5, 6}, {3, 4, 0, 2, 4, 2, 4}, {2, 2, 0, 2, 2, 1, 2}, {1, 0, 0, 0, 0, 0, 0}}},
        {"on an older point: that point takes the new time",
         line,
         2,
         {2, 0, 1.5f, 1},
         true,
         false,
         {{4, 6, 0, 2, 6, 3, 6}, {3, 4, 0, 2, 4, 2, 4}, {2, 2, 0, 2, 2, 1.5f, 2}, {1, 0, 0, 0, 0, 0, 0}}},
        {"within 1e-5 of the newer neighbour", line, 2, {4.000002f, 0, 1.5f, 1}, true, false, lineAsStored},
        // Between the points at x 2 and 4, off the line: every newer point is renumbered and
        // its distance travelled recomputed; only the direct newer neighbour's length changes;
        // the current length is interpolated by time.
        {"in the middle",
         line,
         2,
         {3, 1, 1.5f, 99},
         false,
         true,
         {{5, 6, 0, 2, 2 + 2 * root2 + 2, 3, 6},
          {4, 4, 0, root2, 2 + 2 * root2, 2, 4},
          {3, 3, 1, root2, 2 + root2, 1.5f, 3},
          {2, 2, 0, 2, 2, 1, 2},
          {1, 0, 0, 0, 0, 0, 0}}},
        // Older than everything stored: id 1 (never below), distance just behind the oldest.
        {"behind the oldest point",
         {{2, 0, 1, 2}, {4, 0, 2, 4}},
         2,
         {0, 0, 0, 0},
         true,
         true,
         {{3, 4, 0, 2, 4, 2, 4}, {2, 2, 0, 2, 2, 1, 2}, {1, 0, 0, 0, 0, 0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Path path(c.path);
        const std::optional<float> length =
            c.withLength ? std::optional<float>(c.inserted.currentLength) : std::nullopt;
        EXPECT_EQ(path.buffer.TryInsertNewPosition(c.index, glm::vec3(c.inserted.x, 0.0f, c.inserted.z),
                                                   c.inserted.time, length),
                  c.result);
        ExpectPath(path.buffer, c.after);
    }
}

TEST(SnakePositionBufferTest, InterpolationTable) {
    // Ids 1..3, distances 0, 2, 4, times 0, 1, 2.
    const std::vector<Point> line = {{0, 0, 0, 0}, {2, 0, 1, 2}, {4, 0, 2, 4}};
    const Expected newest{3, 4, 0, 2, 4, 2, 4};
    const Expected oldest{1, 0, 0, 0, 0, 0, 0};
    struct Case {
        const char* name;
        bool byTime;
        float key;
        int index;
        Expected result;
    };
    const Case cases[] = {
        {"a time after the newest", true, 5.0f, 1, newest},
        {"the newest time itself", true, 2.0f, 1, newest},
        {"a time before the oldest", true, -1.0f, 3, oldest},
        {"between two points", true, 0.5f, 2, {1, 1, 0, 1, 1, 0.5f, 1}},
        {"exactly on a middle point", true, 1.0f, 1, {2, 2, 0, 0, 2, 1, 2}},
        {"the oldest time itself", true, 0.0f, 2, {1, 0, 0, 0, 0, 0, 0}},
        {"a distance beyond the newest", false, 10.0f, 1, newest},
        {"a distance beyond the oldest", false, -1.0f, 3, oldest},
        {"a distance between two points", false, 3.0f, 1, {2, 3, 0, 1, 3, 1.5f, 3}},
    };
    Path path(line);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SnakePosition result;
        const int index = c.byTime ? path.buffer.GenerateTimeLerpedSnakePosition(c.key, result)
                                   : path.buffer.GenerateDistanceTravelledLerpedSnakePosition(c.key, result);
        EXPECT_EQ(index, c.index);
        ExpectPoint(result, c.result, "result");
    }

    // Two newest points at one time: the search meets the older one first, and the head is
    // made between the two from it.
    Path sharedTime({{0, 0, 0, 0}, {2, 0, 2, 2}, {4, 0, 2, 4}});
    SnakePosition between;
    EXPECT_EQ(sharedTime.buffer.GenerateTimeLerpedSnakePosition(2.0f, between), 1);
    EXPECT_EQ(between.id, 2);

    // An empty history has nothing to read: the zero record, index 0.
    Path empty({});
    for (bool byTime : {true, false}) {
        SnakePosition result;
        result.id = 7;
        const int index = byTime ? empty.buffer.GenerateTimeLerpedSnakePosition(1.0f, result)
                                 : empty.buffer.GenerateDistanceTravelledLerpedSnakePosition(1.0f, result);
        EXPECT_EQ(index, 0);
        ExpectPoint(result, {0, 0, 0, 0, 0, 0, 0}, byTime ? "empty by time" : "empty by distance");
    }
}

// The search from a guess must give the plain search's answer bit for bit, from any guess:
// on a regular path, where rounding leaves several points at one distance (the plain search
// then picks one by its path), and once a distance that is not a number was stored (the
// history is then unordered), with keys on, between and beyond the stored distances.
TEST(SnakePositionBufferTest, DistanceSearchFromAGuessMatchesThePlainSearch) {
    const float nan = std::nanf("");
    const float infinity = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        std::vector<Point> oldestFirst;
        bool tied;  // the fixture holds neighbours at one distance
    };
    std::vector<Point> regular;
    for (int i = 0; i < 40; ++i)
        regular.push_back({0.5f * static_cast<float>(i), 0.0f, 0.1f * static_cast<float>(i), 5});
    // Steps of 1e-4 after 10000 travelled are lost in the sum: five points at 10000.
    std::vector<Point> tied = {{0, 0, 0, 5}, {5000, 0, 1, 5}, {0, 0, 2, 5}};
    for (int i = 1; i <= 4; ++i)
        tied.push_back({1e-4f * static_cast<float>(i), 0.0f, 2.0f + 0.1f * static_cast<float>(i), 5});
    tied.push_back({3, 0, 3, 5});
    std::vector<Point> withNotANumber = {{0, 0, 0, 5},   {1, 0, 1, 5}, {2, 0, 2, 5},
                                         {nan, 0, 3, 5}, {4, 0, 4, 5}, {5, 0, 5, 5}};
    const Case cases[] = {{"regular", regular, false},
                          {"tied distances", tied, true},
                          {"a distance not a number", withNotANumber, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Path path(c.oldestFirst);
        const SnakePositionBuffer& buffer = path.buffer;
        bool tiedNeighbours = false;
        for (int i = 1; i < buffer.positionCount(); ++i)
            tiedNeighbours |=
                buffer.GetPositionAt(i).distanceTravelled == buffer.GetPositionAt(i - 1).distanceTravelled;
        ASSERT_EQ(tiedNeighbours, c.tied);
        std::vector<float> keys = {nan, infinity, -infinity, -1.0f, 1e9f};
        for (int i = 0; i < buffer.positionCount(); ++i) {
            const float d = buffer.GetPositionAt(i).distanceTravelled;
            keys.insert(keys.end(), {d, std::nextafter(d, infinity), std::nextafter(d, -infinity), d + 0.25f});
        }
        for (float key : keys) {
            SnakePosition expected;
            const int expectedIndex = buffer.GenerateDistanceTravelledLerpedSnakePosition(key, expected);
            for (int hint = -3; hint <= buffer.positionCount() + 3; ++hint) {
                SnakePosition actual;
                const int index = buffer.GenerateDistanceTravelledLerpedSnakePosition(key, actual, hint);
                ASSERT_EQ(index, expectedIndex) << "key " << key << " hint " << hint;
                ASSERT_EQ(std::memcmp(&actual, &expected, sizeof(SnakePosition)), 0)
                    << "key " << key << " hint " << hint;
            }
        }
    }
    // Emptied, the history is ordered again; the search from a guess still agrees.
    Path reused(withNotANumber);
    reused.buffer.Clear();
    for (const Point& p : regular)
        reused.buffer.TryInsertNewPosition(0, glm::vec3(p.x, 0.0f, p.z), p.time, p.currentLength);
    SnakePosition plain;
    SnakePosition guessed;
    EXPECT_EQ(reused.buffer.GenerateDistanceTravelledLerpedSnakePosition(7.3f, guessed, 3),
              reused.buffer.GenerateDistanceTravelledLerpedSnakePosition(7.3f, plain));
    EXPECT_EQ(std::memcmp(&plain, &guessed, sizeof(SnakePosition)), 0);
}

TEST(SnakePositionBufferTest, DirectionTable) {
    struct Case {
        const char* name;
        std::vector<Point> path;
        int index;
        glm::vec3 direction;
    };
    const Case cases[] = {
        {"along +x", {{0, 0, 0, 0}, {2, 0, 1, 0}}, 0, {1, 0, 0}},
        {"diagonal, normalised", {{0, 0, 0, 0}, {3, 4, 1, 0}}, 0, {0.6f, 0, 0.8f}},
        {"the last point", {{0, 0, 0, 0}, {2, 0, 1, 0}}, 1, {0, 0, 1}},
        {"beyond the last point", {{0, 0, 0, 0}, {2, 0, 1, 0}}, 5, {0, 0, 1}},
        {"an empty buffer", {}, 0, {0, 0, 1}},
        // Kept apart by the insertion rule (not on the older point) but within 1e-5.
        {"two points at the same place", {{1, 1, 0, 0}, {1.000005f, 1, 1, 0}}, 0, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Path path(c.path);
        const glm::vec3 d = path.buffer.GetDirection(c.index);
        EXPECT_NEAR(d.x, c.direction.x, 1e-6f);
        EXPECT_EQ(d.y, c.direction.y);
        EXPECT_NEAR(d.z, c.direction.z, 1e-6f);
    }
}

TEST(SnakePositionBufferTest, TrimmingTable) {
    // Times 0, 1, 1, 2 oldest first.
    const std::vector<Point> path = {{0, 0, 0, 0}, {1, 0, 1, 0}, {2, 0, 1, 0}, {3, 0, 2, 0}};
    struct Case {
        float cut;
        std::vector<float> timesLeft;  // newest first
    };
    const Case cases[] = {
        {-1.0f, {2, 1, 1, 0}}, {0.0f, {2, 1, 1, 0}}, {0.5f, {2, 1, 1}}, {1.0f, {2, 1, 1}},  // equal times stay
        {1.5f, {2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cut);
        Path trimmed(path);
        trimmed.buffer.TrimSnakePositionsBeforeTime(c.cut);
        ASSERT_EQ(trimmed.buffer.positionCount(), static_cast<int>(c.timesLeft.size()));
        for (std::size_t i = 0; i < c.timesLeft.size(); ++i)
            EXPECT_EQ(trimmed.buffer.GetPositionAt(static_cast<int>(i)).time, c.timesLeft[i]);
        EXPECT_EQ(trimmed.buffer.GetPositionAt(trimmed.buffer.positionCount() - 1).length, 0.0f)
            << "the oldest point left has no older neighbour";
        if (c.timesLeft.size() > 1) {
            EXPECT_EQ(trimmed.buffer.GetPositionAt(0).length, 1.0f) << "the others keep theirs";
        }
    }

    // A range removal outside the list is the list's own error.
    Path ranged(path);
    EXPECT_THROW(ranged.buffer.RemoveSnakePositionsRange(2, 3), std::out_of_range);
    ranged.buffer.RemoveSnakePositionsRange(1, 2);
    ExpectPath(ranged.buffer, {{4, 3, 0, 1, 3, 2, 0}, {1, 0, 0, 0, 0, 0, 0}});
}

// Every way the history changes, and what its stamp tells a reader that kept copies of its
// points: a new revision, or the same one with the points kept where the front shift says.
TEST(SnakePositionBufferTest, StampFollowsEveryChange) {
    // x = 0 .. 4 at times 0 .. 4, oldest first.
    const std::vector<Point> path = {{0, 0, 0, 1}, {1, 0, 1, 1}, {2, 0, 2, 1}, {3, 0, 3, 1}, {4, 0, 4, 1}};
    struct Case {
        const char* what;
        std::function<void(SnakePositionBuffer&)> change;
        bool edited;
        int frontShift;
        bool oldestLengthZeroed = false;
    };
    const auto segments = [](SnakePositionBuffer& b) {
        engine::NativeArray<glm::vec3> points(2, engine::Allocator::Persistent);
        points[0] = glm::vec3(2.5f, 0, 1);
        points[1] = glm::vec3(1.5f, 0, 1);
        int index = 0;
        b.TryInsertNewPositions(points, 3.5f, 0.0f, 1.0f, 1.0f, index);
        points.Dispose();
    };
    const Case cases[] = {
        {"a new head", [](SnakePositionBuffer& b) { b.TryInsertNewPosition(0, glm::vec3(5, 0, 0), 5.0f, 1.0f); }, false,
         1},
        {"a head on the newest", [](SnakePositionBuffer& b) { b.TryInsertNewPosition(0, glm::vec3(4, 0, 0), 5.0f); },
         true, 0},
        {"a head too close", [](SnakePositionBuffer& b) { b.TryInsertNewPosition(1, glm::vec3(4, 0, 0), 3.5f); }, false,
         0},
        {"a point in the past", [](SnakePositionBuffer& b) { b.TryInsertNewPosition(2, glm::vec3(2.5f, 0, 1), 2.5f); },
         true, 0},
        {"a point behind the oldest",
         [](SnakePositionBuffer& b) { b.TryInsertNewPosition(5, glm::vec3(-1, 0, 0), -1.0f); }, true, 0},
        {"segments", segments, true, 0},
        {"newest removed", [](SnakePositionBuffer& b) { b.RemoveSnakePositionsRange(0, 2); }, true, 0},
        {"oldest removed", [](SnakePositionBuffer& b) { b.RemoveSnakePositionsRange(3, 2); }, false, 0},
        {"middle removed", [](SnakePositionBuffer& b) { b.RemoveSnakePositionsRange(1, 2); }, true, 0},
        {"nothing removed", [](SnakePositionBuffer& b) { b.RemoveSnakePositionsRange(2, 0); }, false, 0},
        {"trimmed", [](SnakePositionBuffer& b) { b.TrimSnakePositionsBeforeTime(1.5f); }, false, 0, true},
        {"time offset", [](SnakePositionBuffer& b) { b.AddTimeOffsetToSnakePositions(0.5f); }, true, 0},
        {"egg layout", [](SnakePositionBuffer& b) { b.RefreshEggPositions(glm::vec3(0, 0, 0), glm::vec3(0, 0, 9)); },
         true, 0},
        {"cleared", [](SnakePositionBuffer& b) { b.Clear(); }, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Path history(path);
        std::vector<SnakePosition> before;
        for (int i = 0; i < history.buffer.positionCount(); ++i) before.push_back(history.buffer.GetPositionAt(i));
        const SnakePositionBufferStamp stamp = history.buffer.stamp();
        SnakePositionBuffer job = history.buffer;  // a job's copy changes what the owner reads
        c.change(job);
        const SnakePositionBufferStamp now = history.buffer.stamp();
        EXPECT_EQ(now.revision != stamp.revision, c.edited);
        EXPECT_EQ(now.frontShift - stamp.frontShift, c.frontShift);
        if (c.edited) continue;
        const int count = history.buffer.positionCount();
        for (int i = 0; i < static_cast<int>(before.size()); ++i) {
            const int at = i + c.frontShift;
            if (at < 0 || at >= count) continue;
            SnakePosition expected = before[static_cast<std::size_t>(i)];
            if (c.oldestLengthZeroed && at == count - 1) expected.length = 0.0f;
            const SnakePosition& kept = history.buffer.GetPositionAt(at);
            EXPECT_EQ(kept.id, expected.id) << i;
            EXPECT_EQ(kept.position, expected.position) << i;
            EXPECT_EQ(kept.length, expected.length) << i;
            EXPECT_EQ(kept.distanceTravelled, expected.distanceTravelled) << i;
            EXPECT_EQ(kept.time, expected.time) << i;
            EXPECT_EQ(kept.currentLength, expected.currentLength) << i;
        }
    }
}

TEST(SnakePositionBufferTest, SegmentPointsAreTimedBackFromTheHead) {
    // Body points head end first, 1 unit behind the head, at speed 2: the head was at the
    // tail-most point (4 + 1) / 2 s before the message time, and one second later at each
    // point 2 units further on.
    Path path({});
    engine::NativeArray<glm::vec3> points(3, engine::Allocator::Persistent);
    points[0] = glm::vec3(4, 0, 0);
    points[1] = glm::vec3(2, 0, 0);
    points[2] = glm::vec3(0, 0, 0);
    EXPECT_FLOAT_EQ(SnakePositionBuffer::GetDistanceSum(points), 4.0f);
    int insertionIndex = -1;
    EXPECT_EQ(path.buffer.TryInsertNewPositions(points, 10.0f, 1.0f, 7.0f, 2.0f, insertionIndex), 3);
    EXPECT_EQ(insertionIndex, 0);
    ExpectPath(path.buffer, {{3, 4, 0, 2, 4, 9.5f, 7}, {2, 2, 0, 2, 2, 8.5f, 7}, {1, 0, 0, 0, 0, 7.5f, 7}});
    points.Dispose();

    EXPECT_EQ(path.buffer.GetInsertionIndex(9.0f), 1);
    EXPECT_EQ(path.buffer.GetInsertionIndex(7.0f), 3);
    EXPECT_EQ(path.buffer.GetInsertionIndexReversed(9.0f, 2), 2);
    EXPECT_EQ(path.buffer.GetInsertionIndexReversed(7.0f, 2), -1);
    EXPECT_EQ(path.buffer.GetInsertionIndexReversed(9.0f, -3), -3);
}

TEST(SnakePositionBufferTest, EggLayoutLaysTheBodyStraightAwayFromTheEgg) {
    Path path({{0, 0, 0, 0}, {2, 0, 1, 0}, {4, 0, 2, 0}});
    path.buffer.RefreshEggPositions(glm::vec3(0, 0, 0), glm::vec3(0, 0, 10));
    ExpectPath(path.buffer, {{3, 0, 10, 2, 4, 2, 0}, {2, 0, 8, 2, 2, 1, 0}, {1, 0, 6, 0, 0, 0, 0}});
    // In the egg itself there is no direction: the whole body lies on the head.
    path.buffer.RefreshEggPositions(glm::vec3(5, 0, 5), glm::vec3(5, 0, 5));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(path.buffer.GetPositionAt(i).position.x, 5.0f);
        EXPECT_EQ(path.buffer.GetPositionAt(i).position.z, 5.0f);
    }
}

TEST(SnakePositionBufferTest, HeightsAndNormalsComeFromTheGroundUnlessIgnored) {
    GroundMapBuffers ground(1, 1, Bounds(glm::vec3(0.0f), glm::vec3(0.0f)), std::vector<float>{4.0f},
                            std::vector<glm::vec3>{{1, 0, 0}});
    struct Case {
        bool ignoreGroundMap;
        float givenHeight;
        float height;
        glm::vec3 normal;
    };
    const Case cases[] = {{false, 9.0f, 4.0f, {1, 0, 0}}, {true, 9.0f, 9.0f, {0, 1, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ignoreGroundMap);
        SnakePositionBuffer buffer =
            c.ignoreGroundMap ? SnakePositionBuffer(true) : SnakePositionBuffer(ground.groundMaps);
        EXPECT_EQ(buffer.ignoreGroundMap, c.ignoreGroundMap);
        ASSERT_TRUE(buffer.TryInsertNewPosition(0, glm::vec3(1, c.givenHeight, 1), 0.0f, 1.0f));
        ASSERT_TRUE(buffer.TryInsertNewPosition(0, glm::vec3(3, c.givenHeight, 1), 1.0f, 1.0f));
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(buffer.GetPositionAt(i).position.y, c.height);
            EXPECT_EQ(buffer.GetPositionAt(i).surfaceNormal, c.normal);
        }
        // The egg layout takes its heights the same way.
        buffer.RefreshEggPositions(glm::vec3(0, c.givenHeight, 0), glm::vec3(2, c.givenHeight, 2));
        EXPECT_EQ(buffer.GetPositionAt(1).position.y, c.height);
        EXPECT_EQ(buffer.GetPositionAt(1).surfaceNormal, c.normal);
        buffer.Destroy();
    }
}

// The segment points merged at once give, bit for bit, what the insertion rule gives point by
// point: on an empty history, one that ends behind the message, one reaching past it (its
// newest points must be passed), with points on the same place and on a sloping ground.
TEST(SnakePositionBufferTest, SegmentPointsMergeAsTheRuleDoesPointByPoint) {
    GroundMapBuffers ground(2, 2, Bounds(glm::vec3(0.0f), glm::vec3(10.0f, 1.0f, 10.0f)),
                            std::vector<float>{0.0f, 1.0f, 2.0f, 5.0f},
                            std::vector<glm::vec3>{{0, 1, 0}, {0.1f, 0.9f, 0}, {0, 0.8f, 0.2f}, {0.3f, 0.7f, 0.1f}});
    // The rule as written: each point, tail first, timed on from its stored neighbour.
    const auto byRule = [](SnakePositionBuffer& b, const engine::NativeArray<glm::vec3>& points, float time,
                           float headDistance, float currentLength, float speed, int& index) {
        float t = time - (SnakePositionBuffer::GetDistanceSum(points) + headDistance) / speed;
        index = b.GetInsertionIndex(t);
        int inserted = 0;
        for (int i = points.Length() - 1; i >= 0; --i) {
            const bool inside = index >= 0 && index < b.positionCount();
            if (inside) t += GroundDistance(points[i], b.GetPositionAt(index).position) / speed;
            if (b.TryInsertNewPosition(index, points[i], t, currentLength)) ++inserted;
            if (inside) index = b.GetInsertionIndexReversed(t, index);
        }
        return inserted;
    };
    struct Case {
        const char* name;
        std::vector<Point> stored;  // oldest first
        std::vector<glm::vec3> points;
        float time;
    };
    const std::vector<glm::vec3> body{{3.1f, 0, -2.7f}, {2.9f, 0, -2.2f}, {2.6f, 0, -1.8f}, {2.6f, 0, -1.8f},
                                      {2.2f, 0, -1.5f}, {1.7f, 0, -1.4f}, {1.7f, 0, -1.4f}, {1.2f, 0, -1.3f}};
    const Case cases[] = {
        {"empty", {}, body, 4.0f},
        {"older history", {{-3, -3, 0.5f, 2}, {-2, -2, 1.0f, 2}, {1.2f, -1.3f, 1.5f, 2}}, body, 6.0f},
        {"newer history", {{-3, -3, 0.5f, 2}, {0, 0, 3.0f, 2}, {4, 4, 9.0f, 2}, {5, 5, 9.5f, 2}}, body, 6.0f},
        {"one place", {}, {{1, 0, 1}, {1, 0, 1}, {1, 0, 1}}, 2.0f},
    };
    for (bool ignore : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (ignore ? ", ground ignored" : ", on the ground"));
            SnakePositionBuffer merged = ignore ? SnakePositionBuffer(true) : SnakePositionBuffer(ground.groundMaps);
            SnakePositionBuffer ruled = ignore ? SnakePositionBuffer(true) : SnakePositionBuffer(ground.groundMaps);
            for (const Point& p : c.stored) {
                merged.TryInsertNewPosition(0, glm::vec3(p.x, 0.0f, p.z), p.time, p.currentLength);
                ruled.TryInsertNewPosition(0, glm::vec3(p.x, 0.0f, p.z), p.time, p.currentLength);
            }
            engine::NativeArray<glm::vec3> points(std::span<const glm::vec3>(c.points), engine::Allocator::Persistent);
            int mergedIndex = -7;
            int ruledIndex = -7;
            EXPECT_EQ(merged.TryInsertNewPositions(points, c.time, 0.25f, 3.0f, 2.0f, mergedIndex),
                      byRule(ruled, points, c.time, 0.25f, 3.0f, 2.0f, ruledIndex));
            EXPECT_EQ(mergedIndex, ruledIndex);
            ASSERT_EQ(merged.positionCount(), ruled.positionCount());
            for (int i = 0; i < merged.positionCount(); ++i)
                EXPECT_EQ(std::memcmp(&merged.GetPositionAt(i), &ruled.GetPositionAt(i), sizeof(SnakePosition)), 0)
                    << i;
            // Changes in front and elsewhere are told apart the same way too.
            EXPECT_EQ(merged.stamp().frontShift, ruled.stamp().frontShift);
            EXPECT_EQ(merged.stamp().revision, ruled.stamp().revision);
            points.Dispose();
            merged.Destroy();
            ruled.Destroy();
        }
    }
}

}  // namespace
}  // namespace brenmoor
