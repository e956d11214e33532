#pragma once
// A flying fire ball: filed in the match grid and moved along its straight flight on the
// server clock, through the position interpolator: between its start and end states, and on
// along the flight when the end message is late. Main thread only; it changes the grid
// directly.

#include <cstdint>

#include <glm/vec3.hpp>

#include "data/descriptions/PelletDescription.h"
#include "engine/Event.h"
#include "simulation/collision/Colliders.h"
#include "simulation/grids/Grid2DObjects.h"
#include "simulation/level/GroundMaps.h"
#include "simulation/time/NetworkPositionInterpolator.h"

namespace brenmoor {

class Grid2DMaxRadiusReference;
class INetworkTime;
class FireBallPreloader;
class VisibilityChecker;
namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class FireBallModel final : public IGrid2DMaxRadiusEntity, public ICircleCollider {
public:
    // Seconds of states the flight keeps.
    static constexpr float TIME_INTERVAL_KEPT = 1.0f;

    // The description, grid and clock must outlive the ball.
    FireBallModel(const FireBallDescription& description, Grid2DMaxRadiusReference* gridReference,
                  const GroundMaps& groundMaps, const INetworkTime& networkTime);
    FireBallModel(const FireBallModel&) = delete;
    FireBallModel& operator=(const FireBallModel&) = delete;

    engine::Event<FireBallModel&> DestroyedEvent;
    engine::Event<FireBallModel&, FireBallImpactType, std::int32_t> ImpactEvent;

    // creationTime: server time of the shot; direction: the flight's unit direction.
    void Initialize(std::uint16_t id, std::uint8_t playerId, float creationTime, const glm::vec3& startPosition,
                    const glm::vec3& direction);
    void Update(float clientTime);
    void Destroy(FireBallImpactType impactType, std::int32_t impactedPlayerId);
    void Reset();
    // The ball's view, made by the installed view factory; none without one.
    engine::GameObject* CreateView(engine::Transform* parent, VisibilityChecker* visibilityChecker,
                                   FireBallPreloader* preloader);

    // The flight's position at a client time; the ball's own position before its flight
    // starts.
    glm::vec3 GetFlightPosition(float clientTime) const;

    const FireBallDescription& description() const { return *description_; }
    const glm::vec3& position() const { return position_; }
    std::uint16_t id() const { return id_; }
    std::uint8_t playerId() const { return playerId_; }
    bool inGrid() const { return inGrid_; }
    const NetworkPositionInterpolator& networkPositionInterpolator() const { return networkPositionInterpolator_; }

    glm::vec2 gridPosition() const override { return {position_.x, position_.z}; }
    std::int32_t gridTypeId() const override;
    std::int32_t gridId() const override { return id_; }
    glm::vec2 center() const override { return gridPosition(); }
    float radius() const override { return description_->colliderRadius; }

private:
    void RemoveFromGrid();

    const FireBallDescription* description_;
    glm::vec3 position_{0.0f};
    std::uint16_t id_ = 0;
    std::uint8_t playerId_ = 0;
    Grid2DMaxRadiusReference* gridReference_;
    GroundMaps groundMaps_;
    NetworkPositionInterpolator networkPositionInterpolator_;
    bool inGrid_ = false;
};

// The offline server's record of a ball, to know when it expires.
class FireBallOfflineServerModel {
public:
    FireBallOfflineServerModel(std::uint16_t id, std::uint8_t ownerId, const FireBallDescription& description,
                               float creationTime)
        : id(id), ownerId(ownerId), description(&description), creationTime(creationTime) {}

    // Once the flight has lasted longer than the description's duration.
    bool CanBeDestroyed(float clientTime) const { return clientTime - creationTime > description->duration; }

    std::uint16_t id;
    std::uint8_t ownerId;
    const FireBallDescription* description;
    float creationTime;  // client time
};

}  // namespace brenmoor
