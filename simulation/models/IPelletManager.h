#pragma once
// The match's pellets by entity id, as the bots look them up. The match's pellet manager
// provides it; lookups may run in worker jobs while no pellet changes.

#include <cstdint>

namespace brenmoor {

class PelletModel;

class IPelletManager {
public:
    virtual ~IPelletManager() = default;
    // The pellet with that id, or none.
    virtual PelletModel* FindPelletModel(std::int32_t id) const = 0;
};

}  // namespace brenmoor
