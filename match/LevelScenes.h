#pragma once
// The scenes of our levels, built in code from their level descriptions: the level box that
// carries LevelMetadata (flat ground maps of the description's size), the ground as a
// collider on the layer "Ground", and each obstacle outline as walls on "CameraObstacles",
// the layer the camera fades. A level's scene is registered under its sceneName; the asset
// catalogue names it at "Assets/AssetBundles/Scenes/<sceneName>.scene".
#include <string>

#include "presentation/obstacles/CameraObstaclesTransparency.h"

namespace brenmoor {

namespace engine {
class Scene;
}
class LevelDescription;

class LevelScenes {
public:
    // Physics layer numbers of the layer names the level scenes use.
    static constexpr int GROUND_LAYER = 9;
    static constexpr int CAMERA_OBSTACLES_LAYER = CameraObstaclesTransparency::CAMERA_OBSTACLES_LAYER;
    static constexpr const char* GROUND_OBJECT_NAME = "Ground";
    static constexpr const char* OBSTACLES_OBJECT_NAME = "CameraObstacles";
    // Walls are this thick; their height is the level box's.
    static constexpr float WALL_THICKNESS = 0.5f;
    static constexpr float GROUND_THICKNESS = 0.1f;

    static int LayerOf(const std::string& layerName);
    // Registers the level's scene unless a scene of that name is registered already. The
    // builder looks the level up by id when it runs, so a replaced database is read afresh.
    static void EnsureRegistered(const LevelDescription& level);
    // Every level of the current database.
    static void RegisterAll();
    static void Build(engine::Scene& scene, const LevelDescription& level);
};

}  // namespace brenmoor
