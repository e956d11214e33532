#pragma once
// Buttons of the interface accept at most the first click of a frame, whichever of them
// receives it.
#include "engine/Component.h"
#include "engine/Event.h"

namespace brenmoor {

class PointerClickFrame {
public:
    // True for the first click of the current frame, false for every later one.
    static bool RegisterPointerClick();
    static float clickFrameCount();
    static void ResetForTesting();
};

// A button whose click reaches its handlers only when it is the frame's first click.
class MonoTouchButton : public engine::Component {
public:
    engine::Event<> onClick;
    // The event system's pointer-click notification.
    virtual void OnPointerClick();
};

// Opens the application's store page, then clicks as any button.
class UpdateGameButton final : public MonoTouchButton {
public:
    void OnPointerClick() override;
};

}  // namespace brenmoor
