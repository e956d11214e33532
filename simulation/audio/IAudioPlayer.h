#pragma once
// The sound player the simulation's views call; the audio subsystem provides it.

#include <string>

#include "data/descriptions/AudioSourceDescription.h"
#include "engine/anim/AnimationCurve.h"

namespace brenmoor {

namespace engine {
class GameObject;
}

// The channels the player can switch off; stored under the member names.
enum class AudioType : int { Sound = 1, Music = 2 };

// A volume factor over seconds; it ends at the time of its last key.
using FadeInCurve = engine::AnimationCurve;

class IAudioSourcePlayer {
public:
    virtual ~IAudioSourcePlayer() = default;
    virtual void Stop() = 0;
    virtual bool isPlaying() const = 0;
};

class IAudioPlayer {
public:
    virtual ~IAudioPlayer() = default;
    // Plays the clip on a free player of the target (creating one) when the audio type may
    // play; the player, or none.
    virtual IAudioSourcePlayer* Play(engine::GameObject* target, const std::string& clip, AudioType audioType,
                                     const AudioSourceDescription& sourceDescription, bool loop, float volume,
                                     const FadeInCurve* fadeInCurve) = 0;

    // The player the game installed, or none (headless runs and tests play nothing).
    static IAudioPlayer* current();
    static void SetCurrent(IAudioPlayer* player);
};

}  // namespace brenmoor
