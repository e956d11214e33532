#pragma once
// The power-ups a player may choose before a match: the fire ball (counted uses), the magnet
// and magnet bomb and the ghost (timed). Each makes its held model and its preloader through
// the makers their owners install (DescriptionFactory). References are addresses.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include <glm/vec3.hpp>

#include "data/descriptions/MatchObjectInterfaces.h"
#include "data/descriptions/PelletDescription.h"
#include "data/items/ItemDescription.h"
#include "engine/reflection/EnumInfo.h"

namespace brenmoor {

class NetworkTime;

// The names of interface interactions that analytics reads (the power-ups' help buttons among
// them); the numbers are the ones stored in descriptions and scenes.
enum class UIName : int {
    Settings, Feedback, HowToPlay, Endless, Deathmatch, DaruzIdezaz, Fireball, Ghost, MagnetBlast, Magnet,
    Leaderboard, Facebook, Instagram, Snapchat, Twitter, Youtube, Invite, ExitShop, Offers, Deals, Resources,
    Snakes, Chests, Transaction, UnlockBattlePass, RateGameYesItsGreat, RateGameNotReally
};
BRENMOOR_ENUM(UIName, Settings, Feedback, HowToPlay, Endless, Deathmatch, DaruzIdezaz, Fireball, Ghost, MagnetBlast,
              Magnet, Leaderboard, Facebook, Instagram, Snapchat, Twitter, Youtube, Invite, ExitShop, Offers, Deals,
              Resources, Snakes, Chests, Transaction, UnlockBattlePass, RateGameYesItsGreat, RateGameNotReally)

class PowerUpDescription : public ItemDescription {
public:
    // Pellets gained instead when the power-up is added without being collected as one.
    uint32_t pelletCountGain = 1;
    std::string prefabReference;
    std::string spriteReference;
    std::string fullName;
    std::string helpMenuPrefabReference;
    UIName uiName = UIName::Settings;
    // Ascending in the selection panel.
    int32_t sortOrder = 0;

    virtual std::unique_ptr<IPowerUpModel> CreateModel(NetworkTime* networkTime) const = 0;
    virtual std::unique_ptr<IPreloader> CreatePreloader() const = 0;

    BRENMOOR_REFLECT(PowerUpDescription, ItemDescription, pelletCountGain, prefabReference, spriteReference, fullName,
                     helpMenuPrefabReference, uiName, sortOrder)
};
BRENMOOR_REGISTER(PowerUpDescription)

class CountPowerUpDescription : public PowerUpDescription {
public:
    int32_t maxUseCount = 3;
    // Never negative.
    int32_t GetUsesLeft(int32_t usesMade) const { return std::max(0, maxUseCount - std::max(0, usesMade)); }
    BRENMOOR_REFLECT(CountPowerUpDescription, PowerUpDescription, maxUseCount)
};
BRENMOOR_REGISTER(CountPowerUpDescription)

class TimedPowerUpDescription : public PowerUpDescription {
public:
    // Seconds it lasts once used.
    float duration = 15.0f;
    bool canBeCancelled = false;
    BRENMOOR_REFLECT(TimedPowerUpDescription, PowerUpDescription, duration, canBeCancelled)
};
BRENMOOR_REGISTER(TimedPowerUpDescription)

class FireBallPowerUpDescription : public CountPowerUpDescription {
public:
    const FireBallDescription* fireBallDescription = nullptr;
    std::string fireBallFiredEffectPrefabReference;
    float offsetFromHeadCollider = 0.5f;

    std::unique_ptr<IPowerUpModel> CreateModel(NetworkTime* networkTime) const override;
    std::unique_ptr<IPreloader> CreatePreloader() const override;
    // Just clear of the head: head + direction * (head radius + ball radius + offset).
    glm::vec3 GetFireBallStartPosition(const glm::vec3& headPosition, const glm::vec3& headDirection,
                                       float snakeColliderRadius) const {
        const float ballRadius = fireBallDescription != nullptr ? fireBallDescription->colliderRadius : 0.0f;
        return headPosition + headDirection * (snakeColliderRadius + ballRadius + offsetFromHeadCollider);
    }
    template <typename TSnake>
    glm::vec3 GetFireBallStartPosition(const TSnake& snake) const {
        return GetFireBallStartPosition(snake.headPosition(), snake.headDirection(), snake.colliderRadius());
    }

