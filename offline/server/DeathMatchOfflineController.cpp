/*
 * Turns deaths and coin pickups into kill coin records and ends the match on a timer. Awake
 * connects the pickup side and Initialize the death side, so both have to run for coins to appear
 * and go away again. OnSnakeKilled borrows a pool id for each coin of a ring, and OnKillCoinTaken
 * gives that id back. Update is independent of the coins and compares the engine time with
 * startTime_.
 */
#include "offline/server/DeathMatchOfflineController.h"

#include <cmath>

#include <glm/trigonometric.hpp>

#include "core/collections/IdPool.h"
#include "data/descriptions/DescriptionFactory.h"
#include "data/descriptions/GameModeDescription.h"
#include "data/descriptions/PelletDescription.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "match/controller/GameController.h"
#include "match/controller/SnakeManager.h"
#include "offline/server/CollisionManager.h"
#include "presentation/snake/SnakeView.h"
#include "simulation/level/LevelModel.h"
#include "simulation/level/SpawnUtils.h"
#include "simulation/models/KillCoinModel.h"
#include "simulation/snake/SnakeModel.h"

namespace brenmoor {

void DeathMatchOfflineController::InstallMaker() {
    DescriptionComponentFactory<DeathMatchOfflineController, DeathMatchModeDescription, engine::GameObject&,
                                GameController*, IdPoolUInt16*,
                                double>::Install([](const DeathMatchModeDescription& description,
                                                    engine::GameObject& container, GameController* gameController,
                                                    IdPoolUInt16* idPool, double matchmakingEndTime) {
        auto* rules = container.AddComponent<DeathMatchOfflineController>();
        rules->Initialize(&description, gameController, idPool, matchmakingEndTime);
        return rules;
    });
}

void DeathMatchOfflineController::Awake() {
    // Looked up once, so the CollisionManager must already be on the object when this component
    // wakes; otherwise pickups never reach OnKillCoinTaken through this subscription.
    if (auto* collisions = gameObject().GetComponent<CollisionManager>())
        killCoinTaken_ = collisions->SnakeKillCoinCollisionEvent.Subscribe(
            [this](SnakeView* snake, KillCoinModel* coin) { OnKillCoinTaken(snake, coin); });
}

void DeathMatchOfflineController::Initialize(const DeathMatchModeDescription* description,
                                             GameController* gameController, IdPoolUInt16* idPool,
                                             double matchmakingEndTime) {
    if (gameController == nullptr) return;
    Initialize(description, gameController->snakeManager(), gameController->level(), gameController->gridObstacles(),
               idPool, matchmakingEndTime);
}

void DeathMatchOfflineController::Initialize(const DeathMatchModeDescription* description, SnakeManager* snakeManager,
                                             const LevelModel* level, const Grid2DLines* obstaclesGrid,
                                             IdPoolUInt16* idPool, double matchmakingEndTime) {
    description_ = description;
    snakeManager_ = snakeManager;
    level_ = level;
    obstaclesGrid_ = obstaclesGrid;
    idPool_ = idPool;
    // Match time begins after the countdown: matchmaking that ends at 100 with a countdown of 3
    // gives 103, and a gameDuration of 120 then ends the match at 223.
    startTime_ =
        static_cast<float>(matchmakingEndTime) + (description != nullptr ? description->countdownDuration : 0.0f);
    initialized_ = true;
    // Without a snake manager the time limit still runs, but no death is reported here.
    if (snakeManager != nullptr)
        snakeKilled_ = snakeManager->SnakeKilledEvent.Subscribe(
            [this](int dead, int killer, std::uint32_t pellets, SnakeDeathType reason) {
                OnSnakeKilled(dead, killer, pellets, reason);
            });
}

void DeathMatchOfflineController::Update() {
    if (!initialized_ || description_ == nullptr) return;
    // During the countdown the difference is negative, so waiting uses up no match time.
    if (engine::Time::time() - startTime_ < description_->gameDuration) return;
    EndGameEvent.Invoke(EndDeathmatchGameReliableMessage{});
    // Stops further updates, since the time test stays true and would raise the end again every
    // frame.
    SetEnabled(false);
}

void DeathMatchOfflineController::OnSnakeKilled(int deadId, int killerId, std::uint32_t, SnakeDeathType) {
    SnakeManager* snakeManager = snakeManager_.Get();
    if (snakeManager == nullptr || description_ == nullptr || level_ == nullptr || idPool_ == nullptr) return;
    // A second report of the same death finds no view: it drops no ring.
    SnakeView* dead = snakeManager->GetSnake(deadId);
    if (dead == nullptr || dead->model() == nullptr) return;
    const glm::vec3 head = dead->model()->headPosition();
    const int count = description_->snakeDeadKillCoinCount;
    // Also keeps the division below from a zero count.
    if (count <= 0) return;
    const float step = 360.0f / static_cast<float>(count);
    // The room a coin needs is its collider radius plus a margin: 0.5 and 0.25 ask for 0.75 around
    // its centre.
    const float coinRadius =
        (description_->killCoinDescription != nullptr ? description_->killCoinDescription->colliderRadius : 0.5f) +
        description_->snakeDeadKillCoinOffsetFromObstacle;
    // Spreads the coins evenly around the head: four coins sit at 0, 90, 180 and 270 degrees, and
    // 360 is left out because it is the first place again.
    for (float angle = 0.0f; angle < 360.0f; angle += step) {
        const float radians = glm::radians(angle);
        const glm::vec3 direction(std::cos(radians), 0.0f, std::sin(radians));
        glm::vec3 position(head.x + direction.x * description_->snakeDeadKillCoinsRadius, 0.0f,
                           head.z + direction.z * description_->snakeDeadKillCoinsRadius);
        if (obstaclesGrid_ != nullptr) {
            // The search gets the outward direction from the head; if it finds no free place, the
            // coin keeps its point on the ring.
            if (auto free = SpawnUtils::FindFreePositionForSphericalObject(position, coinRadius, direction, *level_,
                                                                           *obstaclesGrid_, obstaclesRetrieved_))
                position = *free;
        }
        AddKillCoinReliableMessage message;
        // The id stays borrowed while the coin lies in the level, so no other borrower of the pool
        // gets the same one.
        message.id = idPool_->BorrowId();
        message.killerId = static_cast<std::uint8_t>(killerId);
        message.position = level_->GetPoint(position);
        KillCoinCreatedEvent.Invoke(message);
    }
}

void DeathMatchOfflineController::OnKillCoinTaken(SnakeView* snake, KillCoinModel* coin) {
    if (coin == nullptr || snake == nullptr || snake->model() == nullptr) return;
    // A missing pool only skips the return of the id; the removal is still announced.
    if (idPool_ != nullptr) idPool_->ReturnId(coin->id());
    RemoveKillCoinReliableMessage message;
    message.entityId = coin->id();
    message.playerId = snake->model()->id();
    KillCoinDestroyedEvent.Invoke(message);
}

void DeathMatchOfflineController::OnDestroy() {
    // Both handlers capture this, so they must be gone before the component is.
    snakeKilled_.Unsubscribe();
    killCoinTaken_.Unsubscribe();
}

}  // namespace brenmoor
