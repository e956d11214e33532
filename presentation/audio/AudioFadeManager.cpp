/*
 * Moves source volumes along their curves frame by frame and calls back when a curve has run out.
 * TryBeginFade replaces the source's fade with a new one, Update steps the list, and finished or
 * dropped fades are marked first and erased after the walk. That two-stage removal lets a callback
 * begin or remove fades while the list is being stepped.
 */
#include "presentation/audio/AudioFadeManager.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/audio/AudioSource.h"

namespace brenmoor {

// The end time is read from the member, as curveIn has been moved from by then; curve must
// therefore stay declared before duration.
AudioFade::AudioFade(engine::AudioSource* source, std::shared_ptr<const FadeInCurve> curveIn, float volumeIn,
                     std::function<void()> onEnded)
    : audioSource(source),
      curve(std::move(curveIn)),
      volume(volumeIn),
      fadeEndedEvent(std::move(onEnded)),
      duration(curve ? curve->EndTime() : 0.0f) {}

void AudioFade::Advance(float seconds) {
    // A broken frame time (negative or not a number) must not hold a fade forever.
    if (std::isfinite(seconds) && seconds > 0.0f)
        progression += seconds;
    else if (std::isnan(seconds) || (std::isinf(seconds) && seconds > 0.0f))
        progression = duration;
    engine::AudioSource* source = audioSource.Get();
    if (source == nullptr || !curve) return;
    // Progression may overshoot: on a 1 second curve, 0.98 + 0.05 gives 1.03, which is evaluated
    // at 1.0, so the last volume set is the curve's end value.
    const float at = std::min(progression, duration);
    source->volume = std::clamp(curve->Evaluate(at) * volume, 0.0f, 1.0f);
}

// A destroyed source counts as ended, whatever the progression.
bool AudioFade::ended() const { return audioSource.Get() == nullptr || progression >= duration; }

// Returns a reference to the static pointer, so that instance() can set it and OnDestroy can clear
// it. Remove reads it directly, which avoids creating a manager just to find nothing to drop.
AudioFadeManager*& AudioFadeManager::Current() {
    static AudioFadeManager* current = nullptr;
    return current;
}

AudioFadeManager& AudioFadeManager::instance() {
    AudioFadeManager*& current = Current();
    if (current == nullptr) {
        engine::GameObject* object = engine::GameObject::Create(OBJECT_NAME);
        engine::DontDestroyOnLoad(object);
        current = object->AddComponent<AudioFadeManager>();
    }
    return *current;
}

bool AudioFadeManager::TryBeginFade(engine::AudioSource* source, std::shared_ptr<const FadeInCurve> curve, float volume,
                                    std::function<void()> onFadeEnded) {
    if (!curve || curve->empty() || source == nullptr) return false;
    // Comes after the checks: a refused request leaves the source's running fade alone.
    Remove(source);
    fades_.push_back(std::make_unique<AudioFade>(source, std::move(curve), volume, std::move(onFadeEnded)));
    return true;
}

void AudioFadeManager::Remove(engine::AudioSource* source) {
    AudioFadeManager* current = Current();
    if (current == nullptr) return;
    for (auto& fade : current->fades_)
        if (fade->audioSource.Get() == source) fade->removed = true;
    // Erasing during a step would shift the entries under Step's index, so there the mark has to
    // do until the step ends.
    if (!current->stepping_) current->EraseDone();
}

void AudioFadeManager::EraseDone() {
    fades_.erase(std::remove_if(fades_.begin(), fades_.end(),
                                [](const auto& fade) { return fade->removed || !fade->hasSource(); }),
                 fades_.end());
}

void AudioFadeManager::Update() { Step(engine::Time::deltaTime()); }

void AudioFadeManager::Step(float seconds) {
    // Callbacks may begin or drop fades: the walk covers the fades running now, and drops
    // are only marked until it ends.
    stepping_ = true;
    // Fades begun by callbacks are appended past this count and first advance in the next step.
    // The list may reallocate meanwhile, but each fade stays at its own heap address.
    const std::size_t count = fades_.size();
    for (std::size_t i = 0; i < count; ++i) {
        AudioFade* fade = fades_[i].get();
        if (fade->removed) continue;
        // A fade whose source has gone is dropped without its callback.
        if (!fade->hasSource()) {
            fade->removed = true;
            continue;
        }
        fade->Advance(seconds);
        if (!fade->ended()) continue;
        fade->removed = true;
        if (fade->fadeEndedEvent) {
            auto callback = fade->fadeEndedEvent;
            callback();
        }
    }
    stepping_ = false;
    EraseDone();
}

void AudioFadeManager::OnDestroy() {
    // Another instance being destroyed must not unregister the current one.
    if (Current() == this) Current() = nullptr;
    fades_.clear();
}

}  // namespace brenmoor
