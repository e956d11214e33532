#pragma once
// A player of one engine audio source on an object. Sounds are positional (played on the
// object they belong to) or 2D (played on one shared object). Each belongs to a channel the
// player can switch off; the switches are stored preferences read once into a cache. Players
// on one object are pooled: a new sound takes a free player of that object.

#include <functional>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "simulation/audio/IAudioPlayer.h"

namespace brenmoor {

namespace engine {
class AudioClip;
class AudioSource;
class GameObject;
}  // namespace engine

class AudioPlayer : public engine::Component {
public:
    using Clip = std::shared_ptr<const engine::AudioClip>;
    static constexpr const char* DEFAULT_AUDIO_SOURCE_NAME = "DefaultAudioSource";

    // ---- playing
    // On a free player of the target (one is added when none is free); none when the sound
    // may not play there.
    static AudioPlayer* Play(engine::GameObject* target, Clip clip, AudioType audioType,
                             const AudioSourceDescription* sourceDescription, bool loop, float volume,
                             const FadeInCurve* fadeIn);
    // On the given player, the description applied first when there is one.
    static void Play(AudioPlayer* player, Clip clip, AudioType audioType,
                     const AudioSourceDescription* sourceDescription, bool loop, float volume,
                     const FadeInCurve* fadeIn);
    // On the given player, only when the sound may play on the target; false when it did not.
    static bool Play(engine::GameObject* target, AudioPlayer* player, Clip clip, AudioType audioType,
                     const AudioSourceDescription* sourceDescription, bool loop, float volume,
                     const FadeInCurve* fadeIn);
    // On the shared 2D object, made when missing (also after a scene change took it).
    static AudioPlayer* Play2D(Clip clip, AudioType audioType, bool loop = false, float volume = 1.0f,
                               const FadeInCurve* fadeIn = nullptr);
    // The clip is loaded from its asset address first; none when it does not load.
    static AudioPlayer* Play2D(const std::string& audioClipAddress, AudioType audioType, bool loop = false,
                               float volume = 1.0f, const FadeInCurve* fadeIn = nullptr);

    // A target is needed; a loop may always play, a one-shot only on an active target with
    // its channel on.
    static bool CanPlay(const engine::GameObject* target, AudioType audioType, bool loop);
    static AudioPlayer* GetFreeAudioPlayer(engine::GameObject& target);
    // Adds a player with its own audio source to the object.
    static AudioPlayer* Create(engine::GameObject& target);

    // Every player in the loaded scenes.
    static std::vector<AudioPlayer*> players();
    static void PauseAll();
    static void UnPauseAll();
    static void StopAll();

    // ---- channel switches
    static bool GetPref(AudioType audioType);
    static void SetPref(AudioType audioType, bool on);
    static void ResetPrefsCache();
    // Former names of the switches.
    static bool IsEnabled(AudioType audioType) { return GetPref(audioType); }
    static void SetEnabled(AudioType audioType, bool enabled) { SetPref(audioType, enabled); }

    // ---- this player
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    // Prepares the sound; it starts when the player is active and enabled and its channel
    // is on (with the fade-in from 0 when the curve has keys).
    void Play(Clip clip, AudioType audioType, bool loop, float volume, const FadeInCurve* fadeIn);
    void Stop();
    // Fades out along the curve, then stops; at once without a curve or keys.
    void Stop(const FadeInCurve* fadeOut);
    void Pause();
    void UnPause();
    // Neither looping nor playing.
    bool IsFree() const;
    // Begins a fade of the source to this player's volume; the callback runs when it ends,
    // or at once when no fade began.
    void StartFade(const FadeInCurve* curve, std::function<void()> onFadeEnded = {});

    engine::AudioSource* audioSource() const { return source_.Get(); }
    Clip clip() const;
    bool isLooping() const;
    AudioType audioType() const { return audioType_; }
    float volume() const { return volume_; }
    const FadeInCurve* fadeIn() const { return fadeIn_ ? &*fadeIn_ : nullptr; }

private:
    bool HasSource(const char* operation) const;
    void StartSource(bool withFade);

    engine::WeakRef<engine::AudioSource> source_;
    AudioType audioType_ = AudioType::Sound;
    std::shared_ptr<const FadeInCurve> fadeIn_;
    float volume_ = 1.0f;
};

}  // namespace brenmoor
