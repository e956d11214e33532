#include "simulation/grids/CameraGridQuery.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "data/descriptions/LevelDescription.h"
#include "simulation/grids/Grid2DMaxRadiusReference.h"

namespace brenmoor {
namespace {

using Entry = Grid2DMaxRadiusObject;

// Looks straight down over a width by depth patch of ground centred on `at`.
class TopDownCamera final : public IViewportRayCamera {
public:
    glm::vec2 at{10, 0};
    glm::vec2 extent{20, 10};
    glm::vec3 direction{0, -1, 0};
    Ray ViewportPointToRay(const glm::vec2& v) const override {
        return Ray{glm::vec3(at.x + (v.x - 0.5f) * extent.x, 10.0f, at.y + (v.y - 0.5f) * extent.y), direction};
    }
};

struct CameraGridQueryTest : ::testing::Test {
    CameraGridQueryTest() {
        level.bounds = Bounds(glm::vec3(0, 1, 0), glm::vec3(100, 2, 100));
        auto& grid = reference.GetGrid();
        auto snake = [](int s) { return Grid2DMaxRadiusObjectType::GetTypeId(s); };
        for (const Entry& e : {Entry{snake(0), 1, {5, 0}}, Entry{snake(0), 2, {6, 0}}, Entry{snake(3), 7, {15, 0}},
                               Entry{snake(1), 4, {80, 80}}, Entry{snake(10), 8, {7, 0}}, Entry{1, 3, {1, 1}},
                               Entry{1, 5, {21.4f, 0}}, Entry{1, 6, {30, 0}}})
            grid.Insert(e);
    }
    LevelDescription level;
    TopDownCamera camera;
    Grid2DMaxRadiusReference reference{50, 100, glm::vec2(0), glm::vec2(105), 1.0f};
};

TEST_F(CameraGridQueryTest, FindsWhatTheCameraSeesSortedAndSlicedBySnake) {
    CameraGridQuery query(reference, camera, level);
    EXPECT_TRUE(query.isCulling());
    query.QueryObjects();
    const Rect& rect = query.cameraGroundRect();
    EXPECT_FLOAT_EQ(rect.x, -0.5f);
    EXPECT_FLOAT_EQ(rect.y, -5.25f);
    EXPECT_FLOAT_EQ(rect.width, 21.0f);
    EXPECT_FLOAT_EQ(rect.height, 10.5f);

    std::vector<std::pair<int, int>> order;
    for (const Entry& e : query.queryObjects()) order.emplace_back(e.typeId, e.id);
    EXPECT_EQ(order, (std::vector<std::pair<int, int>>{{1, 5}, {1, 3}, {150, 2}, {150, 1}, {153, 7}, {160, 8}}));

    std::vector<engine::NativeSlice<Entry>> slices(5);
    query.GetGridSnakePositions(slices);  // snake 10 lies beyond the slices: skipped
    ASSERT_EQ(slices[0].Length(), 2);
    EXPECT_EQ(slices[0].Get(0).id, 2);
    EXPECT_EQ(slices[1].Length(), 0);
    ASSERT_EQ(slices[3].Length(), 1);
    EXPECT_EQ(slices[3].Get(0).id, 7);
    query.Destroy();
    query.QueryObjects();  // after Destroy: nothing, no crash
}

// Ids and kinds at the ends of their range sort as the ordering says: kind up, id down (a kind
// past the counted ones included).
TEST_F(CameraGridQueryTest, TheOrderHoldsOverTheWholeRangeOfIds) {
    auto& grid = reference.GetGrid();
    for (const Entry& e : {Entry{1, INT_MIN, {2, 2}}, Entry{1, INT_MAX, {3, 2}}, Entry{1, -1, {4, 2}},
                           Entry{1, 0, {5, 2}}, Entry{4, -7, {6, 2}}, Entry{2, 9, {7, 2}}, Entry{600, 1, {8, 2}}})
        grid.Insert(e);
    CameraGridQuery query(reference, camera, level);
    query.QueryObjects();
    std::vector<std::pair<int, int>> order;
    for (const Entry& e : query.queryObjects()) order.emplace_back(e.typeId, e.id);
    EXPECT_EQ(order, (std::vector<std::pair<int, int>>{{1, INT_MAX},
                                                       {1, 5},
                                                       {1, 3},
                                                       {1, 0},
                                                       {1, -1},
                                                       {1, INT_MIN},
                                                       {2, 9},
                                                       {4, -7},
                                                       {150, 2},
                                                       {150, 1},
                                                       {153, 7},
                                                       {160, 8},
                                                       {600, 1}}));
}

TEST_F(CameraGridQueryTest, RaysFallBackToThePlaneAndParallelRaysToTheOrigin) {
    CameraGridQuery query(reference, camera, level);
    camera.at = {200, 0};  // past the arena: no ground collider is hit
    EXPECT_EQ(query.RaycastViewportPointOnGround({0.5f, 0.5f}), glm::vec3(200, 1, 0));
    camera.direction = {1, 0, 0};
    EXPECT_EQ(query.RaycastViewportPointOnPlane(Plane(glm::vec3(0, 1, 0), 0.0f), {0.5f, 0.5f}), glm::vec3(200, 10, 0));
    camera.direction = {0, 1, 0};  // away from the plane: still where the line meets it
    EXPECT_EQ(query.RaycastViewportPointOnPlane(Plane(glm::vec3(0, 1, 0), 0.0f), {0.5f, 0.5f}), glm::vec3(200, 0, 0));
}

TEST_F(CameraGridQueryTest, WithoutCullingEveryObjectAndTheWholeGrid) {
    CustomLevelDescription custom;
    custom.bounds = level.bounds;
    custom.cameraCullingActive = false;
    CameraGridQuery query(reference, camera, custom);
    EXPECT_FALSE(query.isCulling());
    query.QueryObjects();
    EXPECT_EQ(query.cameraGroundRect(), Rect(-52.5f, -52.5f, 105, 105));
    EXPECT_EQ(query.queryObjects().Length(), 8);
    custom.cameraCullingActive = true;
    EXPECT_TRUE(CameraGridQuery(reference, camera, custom).isCulling());
}

// The counted sort gives the order of a full sort by CompareTo, whatever the kinds (few and
// small, every snake slot, kinds past the counted ones or negative: a plain sort then) and the
// ids (short and long runs, close together or spread over the whole range).
TEST(CameraGridQuerySortTest, MatchesAFullSortForEveryMixOfKinds) {
    const std::vector<std::vector<int>> kindSets = {
        {1}, {1, 2, 3, 4}, {150}, {1, 150, 151, 405, 511}, {1, 150, 512}, {160, 161}, {-3, 1, 160}, {7, 100000, 150}};
    std::mt19937 random(104);
    std::vector<Entry> scratch;
    std::vector<std::uint64_t> taken;
    for (const std::vector<int>& kinds : kindSets) {
        for (int size : {0, 1, 2, 17, 47, 48, 700}) {
            std::set<std::pair<int, int>> used;
            std::vector<Entry> objects;
            while (static_cast<int>(objects.size()) < size) {
                const int kind = kinds[random() % kinds.size()];
                // Ids spread over a few thousand (a few byte passes), over the whole range (all
                // four), numbered in turn with gaps (a place each) or without (each kind's ids a
                // block counting down from somewhere, shuffled below).
                const auto mode = (&kinds - kindSets.data()) % 4;
                const int id = mode == 0   ? static_cast<int>(random() % 2000) - 1000
                               : mode == 1 ? static_cast<int>(random())
                               : mode == 2 ? static_cast<int>(random() % static_cast<unsigned>(size + size / 2 + 1))
                                           : 5000 - static_cast<int>(std::count_if(used.begin(), used.end(),
                                                                                   [kind](const std::pair<int, int>& u) {
                                                                                       return u.first == kind;
                                                                                   }));
                if (!used.emplace(kind, id).second) continue;
                objects.push_back(Entry{kind, id, {static_cast<float>(objects.size()), 0.0f}});
            }
            std::shuffle(objects.begin(), objects.end(), random);
            std::vector<Entry> expected = objects;
            std::sort(expected.begin(), expected.end(), [](const Entry& a, const Entry& b) { return a.CompareTo(b) < 0; });
            CameraGridQuery::SortByKindThenId(objects, scratch, taken);
            ASSERT_EQ(objects.size(), expected.size());
            for (std::size_t i = 0; i < objects.size(); ++i) {
                EXPECT_EQ(objects[i].typeId, expected[i].typeId) << "at " << i << " of " << size;
                EXPECT_EQ(objects[i].id, expected[i].id) << "at " << i << " of " << size;
                EXPECT_EQ(objects[i].position, expected[i].position) << "at " << i << " of " << size;
            }
        }
    }
}

// An id held twice (which the grid never does) loses nothing: the run is compared instead, also
// when the run is as long as its ids' range (0 to 59 with 10 left out: no place stays empty).
TEST(CameraGridQuerySortTest, AnIdTwiceKeepsBoth) {
    for (const int missing : {-1, 10}) {
        std::vector<Entry> objects;
        for (int i = 0; i < 60; ++i)
            if (i != missing) objects.push_back(Entry{150, i, {static_cast<float>(i), 0.0f}});
        objects.push_back(Entry{150, 30, {-1.0f, 0.0f}});
        const std::size_t size = objects.size();
        std::vector<Entry> scratch;
        std::vector<std::uint64_t> taken;
        CameraGridQuery::SortByKindThenId(objects, scratch, taken);
        ASSERT_EQ(objects.size(), size);
        for (std::size_t i = 1; i < objects.size(); ++i) EXPECT_GE(objects[i - 1].id, objects[i].id);
        EXPECT_EQ(std::count_if(objects.begin(), objects.end(), [](const Entry& e) { return e.id == 30; }), 2);
    }
}

TEST(LevelGroundRaycastTest, HitsTheGroundPlaneAndObstacleWalls) {
    LevelGroundRaycast ground(Bounds(glm::vec3(0), glm::vec3(100, 10, 100)), {{glm::vec2(-5, 0), glm::vec2(5, 0)}});
    std::vector<glm::vec3> hits;
    ground.RaycastAll(Ray{glm::vec3(0, 4, -20), glm::vec3(0, -0.125f, 1)}, hits);
    ASSERT_EQ(hits.size(), 3u);  // the ground, then the outline's two walls (there and back)
    EXPECT_EQ(hits[0], glm::vec3(0, 0, 12));
    EXPECT_FLOAT_EQ(hits[1].y, 1.5f);
    EXPECT_FLOAT_EQ(hits[1].z, 0.0f);
    hits.clear();
    ground.RaycastAll(Ray{glm::vec3(0, 4, -20), glm::vec3(0, 0.125f, 1)},
                      hits);  // above the walls, away from the ground
    EXPECT_TRUE(hits.empty());
}

}  // namespace
}  // namespace brenmoor
