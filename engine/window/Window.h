#pragma once
// A desktop window with an OpenGL 4.5 core context (SDL2), resizable and with a full-screen
// switch (F11 or Alt+Enter); the screen's size follows its drawable. Polling its events
// feeds Input (mouse and touch as touches, keys, Escape / AC Back as the back
// key) and the engine's pause, focus and quit notifications. While it is open the
// clipboard (Clipboard) is the desktop's; closing it gives the in-memory one back.

#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "engine/window/Screen.h"

namespace brenmoor::engine {

class Engine;

struct WindowSettings {
    std::string title = "Brenmoor";
    int width = Screen::kReferenceSize.x;
    int height = Screen::kReferenceSize.y;
    bool visible = true;
    bool vsync = false;
};

class Window {
public:
    /// Opens the window and its context; null with `error` set when it cannot (no display, no GL 4.5).
    static std::unique_ptr<Window> Open(const WindowSettings& settings, std::string* error = nullptr);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    glm::ivec2 drawableSize() const;
    /// Handles pending events; raises the engine's notifications when one is given.
    /// Returns false once the window was asked to close.
    bool PollEvents(Engine* engine);
    void SwapBuffers();
    /// Full screen at the desktop's resolution, or back to the window (F11 or Alt+Enter switch it).
    bool fullscreen() const;
    void SetFullscreen(bool on);
    /// Resizes the window (it can also be resized by hand); the screen follows its drawable.
    void SetSize(glm::ivec2 size);
    /// The GL function loader (SDL_GL_GetProcAddress), for the OpenGL backend.
    void* GetProcAddress(const char* name) const;
    /// The GL context's version and renderer string.
    std::string describeContext() const;

private:
    struct Impl;
    explicit Window(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace brenmoor::engine
