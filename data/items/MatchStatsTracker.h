#pragma once
// The facts of a finished match that the match-end message carries, in the least form the
// rate-app triggers read; the analytics layer's tracker fills and extends it.
#include <cstdint>
#include <optional>

#include "core/events/GameMode.h"

namespace brenmoor {

class MatchStatsTracker {
public:
    struct PelletStats {
        uint32_t pelletCollectedCount = 0;
    };

    GameMode gameMode = GameMode::EndlessMode;
    PelletStats pelletStats;
    // The local player's final rank; none when the match has none (yet).
    std::optional<int32_t> finalRank;
    // Engine time of the match start; 0 before.
    float matchStartTime = 0.0f;

    virtual ~MatchStatsTracker() = default;
    virtual std::optional<int32_t> GetRank() const { return finalRank; }
};

}  // namespace brenmoor
