#pragma once
// The match statistics the level's controller keeps for the match-end message: the local
// snake's largest pellet count, whether and how the match ended. The analytics layer's
// tracker extends it.
#include <cstdint>

#include "data/items/MatchStatsTracker.h"

namespace brenmoor {

class GameMatchStats final : public MatchStatsTracker {
public:
    std::uint32_t maxPelletCount = 0;
    bool ended = false;
    bool hasPlayerQuitEarly = false;

    void ObservePelletCount(float pelletCount) {
        if (pelletCount > static_cast<float>(maxPelletCount)) maxPelletCount = static_cast<std::uint32_t>(pelletCount);
    }
    void EndMatch(bool quitEarly) {
        ended = true;
        hasPlayerQuitEarly = quitEarly;
    }
};

}  // namespace brenmoor
