#pragma once
// The configuration record of an arena: its box, its obstacles, its scene and how many
// players and pellets it takes; custom levels add scripted snakes. References to assets are
// addresses (empty: none).
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "core/events/GameMode.h"
#include "core/time/TimeDescription.h"
#include "core/utils/Shapes.h"
#include "data/descriptions/Description.h"
#include "data/descriptions/DescriptionFactory.h"
#include "data/items/CosmeticDescriptions.h"
#include "data/items/ItemReferences.h"

namespace brenmoor {

class LevelModel;

// One obstacle outline on the ground plane (x and z are used): its corners in order and one
// normal per edge, edge i running from corner i to corner (i + 1) modulo the count.
struct Obstacle {
    std::vector<glm::vec3> colliderPoints;
    std::vector<glm::vec3> normals;

    Obstacle() = default;
    Obstacle(std::vector<glm::vec3> colliderPoints_, std::vector<glm::vec3> normals_)
        : colliderPoints(std::move(colliderPoints_)), normals(std::move(normals_)) {}

    BRENMOOR_STRUCT(Obstacle, colliderPoints, normals)
};

class LevelDescription : public Description {
public:
    Bounds bounds;
    std::vector<Obstacle> obstacles;
    std::string sceneName = "Level";
    std::string sceneReference;
    int32_t initialPelletCount = 100;
    int32_t dimensionPelletCellCount = 20;
    int32_t maxPlayerCount = 50;
    std::vector<GameMode> gameModes;
    int32_t groundMapsWidth = 512;
    int32_t groundMapsHeight = 512;
    std::string musicReference;
    std::string environmentalParticlesPrefabReference;
    std::string shadersToLoadReference;
    // When the level is available; none: always.
    std::unique_ptr<TimeGroupDescription> timeGroup;

    // A new level model of the simulation (its maker is the simulation's).
    template <typename Model = LevelModel>
    std::unique_ptr<Model> CreateModel() const {
        return DescriptionFactory<Model, LevelDescription>::Create(*this);
    }

    BRENMOOR_REFLECT(LevelDescription, Description, bounds, obstacles, sceneName, sceneReference, initialPelletCount,
                     dimensionPelletCellCount, maxPlayerCount, gameModes, groundMapsWidth, groundMapsHeight,
                     musicReference, environmentalParticlesPrefabReference, shadersToLoadReference, timeGroup)
};
BRENMOOR_REGISTER(LevelDescription)

// A scripted snake of a custom level.
struct CustomSnakeSettings {
    std::string playerName;
    uint32_t initialPelletCount = 0;
    const PredefinedSnakeSkinDescription* predefinedSkin = nullptr;
    const KillEmoteBubbleDescription* killEmote = nullptr;
    const SnakeDeathEffectDescription* deathEffect = nullptr;
    const DeathPelletSkinDescription* deathPellet = nullptr;
    const SnakeSpeedUpEffectDescription* speedUpEffect = nullptr;
    const SnakeEggSkinDescription* snakeEggSkin = nullptr;
    const AvatarDescription* avatar = nullptr;
    const FlagDescription* flag = nullptr;
    // The snake follows a target instead of player input.
    bool useTargetFollowMovement = false;

    // Every description the settings name, nulls for unset ones: the predefined skin's skin,
    // head and tail colours, segment colours and segment types (only when a predefined skin
    // is set), then kill emote, death effect, death pellet, speed-up effect, egg, avatar, flag.
    std::vector<const Description*> GetDescriptions() const;

    BRENMOOR_STRUCT(CustomSnakeSettings, playerName, initialPelletCount, predefinedSkin, killEmote, deathEffect,
                    deathPellet, speedUpEffect, snakeEggSkin, avatar, flag, useTargetFollowMovement)
};

class CustomLevelDescription : public LevelDescription {
public:
    bool cameraCullingActive = true;
    CustomSnakeSettings customPlayerSettings;
    // Handed out in turn.
    std::vector<CustomSnakeSettings> customBotsSettings;

    // Copies the level's arena (not its pellet cells, shaders, time group or this record's
    // snakes) and takes the id -1.
    void Initialize(const LevelDescription& level);

    BRENMOOR_REFLECT(CustomLevelDescription, LevelDescription, cameraCullingActive, customPlayerSettings,
                     customBotsSettings)
};
BRENMOOR_REGISTER(CustomLevelDescription)

}  // namespace brenmoor
