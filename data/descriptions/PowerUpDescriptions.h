#pragma once
// The power-ups a snake may hold: the fire ball (counted uses), the magnet, the magnet bomb
// and the ghost (timed). Their base, PowerUpDescription, is the power-up item.
#include <cstdint>

#include "data/descriptions/Description.h"
#include "data/descriptions/PelletDescription.h"
#include "data/items/MatchItems.h"

namespace brenmoor {

class CountPowerUpDescription : public PowerUpDescription {
public:
    int32_t maxUseCount = 3;
    BRENMOOR_REFLECT(CountPowerUpDescription, PowerUpDescription, maxUseCount)
};
BRENMOOR_REGISTER(CountPowerUpDescription)

class TimedPowerUpDescription : public PowerUpDescription {
public:
    float duration = 15.0f;  // seconds once used
    bool canBeCancelled = false;
    BRENMOOR_REFLECT(TimedPowerUpDescription, PowerUpDescription, duration, canBeCancelled)
};
BRENMOOR_REGISTER(TimedPowerUpDescription)

class FireBallPowerUpDescription : public CountPowerUpDescription {
public:
    const FireBallDescription* fireBallDescription = nullptr;
    BRENMOOR_REFLECT(FireBallPowerUpDescription, CountPowerUpDescription, fireBallDescription)
};
BRENMOOR_REGISTER(FireBallPowerUpDescription)

class MagnetPowerUpDescription : public TimedPowerUpDescription {
public:
    BRENMOOR_REFLECT(MagnetPowerUpDescription, TimedPowerUpDescription)
};
BRENMOOR_REGISTER(MagnetPowerUpDescription)

class MagnetBombPowerUpDescription : public MagnetPowerUpDescription {
public:
    BRENMOOR_REFLECT(MagnetBombPowerUpDescription, MagnetPowerUpDescription)
};
BRENMOOR_REGISTER(MagnetBombPowerUpDescription)

class GhostPowerUpDescription : public TimedPowerUpDescription {
public:
    BRENMOOR_REFLECT(GhostPowerUpDescription, TimedPowerUpDescription)
};
BRENMOOR_REGISTER(GhostPowerUpDescription)

}  // namespace brenmoor
