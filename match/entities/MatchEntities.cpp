/*
 * Builds the pellet manager, the power-up manager and the effects of a snake's death, and ties
 * them to the match's snake manager. Create makes everything in one call and installs the death
 * effects in the snake manager as a raw pointer, through which deaths then reach the pools here.
 * LateUpdate hands the camera's ground rectangle on to the pellets. OnDestroy undoes the wiring,
 * and has to run while the objects owned here still exist.
 */
#include "match/entities/MatchEntities.h"

#include "data/descriptions/GameModeDescription.h"
#include "data/descriptions/LevelDescription.h"
#include "engine/GameObject.h"
#include "engine/particles/ParticleSystem.h"
#include "match/controller/GameController.h"
#include "match/entities/PelletManager.h"
#include "match/entities/PowerUpManager.h"
#include "net/realtime/NetworkTime.h"
#include "presentation/assets/AssetTypes.h"
#include "presentation/preload/GamePreloader.h"
#include "presentation/snake/SnakeView.h"
#include "presentation/views/DeathCoins.h"
#include "presentation/views/EntityPools.h"
#include "presentation/views/ParticleSystemPool.h"
#include "simulation/grids/CameraGridQuery.h"
#include "simulation/snake/SnakeModel.h"

namespace brenmoor {

SnakeDeathEffects::SnakeDeathEffects(engine::Camera* playerCamera, engine::Transform* parent, GamePreloader* preloader,
                                     const GameModeDescription* gameModeDescription)
    : visibilityChecker_(playerCamera, VIEWPORT_OFFSET_FOR_GRAPHICS),
      preloader_(preloader),
      gameModeDescription_(gameModeDescription) {
    engine::Transform* coins = &engine::GameObject::Create("DeathCoinsContainer", parent)->transform();
    deathEffectsContainer_ = &engine::GameObject::Create("DeathEffectsContainer", parent)->transform();
    deathCoinsPool_ = std::make_unique<DeathCoinsPool>(preloader != nullptr ? preloader->deathCoins() : nullptr, coins);
}

// Defined here because destroying a unique_ptr needs the complete pool type, which this file
// includes.
SnakeDeathEffects::~SnakeDeathEffects() = default;

// Leaves the coin pool null, which StartDeathCoins checks, so a death reported later starts no
// coins.
void SnakeDeathEffects::ReleaseIdle() {
    // The bursts' coin pools go too: their coins hang from the level, which is freed with
    // this owner in the same frame.
    deathCoinsPool_.reset();
    for (auto& [id, pool] : deathEffectPools_)
        if (pool) pool->Dispose();
}

// Finds or makes the one pool kept per description id. A missing prefab is not remembered, so the
// next call asks the preloader again.
ParticleSystemPool* SnakeDeathEffects::PoolOf(const SnakeDeathEffectDescription* description) {
    if (description == nullptr || preloader_ == nullptr) return nullptr;
    auto it = deathEffectPools_.find(description->id);
    if (it != deathEffectPools_.end()) return it->second.get();
    std::shared_ptr<const ObjectTemplate> prefab = preloader_->GetDeathEffect(description);
    if (prefab == nullptr) return nullptr;
    auto pool = std::make_unique<ParticleSystemPool>(std::move(prefab), deathEffectsContainer_);
    // Taken before the move, which leaves `pool` empty; the map then owns the object.
    ParticleSystemPool* raw = pool.get();
    deathEffectPools_[description->id] = std::move(pool);
    return raw;
}

void SnakeDeathEffects::PlayDeathEffect(const SnakeDeathEffectDescription* description, const glm::vec3& headPosition) {
    ParticleSystemPool* pool = PoolOf(description);
    // Falls back to the default effect when the wanted one is none or has no prefab. The
    // comparison skips a second lookup of a default that has just failed; with a null description
    // and a null default it is also false, and nothing plays.
    if (pool == nullptr && preloader_ != nullptr && description != preloader_->defaultDeathEffectDescription())
        pool = PoolOf(preloader_->defaultDeathEffectDescription());
    if (pool == nullptr) return;
    if (engine::ParticleSystem* effect = pool->BorrowObject()) effect->transform().SetPosition(headPosition);
}

// The start point is read from the dead snake's model during this call, and only the killer's view
// is handed to the burst.
void SnakeDeathEffects::StartDeathCoins(SnakeView& dead, SnakeView& killer, std::uint32_t pelletCount) {
    if (gameModeDescription_ == nullptr || dead.model() == nullptr) return;
    if (!deathCoinsPool_) return;
    DeathCoins* burst = deathCoinsPool_->BorrowObject();
    if (burst == nullptr) return;
    burst->CreateAndStartCoins(dead.model()->headPosition(), &killer, static_cast<float>(pelletCount),
                               *gameModeDescription_);
}

// Returns null before creating any object if a required part of the controller is absent, so a
// refused call leaves nothing to tidy up. The preloader may be null.
MatchEntities* MatchEntities::Create(GameController& controller, engine::Transform* levelContainer,
                                     engine::Camera* playerCamera, HapticFeedbackManager* hapticFeedbackManager,
                                     GamePreloader* preloader, std::int32_t localPlayerSelectedPowerUpId) {
    SnakeManager* snakeManager = controller.snakeManager();
    if (snakeManager == nullptr || controller.level() == nullptr || controller.localClient() == nullptr ||
        controller.gameModeDescription() == nullptr || controller.networkTime() == nullptr)
        return nullptr;
    engine::Transform* parent = levelContainer != nullptr ? levelContainer : &controller.transform();
    engine::GameObject* object = engine::GameObject::Create("MatchEntities", parent);
    auto* entities = object->AddComponent<MatchEntities>();
    entities->controller_ = &controller;
    entities->snakeManager_ = snakeManager;
    // Made before both managers because they receive it as a raw pointer; this component keeps
    // ownership.
    entities->snakes_ = std::make_unique<SnakeManagerSnakes>(*snakeManager);
    entities->deathEffects_ =
        std::make_unique<SnakeDeathEffects>(playerCamera, parent, preloader, controller.gameModeDescription());
    snakeManager->deathEffects = entities->deathEffects_.get();

    const GameModeDescription& mode = *controller.gameModeDescription();
    entities->pelletManager_ = engine::GameObject::Create("PelletManager", parent)->AddComponent<PelletManager>();
    entities->pelletManager_->Initialize(*controller.level(), entities->snakes_.get(), playerCamera, parent, mode,
                                         controller.groundMapBuffers(), *controller.localClient(),
                                         *controller.networkTime(), controller.playerManager(),
                                         controller.gridReference(), preloader);
    entities->powerUpManager_ = engine::GameObject::Create("PowerUpManager", parent)->AddComponent<PowerUpManager>();
    entities->powerUpManager_->Initialize(*controller.localClient(), parent, *controller.level(), mode.powerUpCritters,
                                          controller.groundMapBuffers(), entities->snakes_.get(), hapticFeedbackManager,
                                          controller.gridReference(), playerCamera, localPlayerSelectedPowerUpId,
                                          *controller.networkTime(), preloader);
    return entities;
}

void MatchEntities::LateUpdate() {
    // True between AddComponent and the end of Create, and again after OnDestroy has cleared the
    // pointers.
    if (controller_ == nullptr || pelletManager_ == nullptr) return;
    if (CameraGridQuery* query = controller_->cameraGridQuery())
        pelletManager_->visibilityChecker().RefreshCameraGroundRect(query->cameraGroundRect());
}

void MatchEntities::OnDestroy() {
    // The snake manager may already be gone, hence the weak reference. The comparison leaves
    // effects installed by someone else in place.
    if (SnakeManager* manager = snakeManager_.Get(); manager != nullptr && manager->deathEffects == deathEffects_.get())
        manager->deathEffects = nullptr;
    // Both managers hang from the same parent as this object, not from it, so they do not go with
    // it. They are destroyed at once because they were given the pointer to `snakes_`, which is
    // freed with this component.
    if (pelletManager_ != nullptr) engine::DestroyImmediate(&pelletManager_->gameObject());
    if (powerUpManager_ != nullptr) engine::DestroyImmediate(&powerUpManager_->gameObject());
    pelletManager_ = nullptr;
    powerUpManager_ = nullptr;
    controller_ = nullptr;
    if (deathEffects_) deathEffects_->ReleaseIdle();
}

}  // namespace brenmoor
