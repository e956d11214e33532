#pragma once
// The size of the screen (the window's drawable area, or the headless
// backend's picture) in pixels. Set by whoever owns the renderer.

#include <glm/vec2.hpp>

namespace brenmoor::engine {

class Screen {
public:
    static int width() { return size_.x; }
    static int height() { return size_.y; }
    static glm::ivec2 size() { return size_; }
    static float dpi() { return dpi_; }
    static void SetSize(glm::ivec2 size) { size_ = size; }
    static void SetDpi(float dpi) { dpi_ = dpi; }

private:
    static inline glm::ivec2 size_{640, 360};
    static inline float dpi_ = 160.0f;
};

}  // namespace brenmoor::engine
