#pragma once
// How a positional sound plays (blend, distances, rolloff), applied to a sound source before
// it plays.
#include "data/descriptions/Description.h"
#include "engine/reflection/EnumInfo.h"

namespace brenmoor {

namespace engine {
class AudioSource;
}

enum class AudioRolloffMode : int { Logarithmic = 0, Linear = 1, Custom = 2 };
BRENMOOR_ENUM(AudioRolloffMode, Logarithmic, Linear, Custom)

class AudioSourceDescription : public Description {
public:
    // 0 flat, 1 fully positional.
    float spatialBlend = 0.0f;
    float minDistance = 10.0f;
    float maxDistance = 80.0f;
    AudioRolloffMode rolloffMode = AudioRolloffMode::Linear;

    // Copies the four settings to the source and turns its play-on-load off. The mixer has no
    // custom curve: Custom falls back to the logarithmic one.
    void Apply(engine::AudioSource& audioSource) const;

    BRENMOOR_REFLECT(AudioSourceDescription, Description, spatialBlend, minDistance, maxDistance, rolloffMode)
};
BRENMOOR_REGISTER(AudioSourceDescription)

}  // namespace brenmoor
