#pragma once
// Whether a ground point (x, z) lies in the camera's ground rectangle widened by a margin:
// four comparisons against a rectangle refreshed once per frame, for the many pellet events
// of a frame. Lower edges are inside, upper edges outside.

#include "core/utils/Shapes.h"

namespace brenmoor {

class Fast2DVisibilityChecker {
public:
    Fast2DVisibilityChecker(const Rect& cameraRect, float viewportOffset);

    bool IsVisible(float x, float z) const {
        return x >= cameraRect.x && x < cameraRect.x + cameraRect.width && z >= cameraRect.y &&
               z < cameraRect.y + cameraRect.height;
    }
    // Stores the rectangle widened by the margin times its size on each side.
    void RefreshCameraGroundRect(const Rect& rect);

    Rect cameraRect;
    float viewportOffset;
};

}  // namespace brenmoor
