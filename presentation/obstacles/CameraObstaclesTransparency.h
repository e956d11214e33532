#pragma once
// On the game camera: obstacles between the camera and the followed snake's head fade to a
// fraction of their opacity through a transparent replacement shader, and fade back (and
// get their own shader again) once nothing hides the head behind them.

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/physics/Physics.h"
#include "presentation/obstacles/MaterialProperties.h"

namespace brenmoor {

class SnakeModel;

class CameraObstaclesTransparency : public engine::Component {
public:
    // The physics layer of fadeable obstacles ("CameraObstacles").
    static constexpr int CAMERA_OBSTACLES_LAYER = 8;
    static constexpr int MAX_HITS = 32;

    struct CameraObstacleMaterial {
        std::intptr_t materialInstanceId = 0;
        bool hit = false;
        float currentAlpha = 0.0f;
        float targetAlpha = 0.0f;
        glm::vec4 color{1.0f};
        std::shared_ptr<engine::Material> material;
        int replacementRenderQueue = 0;
        ShaderRef replacementShader;
        ShaderRef shader;
    };

    // Template: which opaque shader fades through which transparent one.
    std::vector<ShaderReplacement> shaderReplacements;
    float alphaMultiplier = 0.5f;
    float speed = 2.0f;

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

    void SetSnake(SnakeModel* snakeModel);
    SnakeModel* snake() const { return snake_; }
    float distance() const { return distance_; }
    float radius() const { return radius_; }
    const std::vector<CameraObstacleMaterial>& activeCameraObstacleMaterials() const {
        return activeCameraObstacleMaterials_;
    }
    // One frame's fading with an explicit frame time (LateUpdate uses the engine's).
    void Refresh(float deltaTime);

private:
    void MarkHits();
    void Mark(const std::shared_ptr<engine::Material>& material, int renderQueue);
    void OnSnakeDead(SnakeModel& snake);

    engine::PhysicsLayerMask layerMask_ = 0;
    float distance_ = 0.0f;
    float radius_ = 0.0f;
    std::vector<CameraObstacleMaterial> activeCameraObstacleMaterials_;
    std::vector<engine::RaycastHit> raycastHits_;
    SnakeModel* snake_ = nullptr;
    engine::Subscription deadSubscription_;
    bool awake_ = false;
    bool loggedMissingMarker_ = false;
};

}  // namespace brenmoor
