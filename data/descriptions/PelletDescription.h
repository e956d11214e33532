#pragma once
// The things a match is made of besides the snakes: pellets, the kill coins of DeathMatch,
// the fire ball, the critters that carry power-ups, and the tuning of the offline server's
// spawners and bots. Each record makes its runtime object through the maker its owner
// installs (DescriptionFactory). References to assets are addresses (empty: none).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "core/events/GameEventEnums.h"
#include "data/descriptions/Description.h"
#include "data/descriptions/DescriptionFactory.h"
#include "engine/reflection/EnumInfo.h"

namespace brenmoor {

namespace engine {
class GameObject;
}
class PelletModel;
class KillCoinModel;
class FireBallModel;
class PowerUpCritterModel;
class PowerUpBotModel;
class SnakeBotModel;
class PelletGenerator;
class PowerUpSpawner;
class SnakeSpawner;
class GameController;
class GroundMapBuffers;
class NetworkTime;
class Grid2DMaxRadiusReference;
class IdPoolUInt16;
class IdPoolUInt8;

class PelletDescription : public Description {
public:
    std::vector<std::string> prefabReferences;
    float colliderRadius = 2.0f;
    uint32_t pelletCountGain = 1;
    float suckedInTime = 0.5f;
    bool respawn = true;
    float suckedInEndScaleMultiplier = 0.2f;
    std::string pickUpSoundReference;
    std::string appearSoundReference;
    // Token pellets counted for the local player when it eats one.
    uint32_t tokenPelletCountGain = 0;

    // Made by the maker the simulation installs for Model (none without one).
    template <typename Model = PelletModel>
    std::unique_ptr<Model> CreateModel(const glm::vec3& position, const std::string& prefabName,
                                       Grid2DMaxRadiusReference* gridReference, bool online) const {
        return DescriptionFactory<Model, PelletDescription, const glm::vec3&, const std::string&,
                                  Grid2DMaxRadiusReference*, bool>::Create(*this, position, prefabName, gridReference,
                                                                           online);
    }

    BRENMOOR_REFLECT(PelletDescription, Description, prefabReferences, colliderRadius, pelletCountGain, suckedInTime,
                     respawn, suckedInEndScaleMultiplier, pickUpSoundReference, appearSoundReference,
                     tokenPelletCountGain)
};
BRENMOOR_REGISTER(PelletDescription)

class SnakeSpawnerDescription;

class PelletGeneratorDescription : public Description {
public:
    // Clearance from obstacles of a placed pellet (also of pellets spilled by a fire ball).
    float spawnCollisionRadius = 1.0f;

    PelletGenerator* CreateController(engine::GameObject& container, GameController* gameController,
                                      SnakeSpawner* snakeSpawner, IdPoolUInt16* idPool) const;

    BRENMOOR_REFLECT(PelletGeneratorDescription, Description, spawnCollisionRadius)
};
BRENMOOR_REGISTER(PelletGeneratorDescription)

class KillCoinDescription : public Description {
public:
    std::string collectPrefabReference;
    std::string prefabReference;
    float score = 0.0f;
    float colliderRadius = 0.5f;
    float suckInDuration = 1.0f;
    float suckInEndScale = 0.5f;
    std::string appearSoundReference;
    std::string collectSoundReference;

    template <typename Model = KillCoinModel>
    std::unique_ptr<Model> CreateModel(uint16_t id, uint8_t killerId, const glm::vec3& position,
                                       Grid2DMaxRadiusReference* gridReference) const {
        return DescriptionFactory<Model, KillCoinDescription, uint16_t, uint8_t, const glm::vec3&,
                                  Grid2DMaxRadiusReference*>::Create(*this, id, killerId, position, gridReference);
    }

    BRENMOOR_REFLECT(KillCoinDescription, Description, collectPrefabReference, prefabReference, score, colliderRadius,
                     suckInDuration, suckInEndScale, appearSoundReference, collectSoundReference)
};
BRENMOOR_REGISTER(KillCoinDescription)

struct FireBallImpactPrefab {
    std::string prefabReference;
    FireBallImpactType type = FireBallImpactType::None;
    BRENMOOR_STRUCT(FireBallImpactPrefab, prefabReference, type)
};

class FireBallDescription : public Description {
public:
    std::string prefabReference;
    std::vector<FireBallImpactPrefab> impactPrefabs;
    float colliderRadius = 1.0f;
    float duration = 2.0f;
    float pelletCountLossBody = 0.3f;
    float pelletCountLossHead = 1.0f;
    float pelletSpawnFactor = 2.0f;
    float pelletSpawnRadius = 2.0f;
    float speed = 8.0f;
    std::string startSoundReference;
    std::string loopSoundReference;
    std::string impactBodySoundReference;
    std::string impactHeadSoundReference;
    std::string disappearSoundReference;

