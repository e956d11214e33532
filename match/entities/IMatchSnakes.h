#pragma once
// What the entity managers need of the match's snakes: the view of a player's snake, the
// local player's id, and the notices when a snake's view appears or goes away. The snake
// manager provides it.

#include <cstdint>

#include "engine/Event.h"

namespace brenmoor {

class SnakeView;

class IMatchSnakes {
public:
    virtual ~IMatchSnakes() = default;
    // None for an empty slot or an id outside the table.
    virtual SnakeView* GetSnake(std::int32_t playerId) const = 0;
    // -1 while the server has not assigned it.
    virtual std::int32_t localPlayerSnakeId() const = 0;
    virtual engine::Event<SnakeView*>& SnakeCreatedEvent() = 0;
    virtual engine::Event<SnakeView*>& SnakeViewDestroyedEvent() = 0;
};

}  // namespace brenmoor
