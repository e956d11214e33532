// The offline simulation's components on the server's object and the roads of their events.
#include <variant>

#include "core/collections/IdPool.h"
#include "data/descriptions/GameModeDescription.h"
#include "data/descriptions/PelletDescription.h"
#include "engine/GameObject.h"
#include "match/controller/GameController.h"
#include "match/controller/SnakeManager.h"
#include "offline/bots/PowerUpBotManager.h"
#include "offline/bots/SnakeBotManager.h"
#include "offline/server/CollisionManager.h"
#include "offline/server/DaruzIdezazOfflineController.h"
#include "offline/server/DeathMatchOfflineController.h"
#include "offline/server/FakeServerTaskManager.h"
#include "offline/server/OfflineFakeServer.h"
#include "offline/spawners/PelletGenerator.h"
#include "offline/spawners/PowerUpSpawner.h"
#include "offline/spawners/SnakeSpawner.h"

namespace brenmoor {

// Runs as soon as the controller is handed over, possibly before it is ready, and makes only what
// must exist by then. StartGame adds the rest and wires the events.
void OfflineFakeServer::BuildSimulation() {
    auto* collisions = gameObject().AddComponent<CollisionManager>();
    // Collisions stay off until StartGame, since they have neither the controller nor the power-up
    // spawner before their Initialize call there.
    collisions->SetEnabled(false);
    collisionManager_ = collisions;
    if (gameModeDescription_ != nullptr && gameModeDescription_->snakeSpawner != nullptr)
        snakeSpawner_ = gameModeDescription_->snakeSpawner->CreateController(gameObject(), gameController_);
}

void OfflineFakeServer::StartGame() {
    // Starts at most once, and only while the controller lives: the ready event may arrive long
    // after SetGameController stored the pointer.
    if (gameStarted_ || gameController_ == nullptr || !gameControllerRef_) return;
    gameStarted_ = true;
    // Made before the spawners, which receive raw pointers to them. The server owns the pools and
    // must not replace them while those components live. Pellets, power-ups and the DeathMatch
    // rules share the entity pool, so their ids come from one range; critters have a separate
    // 8-bit pool.
    entityIdPool_ = std::make_unique<IdPoolUInt16>();
    critterIdPool_ = std::make_unique<IdPoolUInt8>();
    CollisionManager* collisions = collisionManager_.Get();
    if (collisions != nullptr) collisions->SetEnabled(true);
    snakeBotManager_ = gameObject().AddComponent<SnakeBotManager>();
    powerUpBotManager_ = gameObject().AddComponent<PowerUpBotManager>();
    const GameModeDescription* mode = gameModeDescription_;
    // Without a mode there is nothing to spawn and no rules to apply. The game still counts as
    // started, so a later call will not try again.
    if (mode == nullptr) return;

    SnakeSpawner* spawner = snakeSpawner_.Get();
    if (spawner != nullptr) {
        // All subscriptions are kept in one list, which OnDestroy clears. The handlers capture the
        // server itself, so they must not outlive it.
        subscriptions_.push_back(spawner->SnakeCreatedEvent.Subscribe(
            [this](const AddSnakeReliableMessage& snake, const AddSegmentsReliableMessage& segments) {
                OnSnakeCreated(snake, segments);
            }));
        subscriptions_.push_back(spawner->SnakeDestroyedEvent.Subscribe([this](const RemoveSnakeReliableMessage& m) {
            // One subscription serves both receivers, which fixes their order: the task manager
            // sees the death first, then the server queues its records and, for the local snake,
            // may send the scores.
            if (taskManager_) taskManager_->OnSnakeDestroyed(m);
            OnSnakeDestroyed(m);
        }));
        subscriptions_.push_back(
            spawner->PlayerCreatedEvent.Subscribe([this](const AddPlayerReliableMessage& m) { OnPlayerCreated(m); }));
    }
    // The generator is given the snake spawner, which is null when the mode has none. A mode
    // without pellets leaves the reference empty and skips the wiring.
    PelletGenerator* pellets =
        mode->pelletGenerator != nullptr
            ? mode->pelletGenerator->CreateController(gameObject(), gameController_, spawner, entityIdPool_.get())
            : nullptr;
    pelletGenerator_ = pellets;
    if (pellets != nullptr) {
        subscriptions_.push_back(pellets->DeathPelletCreated.Subscribe(
            [this](const AddDeathPelletReliableMessage& m) { OnDeathPelletCreated(m); }));
        subscriptions_.push_back(pellets->PelletCreated.Subscribe([this](const PelletCreatedMessage& boxed) {
            // The event carries one of several record types in a variant, and each goes to the
            // handler of its own type. A death pellet arriving this way is queued just like one
            // from DeathPelletCreated.
            if (const auto* regular = std::get_if<AddRegularPelletReliableMessage>(&boxed)) {
                OnRegularPelletCreated(*regular);
            } else if (const auto* speed = std::get_if<AddSpeedPelletReliableMessage>(&boxed)) {
                OnSpeedPelletCreated(*speed);
            } else if (const auto* death = std::get_if<AddDeathPelletReliableMessage>(&boxed)) {
                OnDeathPelletCreated(*death);
            }
        }));
        subscriptions_.push_back(
            pellets->PelletEaten.Subscribe([this](const RemoveEntityReliableMessage& m, PelletModel* pellet) {
                // The task manager is told of an eaten pellet before the server queues the removal
                // and adds to the local sum. Both get the same pellet pointer.
                if (taskManager_) taskManager_->OnPelletEaten(m, pellet);
                OnPelletEaten(m, pellet);
            }));
    }
    PowerUpSpawner* powerUps = mode->powerUpSpawner != nullptr
                                   ? mode->powerUpSpawner->CreateController(gameObject(), gameController_,
                                                                            entityIdPool_.get(), critterIdPool_.get())
                                   : nullptr;
    powerUpSpawner_ = powerUps;
    if (powerUps != nullptr) {
        subscriptions_.push_back(powerUps->PowerUpCritterCreatedEvent.Subscribe(
            [this](const AddCritterReliableMessage& m) { OnCritterCreated(m); }));
        subscriptions_.push_back(
            powerUps->PowerUpCritterRemovedEvent.Subscribe([this](const RemoveCritterReliableMessage& m) {
                // Same order as for pellets: tasks first, then the server, which reads the local
                // snake's power-up while handling the removal.
                if (taskManager_) taskManager_->OnCritterRemoved(m);
                OnCritterRemoved(m);
            }));
        subscriptions_.push_back(powerUps->FireBallCreatedEvent.Subscribe(
            [this](const AddFireballReliableMessage& m) { OnFireBallCreated(m); }));
        subscriptions_.push_back(powerUps->FireBallDestroyedEvent.Subscribe(
            [this](const RemoveFireballReliableMessage& m) { OnFireBallDestroyed(m); }));
    }
    // Comes after the wiring, so that pellets announced during this call are queued for the
    // client. Called any earlier, their creation records would be lost.
    if (pellets != nullptr) pellets->CreateInitialPellets();

    if (collisions != nullptr) {
        collisions->Initialize(gameController_, powerUps);
        // The lookup holds the spawner weakly because the collision manager keeps the function and
        // may call it after the spawner is gone; it then answers 0.
        engine::WeakRef<PowerUpSpawner> owners = powerUps;
        collisions->getFireBallOwnerId = [owners](std::uint16_t id) -> std::uint8_t {
            PowerUpSpawner* spawnerOfFireBalls = owners.Get();
            return spawnerOfFireBalls != nullptr ? spawnerOfFireBalls->GetFireBallOwnerId(id) : 0;
        };
    }
    // The bot managers were added earlier but get the controller only now, when the spawners are
    // in place.
    if (SnakeBotManager* bots = snakeBotManager_.Get()) bots->Initialize(gameController_);
    if (PowerUpBotManager* critterBots = powerUpBotManager_.Get()) critterBots->Initialize(gameController_);
    // The task manager subscribes to nothing for the spawners' events; the handlers above pass
    // them on. It may receive a null collision manager.
    if (taskManager_) taskManager_->Initialize(gameController_, collisions);
    // Both the description's type and its gameMode must agree before rules are made. A mode that
    // matches neither branch runs without end-of-game rules here, as EndlessMode does, ended by
    // the local snake's death.
    if (auto* deathMatch = dynamic_cast<const DeathMatchModeDescription*>(mode);
        deathMatch != nullptr && mode->gameMode == GameMode::DeathMatch) {
        if (DeathMatchOfflineController* rules = deathMatch->CreateOfflineController(
                gameObject(), gameController_, entityIdPool_.get(), matchmakingEndTime_)) {
            deathMatchRules_ = rules;
            subscriptions_.push_back(rules->EndGameEvent.Subscribe([this](const auto& m) { OnEndDeathMatch(m); }));
            subscriptions_.push_back(
                rules->KillCoinCreatedEvent.Subscribe([this](const auto& m) { OnKillCoinCreated(m); }));
            subscriptions_.push_back(
                rules->KillCoinDestroyedEvent.Subscribe([this](const auto& m) { OnKillCoinDestroyed(m); }));
        }
    } else if (auto* royale = dynamic_cast<const DaruzIdezazModeDescription*>(mode);
               royale != nullptr && mode->gameMode == GameMode::DaruzIdezaz) {
        if (DaruzIdezazOfflineController* rules = royale->CreateOfflineController(gameObject(), gameController_)) {
            daruzIdezazRules_ = rules;
            subscriptions_.push_back(rules->EndGameEvent.Subscribe([this](const auto& m) { OnEndRoyaleGame(m); }));
            subscriptions_.push_back(
                rules->NextSafeAreaModifiedEvent.Subscribe([this](const auto& m) { OnNextSafeAreaModified(m); }));
            engine::WeakRef<SnakeSpawner> removals = spawner;
            // Lets the rules remove a snake through the spawner, so they need not know it. The
            // spawner is held weakly, and the call does nothing once it is gone or when the mode
            // never had one.
            rules->createRemoveSnakeMessage = [removals](int dead, int killer, float pelletCount, SnakeDeathType reason,
                                                         const glm::vec3& head) {
                if (SnakeSpawner* snakes = removals.Get())
                    snakes->CreateRemoveSnakeMessage(dead, killer, pelletCount, reason, head);
            };
        }
    }

    // Players come last, when every handler, the bots, the tasks and the rules are ready, so that
    // no event raised while creating them is missed. The spectator flag is read at this moment.
    if (spawner != nullptr) spawner->CreatePlayers(startInSpectatorMode);
}

}  // namespace brenmoor
