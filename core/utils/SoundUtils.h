#pragma once
// Waiting routines that end when an audio player has stopped.
#include "engine/Object.h"
#include "engine/Routine.h"

namespace brenmoor {

namespace engine {
class AudioSource;
class GameObject;
}  // namespace engine

struct SoundUtils {
    // Tested each frame; ends when the audio player's source no longer plays or is destroyed.
    static engine::Routine WaitForAudioPlayerToStop(engine::WeakRef<engine::AudioSource> audioPlayer);
    // The same for the audio player of the scene object (at once when it has none).
    static engine::Routine WaitForAudioPlayerToStop(engine::WeakRef<engine::GameObject> gameObject);
};

}  // namespace brenmoor
