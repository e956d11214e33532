/*
 * Sets up a window with OpenGL or a headless renderer, then ties input polling and scene drawing
 * to the engine's events. Later pictures come from the renderer; a headless one that only records
 * draws has to render the scene again with rasterising on.
 */
#include "engine/render/Display.h"

#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/headless/HeadlessRenderer.h"
#include "engine/window/Screen.h"
#include "engine/window/Window.h"

namespace brenmoor::engine {

std::unique_ptr<Display> Display::Create(Engine& engine, const DisplaySettings& settings, std::string* error) {
    std::unique_ptr<Display> display(new Display());
    // The constructor is private, so make_unique cannot reach it.
    if (settings.window) {
        WindowSettings windowSettings;
        windowSettings.title = settings.title;
        windowSettings.width = settings.width;
        windowSettings.height = settings.height;
        display->window_ = Window::Open(windowSettings, error);
        // Returning null also destroys the half-built display, whose destructor resets the screen
        // size.
        if (!display->window_) return nullptr;
        auto gl = GlRenderer::Create(*display->window_, error);
        if (!gl) return nullptr;
        display->renderer_ = std::move(gl);
    } else {
        display->renderer_ = std::make_unique<HeadlessRenderer>(settings.width, settings.height, settings.rasterize);
        // Cameras without a target texture take their size from Screen, so it has to match the
        // headless picture.
        Screen::SetSize({settings.width, settings.height});
    }
    display->sceneRenderer_ = std::make_unique<SceneRenderer>(*display->renderer_);
    // The raw pointer stays good when the unique_ptr is handed to the caller, since the object
    // itself does not move. The engine is captured by reference and has to exist whenever the
    // callback runs.
    Display* self = display.get();
    display->beforeUpdate_ = engine.BeforeUpdateEvent.Subscribe([self, &engine] {
        if (self->window_) self->window_->PollEvents(&engine);
        Input::BeginFrame();
    });
    display->draw_ = engine.DrawEvent.Subscribe([self] { self->sceneRenderer_->RenderFrame(); });
    return display;
}

Display::~Display() {
    // Without a display the screen is the reference one again, not the last window's.
    Screen::SetSize(Screen::kReferenceSize);
}

void Display::RasterizeLastFrame() {
    auto* headless = dynamic_cast<HeadlessRenderer*>(renderer_.get());
    // Nothing to do for a window, or when frames are already drawn in pixels.
    if (headless == nullptr || headless->rasterizing()) return;
    // Rasterising stays on after this call, unlike in ReadPixels, so later frames are drawn in
    // pixels too.
    headless->SetRasterize(true);
    sceneRenderer_->RenderFrame();
}

Bitmap Display::ReadPixels() {
    auto* headless = dynamic_cast<HeadlessRenderer*>(renderer_.get());
    if (headless == nullptr || headless->rasterizing()) return renderer_->ReadPixels();
    headless->SetRasterize(true);
    sceneRenderer_->RenderFrame();
    // Read before rasterising is switched off again, while the renderer still holds the frame just
    // drawn.
    Bitmap picture = headless->ReadPixels();
    headless->SetRasterize(false);
    return picture;
}

std::string Display::describe() const {
    if (window_) return "OpenGL " + window_->describeContext();
    return "headless";
}

}  // namespace brenmoor::engine
