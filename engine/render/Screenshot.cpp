/*
 * Saves the pixels read back from a renderer as a PNG; an empty read-back fails before SavePng,
 * leaving path untouched.
 */
#include "engine/render/Screenshot.h"

#include "engine/render/IRenderer.h"

namespace brenmoor::engine {

bool Screenshot::Capture(IRenderer& renderer, const std::filesystem::path& path, std::string* error) {
    Bitmap pixels = renderer.ReadPixels();
    if (pixels.empty()) {
        if (error != nullptr) *error = "nothing has been drawn";
        return false;
    }
    return pixels.SavePng(path, error);
}

}  // namespace brenmoor::engine
