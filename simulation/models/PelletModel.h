#pragma once
// A pellet of the arena. Offline it files itself in the match grid while it lives; online
// the server decides what is eaten and the pellet stays out of the grid.

#include <cstdint>
#include <optional>
#include <string>

#include <glm/vec3.hpp>

#include "engine/Event.h"
#include "simulation/collision/Colliders.h"
#include "simulation/grids/Grid2DObjects.h"

namespace brenmoor {

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
class Grid2DMaxRadiusReference;
class PelletDescription;

class PelletModel final : public IGrid2DMaxRadiusEntity, public ICircleCollider {
public:
    // Nothing enters the grid until Initialize. The description and the grid must outlive
    // the pellet.
    PelletModel(const PelletDescription& description, const glm::vec3& position, std::string templateName,
                Grid2DMaxRadiusReference* gridReference, bool online);
    PelletModel(const PelletModel&) = delete;
    PelletModel& operator=(const PelletModel&) = delete;

    engine::Event<> PositionChangedEvent;

    // Stores the id and position (y: the ground height at x, z), resets the scale, files
    // the pellet in the grid unless online, and raises PositionChangedEvent.
    void Initialize(std::uint16_t id, const glm::vec3& position);
    // Leave the grid (unless online).
    void Destroy();
    void RemoveFromGrid();
    bool ShouldUseGridReference() const { return !online_; }
    // Instantiates the template at the pellet's position under `parent` and binds its view.
    engine::GameObject* CreateView(engine::Transform* parent, const engine::GameObject& viewTemplate);

    const PelletDescription& description() const { return *description_; }
    std::uint16_t id() const { return id_; }
    const glm::vec3& position() const { return position_; }
    const glm::vec3& scale() const { return scale_; }
    void SetScale(const glm::vec3& value) { scale_ = value; }
    const std::string& templateName() const { return templateName_; }
    const std::optional<std::int32_t>& killerId() const { return killerId_; }
    void SetKillerId(std::optional<std::int32_t> value) { killerId_ = value; }
    bool isDeathPellet() const { return killerId_.has_value(); }
    bool online() const { return online_; }
    Grid2DMaxRadiusReference* gridReference() const { return gridReference_; }

    glm::vec2 gridPosition() const override { return {position_.x, position_.z}; }
    std::int32_t gridTypeId() const override;
    std::int32_t gridId() const override { return id_; }
    glm::vec2 center() const override { return gridPosition(); }
    float radius() const override;

private:
    const PelletDescription* description_;
    std::uint16_t id_ = 0;
    glm::vec3 position_;
    glm::vec3 scale_{1.0f};
    std::string templateName_;
    std::optional<std::int32_t> killerId_;
    Grid2DMaxRadiusReference* gridReference_;
    bool online_;
};

}  // namespace brenmoor
