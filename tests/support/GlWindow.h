#pragma once
// An OpenGL window on the shared virtual display, for the cases that compare a drawn screen with
// a stored picture: none, with the reason, when there is no display or no OpenGL or the window
// came with another size, and the case skips. With `drawInterface` the canvases are drawn into it.
#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "engine/Engine.h"
#include "engine/Event.h"
#include "engine/render/Display.h"
#include "engine/render/XvfbDisplay.h"
#include "engine/ui/UiRenderer.h"
#include "engine/window/Screen.h"

namespace brenmoor::testing {

struct GlWindow {
    std::unique_ptr<engine::Display> display;
    // Released before the display goes (members go in reverse order).
    engine::Subscription ui;
    std::string why;
    explicit operator bool() const { return display != nullptr; }
};

// The reference screen's size unless told: the stored pictures are taken at it.
inline GlWindow OpenGlWindow(engine::Engine& engine, int width = engine::Screen::kReferenceSize.x,
                             int height = engine::Screen::kReferenceSize.y, bool drawInterface = true) {
    GlWindow window;
    std::string why;
    if (!engine::testing::XvfbDisplay::Shared().Start(why)) {
        window.why = "no display for OpenGL: " + why;
        return window;
    }
    engine::DisplaySettings settings;
    settings.window = true;
    settings.width = width;
    settings.height = height;
    window.display = engine::Display::Create(engine, settings, &why);
    if (!window.display) {
        window.why = "no OpenGL window: " + why;
        return window;
    }
    if (window.display->renderer().screenSize() != glm::ivec2(width, height)) {
        window.display.reset();
        window.why = "the window came with another size";
        return window;
    }
    if (drawInterface) window.ui = engine::UiRenderer::Attach(window.display->sceneRenderer());
    return window;
}

}  // namespace brenmoor::testing
