#pragma once
// Runs the volume fades of audio sources: one fade per source, advanced by the scaled frame
// time (a paused game holds its fades), the source's volume following the curve times the
// fade's volume. One instance lives across scene loads, made on first use.

#include <functional>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "simulation/audio/IAudioPlayer.h"

namespace brenmoor {

namespace engine {
class AudioSource;
}

class AudioFade {
public:
    AudioFade(engine::AudioSource* source, std::shared_ptr<const FadeInCurve> curve, float volume,
              std::function<void()> fadeEndedEvent);

    // Moves on by the seconds given and sets the source's volume.
    void Advance(float seconds);
    bool ended() const;
    bool hasSource() const { return audioSource.Get() != nullptr; }

    engine::WeakRef<engine::AudioSource> audioSource;
    std::shared_ptr<const FadeInCurve> curve;
    float progression = 0.0f;
    float volume = 1.0f;
    std::function<void()> fadeEndedEvent;
    float duration = 0.0f;
    // Dropped while the manager steps; erased after the step.
    bool removed = false;
};

class AudioFadeManager : public engine::Component {
public:
    static constexpr const char* OBJECT_NAME = "AudioFadeManager";

    static AudioFadeManager& instance();
    // False without a curve or keys; otherwise replaces any fade of the source (without its
    // callback) and begins a new one.
    bool TryBeginFade(engine::AudioSource* source, std::shared_ptr<const FadeInCurve> curve, float volume,
                      std::function<void()> onFadeEnded);
    // Drops the fades of the source, without their callbacks.
    static void Remove(engine::AudioSource* source);

    void Update() override;
    void OnDestroy() override;
    // Advances by the given seconds (the frame's scaled duration in Update).
    void Step(float seconds);

    const std::vector<std::unique_ptr<AudioFade>>& fades() const { return fades_; }

private:
    static AudioFadeManager*& Current();
    void EraseDone();
    std::vector<std::unique_ptr<AudioFade>> fades_;
    bool stepping_ = false;
};

}  // namespace brenmoor
