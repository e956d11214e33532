#pragma once
// The match's snakes by player id, as the bots and critters look them up. The match's
// snake manager provides it; lookups may run in worker jobs while no snake changes.

#include <cstdint>

namespace brenmoor {

class SnakeModel;

class ISnakeManager {
public:
    virtual ~ISnakeManager() = default;
    // The snake of that player, or none.
    virtual SnakeModel* FindSnakeModel(std::int32_t playerId) const = 0;
};

}  // namespace brenmoor
