/*
 * Opens an SDL2 window with its OpenGL context and turns SDL's event queue into calls on Input,
 * Engine and Screen. Open fills the private Impl step by step, so an early return releases
 * whatever was made so far, and the finished Window then owns it. PollEvents measures the
 * drawable, converts positions to pixels with the origin at the bottom left, and dispatches the
 * waiting events. Screen is static state shared with other code, so Open, both setters and
 * PollEvents write the drawable's size into it whenever it may have changed.
 */
#include "engine/window/Window.h"

#include <SDL.h>

#include "engine/Engine.h"
#include "engine/input/Clipboard.h"
#include "engine/input/Input.h"
#include "engine/window/Screen.h"

namespace brenmoor::engine {

// Owns the SDL handles. Either may be null, since Open can give up halfway; the destructor
// releases only what was made, the context before the window it was created for.
struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    // Set by SDL_QUIT and never cleared, so later PollEvents calls return false too.
    bool closeRequested = false;
    // True between the pause raised on minimising and the resume on restoring, so the engine gets
    // the two in pairs.
    bool minimized = false;
    bool clipboardRouted = false;

    ~Impl() {
        // A window that failed to open never set the flag, so its destruction leaves the clipboard
        // as it was.
        if (clipboardRouted) Clipboard::SetBackend({}, {});
        if (context != nullptr) SDL_GL_DeleteContext(context);
        if (window != nullptr) SDL_DestroyWindow(window);
        // The video system stays up for the process: shutting it down unloads the
        // GL driver, which a later window would load again, and the driver's
        // last allocations would then be lost rather than kept.
    }
};

namespace {
// Letters, digits and function keys are mapped by offset, which needs KeyCode to keep A to Z,
// Alpha0 to Alpha9 and F1 to F12 consecutive: SDLK_c is SDLK_a + 2 and becomes A + 2. Keys not
// listed, the right Shift and Control among them, give None, which PollEvents drops.
KeyCode MapKey(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
    if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return KeyCode::Back;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return KeyCode::Return;
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_LEFT: return KeyCode::Left;
        case SDLK_RIGHT: return KeyCode::Right;
        case SDLK_UP: return KeyCode::Up;
        case SDLK_DOWN: return KeyCode::Down;
        case SDLK_LSHIFT: return KeyCode::LeftShift;
        case SDLK_LCTRL: return KeyCode::LeftControl;
        default: return KeyCode::None;
    }
}
}  // namespace

std::unique_ptr<Window> Window::Open(const WindowSettings& settings, std::string* error) {
    // Reads SDL_GetError before Open's return destroys the Impl, whose own SDL calls could replace
    // the message.
    auto fail = [&](const std::string& what) -> std::unique_ptr<Window> {
        if (error != nullptr) *error = what + ": " + SDL_GetError();
        return nullptr;
    };
    // Mouse and fingers are told apart by the backend, not merged by SDL.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // The video system outlives each window, so a second Open in the same process skips this.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return fail("cannot start the video system");
    }
    auto impl = std::make_unique<Impl>();
    // SDL reads these attributes when the window and context are created, so they have to be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 4);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 5);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE |
                   (settings.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN);
    impl->window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    settings.width, settings.height, flags);
    if (impl->window == nullptr) return fail("cannot open a window");
    impl->context = SDL_GL_CreateContext(impl->window);
    if (impl->context == nullptr) return fail("cannot create an OpenGL 4.5 core context");
    SDL_GL_MakeCurrent(impl->window, impl->context);
    // The swap interval belongs to the current context, hence after SDL_GL_MakeCurrent.
    SDL_GL_SetSwapInterval(settings.vsync ? 1 : 0);
    // Copy and paste reach the desktop's clipboard while the window is open.
    Clipboard::SetBackend(
        [] {
            // SDL allocates this string for the caller: it is copied first, then given back with
            // SDL_free. Null reads as empty text.
            char* text = SDL_GetClipboardText();
            std::string copied = text != nullptr ? text : "";
            SDL_free(text);
            return copied;
        },
        [](const std::string& text) { SDL_SetClipboardText(text.c_str()); });
    impl->clipboardRouted = true;
    std::unique_ptr<Window> window(new Window(std::move(impl)));
    // Taken from the drawable rather than the settings: on a high-DPI display a 1280 wide window
    // may have 2560 pixels.
    Screen::SetSize(window->drawableSize());
    return window;
}

Window::Window(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

// Defined here, where Impl is complete, because the unique_ptr must be able to delete it.
Window::~Window() = default;

glm::ivec2 Window::drawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(impl_->window, &w, &h);
    return {w, h};
}

void* Window::GetProcAddress(const char* name) const { return SDL_GL_GetProcAddress(name); }

std::string Window::describeContext() const {
    using GetString = const unsigned char* (*)(unsigned int);
    // Looked up at run time, so this file needs no GL header or loader; the window's context must
    // be current for the strings to be read.
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (getString == nullptr) return "unknown";
    const unsigned int kVersion = 0x1F02, kRenderer = 0x1F01;
    auto text = [&](unsigned int which) {
        const unsigned char* s = getString(which);
        return s != nullptr ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
    };
    return text(kVersion) + " (" + text(kRenderer) + ")";
}

void Window::SwapBuffers() { SDL_GL_SwapWindow(impl_->window); }

