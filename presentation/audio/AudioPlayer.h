#pragma once
// A player of one engine audio source on an object: sound effects and loops on a snake's
// head, with the audio-source settings of a description applied before playing. Sounds of
// a type switched off in the preferences do not play (a loop still does, as it is meant
// to be heard once they are switched on again).

#include <memory>

#include "engine/Component.h"
#include "simulation/audio/IAudioPlayer.h"

namespace brenmoor {

namespace engine {
class AudioClip;
class AudioSource;
class GameObject;
}  // namespace engine

class AudioPlayer : public engine::Component {
public:
    // Adds a player with its own audio source to the object.
    static AudioPlayer* Create(engine::GameObject& object);
    // Plays when allowed: a target is set, and a sound that does not loop needs the target
    // active and its type enabled. False when nothing was played.
    static bool Play(engine::GameObject* target, AudioPlayer* player, std::shared_ptr<const engine::AudioClip> clip,
                     AudioType audioType, const AudioSourceDescription* sourceDescription, bool loop, float volume,
                     const FadeInCurve* fadeInCurve);
    // Which audio types may play; all of them unless a preference switches one off.
    static bool IsEnabled(AudioType audioType);
    static void SetEnabled(AudioType audioType, bool enabled);

    void Awake() override;
    // Plays without the checks.
    void Play(std::shared_ptr<const engine::AudioClip> clip, AudioType audioType, bool loop, float volume,
              const FadeInCurve* fadeInCurve);
    void Stop();
    void Pause();
    void UnPause();
    // Neither looping nor playing.
    bool IsFree() const;
    engine::AudioSource* audioSource();
    const std::shared_ptr<const engine::AudioClip>& clip() const;
    bool isLooping() const;

private:
    engine::AudioSource* source_ = nullptr;
};

}  // namespace brenmoor
