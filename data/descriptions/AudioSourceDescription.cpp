/*
 * Pushes a description's sound settings into an engine source, translating the rolloff mode by
 * hand because the data and engine enums share a name but are separate types.
 */
#include "data/descriptions/AudioSourceDescription.h"

#include "engine/audio/AudioSource.h"

namespace brenmoor {

void AudioSourceDescription::Apply(engine::AudioSource& audioSource) const {
    audioSource.spatialBlend = spatialBlend;
    audioSource.minDistance = minDistance;
    audioSource.maxDistance = maxDistance;
    audioSource.rolloffMode = rolloffMode == AudioRolloffMode::Linear ? engine::AudioRolloffMode::Linear
                                                                      : engine::AudioRolloffMode::Logarithmic;
    audioSource.playOnAwake = false;
}

}  // namespace brenmoor
