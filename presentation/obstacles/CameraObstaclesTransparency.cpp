/*
 * Sweeps a sphere from the camera along its forward axis each frame and dims the obstacle
 * materials it touches. MarkHits finds the CameraObstacle markers and passes their materials to
 * Mark, which flags the record of a known material or opens one for a new material. Refresh then
 * moves each record's alpha one step and clears its flag, so a material has to be hit again in
 * every frame to stay dim.
 */
#include "presentation/obstacles/CameraObstaclesTransparency.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/physics/Collider.h"
#include "presentation/obstacles/CameraObstacle.h"
#include "simulation/snake/SnakeModel.h"

namespace brenmoor {

void CameraObstaclesTransparency::Awake() {
    // Refresh calls this too, so the guard keeps speed from being multiplied a second time.
    if (awake_) return;
    awake_ = true;
    layerMask_ = engine::PhysicsLayerMask{1} << CAMERA_OBSTACLES_LAYER;
    speed *= alphaMultiplier;
    raycastHits_.reserve(MAX_HITS);
}

void CameraObstaclesTransparency::OnDestroy() {
    deadSubscription_.Unsubscribe();
    snake_ = nullptr;
}

void CameraObstaclesTransparency::SetSnake(SnakeModel* snakeModel) {
    deadSubscription_.Unsubscribe();
    snake_ = snakeModel;
    if (snake_ != nullptr)
        deadSubscription_ = snake_->DeadEvent.Subscribe([this](SnakeModel& dead) { OnSnakeDead(dead); });
}

void CameraObstaclesTransparency::OnSnakeDead(SnakeModel& /*snake*/) {
    // The event handler captures this and snake_ is a raw pointer, so both go together. The last
    // radius_ and distance_ stay, and later sweeps go on with them.
    deadSubscription_.Unsubscribe();
    snake_ = nullptr;
}

void CameraObstaclesTransparency::LateUpdate() { Refresh(engine::Time::deltaTime()); }

void CameraObstaclesTransparency::Mark(const std::shared_ptr<engine::Material>& material, int renderQueue) {
    if (!material) return;
    // The address serves as identity; the record's shared pointer keeps the material alive, so the
    // address cannot be reused while the record exists.
    const auto id = reinterpret_cast<std::intptr_t>(material.get());
    for (CameraObstacleMaterial& record : activeCameraObstacleMaterials_) {
        if (record.materialInstanceId == id) {
            record.hit = true;
            return;
        }
    }
    // The first entry whose shader name matches wins; a material with no match gets no record and
    // keeps its look.
    for (const ShaderReplacement& replacement : shaderReplacements) {
        if (replacement.shader.name != material->shaderName) continue;
        CameraObstacleMaterial record;
        record.hit = true;
        record.material = material;
        record.materialInstanceId = id;
        record.replacementRenderQueue = renderQueue;
        record.replacementShader = replacement.replacementShader;
        // Read before the replacement is applied below, otherwise the record would restore the
        // replacement itself.
        record.shader = ShaderRef::Of(*material);
        record.color = material->color;
        record.currentAlpha = record.color.a;
        record.targetAlpha = record.color.a * alphaMultiplier;
        replacement.replacementShader.ApplyTo(*material);
        material->renderQueue = renderQueue;
        activeCameraObstacleMaterials_.push_back(std::move(record));
        return;
    }
}

void CameraObstaclesTransparency::MarkHits() {
    if (distance_ <= 0.0f) return;
    engine::Transform& camera = transform();
    engine::Ray ray{camera.position(), camera.rotation() * glm::vec3(0.0f, 0.0f, 1.0f)};
    raycastHits_ = engine::Physics::SphereCastAll(ray, radius_, distance_, layerMask_);
    if (raycastHits_.size() > static_cast<std::size_t>(MAX_HITS)) raycastHits_.resize(MAX_HITS);
    for (const engine::RaycastHit& hit : raycastHits_) {
        if (hit.collider == nullptr) continue;
        CameraObstacle* obstacle = hit.collider->gameObject().GetComponentInParent<CameraObstacle>();
        if (obstacle == nullptr) {
            // Every collider on the obstacle layer should carry a marker; say so once.
            if (!loggedMissingMarker_) {
                loggedMissingMarker_ = true;
                engine::Log::Error("[CameraObstaclesTransparency.LateUpdate] collider without CameraObstacle: " +
                                   hit.collider->gameObject().name());
            }
            continue;
        }
        for (const CameraObstacleMaterialData& entry : obstacle->materials()) Mark(entry.material, entry.renderQueue);
    }
}

void CameraObstaclesTransparency::Refresh(float deltaTime) {
    Awake();
    if (snake_ != nullptr) {
        radius_ = snake_->colliderRadius();
        // The centre stops one radius short, so the sphere's front just reaches the head's
        // distance: 20 units away with radius 1 gives a sweep of 19.
        distance_ = glm::length(transform().position() - snake_->headPosition()) - radius_;
    }
    MarkHits();
    const float step = deltaTime * speed;
    // Runs backwards because erasing a record shifts only those already visited.
    for (int i = static_cast<int>(activeCameraObstacleMaterials_.size()) - 1; i >= 0; --i) {
        CameraObstacleMaterial& record = activeCameraObstacleMaterials_[static_cast<std::size_t>(i)];
        const float start = record.color.a;
        // With the defaults and a starting alpha of 1, the goal under a hit is 0.5 and speed is 1
        // per second, so frames of 0.02 s take about 25 steps.
        const float goal = record.hit ? record.targetAlpha : start;
        if (std::abs(goal - record.currentAlpha) <= step)
            record.currentAlpha = goal;
        else
            record.currentAlpha += goal > record.currentAlpha ? step : -step;
        record.material->color = glm::vec4(record.color.r, record.color.g, record.color.b, record.currentAlpha);
        record.hit = false;
        // Exact equality works because the last step assigns the goal itself and record.color
        // never changes.
        if (record.currentAlpha == start) {
            record.shader.ApplyTo(*record.material);
            record.material->color = record.color;
            activeCameraObstacleMaterials_.erase(activeCameraObstacleMaterials_.begin() + i);
        }
    }
}

}  // namespace brenmoor
