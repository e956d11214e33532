#pragma once
// The DeathMatch HUD's match timer.
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"

namespace brenmoor {

class IDeathMatchClock {
public:
    virtual ~IDeathMatchClock() = default;
    // Seconds left in the match.
    virtual float GetTimeLeft() const = 0;
};

// The match timer on the HUD: minutes and seconds left, redrawn once a second, on a red
// background (pulsing each second) for the last 30 seconds, hidden once the time is out.
class DeathMatchTime final : public engine::Component {
public:
    static constexpr int RED_BG_TIME_THRESHOLD = 30;
    engine::Text* timeLabel = nullptr;
    engine::GameObject* normalBg = nullptr;
    engine::GameObject* redBg = nullptr;
    // Rewound and played on every redraw in the red phase; optional.
    std::function<void()> pulseAnimation;
    int prevSeconds = -1;

    void SetDeathMatchManager(IDeathMatchClock* manager) {
        clock_ = manager;
        Refresh();
    }
    void Update() override { Refresh(); }
    IDeathMatchClock* clock() const { return clock_; }
    // Whole seconds shown, rounded up so that 0 shows only once the time is out.
    int shownSeconds() const { return shownSeconds_; }
    // "MM:SS" of the last redraw.
    const std::string& shownText() const { return shownText_; }

private:
    void Refresh() {
        if (clock_ == nullptr) return;
        const float timeLeft = clock_->GetTimeLeft();
        shownSeconds_ = static_cast<int>(std::ceil(timeLeft));
        if (timeLeft <= 0.0f) {
            gameObject().SetActive(false);
            return;
        }
        const int seconds = static_cast<int>(timeLeft) % 60;
        if (seconds == prevSeconds) return;
        prevSeconds = seconds;
        const int minutes = static_cast<int>(std::floor(timeLeft / 60.0f));
        char text[16];
        std::snprintf(text, sizeof text, "%02d:%02d", minutes, seconds);
        shownText_ = text;
        if (timeLabel != nullptr) timeLabel->text = shownText_;
        const bool red = timeLeft <= static_cast<float>(RED_BG_TIME_THRESHOLD);
        if (normalBg != nullptr) normalBg->SetActive(!red);
        if (redBg != nullptr) redBg->SetActive(red);
        if (red && pulseAnimation) pulseAnimation();
    }
    IDeathMatchClock* clock_ = nullptr;
    int shownSeconds_ = 0;
    std::string shownText_;
};

}  // namespace brenmoor
