#pragma once
// Touch and key input for the frame. The window backend feeds it (mouse and
// fingers both become touches; the mouse is finger id −1 … fingers keep their
// own ids) and tests inject events the same way. BeginFrame (run by the
// engine's input step) turns the events queued since the last frame into this
// frame's touches and key states. Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace brenmoor::engine {

enum class TouchPhase : std::uint8_t { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.0f};       // pixels, origin bottom left
    glm::vec2 deltaPosition{0.0f};  // since the last frame
    TouchPhase phase = TouchPhase::Began;
    int tapCount = 1;
};

/// The keys the game reads. Back is the phone's back key (Escape on a desktop).
enum class KeyCode : std::uint16_t {
    None = 0,
    Back,
    Return,
    Space,
    Backspace,
    Tab,
    Left,
    Right,
    Up,
    Down,
    LeftShift,
    LeftControl,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Count
};

class Input {
public:
    // ---- this frame ----
    static int touchCount();
    static const Touch& GetTouch(int index);
    static const std::vector<Touch>& touches();
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    /// The back key went down this frame.
    static bool backPressed() { return GetKeyDown(KeyCode::Back); }
    /// Text typed this frame (UTF-8).
    static const std::string& inputString();
    static glm::vec2 mousePosition();

    // ---- fed by the window backend or by tests ----
    static void PointerDown(int fingerId, glm::vec2 position);
    static void PointerMove(int fingerId, glm::vec2 position);
    static void PointerUp(int fingerId, glm::vec2 position);
    static void PointerCancel(int fingerId);
    static void KeyDown(KeyCode key);
    static void KeyUp(KeyCode key);
    static void TextInput(const std::string& utf8);

    /// Applies the queued events: touches that ended last frame go, new ones
    /// begin, moved ones move, the rest are stationary; key edges are kept for this frame.
    static void BeginFrame();
    /// Forgets every touch, key and queued event.
    static void Reset();
};

}  // namespace brenmoor::engine