    // The first impact of that kind, or none.
    const FireBallImpactPrefab* FindImpactPrefab(FireBallImpactType type) const;
    template <typename Model = FireBallModel>
    std::unique_ptr<Model> CreateModel(Grid2DMaxRadiusReference* gridReference, GroundMapBuffers* groundMapBuffers,
                                       NetworkTime* networkTime) const {
        return DescriptionFactory<Model, FireBallDescription, Grid2DMaxRadiusReference*, GroundMapBuffers*,
                                  NetworkTime*>::Create(*this, gridReference, groundMapBuffers, networkTime);
    }

    BRENMOOR_REFLECT(FireBallDescription, Description, prefabReference, impactPrefabs, colliderRadius, duration,
                     pelletCountLossBody, pelletCountLossHead, pelletSpawnFactor, pelletSpawnRadius, speed,
                     startSoundReference, loopSoundReference, impactBodySoundReference, impactHeadSoundReference,
                     disappearSoundReference)
};
BRENMOOR_REGISTER(FireBallDescription)

class PowerUpBotDescription : public Description {
public:
    // Each critter is steered about this often (critters are updated in turn).
    float decisionUpdateTime = 0.2f;
    // Least time between two turns while the way ahead is clear.
    float angleUpdateTime = 2.0f;
    // True: avoid only bot snakes and snakes without player controls.
    bool targetPlayer = false;

    template <typename Model = PowerUpBotModel>
    std::unique_ptr<Model> CreateModel() const {
        return DescriptionFactory<Model, PowerUpBotDescription>::Create(*this);
    }

    BRENMOOR_REFLECT(PowerUpBotDescription, Description, decisionUpdateTime, angleUpdateTime, targetPlayer)
};
BRENMOOR_REGISTER(PowerUpBotDescription)

class PowerUpSpawnerDescription : public Description {
public:
    const PowerUpBotDescription* powerUpBot = nullptr;
    float offsetFromObstacle = 1.0f;
    float spawnTime = 5.0f;
    int32_t maxCount = 10;

    PowerUpSpawner* CreateController(engine::GameObject& container, GameController* gameController,
                                     IdPoolUInt16* entityIdPool, IdPoolUInt8* critterIdPool) const;

    BRENMOOR_REFLECT(PowerUpSpawnerDescription, Description, powerUpBot, offsetFromObstacle, spawnTime, maxCount)
};
BRENMOOR_REGISTER(PowerUpSpawnerDescription)

class SnakeBotDescription : public Description {
public:
    float decisionUpdateTime = 0.2f;
    float maxScanDistance = 12.0f;
    bool targetPlayer = false;
    bool usePowerUp = true;
    float maxTargetFromHead = 4.0f;

    template <typename Model = SnakeBotModel>
    std::unique_ptr<Model> CreateModel() const {
        return DescriptionFactory<Model, SnakeBotDescription>::Create(*this);
    }

    BRENMOOR_REFLECT(SnakeBotDescription, Description, decisionUpdateTime, maxScanDistance, targetPlayer, usePowerUp,
                     maxTargetFromHead)
};
BRENMOOR_REGISTER(SnakeBotDescription)

class SnakeSpawnerDescription : public Description {
public:
    float powerUpChance = 0.5f;
    const SnakeBotDescription* snakeBot = nullptr;
    float spawnObstacleOffset = 5.0f;
    float spawnOffset = 5.0f;
    // The start of the player with the same index; later players start at random.
    std::vector<glm::vec3> predefinedPositions;
    std::vector<glm::vec3> predefinedDirections;

    // The spawner starts with automatic spawning off.
    SnakeSpawner* CreateController(engine::GameObject& container, GameController* gameController) const;

    BRENMOOR_REFLECT(SnakeSpawnerDescription, Description, powerUpChance, snakeBot, spawnObstacleOffset, spawnOffset,
                     predefinedPositions, predefinedDirections)
};
BRENMOOR_REGISTER(SnakeSpawnerDescription)

}  // namespace brenmoor
