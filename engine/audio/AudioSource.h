#pragma once
// A scene component that plays clips through the mixer. One main voice
// (Play / Stop / Pause, looping or not) and any number of one-shots. With a
// spatial blend above 0 the volume falls off with the distance to the
// AudioListener (linear or logarithmic between minDistance and maxDistance)
// and pans by the listener's right. Disabling the component stops it;
// enabling it plays again when playOnAwake is set.

#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/audio/AudioMixer.h"

namespace brenmoor::engine {

enum class AudioRolloffMode { Logarithmic, Linear };

class AudioSource : public Component {
public:
    std::shared_ptr<const AudioClip> clip;
    bool loop = false;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool mute = false;
    bool playOnAwake = true;
    std::string group;          // volume group of the mixer
    float spatialBlend = 0.0f;  // 0: 2D, 1: fully positional
    float minDistance = 1.0f;
    float maxDistance = 500.0f;
    AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;

    /// The mixer to play through (the default mixer unless set, before playing).
    void SetMixer(AudioMixer* mixer) { mixer_ = mixer; }
    AudioMixer& mixer() const { return mixer_ != nullptr ? *mixer_ : AudioMixer::Default(); }

    /// (Re)starts `clip` from the start.
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    void PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale = 1.0f);
    /// The main voice is playing (not paused, not ended).
    bool isPlaying() const;
    /// Seconds into the main voice's clip.
    float time() const;
    void SetTime(float seconds);

    /// The gain and pan the mixer gets for this source now.
    VoiceSettings CurrentSettings(float volumeScale = 1.0f) const;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    AudioMixer* mixer_ = nullptr;
    VoiceId voice_ = 0;
    bool paused_ = false;
    struct OneShot {
        VoiceId id;
        float scale;
    };
    std::vector<OneShot> oneShots_;
};

/// Where sounds are heard from; the first enabled one counts. Its static
/// volume and pause act on the default mixer's master.
class AudioListener : public Component {
public:
    static AudioListener* Current();
    static void SetVolume(float volume) { AudioMixer::Default().SetMasterVolume(volume); }
    static float volume() { return AudioMixer::Default().masterVolume(); }
    static void SetPause(bool paused) { AudioMixer::Default().SetAllPaused(paused); }

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace brenmoor::engine
