#pragma once
// The renderer's quality switches that the game sets: the quality level and the number of
// shadow cascades. The renderer reads them when it draws; headless they are only kept.
#include <cstdint>

namespace brenmoor::engine {

class QualitySettings {
public:
    // Sets the level (0 Low, 1 Medium, 2 High) and the level's own cascade count.
    static void SetQualityLevel(int32_t level, bool applyExpensiveChanges);
    static int32_t qualityLevel();
    static int32_t shadowCascades();
    static void SetShadowCascades(int32_t count);
    // The cascade count a level sets.
    static int32_t CascadesOfLevel(int32_t level);
};

}  // namespace brenmoor::engine
