/*
 * Drives mixer voices from a scene component: one main voice, replaced by each Play, and a list of
 * overlapping one-shots. Settings are computed when a voice starts and again in each LateUpdate,
 * so a moving source or listener is heard while the sound runs. LateUpdate also forgets ended
 * voices and goes idle when none are left, so whatever starts a voice has to wake it. Enabled
 * listeners share one list, and the first in it is the one that hears.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/GameObject.h"
#include "engine/anim/TransformGlm.h"

namespace brenmoor::engine {

namespace {
// A static inside a function is built at first use, whatever the order in which other globals are
// set up.
std::vector<AudioListener*>& Listeners() {
    static std::vector<AudioListener*> listeners;
    return listeners;
}
}  // namespace

// The listener enabled earliest wins; when it is disabled, the next in the list takes over.
AudioListener* AudioListener::Current() { return Listeners().empty() ? nullptr : Listeners().front(); }
void AudioListener::OnEnable() { Listeners().push_back(this); }
void AudioListener::OnDisable() { std::erase(Listeners(), this); }

VoiceSettings AudioSource::CurrentSettings(float volumeScale) const {
    VoiceSettings s;
    s.loop = loop;
    s.pitch = pitch;
    s.group = group;
    // Muting only sets the gain to zero, so the voice keeps advancing and is at the right place
    // when unmuted.
    float gain = mute ? 0.0f : std::clamp(volume, 0.0f, 1.0f) * volumeScale;
    const float blend = std::clamp(spatialBlend, 0.0f, 1.0f);
    AudioListener* listener = AudioListener::Current();
    if (blend > 0.0f && listener != nullptr) {
        const glm::vec3 offset = glmx::Position(transform()) - glmx::Position(listener->transform());
        const float distance = glm::length(offset);
        // The lower bound stays above zero and the upper bound never falls below it, whatever the
        // fields hold.
        const float lo = std::max(minDistance, 0.0001f);
        const float hi = std::max(maxDistance, lo);
        float attenuation = 1.0f;
        if (rolloffMode == AudioRolloffMode::Linear) {
            // With bounds 1 and 11, a distance of 6 gives (11 - 6) / 10 = 0.5. Equal bounds would
            // divide by zero and become a plain cut-off.
            attenuation =
                hi > lo ? std::clamp((hi - distance) / (hi - lo), 0.0f, 1.0f) : (distance <= lo ? 1.0f : 0.0f);
        } else {
            // With a lower bound of 2, a distance of 8 gives 0.25; from the upper bound on it is
            // silent.
            attenuation = distance <= lo ? 1.0f : (distance >= hi ? 0.0f : lo / distance);
        }
        float pan = 0.0f;
        // A source at the listener's own place has no direction and stays centred.
        if (distance > 0.0001f) {
            const glm::vec3 right = glmx::TransformDirection(listener->transform(), {1.0f, 0.0f, 0.0f});
            pan = std::clamp(glm::dot(offset / distance, right), -1.0f, 1.0f);
        }
        // Mixes the flat and the distance-based gain: blend 0.5 with attenuation 0.2 gives 0.5 +
        // 0.1 = 0.6.
        gain *= (1.0f - blend) + blend * attenuation;
        s.pan = pan * blend;
    }
    s.volume = gain;
    return s;
}

void AudioSource::Play() {
    AudioMixer& m = mixer();
    if (voice_ != 0) m.Stop(voice_);
    paused_ = false;
    voice_ = clip ? m.Play(clip, CurrentSettings()) : 0;
    if (voice_ != 0) SetFrameCallbackIdle(kFrameLateUpdate, false);
}

void AudioSource::Stop() {
    if (voice_ != 0) mixer().Stop(voice_);
    voice_ = 0;
    paused_ = false;
}

void AudioSource::Pause() {
    if (voice_ != 0) mixer().SetPaused(voice_, true);
    // Without a voice there is nothing to pause, so the flag stays false.
    paused_ = voice_ != 0;
}

void AudioSource::UnPause() {
    if (voice_ != 0) mixer().SetPaused(voice_, false);
    paused_ = false;
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale) {
    if (!oneShot) return;
    VoiceSettings s = CurrentSettings(volumeScale);
    // One-shots end by themselves, even on a source set to loop.
    s.loop = false;
    const VoiceId id = mixer().Play(std::move(oneShot), s);
    if (id != 0) {
        oneShots_.push_back({id, volumeScale});
        SetFrameCallbackIdle(kFrameLateUpdate, false);
    }
}

bool AudioSource::isPlaying() const { return voice_ != 0 && !paused_ && mixer().IsActive(voice_); }

float AudioSource::time() const { return voice_ != 0 ? static_cast<float>(mixer().Position(voice_)) : 0.0f; }

void AudioSource::SetTime(float seconds) {
    if (voice_ != 0) mixer().Seek(voice_, seconds);
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
    for (const auto& o : oneShots_) mixer().Stop(o.id);
    oneShots_.clear();
}

void AudioSource::LateUpdate() {
    AudioMixer& m = mixer();
    if (voice_ != 0) {
        if (m.IsActive(voice_)) {
            m.Update(voice_, CurrentSettings());
        } else if (!paused_) {
            // The mixer has dropped the finished voice, so its id is let go and the source can
            // become idle.
            voice_ = 0;
        }
    }
    // The predicate does two jobs: it removes ended one-shots and refreshes the others with the
    // scale each was started with.
    std::erase_if(oneShots_, [&](const OneShot& o) {
        if (!m.IsActive(o.id)) return true;
        VoiceSettings s = CurrentSettings(o.scale);
        s.loop = false;
        m.Update(o.id, s);
        return false;
    });
    // Most sources are silent most of the time: with no voice the late update has nothing to
    // follow until Play or PlayOneShot gives it one.
    SetFrameCallbackIdle(kFrameLateUpdate, voice_ == 0 && oneShots_.empty());
}

void AudioSource::OnDestroy() { Stop(); }

}  // namespace brenmoor::engine
