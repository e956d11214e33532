// The makers through which the spawner descriptions add their components to the offline
// server's object.
#include "data/descriptions/DescriptionFactory.h"
#include "data/descriptions/PelletDescription.h"
#include "engine/GameObject.h"
#include "offline/spawners/PelletGenerator.h"
#include "offline/spawners/PowerUpSpawner.h"
#include "offline/spawners/SnakeSpawner.h"

namespace brenmoor {
namespace {

// The flag exists only for its initializer: the lambda is called on the spot, so Install runs
// while this translation unit's statics are initialised, with no explicit call.
const bool SnakeSpawnerMakerInstalled = [] {
    DescriptionComponentFactory<SnakeSpawner, SnakeSpawnerDescription, engine::GameObject&, GameController*>::Install(
        [](const SnakeSpawnerDescription& description, engine::GameObject& container, GameController* controller) {
            SnakeSpawner* spawner = container.AddComponent<SnakeSpawner>();
            // The component is attached before it gets its description and controller, so it
            // exists on the container uninitialised until this call returns.
            spawner->Initialize(description, controller, false);
            return spawner;
        });
    return true;
}();

const bool PelletGeneratorMakerInstalled = [] {
    // The types after the description are the arguments of the creation call; their order has to
    // match both the lambda's parameters and what the server passes to CreateController.
    DescriptionComponentFactory<PelletGenerator, PelletGeneratorDescription, engine::GameObject&, GameController*,
                                SnakeSpawner*, IdPoolUInt16*>::Install([](const PelletGeneratorDescription& description,
                                                                          engine::GameObject& container,
                                                                          GameController* controller,
                                                                          SnakeSpawner* snakeSpawner,
                                                                          IdPoolUInt16* idPool) {
        PelletGenerator* generator = container.AddComponent<PelletGenerator>();
        // snakeSpawner can be null: the tutorial server passes on whatever its game mode yielded,
        // and a mode may have a pellet generator without a snake spawner.
        generator->Initialize(description, controller, snakeSpawner, idPool);
        return generator;
    });
    return true;
}();

const bool PowerUpSpawnerMakerInstalled = [] {
    DescriptionComponentFactory<PowerUpSpawner, PowerUpSpawnerDescription, engine::GameObject&, GameController*,
                                IdPoolUInt16*, IdPoolUInt8*>::Install([](const PowerUpSpawnerDescription& description,
                                                                         engine::GameObject& container,
                                                                         GameController* controller,
                                                                         IdPoolUInt16* entityIdPool,
                                                                         IdPoolUInt8* critterIdPool) {
        PowerUpSpawner* spawner = container.AddComponent<PowerUpSpawner>();
        // The two pools differ in width and purpose. The 16-bit one is the pool the tutorial
        // server also gives to the pellet generator, so pellets and power-ups draw their entity
        // ids from one place.
        spawner->Initialize(description, controller, entityIdPool, critterIdPool);
        return spawner;
    });
    return true;
}();

}  // namespace
}  // namespace brenmoor
