/*
 * Holds level and cascade count as separate process-wide values; setting a level overwrites the
 * count, so a custom count goes in afterwards.
 */
#include "engine/platform/QualitySettings.h"

namespace brenmoor::engine {
namespace {
int32_t level_ = 1;
int32_t cascades_ = 2;
}  // namespace

// Levels past either end count as the nearest: 5 gives 4.
int32_t QualitySettings::CascadesOfLevel(int32_t level) {
    if (level <= 0) return 0;
    if (level == 1) return 2;
    return 4;
}

void QualitySettings::SetQualityLevel(int32_t level, bool) {
    level_ = level;
    cascades_ = CascadesOfLevel(level);
}

int32_t QualitySettings::qualityLevel() { return level_; }
int32_t QualitySettings::shadowCascades() { return cascades_; }
void QualitySettings::SetShadowCascades(int32_t count) { cascades_ = count < 0 ? 0 : count; }

}  // namespace brenmoor::engine
