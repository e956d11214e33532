#pragma once
// The snake of a game mode: movement, growth and scale, with the defaults a record that does
// not set them gets. References to assets are addresses (empty: none).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/descriptions/AnimationCurve.h"
#include "data/descriptions/Description.h"
#include "data/descriptions/DescriptionFactory.h"
#include "data/descriptions/ShaderReplacement.h"

namespace brenmoor {

class SnakeModel;
class PlayerModel;
class LevelModel;
class NetworkTime;
struct GroundMaps;
class Grid2DLines;
class Grid2DMaxRadiusReference;

class SnakeDescription : public Description {
public:
    float colliderRadius = 0.5f;
    float headCollisionDotThreshold = 0.0f;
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
    float deathPelletSpawnFactor = 1.0f;
    float deathPelletMinRadius = 1.0f;
    float deathPelletMaxRadius = 5.0f;
    int32_t deathPelletCirclePelletLimit = 36;
    float pelletCountLossToSpawnPellet = 0.1f;
    float speedUpBonus = 3.0f;
    float deathPelletOffset = 0.5f;
    float hatchDuration = 2.0f;
    int32_t viewHysteresis = 5;
    float viewRadius = 10.0f;
    float killStreakDuration = 30.0f;
    // Body scale at the normalised scale (GetScaleNormalized).
    AnimationCurve scaleMultiplierCurve;
    std::string slideSoundReference;
    std::string speedingSoundReference;
    std::string deathCoinsPrefabReference;
    float deathAnimationDuration = 1.0f;
    // Shader pairs swapped in for the death fade.
    std::vector<ShaderReplacement> deathShaderReplacements;
    AnimationCurve deathAlphaMultiplierAnimation;

    float GetLengthForPelletCount(float pelletCount) const {
        return startLength + (maxLength - startLength) *
                                 std::min(pelletCount, static_cast<float>(maxLengthPelletCount)) /
                                 static_cast<float>(maxLengthPelletCount);
    }
    float GetPelletCountNormalized(float pelletCount) const {
        return std::min(pelletCount, static_cast<float>(maxLengthPelletCount)) /
               static_cast<float>(maxLengthPelletCount);
    }
    float GetScaleNormalized(float length) const {
        return std::clamp((length - startLength) / scaleEndLength, 0.0f, 1.0f);
    }
    // The pellet count rounded to the nearest whole number, halves to the even neighbour
    // (2.5 gives 2, 3.5 gives 4); below 0 (or not a number) 0, beyond the range its maximum.
    static uint32_t GetEndlessScore(float pelletCount);

    // A new snake of the simulation from this description (its maker is the simulation's).
    template <typename Model = SnakeModel>
    std::unique_ptr<Model> CreateModel(PlayerModel* playerModel, LevelModel* level, int32_t id, int32_t killCount,
                                       NetworkTime* networkTime, GroundMaps* groundMaps, Grid2DLines* obstaclesGrid,
                                       float pelletCount, float hatchTime,
                                       Grid2DMaxRadiusReference* gridReference) const {
        return DescriptionFactory<Model, SnakeDescription, PlayerModel*, LevelModel*, int32_t, int32_t, NetworkTime*,
                                  GroundMaps*, Grid2DLines*, float, float,
                                  Grid2DMaxRadiusReference*>::Create(*this, playerModel, level, id, killCount,
                                                                     networkTime, groundMaps, obstaclesGrid,
                                                                     pelletCount, hatchTime, gridReference);
    }

    BRENMOOR_REFLECT(SnakeDescription, Description, colliderRadius, headCollisionDotThreshold, maxRotationSpeed,
                     rotationSmoothTime, speed, startLength, boneSize, headLength, scaleEndLength, maxLength,
                     maxLengthPelletCount, speedUpPelletCountLoss, deathPelletSpawnFactor, deathPelletMinRadius,
                     deathPelletMaxRadius, deathPelletCirclePelletLimit, pelletCountLossToSpawnPellet, speedUpBonus,
                     deathPelletOffset, hatchDuration, viewHysteresis, viewRadius, killStreakDuration,
                     scaleMultiplierCurve, slideSoundReference, speedingSoundReference, deathCoinsPrefabReference,
                     deathAnimationDuration, deathShaderReplacements, deathAlphaMultiplierAnimation)
};
BRENMOOR_REGISTER(SnakeDescription)

// The four fields worker jobs read, as a plain value safe to copy into them.
struct SnakeDescriptionJob {
    float startLength = 5.0f;
    float maxLength = 200.0f;
    uint32_t maxLengthPelletCount = 1000;
    float speed = 5.0f;

    SnakeDescriptionJob() = default;
    explicit SnakeDescriptionJob(const SnakeDescription& d)
        : startLength(d.startLength),
          maxLength(d.maxLength),
          maxLengthPelletCount(d.maxLengthPelletCount),
          speed(d.speed) {}

    float GetLengthForPelletCount(float pelletCount) const {
        return startLength + (maxLength - startLength) *
                                 std::min(pelletCount, static_cast<float>(maxLengthPelletCount)) /
                                 static_cast<float>(maxLengthPelletCount);
    }
    float GetPelletCountNormalized(float pelletCount) const {
        return std::min(pelletCount, static_cast<float>(maxLengthPelletCount)) /
               static_cast<float>(maxLengthPelletCount);
    }
};

}  // namespace brenmoor
