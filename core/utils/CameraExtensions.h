#pragma once
// A camera's picture written as a PNG file, for sharing.
#include <cstdint>
#include <string>

#include "engine/Routine.h"

namespace brenmoor {

class CameraExtensions {
public:
    // At the end of the frame: renders the camera once at width x height, encodes the picture
    // as PNG and writes it to the path, ignoring a failed write. Without a renderer nothing is
    // written (the request is still recorded by the platform layer).
    static engine::Routine TakeScreenshotPNG(std::string camera, int32_t width, int32_t height,
                                             std::string screenshotFilepath);
};

}  // namespace brenmoor
