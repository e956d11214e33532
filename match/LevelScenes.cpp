#include "match/LevelScenes.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include <glm/gtc/quaternion.hpp>

#include "core/app/GameConstants.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/descriptions/LevelDescription.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/physics/Collider.h"
#include "presentation/obstacles/CameraObstacle.h"
#include "simulation/level/LevelMetadata.h"

namespace brenmoor {

int LevelScenes::LayerOf(const std::string& layerName) {
    if (layerName == GameConstants::GROUND_LAYER_NAME) return GROUND_LAYER;
    if (layerName == GameConstants::CAMERA_OBSTACLES_LAYER_NAME) return CAMERA_OBSTACLES_LAYER;
    return 0;
}

namespace {
std::size_t GroundSamplesOf(const LevelDescription& level) {
    return static_cast<std::size_t>(std::max(0, level.groundMapsWidth)) *
           static_cast<std::size_t>(std::max(0, level.groundMapsHeight));
}
}  // namespace

void LevelScenes::EnsureRegistered(const LevelDescription& level) {
    engine::SceneManager& scenes = engine::SceneManager::Get();
    if (level.sceneName.empty()) return;
    // The level is about to load: its ground is made here, not in the scene's loading frame.
    LevelMetadata::PrepareFlatGround(GroundSamplesOf(level));
    if (scenes.IsRegistered(level.sceneName)) return;
    const int32_t id = level.id;
    const std::string sceneName = level.sceneName;
    // A level made in code (a tutorial's or a custom one) is not in the database: it is kept
    // by value.
    const bool listed = DescriptionDatabase::HasInstance() &&
                        DescriptionDatabase::instance().FindDescription<LevelDescription>(id) == &level;
    if (listed) {
        scenes.RegisterScene(sceneName, [id, sceneName](engine::Scene& scene) {
            const LevelDescription* found = DescriptionDatabase::HasInstance()
                                                ? DescriptionDatabase::instance().FindDescription<LevelDescription>(id)
                                                : nullptr;
            if (found == nullptr) {
                engine::Log::Error("[LevelScenes] no level " + std::to_string(id) + " for scene " + sceneName, "match");
                return;
            }
            Build(scene, *found);
        });
        return;
    }
    auto copy = std::make_shared<LevelDescription>();
    copy->id = level.id;
    copy->bounds = level.bounds;
    copy->obstacles = level.obstacles;
    copy->sceneName = level.sceneName;
    copy->groundMapsWidth = level.groundMapsWidth;
    copy->groundMapsHeight = level.groundMapsHeight;
    scenes.RegisterScene(sceneName, [copy](engine::Scene& scene) { Build(scene, *copy); });
}

void LevelScenes::RegisterAll() {
    if (!DescriptionDatabase::HasInstance()) return;
    for (LevelDescription& level : DescriptionDatabase::instance().FindDescriptions<LevelDescription>())
        EnsureRegistered(level);
}

void LevelScenes::Build(engine::Scene& scene, const LevelDescription& level) {
    const Bounds& bounds = level.bounds;
    const glm::vec3 size = bounds.size();

    // The level's one root object; the testers' green screen hides it by this name.
    engine::GameObject* root = engine::GameObject::Create("Level", scene);
    // The metadata's object is the level box: a unit cube placed and scaled to the bounds.
    engine::GameObject* box = engine::GameObject::Create("LevelMetadata", &root->transform());
    box->transform().SetPosition(bounds.center);
    box->transform().SetLocalScale(size);
    auto* metadata = box->AddComponent<LevelMetadata>();
    metadata->UseFlatGround(GroundSamplesOf(level));

    // The ground's top is the plane through the bounds' centre.
    engine::GameObject* ground = engine::GameObject::Create(GROUND_OBJECT_NAME, &root->transform());
    ground->SetLayer(GROUND_LAYER);
    ground->transform().SetPosition(bounds.center - glm::vec3(0.0f, GROUND_THICKNESS * 0.5f, 0.0f));
    auto* groundCollider = ground->AddComponent<engine::BoxCollider>();
    groundCollider->size = glm::vec3(size.x, GROUND_THICKNESS, size.z);

    engine::GameObject* obstacles = engine::GameObject::Create(OBSTACLES_OBJECT_NAME, &root->transform());
    obstacles->SetLayer(CAMERA_OBSTACLES_LAYER);
    int obstacleIndex = 0;
    for (const Obstacle& obstacle : level.obstacles) {
        engine::GameObject* outline =
            engine::GameObject::Create("Obstacle" + std::to_string(obstacleIndex++), &obstacles->transform());
        outline->SetLayer(CAMERA_OBSTACLES_LAYER);
        // The camera fades what stands between it and the snake; the walls carry no renderer
        // of their own yet, so the marker has nothing to fade.
        outline->AddComponent<CameraObstacle>();
        const std::size_t count = obstacle.colliderPoints.size();
        for (std::size_t i = 0; count >= 2 && i < count; ++i) {
            if (count == 2 && i == 1) break;  // a single segment, not a loop
            const glm::vec3 a = obstacle.colliderPoints[i];
            const glm::vec3 b = obstacle.colliderPoints[(i + 1) % count];
            const glm::vec2 edge(b.x - a.x, b.z - a.z);
            const float length = std::sqrt(edge.x * edge.x + edge.y * edge.y);
            if (!(length > 0.0f)) continue;
            engine::GameObject* wall = engine::GameObject::Create("Wall", &outline->transform());
            wall->SetLayer(CAMERA_OBSTACLES_LAYER);
            const float angle = std::atan2(edge.x, edge.y);  // about y, from +z towards +x
            wall->transform().SetPositionAndRotation(
                glm::vec3((a.x + b.x) * 0.5f, bounds.center.y + size.y * 0.5f, (a.z + b.z) * 0.5f),
                glm::angleAxis(angle, glm::vec3(0.0f, 1.0f, 0.0f)));
            auto* collider = wall->AddComponent<engine::BoxCollider>();
            collider->size = glm::vec3(WALL_THICKNESS, size.y, length);
        }
    }
}

}  // namespace brenmoor
