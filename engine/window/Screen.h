#pragma once
// The size of the screen (the window's drawable area, or the headless
// backend's picture) in pixels. Set by whoever owns the renderer.

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace brenmoor::engine {

class Screen {
public:
    /// The screen size the interface is laid out for: canvases scale from it to the real screen,
    /// and the window opens and the headless backend draws at it unless told otherwise.
    static constexpr glm::ivec2 kReferenceSize{1280, 720};

    static int width() { return size_.x; }
    static int height() { return size_.y; }
    static glm::ivec2 size() { return size_; }
    static float dpi() { return dpi_; }
    static void SetSize(glm::ivec2 size) { size_ = size; }
    static void SetDpi(float dpi) { dpi_ = dpi; }
    /// The part of the screen no notch or rounded corner covers, in pixels (origin bottom
    /// left): the whole screen unless the platform set one.
    static glm::vec4 safeArea() {
        return hasSafeArea_ ? safeArea_ : glm::vec4(0.0f, 0.0f, static_cast<float>(size_.x), static_cast<float>(size_.y));
    }
    /// x, y, width, height; ClearSafeArea goes back to the whole screen.
    static void SetSafeArea(glm::vec4 area) {
        safeArea_ = area;
        hasSafeArea_ = true;
    }
    static void ClearSafeArea() { hasSafeArea_ = false; }

private:
    static inline glm::ivec2 size_ = kReferenceSize;
    static inline float dpi_ = 160.0f;
    static inline glm::vec4 safeArea_{0.0f};
    static inline bool hasSafeArea_ = false;
};

}  // namespace brenmoor::engine
