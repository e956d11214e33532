#pragma once
// What the program draws on: an SDL2 window with the OpenGL backend, or the
// headless backend's picture. Hooks the engine's frame: input is polled before
// the updates, and the scene is drawn on the engine's draw step.

#include <memory>
#include <string>

#include "engine/Event.h"
#include "engine/render/IRenderer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/window/Screen.h"

namespace brenmoor::engine {

class Engine;
class Window;

struct DisplaySettings {
    bool window = false;  // false: headless
    int width = Screen::kReferenceSize.x;
    int height = Screen::kReferenceSize.y;
    std::string title = "Brenmoor";
    /// Headless only: draw pixels on every frame, or only record draws (a picture of the last
    /// frame then comes from `RasterizeLastFrame`).
    bool rasterize = true;
};

class Display {
public:
    /// Null with `error` set when the window or its OpenGL context cannot be had.
    static std::unique_ptr<Display> Create(Engine& engine, const DisplaySettings& settings,
                                           std::string* error = nullptr);
    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    IRenderer& renderer() { return *renderer_; }
    SceneRenderer& sceneRenderer() { return *sceneRenderer_; }
    Window* window() { return window_.get(); }
    /// A one-line description of the backend (and the GL context).
    std::string describe() const;
    /// Draws the scene once more, in pixels, as it stands after the last frame: headless without
    /// rasterising, a screenshot costs one rasterised frame instead of one a frame.
    void RasterizeLastFrame();
    /// The picture of the last frame. Headless without rasterising, that frame is rasterised for
    /// it alone (and rasterising stays off), so a picture costs one frame's pixels.
    Bitmap ReadPixels();

private:
    Display() = default;
    std::unique_ptr<Window> window_;
    std::unique_ptr<IRenderer> renderer_;
    std::unique_ptr<SceneRenderer> sceneRenderer_;
    Subscription beforeUpdate_;
    Subscription draw_;
};

}  // namespace brenmoor::engine