bool Window::fullscreen() const {
    // The desktop flag contains the plain full-screen bit as well, so the non-zero test holds for
    // either mode.
    return (SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void Window::SetFullscreen(bool on) {
    // The desktop's own mode: no mode switch, the drawable takes the whole display.
    SDL_SetWindowFullscreen(impl_->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    // Updates Screen at once instead of waiting for the size event in the next PollEvents.
    Screen::SetSize(drawableSize());
}

void Window::SetSize(glm::ivec2 size) {
    SDL_SetWindowSize(impl_->window, size.x, size.y);
    Screen::SetSize(drawableSize());
}

bool Window::PollEvents(Engine* engine) {
    SDL_Event e;
    // Mouse coordinates are in window points; the drawable may have more pixels. Both are read
    // again when the window changes size, so a pointer after a resize lands where it shows.
    glm::ivec2 size{0};
    float sx = 1.0f, sy = 1.0f;
    auto measure = [&] {
        size = drawableSize();
        int windowW = 0, windowH = 0;
        SDL_GetWindowSize(impl_->window, &windowW, &windowH);
        // Drawable pixels per window point; a window reported as zero wide keeps 1 rather than
        // dividing by zero.
        sx = windowW > 0 ? static_cast<float>(size.x) / static_cast<float>(windowW) : 1.0f;
        sy = windowH > 0 ? static_cast<float>(size.y) / static_cast<float>(windowH) : 1.0f;
        Screen::SetSize(size);
    };
    measure();
    auto mouse = [&](int x, int y) {
        // SDL counts y downwards from the top, Input gets it upwards from the bottom. With a
        // 1280x720 window and a 2560x1440 drawable, the point (100, 50) becomes (200, 1340).
        return glm::vec2(static_cast<float>(x) * sx, static_cast<float>(size.y) - static_cast<float>(y) * sy);
    };
    auto finger = [&](float x, float y) {
        // Finger positions arrive as fractions of the window, so they scale by the drawable
        // directly: y 0.25 at height 720 gives 540.
        return glm::vec2(x * static_cast<float>(size.x), (1.0f - y) * static_cast<float>(size.y));
    };
    while (SDL_PollEvent(&e) != 0) {
        switch (e.type) {
            case SDL_QUIT:
                impl_->closeRequested = true;
                if (engine != nullptr) engine->RequestQuit();
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED) {
                    // Measured inside the loop, so pointer events later in the same queue already
                    // use the new scale.
                    measure();
                }
                // Focus and pause exist only for an engine; without one the minimized flag is left
                // untouched too.
                if (engine == nullptr) break;
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) engine->RaiseFocus(true);
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) engine->RaiseFocus(false);
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED && !impl_->minimized) {
                    impl_->minimized = true;
                    engine->RaisePause(true);
                }
                if (e.window.event == SDL_WINDOWEVENT_RESTORED && impl_->minimized) {
                    impl_->minimized = false;
                    engine->RaisePause(false);
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                // Only the left button acts as a pointer, under the id -1. Mouse events SDL made
                // from a touch are skipped, as the finger events already report that touch.
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
                    Input::PointerDown(-1, mouse(e.button.x, e.button.y));
                }
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
                    Input::PointerUp(-1, mouse(e.button.x, e.button.y));
                }
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which != SDL_TOUCH_MOUSEID) Input::PointerMove(-1, mouse(e.motion.x, e.motion.y));
                break;
            case SDL_FINGERDOWN:
                // The mask clears the sign bit, so a finger's id is never negative and cannot meet
                // the mouse's -1. Down, motion and up must use the same mask for Input to see one
                // pointer.
                Input::PointerDown(static_cast<int>(e.tfinger.fingerId & 0x7fffffff), finger(e.tfinger.x, e.tfinger.y));
                break;
            case SDL_FINGERMOTION:
                Input::PointerMove(static_cast<int>(e.tfinger.fingerId & 0x7fffffff), finger(e.tfinger.x, e.tfinger.y));
                break;
            case SDL_FINGERUP:
                Input::PointerUp(static_cast<int>(e.tfinger.fingerId & 0x7fffffff), finger(e.tfinger.x, e.tfinger.y));
                break;
            case SDL_KEYDOWN:
                // F11 and Alt+Enter switch full screen; the game never sees them.
                if (e.key.keysym.sym == SDLK_F11 ||
                    ((e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) &&
                     (e.key.keysym.mod & KMOD_ALT) != 0)) {
                    // A held key repeats; only the first press switches, or the window would flip
                    // back and forth. Repeats are still swallowed by the break below.
                    if (e.key.repeat == 0) {
                        SetFullscreen(!fullscreen());
                        measure();
                    }
                    break;
                }
                // Auto-repeat is dropped for keys; repeated characters still arrive through
                // SDL_TEXTINPUT.
                if (e.key.repeat == 0) {
                    if (KeyCode key = MapKey(e.key.keysym.sym); key != KeyCode::None) Input::KeyDown(key);
                }
                break;
            case SDL_KEYUP:
                // Same test as on the way down, so the release of a switching key is kept from
                // Input as well.
                if (e.key.keysym.sym == SDLK_F11 ||
                    ((e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) &&
                     (e.key.keysym.mod & KMOD_ALT) != 0))
                    break;
                if (KeyCode key = MapKey(e.key.keysym.sym); key != KeyCode::None) Input::KeyUp(key);
                break;
            case SDL_TEXTINPUT: Input::TextInput(e.text.text); break;
            default: break;
        }
    }
    // Leaves Screen matching the drawable for the caller, even if the size changed while events
    // were handled.
    measure();
    return !impl_->closeRequested;
}

}  // namespace brenmoor::engine
