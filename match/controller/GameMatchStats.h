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
        // Below 4294967040, the largest float under 2^32, the conversion is defined.
        const float bounded = pelletCount < 4294967040.0f ? pelletCount : 4294967040.0f;
        if (bounded > static_cast<float>(maxPelletCount)) maxPelletCount = static_cast<std::uint32_t>(bounded);
    }
    void EndMatch(bool quitEarly) {
        ended = true;
        hasPlayerQuitEarly = quitEarly;
    }
};

}  // namespace brenmoor
