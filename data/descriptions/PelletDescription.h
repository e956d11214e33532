#pragma once
// The configuration records of the arena's collectibles: pellets and kill coins.
#include <cstdint>
#include <string>

#include "core/events/GameEventEnums.h"
#include "data/descriptions/Description.h"

namespace brenmoor {

class PelletDescription : public Description {
public:
    float colliderRadius = 0.0f;
    uint32_t pelletCountGain = 0;
    // The object template a pellet is drawn with.
    std::string templateName;

    BRENMOOR_REFLECT(PelletDescription, Description, colliderRadius, pelletCountGain, templateName)
};
BRENMOOR_REGISTER(PelletDescription)

class KillCoinDescription : public Description {
public:
    float colliderRadius = 0.0f;
    float score = 0.0f;
    std::string templateName;

    BRENMOOR_REFLECT(KillCoinDescription, Description, colliderRadius, score, templateName)
};
BRENMOOR_REGISTER(KillCoinDescription)

// A roaming critter that carries a power-up, as far as the grids read it.
class PowerUpCritterDescription : public Description {
public:
    float colliderRadius = 0.0f;
    float speed = 0.0f;
    float maxRotationSpeed = 0.0f;  // degrees per second
    float rotationSmoothTime = 0.0f;

    BRENMOOR_REFLECT(PowerUpCritterDescription, Description, colliderRadius, speed, maxRotationSpeed,
                     rotationSmoothTime)
};
BRENMOOR_REGISTER(PowerUpCritterDescription)

// A fire ball shot from the fire-ball power-up.
class FireBallDescription : public Description {
public:
    float colliderRadius = 1.0f;
    float duration = 2.0f;  // seconds of flight
    float pelletCountLossBody = 0.3f;
    float pelletCountLossHead = 1.0f;
    float speed = 8.0f;
    std::string startSoundReference;
    std::string loopSoundReference;
    std::string impactBodySoundReference;
    std::string impactHeadSoundReference;
    std::string disappearSoundReference;

    BRENMOOR_REFLECT(FireBallDescription, Description, colliderRadius, duration, pelletCountLossBody,
                     pelletCountLossHead, speed, startSoundReference, loopSoundReference, impactBodySoundReference,
                     impactHeadSoundReference, disappearSoundReference)
};
BRENMOOR_REGISTER(FireBallDescription)

}  // namespace brenmoor
