#pragma once
// A snake as its body and skin views read it: the simulation's snake model and the
// presentation's preview snake both provide it.

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/native/NativeList.h"
#include "simulation/snake/SnakePosition.h"

namespace brenmoor {

class SnakeSegmentDescription;
class SnakeSkinColorDescription;
class SnakeSkinItemDescription;

class ISnakeModel {
public:
    virtual ~ISnakeModel() = default;

    virtual std::uint8_t id() const = 0;
    // The body scale (a field of the same name on the snake model itself).
    virtual float GetScale() const = 0;
    virtual float boneSize() const = 0;
    virtual float initialSpeed() const = 0;
    // The body points, head first.
    virtual const engine::NativeList<SnakePosition>& snakePositions() const = 0;
    virtual glm::vec3 headPosition() const = 0;
    virtual float speed() const = 0;
    // From the player's skin; empty, or none, without a player.
    virtual const std::vector<const SnakeSegmentDescription*>& segmentDescriptions() const = 0;
    virtual const std::vector<const SnakeSkinColorDescription*>& segmentColorDescriptions() const = 0;
    virtual const SnakeSkinItemDescription* snakeSkinItemDescription() const = 0;
    virtual const SnakeSkinColorDescription* tailColorDescription() const = 0;
    // The point headLength * scale behind the head along the body, with the id of the point
    // nearer the head.
    virtual void CreateNeckSnakePosition(SnakePosition& neck) const = 0;
    // The body point at that distance travelled, between the two points around it.
    virtual void CreateTailStartSnakePosition(float distanceTravelled, SnakePosition& tailStart) const = 0;
};

}  // namespace brenmoor
