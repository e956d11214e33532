#include "data/descriptions/LevelDescription.h"

#include "core/time/TimeDescription.h"
#include "data/items/CosmeticDescriptions.h"
#include "data/items/ItemReferences.h"

namespace brenmoor {

std::vector<const Description*> CustomSnakeSettings::GetDescriptions() const {
    std::vector<const Description*> out;
    if (predefinedSkin != nullptr) {
        out.push_back(predefinedSkin->snakeSkinItem);
        out.push_back(predefinedSkin->headColor);
        out.push_back(predefinedSkin->tailColor);
        for (const ItemDescription* color : predefinedSkin->segmentColors) out.push_back(color);
        for (const ItemDescription* type : predefinedSkin->segmentTypes) out.push_back(type);
    }
    out.push_back(killEmote);
    out.push_back(deathEffect);
    out.push_back(deathPellet);
    out.push_back(speedUpEffect);
    out.push_back(snakeEggSkin);
    out.push_back(avatar);
    out.push_back(flag);
    return out;
}

void CustomLevelDescription::Initialize(const LevelDescription& level) {
    bounds = level.bounds;
    obstacles = level.obstacles;
    sceneName = level.sceneName;
    sceneReference = level.sceneReference;
    initialPelletCount = level.initialPelletCount;
    maxPlayerCount = level.maxPlayerCount;
    gameModes = level.gameModes;
    groundMapsWidth = level.groundMapsWidth;
    groundMapsHeight = level.groundMapsHeight;
    musicReference = level.musicReference;
    environmentalParticlesPrefabReference = level.environmentalParticlesPrefabReference;
    id = -1;
}

}  // namespace brenmoor
