#pragma once
// A keyframed float curve: linear between keys sorted by time, constant beyond its ends;
// a curve without keys is 1 everywhere (a multiplier that changes nothing).
#include <vector>

#include "engine/reflection/Reflection.h"

namespace brenmoor {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    BRENMOOR_STRUCT(Keyframe, time, value)
};

struct AnimationCurve {
    std::vector<Keyframe> keys;

    bool empty() const { return keys.empty(); }
    float Evaluate(float time) const;

    BRENMOOR_STRUCT(AnimationCurve, keys)
};

}  // namespace brenmoor
