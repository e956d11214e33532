// The offline simulation's components on the server's object and the roads of their events.
#include "core/collections/IdPool.h"
#include "data/descriptions/GameModeDescription.h"
#include "data/descriptions/PelletDescription.h"
#include "engine/GameObject.h"
#include "match/controller/GameController.h"
#include "match/controller/SnakeManager.h"
#include "offline/server/CollisionManager.h"
#include "offline/server/DaruzIdezazOfflineController.h"
#include "offline/server/DeathMatchOfflineController.h"
#include "offline/server/FakeServerTaskManager.h"
#include "offline/server/OfflineFakeServer.h"

namespace brenmoor {

void OfflineFakeServer::BuildSimulation() {
    auto* collisions = gameObject().AddComponent<CollisionManager>();
    collisions->SetEnabled(false);
    collisionManager_ = collisions;
}

void OfflineFakeServer::StartGame() {
    if (gameStarted_ || gameController_ == nullptr || !gameControllerRef_) return;
    gameStarted_ = true;
    entityIdPool_ = std::make_unique<IdPoolUInt16>();
    critterIdPool_ = std::make_unique<IdPoolUInt8>();
    CollisionManager* collisions = collisionManager_.Get();
    if (collisions != nullptr) {
        collisions->SetEnabled(true);
        collisions->Initialize(gameController_, nullptr);
    }
    if (taskManager_) taskManager_->Initialize(gameController_, collisions);
    const GameModeDescription* mode = gameModeDescription_;
    if (mode == nullptr) return;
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
        }
    }
}

}  // namespace brenmoor
