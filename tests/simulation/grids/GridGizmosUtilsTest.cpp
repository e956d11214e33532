#include "core/utils/GizmosUtils.h"
#include "simulation/grids/GridGizmosUtils.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "simulation/grids/Grid2DLines.h"
#include "simulation/grids/ObstacleLine.h"

namespace brenmoor {
namespace {

using Entry = Grid2DMaxRadiusObject;
using Run = engine::NativeSlice<Entry>;

// Stand-ins for the match's managers, with the operations the drawing reads.
struct FakeModel {
    glm::vec3 position;
    float radius;
};
struct FakeModels {
    std::map<int, FakeModel> byId;
    // Returns models in the order of the run, so the drawn order reveals how the entries were
    // sorted. An id missing from byId makes at() throw. The pointers refer into the map and last
    // only as long as its elements.
    std::vector<const FakeModel*> Get(const Run& run) const {
        std::vector<const FakeModel*> models;
        for (int i = 0; i < run.Length(); ++i) models.push_back(&byId.at(run.Get(i).id));
        return models;
    }
};
struct FakePelletManager : FakeModels {
    std::vector<const FakeModel*> GetPelletModels(const Run& run) const { return Get(run); }
};
struct FakePowerUpManager : FakeModels {
    std::vector<const FakeModel*> GetPowerUpCritterModels(const Run& run) const { return Get(run); }
};
struct FakeDeathMatch : FakeModels {
    std::vector<const FakeModel*> GetKillCoinModels(const Run& run) const { return Get(run); }
};
struct FakeBodyPosition {
    int id;
    glm::vec3 position;
};
struct FakeSnakeModel {
    std::vector<FakeBodyPosition> cache;  // head first
    FakeBodyPosition headSnakePosition;
    float scale = 2.0f;
    float colliderRadius() const { return 0.75f; }
    // Pairs run and cache by index, not by searching: entry i matches only if cache[i] has the
    // same id. The cache is head first, so a run must also start at the head with ids in the same
    // order. For the cache 12, 11, 10, a run sorted 12, 11, 10 matches three times, while 10, 11,
    // 12 would match only the middle one.
    std::vector<FakeBodyPosition> GetSnakePositions(const Run& run) const {
        std::vector<FakeBodyPosition> matched;
        for (int i = 0; i < run.Length() && i < static_cast<int>(cache.size()); ++i) {
            if (cache[static_cast<std::size_t>(i)].id == run.Get(i).id)
                matched.push_back(cache[static_cast<std::size_t>(i)]);
        }
        return matched;
    }
};
struct FakeSnake {
    FakeSnakeModel* model;
};
struct FakeSnakeManager {
    std::map<int, FakeSnake> snakes;
    // Splits the run wherever typeId changes and stores each piece under its snake id, leaving the
    // other slots as default slices. Entries of one snake must be adjacent, since a second piece
    // with the same typeId would overwrite the first.
    std::vector<Run> GetGridSnakePositionSlicesForSnakes(const Run& run) const {
        std::vector<Run> slices(100);
        int start = 0;
        // Going one step past the last entry closes the final piece. The length test comes first,
        // so Get is never asked for that index, and an empty run skips the loop altogether.
        for (int i = 1; i <= run.Length(); ++i) {
            if (i == run.Length() || run.Get(i).typeId != run.Get(start).typeId) {
                slices[static_cast<std::size_t>(Grid2DMaxRadiusObjectType::GetSnakeId(run.Get(start).typeId))] =
                    run.Slice(start, i - start);
                start = i;
            }
        }
        return slices;
    }
    const FakeSnake* GetSnake(int id) const {
        auto it = snakes.find(id);
        return it == snakes.end() ? nullptr : &it->second;
    }
};
struct FakeObject {
    FakeDeathMatch* deathMatch;
    // Gives the same death match whatever T is asked for.
    template <typename T>
    FakeDeathMatch* GetComponent() const {
        return deathMatch;
    }
};
struct FakeController {
    FakePelletManager* pelletManager;
    FakeSnakeManager* snakeManager;
    FakePowerUpManager* powerUpManager;
    FakeObject owner;
    const FakeObject& gameObject() const { return owner; }
};
struct FakeGrid {
    std::vector<Entry> slots;
    void GetAllObjects(engine::NativeList<Entry>& list) const {
        // Clearing first keeps entries from an earlier query out of the result.
        list.Clear();
        for (const Entry& e : slots) {
            // A typeId of 0 marks an empty slot, which is left out.
            if (e.typeId != 0) list.Add(e);
        }
    }
};
struct FakeGridReference {
    FakeGrid grid;
    FakeGrid& GetGrid() const { return const_cast<FakeGrid&>(grid); }
};

// Ends the recording when a test leaves early, as a failed ASSERT does, so the shared recording
// state doesn't leak into the next test. The check in the destructor skips this when the test has
// already ended it.
struct Recording {
    Recording() { Gizmos::BeginRecording(); }
    ~Recording() {
        if (Gizmos::IsRecording()) Gizmos::EndRecording();
    }
};

TEST(GizmosUtilsTest, GridEntriesAreDrawnByKindInSortedOrder) {
    FakePelletManager pellets;
    pellets.byId = {{5, {{0, 1.5f, 0}, 0.5f}}, {9, {{0, 2.5f, 0}, 0.25f}}};
    FakePowerUpManager critters;
    critters.byId = {{1, {{0, 3, 0}, 1.0f}}};
    FakeDeathMatch coins;
    coins.byId = {{4, {{0, 4, 0}, 0.3f}}};
    FakeSnakeModel snakeModel{{{12, {0, 1, 0}}, {11, {0, 1, 0}}, {10, {0, 1, 0}}}, {12, {0, 1, 0}}};
    FakeSnakeManager snakes;
    snakes.snakes = {{3, FakeSnake{&snakeModel}}};
    FakeController controller{&pellets, &snakes, &critters, FakeObject{&coins}};
    FakeGridReference reference;
    // Eight slots in deliberately mixed order, one of them empty, which leaves seven shapes. The
    // snake's ids arrive as 10, 12, 11 and match the cache only once sorted highest first.
    reference.grid.slots = {{153, 10, {7, 8}}, {1, 5, {1, 2}}, {0, 0, {}},     {3, 4, {5, 6}},
                            {153, 12, {9, 9}}, {2, 1, {3, 4}}, {1, 9, {2, 3}}, {153, 11, {8, 8}}};

    Recording recording;
    GridGizmosUtils::DrawGrid(reference, controller);
    std::vector<GizmoShape> shapes = Gizmos::EndRecording();
    ASSERT_EQ(shapes.size(), 7u);
    auto expectSphere = [&](std::size_t i, glm::vec3 centre, float radius, glm::vec4 color) {
        EXPECT_EQ(shapes[i].kind, GizmoShape::Kind::WireSphere) << i;
        EXPECT_EQ(shapes[i].from, centre) << i;
        EXPECT_EQ(shapes[i].radius, radius) << i;
        EXPECT_EQ(shapes[i].color, color) << i;
    };
    // Pellets, larger id first, at their own height.
    expectSphere(0, {2, 2.5f, 3}, 0.25f, GizmosUtils::kPelletColor);
    // Entry {1, 5, {1, 2}} supplies x = 1 and z = 2, while the height 1.5 and the radius come from
    // the pellet model.
    expectSphere(1, {1, 1.5f, 2}, 0.5f, GizmosUtils::kPelletColor);
    // Snake 3's positions: head red, others green, at body height plus half the scale.
    expectSphere(2, {9, 2, 9}, 0.75f, GizmosUtils::kRed);
    // The height is 1 + 2.0 / 2 = 2, and the radius is colliderRadius().
    expectSphere(3, {8, 2, 8}, 0.75f, GizmosUtils::kGreen);
    expectSphere(4, {7, 2, 8}, 0.75f, GizmosUtils::kGreen);
    // Critters, then kill coins, in cyan.
    expectSphere(5, {3, 3, 4}, 1.0f, GizmosUtils::kCyan);
    // Snakes are drawn before critters and coins although type 153 sorts after 2 and 3, so the
    // order of drawing is not simply that of the type ids.
    expectSphere(6, {5, 4, 6}, 0.3f, GizmosUtils::kCyan);
}

TEST(GizmosUtilsTest, EmptyGridDrawsNothing) {
    FakePelletManager pellets;
    FakePowerUpManager critters;
    FakeDeathMatch coins;
    FakeSnakeManager snakes;
    FakeController controller{&pellets, &snakes, &critters, FakeObject{&coins}};
    FakeGridReference reference;
    Recording recording;
    GridGizmosUtils::DrawGrid(reference, controller);
    EXPECT_TRUE(Gizmos::EndRecording().empty());
}

TEST(GizmosUtilsTest, RectPlaneAndObstacleLines) {
    Recording recording;
    GizmosUtils::DrawRect(Rect(1, 2, 3, 4), 5, GizmosUtils::kGreen);
    GizmosUtils::DrawPlane(glm::vec3(0), glm::quat(1, 0, 0, 0), glm::vec3(2, 1, 4), GizmosUtils::kRed);
    std::vector<GizmoShape> shapes = Gizmos::EndRecording();
    // Four edges for the rectangle, then four for the plane.
    ASSERT_EQ(shapes.size(), 8u);
    EXPECT_EQ(shapes[0].from, glm::vec3(1, 5, 2));
    // The rectangle starts at (1, 2) and is 3 wide and 4 deep, so it spans x 1 to 4 and z 2 to 6
    // at height 5. The fourth edge ends where the first began.
    EXPECT_EQ(shapes[0].to, glm::vec3(4, 5, 2));
    EXPECT_EQ(shapes[2].to, glm::vec3(1, 5, 6));
    EXPECT_EQ(shapes[3].to, glm::vec3(1, 5, 2));
    // The plane is centred on its position, so size 2 by 4 gives corners at x ±1 and z ±2. The
    // quaternion, w first, is the identity.
    EXPECT_EQ(shapes[4].from, glm::vec3(-1, 0, -2));
    EXPECT_EQ(shapes[4].to, glm::vec3(1, 0, -2));
    EXPECT_EQ(shapes[6].to, glm::vec3(-1, 0, 2));
    EXPECT_EQ(shapes[4].color, GizmosUtils::kRed);

    Gizmos::BeginRecording();
    GridGizmosUtils::DrawObstaclesGrid(nullptr);
    EXPECT_TRUE(Gizmos::EndRecording().empty());

    Grid2DLines grid(4, 0, glm::vec2(0), glm::vec2(40));
    ObstacleLine line({-10, 0}, {10, 0}, {0, 1});
    grid.Insert(&line);
    Gizmos::BeginRecording();
    GridGizmosUtils::DrawObstaclesGrid(&grid);
    shapes = Gizmos::EndRecording();
    // One inserted line gives exactly two shapes: the line itself, then a red stroke of length 1
    // from its midpoint (0, 0) along {0, 1}.
    ASSERT_EQ(shapes.size(), 2u);
    EXPECT_EQ(shapes[0].from, glm::vec3(-10, 50, 0));
    EXPECT_EQ(shapes[0].to, glm::vec3(10, 50, 0));
    EXPECT_EQ(shapes[0].color, GizmosUtils::kGreen);
    EXPECT_EQ(shapes[1].from, glm::vec3(0, 50, 0));
    EXPECT_EQ(shapes[1].to, glm::vec3(0, 50, 1));
    EXPECT_EQ(shapes[1].color, GizmosUtils::kRed);
}

TEST(GizmosUtilsTest, GridObjectOrdering) {
    // Lower type ids come first whatever the ids; within one type the higher id comes first, and
    // the position plays no part.
    EXPECT_LT(GridGizmosUtils::CompareGridObjects({1, 0, {}}, {2, 9, {}}), 0);
    EXPECT_LT(GridGizmosUtils::CompareGridObjects({2, 9, {}}, {2, 3, {}}), 0);
    EXPECT_EQ(GridGizmosUtils::CompareGridObjects({2, 3, {5, 5}}, {2, 3, {}}), 0);
    EXPECT_EQ((Entry{151, 7, {1.5f, -2}}).ToString(), "[Grid2DMaxRadiusObject] TypeId=151, Id=7, Position=[1.5, -2]");
    EXPECT_TRUE(Grid2DMaxRadiusObjectType::IsSnakePosition(150));
    EXPECT_FALSE(Grid2DMaxRadiusObjectType::IsSnakePosition(149));
}

}  // namespace
}  // namespace brenmoor
