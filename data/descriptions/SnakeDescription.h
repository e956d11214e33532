#pragma once
// The values a snake reads from its configuration record, with the defaults a record that
// does not set them gets.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "data/descriptions/Description.h"

namespace brenmoor {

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

    float GetLengthForPelletCount(float pelletCount) const {
        return startLength + (maxLength - startLength) * std::min(pelletCount, static_cast<float>(maxLengthPelletCount)) /
                                 static_cast<float>(maxLengthPelletCount);
    }
    float GetScaleNormalized(float length) const {
        return std::clamp((length - startLength) / scaleEndLength, 0.0f, 1.0f);
    }

    BRENMOOR_REFLECT(SnakeDescription, Description, colliderRadius, maxRotationSpeed, rotationSmoothTime, speed,
                     startLength, boneSize, headLength, scaleEndLength, maxLength, maxLengthPelletCount,
                     speedUpPelletCountLoss, speedUpBonus)
};
BRENMOOR_REGISTER(SnakeDescription)

}  // namespace brenmoor
