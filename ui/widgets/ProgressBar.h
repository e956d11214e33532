#pragma once
// Placeholder of the progress-bar widget: keeps the shown fraction.
#include <algorithm>
#include <functional>
#include <string>

namespace brenmoor {

class ProgressBar {
public:
    // With duration 0 the bar shows the progress (clamped to 0..1) at once; a positive
    // duration would animate, which this placeholder does not: it shows it at once too.
    void SetProgress(float progress, float duration = 0.0f, std::function<void()> onComplete = {}) {
        (void)duration;
        shown_ = std::clamp(progress, 0.0f, 1.0f);
        if (onComplete) onComplete();
    }
    float shown() const { return shown_; }

private:
    float shown_ = 0.0f;
};

// Placeholder of a text label.
struct TextLabel {
    std::string text;
};

}  // namespace brenmoor
