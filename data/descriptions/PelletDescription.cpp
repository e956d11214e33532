#include "data/descriptions/PelletDescription.h"

#include "data/descriptions/DescriptionFactory.h"

namespace brenmoor {

PelletGenerator* PelletGeneratorDescription::CreateController(engine::GameObject& container,
                                                              GameController* gameController,
                                                              SnakeSpawner* snakeSpawner, IdPoolUInt16* idPool) const {
    return DescriptionComponentFactory<PelletGenerator, PelletGeneratorDescription, engine::GameObject&,
                                       GameController*, SnakeSpawner*, IdPoolUInt16*>::Create(*this, container,
                                                                                              gameController,
                                                                                              snakeSpawner, idPool);
}

const FireBallImpactPrefab* FireBallDescription::FindImpactPrefab(FireBallImpactType type) const {
    for (const FireBallImpactPrefab& impact : impactPrefabs)
        if (impact.type == type) return &impact;
    return nullptr;
}

PowerUpSpawner* PowerUpSpawnerDescription::CreateController(engine::GameObject& container,
                                                            GameController* gameController, IdPoolUInt16* entityIdPool,
                                                            IdPoolUInt8* critterIdPool) const {
    return DescriptionComponentFactory<PowerUpSpawner, PowerUpSpawnerDescription, engine::GameObject&, GameController*,
                                       IdPoolUInt16*, IdPoolUInt8*>::Create(*this, container, gameController,
                                                                            entityIdPool, critterIdPool);
}

SnakeSpawner* SnakeSpawnerDescription::CreateController(engine::GameObject& container,
                                                        GameController* gameController) const {
    return DescriptionComponentFactory<SnakeSpawner, SnakeSpawnerDescription, engine::GameObject&,
                                       GameController*>::Create(*this, container, gameController);
}

}  // namespace brenmoor
