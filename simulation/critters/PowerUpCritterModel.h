#pragma once
// A small creature that roams the arena carrying a power-up. Online it plays back the
// server's positions; offline its bot gives it a target heading and a speed. It keeps its
// entry in the match grid at its current position. Main thread only.

#include <cstdint>
#include <optional>

#include <glm/vec3.hpp>

#include "simulation/collision/Colliders.h"
#include "simulation/grids/Grid2DObjects.h"
#include "simulation/time/NetworkPositionInterpolator.h"

namespace brenmoor {

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
class GroundMapBuffers;
class Grid2DMaxRadiusReference;
class INetworkTime;
class PowerUpCritterDescription;

class PowerUpCritterModel final : public IGrid2DMaxRadiusEntity, public ICircleCollider {
public:
    // Seconds of server states kept.
    static constexpr float TIME_INTERVAL_KEPT = 1.0f;

    // Everything passed must outlive the critter.
    PowerUpCritterModel(const PowerUpCritterDescription& description, const GroundMapBuffers* groundMapBuffers,
                        Grid2DMaxRadiusReference* gridReference, const INetworkTime& networkTime);
    PowerUpCritterModel(const PowerUpCritterModel&) = delete;
    PowerUpCritterModel& operator=(const PowerUpCritterModel&) = delete;

    // The id, the position, and the position as the state at the creation time.
    void Initialize(std::uint8_t id, float creationTime, const glm::vec3& position);
    // Advances the critter and moves its grid entry; its view calls it once per frame.
    void Update(float time, float deltaTime);
    void AddServerState(const glm::vec3& position, float time);
    void RemoveFromGrid();
    void Reset();
    // Instantiates the template under the parent at the critter's position and binds its view
    // under the template's name.
    engine::GameObject* CreateView(engine::Transform* parent, const engine::GameObject& viewTemplate);
    static glm::vec3 GetDirectionFromAngle(float angle);

    std::optional<float> targetAngle;
    float speed = 0.0f;
    float rotationVelocity = 0.0f;
    float angle = 0.0f;  // degrees

    bool IsLocal() const { return targetAngle.has_value(); }
    const PowerUpCritterDescription& description() const { return *description_; }
    std::uint8_t id() const { return id_; }
    const glm::vec3& position() const { return position_; }
    const NetworkPositionInterpolator& networkPositionInterpolator() const { return networkPositionInterpolator_; }

    glm::vec2 gridPosition() const override { return {position_.x, position_.z}; }
    std::int32_t gridTypeId() const override;
    std::int32_t gridId() const override { return id_; }
    glm::vec2 center() const override { return gridPosition(); }
    float radius() const override;

private:
    NetworkPositionInterpolator networkPositionInterpolator_;
    Grid2DMaxRadiusReference* gridReference_;
    const GroundMapBuffers* groundMapBuffers_;
    const PowerUpCritterDescription* description_;
    std::uint8_t id_ = 0;
    glm::vec3 position_{0.0f};
};

}  // namespace brenmoor
