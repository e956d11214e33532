#pragma once
// The sound player the simulation's views call; the audio subsystem provides it.

#include <string>

#include "data/descriptions/AudioSourceDescription.h"

namespace brenmoor {

namespace engine {
class GameObject;
}

enum class AudioType : int { Sound = 0, Music = 1, Voice = 2 };

// A volume ramp from 0 to 1 over `duration` seconds; none when 0.
struct FadeInCurve {
    float duration = 0.0f;
};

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
