#pragma once
// An animated progress bar: the fill's width is the progress times the full width it had when
// the bar woke. A bar with no fill (or not on a scene object) only keeps the progress asked for.
#include <algorithm>
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"

namespace brenmoor {

namespace engine {
class RectTransform;
}

class ProgressBar : public engine::Component {
public:
    // Raised on every step of an animated change, with the progress shown.
    engine::Event<float> UpdateEvent;
    engine::RectTransform* progressBar = nullptr;

    float fullWidth() const { return fullWidth_; }
    // Progress is clamped to 0..1. Duration 0 sets the width at once (no event, no callback);
    // otherwise the width eases out over `duration` seconds and the callback runs at the end.
    void SetProgress(float progress, float duration = 0.0f, std::function<void()> callback = {});
    // The fill's width over the full width (0 without a fill).
    float GetProgress() const;
    // The last progress asked for, clamped.
    float shown() const { return shown_; }

    void Awake() override;
    void OnDestroy() override;

private:
    float fullWidth_ = 0.0f;
    float shown_ = 0.0f;
};

// Placeholder of a text label.
struct TextLabel {
    std::string text;
};

}  // namespace brenmoor
