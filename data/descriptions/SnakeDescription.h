#pragma once
// The values a snake reads from its configuration record, with the defaults a record that
// does not set them gets.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "data/descriptions/Description.h"

namespace brenmoor {

// A piecewise-linear curve over sorted keys, constant beyond its ends; with no keys it is 1.
struct ScaleMultiplierCurve {
    struct Key {
        float time = 0.0f;
        float value = 1.0f;
        BRENMOOR_STRUCT(Key, time, value)
    };
    std::vector<Key> keys;

    float Evaluate(float time) const {
        if (keys.empty()) return 1.0f;
        if (!(time > keys.front().time)) return keys.front().value;
        for (std::size_t i = 1; i < keys.size(); ++i) {
            if (time <= keys[i].time) {
                const Key& a = keys[i - 1];
                const Key& b = keys[i];
                float span = b.time - a.time;
                return span > 0.0f ? a.value + (b.value - a.value) * ((time - a.time) / span) : b.value;
            }
        }
        return keys.back().value;
    }
    BRENMOOR_STRUCT(ScaleMultiplierCurve, keys)
};

class SnakeDescription : public Description {
public:
    float colliderRadius = 0.5f;
    float maxRotationSpeed = 90.0f;  // degrees per second
    float rotationSmoothTime = 0.25f;
    float speed = 5.0f;
    float startLength = 5.0f;
    float boneSize = 0.2f;
    float headLength = 0.5f;
    float scaleEndLength = 30.0f;
    float maxLength = 200.0f;
    uint32_t maxLengthPelletCount = 1000;
    float speedUpPelletCountLoss = 0.1f;  // pellets per second
    float speedUpBonus = 3.0f;
    // From the normalised length (0 .. 1) to a scale factor.
    ScaleMultiplierCurve scaleMultiplierCurve;

    float GetLengthForPelletCount(float pelletCount) const {
        return startLength + (maxLength - startLength) * std::min(pelletCount, static_cast<float>(maxLengthPelletCount)) /
                                 static_cast<float>(maxLengthPelletCount);
    }
    float GetScaleNormalized(float length) const {
        return std::clamp((length - startLength) / scaleEndLength, 0.0f, 1.0f);
    }

    BRENMOOR_REFLECT(SnakeDescription, Description, colliderRadius, maxRotationSpeed, rotationSmoothTime, speed,
                     startLength, boneSize, headLength, scaleEndLength, maxLength, maxLengthPelletCount,
                     speedUpPelletCountLoss, speedUpBonus, scaleMultiplierCurve)
};
BRENMOOR_REGISTER(SnakeDescription)

}  // namespace brenmoor
