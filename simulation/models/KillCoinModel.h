#pragma once
// A kill coin that a snake killed in DeathMatch leaves for its killer. It is filed in the
// match grid while it lives, online and offline alike.

#include <cstdint>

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
class KillCoinDescription;
class ICollectEffectPool;

class KillCoinModel final : public IGrid2DMaxRadiusEntity, public ICircleCollider {
public:
    // Runs Initialize. The description and the grid must outlive the coin.
    KillCoinModel(const KillCoinDescription& description, std::uint16_t id, std::uint8_t killerId,
                  const glm::vec3& position, Grid2DMaxRadiusReference* gridReference);
    KillCoinModel(const KillCoinModel&) = delete;
    KillCoinModel& operator=(const KillCoinModel&) = delete;

    engine::Event<> PositionChangedEvent;

    // Stores the values, files the coin in the grid and raises PositionChangedEvent. A
    // pooled coin is first removed with Destroy.
    void Initialize(std::uint16_t id, std::uint8_t killerId, const glm::vec3& position);
    void Destroy();
    // Instantiates the template at the coin's position, with no rotation, and binds its view.
    engine::GameObject* CreateView(engine::Transform* parent, ICollectEffectPool* collectEffectPool,
                                   const engine::GameObject& viewTemplate);

    const KillCoinDescription& description() const { return *description_; }
    std::uint16_t id() const { return id_; }
    const glm::vec3& position() const { return position_; }
    std::uint8_t killerId() const { return killerId_; }
    Grid2DMaxRadiusReference* gridReference() const { return gridReference_; }

    glm::vec2 gridPosition() const override { return {position_.x, position_.z}; }
    std::int32_t gridTypeId() const override;
    std::int32_t gridId() const override { return id_; }
    glm::vec2 center() const override { return gridPosition(); }
    float radius() const override;

private:
    const KillCoinDescription* description_;
    std::uint16_t id_ = 0;
    glm::vec3 position_{0.0f};
    std::uint8_t killerId_ = 0;
    Grid2DMaxRadiusReference* gridReference_;
};

}  // namespace brenmoor
