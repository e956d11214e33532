// Every shipped level has a scene of ours: the level box with its metadata, the ground on
// "Ground" and every obstacle outline as walls on "CameraObstacles", where physics finds them.
#include <gtest/gtest.h>

#include <set>

#include "MatchFixture.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/descriptions/LevelDescription.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "match/LevelScenes.h"
#include "presentation/assets/AssetCatalogue.h"
#include "simulation/level/LevelMetadata.h"
#include "support/TestPaths.h"

namespace brenmoor {
namespace {

// Puts the real description database in place for the test and removes it afterwards. The instance
// is shared by the whole process, so leaving it set would let later tests see this data.
class LevelScenesTest : public MatchEngineTest {
protected:
    LevelScenesTest() {
        DescriptionDatabase::SetInstance(
            DescriptionDatabase::FromJson(testing::ReadSourceFile("assets/BalanceData/DescriptionDatabase.json")));
    }
    ~LevelScenesTest() override { DescriptionDatabase::SetInstance(nullptr); }
};

TEST_F(LevelScenesTest, EveryShippedLevelLoadsWithGroundObstaclesAndMetadata) {
    // Must come before LoadScene, which finds the scenes by name.
    LevelScenes::RegisterAll();
    const AssetCatalogue catalogue = AssetCatalogue::FromJson(testing::ReadSourceFile("assets/AssetCatalogue.json"));
    std::set<std::string> names;
    int levels = 0;
    for (LevelDescription& level : DescriptionDatabase::instance().FindDescriptions<LevelDescription>()) {
        SCOPED_TRACE(level.sceneName);
        ++levels;
        // insert reports false for a name already present, so two levels sharing a scene fail
        // here.
        EXPECT_TRUE(names.insert(level.sceneName).second) << "each level has a scene of its own";
        const CatalogueTarget target =
            catalogue.Resolve("Assets/AssetBundles/Scenes/" + level.sceneName + ".scene", AssetType::Untyped);
        EXPECT_EQ(target.kind, CatalogueTarget::Kind::Scene);
        EXPECT_EQ(target.target, level.sceneName);

        engine::SceneManager::Get().LoadScene(level.sceneName);
        // The active scene, the metadata and the colliders are looked at only after one step has
        // followed the load.
        engine.Step(0.02f);
        ASSERT_EQ(engine::SceneManager::Get().ActiveSceneName(), level.sceneName);
        ASSERT_NE(LevelMetadata::instance, nullptr);
        const Bounds box = LevelMetadata::instance->GetLevelBounds();
        EXPECT_NEAR(box.center.x, level.bounds.center.x, 1e-4f);
        EXPECT_NEAR(box.extents.x, level.bounds.extents.x, 1e-4f);
        EXPECT_NEAR(box.extents.z, level.bounds.extents.z, 1e-4f);
        // One height for each cell of the ground map.
        EXPECT_EQ(LevelMetadata::instance->heightMap.size(),
                  static_cast<std::size_t>(level.groundMapsWidth * level.groundMapsHeight));

        // Straight down between the obstacles: the ground, at the bounds' centre height.
        const glm::vec3 open = level.bounds.center + glm::vec3(level.bounds.extents.x * 0.5f, 20.0f, 0.0f);
        engine::RaycastHit hit;
        // The mask has one bit per layer, so this ray can hit nothing but the ground.
        ASSERT_TRUE(engine::Physics::Raycast(engine::Ray{open, glm::vec3(0, -1, 0)}, hit, engine::kInfinity,
                                             1u << LevelScenes::LayerOf("Ground")));
        EXPECT_NEAR(hit.point.y, level.bounds.center.y, 1e-4f);
        EXPECT_EQ(hit.collider->gameObject().layer(), LevelScenes::GROUND_LAYER);
        EXPECT_FALSE(engine::Physics::Raycast(engine::Ray{open, glm::vec3(0, -1, 0)}, hit, engine::kInfinity,
                                              1u << LevelScenes::LayerOf("CameraObstacles")));

        // Every outline edge is a wall the camera's fading finds: one obstacle's first corner
        // stands in the way of a ray aimed at its first edge's middle.
        std::size_t edges = 0;
        // An outline is closed, so it has as many edges as corners: outlines of 4 and 6 points
        // give 10 walls, and 11 colliders with the ground.
        for (const Obstacle& obstacle : level.obstacles) edges += obstacle.colliderPoints.size();
        const auto walls = engine::SceneManager::Get()
                               .GetActiveScene()
                               .GetRootGameObjects()
                               .front()
                               ->GetComponentsInChildren<engine::BoxCollider>();
        EXPECT_EQ(walls.size(), edges + 1) << "the walls and the ground";
        // Relies on each shipped level having at least one obstacle, with two corners or more.
        const Obstacle& first = level.obstacles.front();
        const glm::vec3 middle = (first.colliderPoints[0] + first.colliderPoints[1]) * 0.5f;
        // Three units out along the first edge's normal and one unit up. The target is raised by
        // the same unit, so the ray runs level, straight against the normal, and meets the wall
        // after about 3 of its 10 units.
        const glm::vec3 outside = middle + first.normals[0] * 3.0f + glm::vec3(0.0f, 1.0f, 0.0f);
        const glm::vec3 towards = glm::normalize(middle + glm::vec3(0.0f, 1.0f, 0.0f) - outside);
        // The mask uses the camera code's constant and the check below the scene code's, so the
        // two layer numbers have to agree.
        ASSERT_TRUE(engine::Physics::Raycast(engine::Ray{outside, towards}, hit, 10.0f,
                                             1u << CameraObstaclesTransparency::CAMERA_OBSTACLES_LAYER));
        EXPECT_EQ(hit.collider->gameObject().layer(), LevelScenes::CAMERA_OBSTACLES_LAYER);
    }
    // Also guards the loop: with an empty database none of the checks above would run.
    EXPECT_EQ(levels, 4);  // the three arenas and the tutorial's level
}

}  // namespace
}  // namespace brenmoor