    BRENMOOR_REFLECT(FireBallPowerUpDescription, CountPowerUpDescription, fireBallDescription,
                     fireBallFiredEffectPrefabReference, offsetFromHeadCollider)
};
BRENMOOR_REGISTER(FireBallPowerUpDescription)

class MagnetPowerUpDescription : public TimedPowerUpDescription {
public:
    // Added to the snake's pick-up radius while the magnet runs.
    float addedColliderRadius = 3.0f;
    float endEffectDuration = 0.0f;
    std::string effectPrefabReference;
    std::string loopSoundReference;
    std::string startSoundReference;

    std::unique_ptr<IPowerUpModel> CreateModel(NetworkTime* networkTime) const override;
    std::unique_ptr<IPreloader> CreatePreloader() const override;

    BRENMOOR_REFLECT(MagnetPowerUpDescription, TimedPowerUpDescription, addedColliderRadius, endEffectDuration,
                     effectPrefabReference, loopSoundReference, startSoundReference)
};
BRENMOOR_REGISTER(MagnetPowerUpDescription)

// The magnet's fields and preloader; its own model.
class MagnetBombPowerUpDescription : public MagnetPowerUpDescription {
public:
    std::unique_ptr<IPowerUpModel> CreateModel(NetworkTime* networkTime) const override;
    BRENMOOR_REFLECT(MagnetBombPowerUpDescription, MagnetPowerUpDescription)
};
BRENMOOR_REGISTER(MagnetBombPowerUpDescription)

class GhostPowerUpDescription : public TimedPowerUpDescription {
public:
    std::string ghostPrefabReference;
    std::string snakeHeadDisappearEffectPrefabReference;
    std::string snakeBodySegmentDisappearEffectReference;
    // Body length between two disappear effects along the body.
    float lengthToSpawnSnakeBodySegmentDisappearEffect = 2.0f;
    std::string startSoundReference;
    std::string loopSoundReference;
    std::string endSoundReference;
    std::string speedSoundReference;

    std::unique_ptr<IPowerUpModel> CreateModel(NetworkTime* networkTime) const override;
    std::unique_ptr<IPreloader> CreatePreloader() const override;

    BRENMOOR_REFLECT(GhostPowerUpDescription, TimedPowerUpDescription, ghostPrefabReference,
                     snakeHeadDisappearEffectPrefabReference, snakeBodySegmentDisappearEffectReference,
                     lengthToSpawnSnakeBodySegmentDisappearEffect, startSoundReference, loopSoundReference,
                     endSoundReference, speedSoundReference)
};
BRENMOOR_REGISTER(GhostPowerUpDescription)

// A roaming critter that carries a power-up.
class PowerUpCritterDescription : public Description {
public:
    const PowerUpDescription* powerUpDescription = nullptr;
    float colliderRadius = 1.0f;
    float speed = 3.0f;
    float maxRotationSpeed = 90.0f;  // degrees per second
    float rotationSmoothTime = 0.25f;
    std::string prefabReference;
    std::string pickUpPrefabReference;
    std::string pickUpSoundReference;

    template <typename Model = PowerUpCritterModel>
    std::unique_ptr<Model> CreateModel(GroundMapBuffers* groundMapBuffers, Grid2DMaxRadiusReference* gridReference,
                                       NetworkTime* networkTime) const {
        return DescriptionFactory<Model, PowerUpCritterDescription, GroundMapBuffers*, Grid2DMaxRadiusReference*,
                                  NetworkTime*>::Create(*this, groundMapBuffers, gridReference, networkTime);
    }

    BRENMOOR_REFLECT(PowerUpCritterDescription, Description, powerUpDescription, colliderRadius, speed,
                     maxRotationSpeed, rotationSmoothTime, prefabReference, pickUpPrefabReference, pickUpSoundReference)
};
BRENMOOR_REGISTER(PowerUpCritterDescription)

}  // namespace brenmoor
