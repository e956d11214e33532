/*
 * Computes the widened rectangle that the header's inline test reads.
 */
#include "presentation/views/Fast2DVisibilityChecker.h"

namespace brenmoor {

Fast2DVisibilityChecker::Fast2DVisibilityChecker(const Rect& rect, float offset) : viewportOffset(offset) {
    RefreshCameraGroundRect(rect);
}

void Fast2DVisibilityChecker::RefreshCameraGroundRect(const Rect& rect) {
    const float dx = rect.width * viewportOffset;
    // With offset 0.1, a 20 by 10 rectangle gains 2 and 1 per side: 24 by 12.
    const float dz = rect.height * viewportOffset;
    cameraRect = Rect{rect.x - dx, rect.y - dz, rect.width + 2.0f * dx, rect.height + 2.0f * dz};
}

}  // namespace brenmoor
