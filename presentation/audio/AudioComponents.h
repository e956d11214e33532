#pragma once
// Small components that play sounds: a set of 2D clips played by index, a sound on its own
// object when it starts, a 2D sound on each click, and a 2D sound while enabled.

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "presentation/audio/AudioPlayer.h"

namespace brenmoor {

class AudioClips : public engine::Component {
public:
    std::vector<AudioPlayer::Clip> audioClips;
    AudioType audioType = AudioType::Sound;
    float volume = 1.0f;

    // Plays clip `index` in 2D once, when the component is active and enabled.
    void Play2D(int index);
    // Stops the players it started that still hold clip `index`.
    void Stop(int index);
    void StopAll();
    bool IsMatchingAudioPlayer(const AudioPlayer* player) const;
    const std::set<AudioPlayer*>& activePlayers() const { return activePlayers_; }

private:
    std::set<AudioPlayer*> activePlayers_;
};

class PlayAudio : public engine::Component {
public:
    AudioType audioType = AudioType::Sound;
    AudioPlayer::Clip clip;
    bool loop = false;
    // Address of the audio-source description asset; none plays with the source as it is.
    std::string descriptionReference;
    std::shared_ptr<const AudioSourceDescription> description;

    void Awake() override;
    void Start() override;
    AudioPlayer* Play();
};

class PlayAudio2dOnClick : public engine::Component {
public:
    AudioPlayer::Clip audioClip;
    AudioType audioType = AudioType::Sound;

    void Awake() override;
    void OnDestroy() override;
    void OnClick();

private:
    engine::Subscription click_;
};

class PlayAudio2dOnEnable : public engine::Component {
public:
    AudioPlayer::Clip audioClip;
    AudioType audioType = AudioType::Sound;
    bool loop = false;
    float volume = 1.0f;
    bool stopOnDisable = false;
    std::optional<FadeInCurve> fadeIn;
    std::optional<FadeInCurve> fadeOut;

    void OnEnable() override;
    void OnDisable() override;
    AudioPlayer* audioPlayer() const { return audioPlayer_.Get(); }

private:
    engine::WeakRef<AudioPlayer> audioPlayer_;
};

}  // namespace brenmoor
