#pragma once
// A camera's picture written as a PNG file, for sharing.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/Routine.h"

namespace brenmoor {

namespace engine {
class IScreenCapture;
class SceneRenderer;
}  // namespace engine

class CameraExtensions {
public:
    // At the end of the frame: renders the camera once at width x height, encodes the picture
    // as PNG and writes it to the path, ignoring a failed write. Without a renderer nothing is
    // written (the request is still recorded by the platform layer).
    static engine::Routine TakeScreenshotPNG(std::string camera, int32_t width, int32_t height,
                                             std::string screenshotFilepath);
    // Answers the pictures asked of a named camera through the scene renderer from now on,
    // until the returned capture goes: the camera is drawn into a target of the asked size,
    // then the canvases that belong to it; the target is read back as 24-bit RGB.
    [[nodiscard]] static std::unique_ptr<engine::IScreenCapture> AttachRendererCapture(
        engine::SceneRenderer& sceneRenderer);
};

}  // namespace brenmoor
