/*
 * Sizes a fill either at once or through a tween that is tagged with the bar itself, so the next
 * change or the bar's destruction can stop it.
 */
#include "ui/widgets/ProgressBar.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

namespace brenmoor {

void ProgressBar::Awake() {
    // Has to run before the first SetProgress: until then the full width is 0, and any progress
    // gives a fill of width 0.
    if (progressBar != nullptr) fullWidth_ = progressBar->sizeDelta.x;
}

void ProgressBar::SetProgress(float progress, float duration, std::function<void()> callback) {
    shown_ = std::clamp(progress, 0.0f, 1.0f);
    if (progressBar == nullptr) return;
    const glm::vec2 target{shown_ * fullWidth_, progressBar->sizeDelta.y};
    // A new change replaces one still running.
    engine::Tweens::Kill(this);
    if (duration == 0.0f) {
        progressBar->sizeDelta = target;
        return;
    }
    engine::RectTransform* fill = progressBar;
    engine::TweenPtr tween = engine::Tweens::To([fill] { return fill->sizeDelta; },
                                                [fill](glm::vec2 size) { fill->sizeDelta = size; }, target, duration);
    tween->SetEase(engine::Ease::OutQuad).SetTarget(this).SetLink(this);
    tween->OnUpdate([this] { UpdateEvent.Invoke(GetProgress()); });
    if (callback) tween->OnComplete(std::move(callback));
}

float ProgressBar::GetProgress() const {
    // A full width of 0 would divide by zero.
    if (progressBar == nullptr || fullWidth_ == 0.0f) return 0.0f;
    return progressBar->sizeDelta.x / fullWidth_;
}

void ProgressBar::OnDestroy() { engine::Tweens::Kill(this); }

}  // namespace brenmoor
