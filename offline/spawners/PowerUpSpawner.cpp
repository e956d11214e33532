/*
 * Turns frame time, collision reports and power-up events into the records its public events
 * carry; the views and models of critters are made elsewhere. CreatePowerUp announces a critter,
 * which enters the grid and the count only when PowerUpManager reports its view, and leaves both,
 * giving its id back, when that view is destroyed. Watching snakes finds their fire-ball
 * power-ups, whose use adds a ball to fireBalls_; the flight time or an impact ends it through
 * RemoveFireBall. Initialize must supply the level, grids and id pools first. Subscriptions ended
 * inside an event are parked until the next Update.
 */
#include "offline/spawners/PowerUpSpawner.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include <glm/geometric.hpp>

#include "core/collections/IdPool.h"
#include "core/utils/RandomUtils.h"
#include "data/descriptions/GameModeDescription.h"
#include "data/descriptions/PelletDescription.h"
#include "data/descriptions/PowerUpDescriptions.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "match/controller/GameController.h"
#include "match/controller/SnakeManager.h"
#include "match/entities/MatchEntities.h"
#include "match/entities/PowerUpManager.h"
#include "net/protocol/NetworkUtils.h"
#include "offline/server/CollisionManager.h"
#include "presentation/snake/SnakeView.h"
#include "presentation/views/PowerUpCritterView.h"
#include "simulation/critters/PowerUpCritterModel.h"
#include "simulation/grids/GridUtils.h"
#include "simulation/level/LevelModel.h"
#include "simulation/powerups/PowerUpModel.h"
#include "simulation/snake/SnakeModel.h"

namespace brenmoor {

namespace {

constexpr float RAD_TO_DEG = 57.29578f;
constexpr float MIN_POWER_UP_DIRECTION_LENGTH = 0.00001f;

}  // namespace

// The list is scratch space that IsValidPosition hands to the grid search again and again, so it
// is allocated to outlive a frame and has to be disposed by the destructor.
PowerUpSpawner::PowerUpSpawner() : objectsRetrieved_(engine::Allocator::Persistent) {}

PowerUpSpawner::~PowerUpSpawner() {
    if (objectsRetrieved_.IsCreated()) objectsRetrieved_.Dispose();
}

// Keeps pointers to the description, pools, level and grids, which must outlive this component.
// Call it once: subscriptions_ is only appended to, so a second call would count each critter
// twice.
void PowerUpSpawner::Initialize(const PowerUpSpawnerDescription& description, GameController* gameController,
                                IdPoolUInt16* entityIdPool, IdPoolUInt8* critterIdPool) {
    description_ = &description;
    entityIdPool_ = entityIdPool;
    critterIdPool_ = critterIdPool;
    if (gameController == nullptr) return;
    level_ = gameController->level();
    gridReference_ = gameController->gridReference();
    obstaclesGrid_ = gameController->gridObstacles();
    if (MatchEntities* entities = gameController->entities())
        powerUpManager_ = engine::WeakRef<PowerUpManager>(entities->powerUpManager());
    snakeManager_ = engine::WeakRef<SnakeManager>(gameController->snakeManager());
    if (const GameModeDescription* mode = gameController->gameModeDescription())
        powerUpCritterDescriptions_ = mode->powerUpCritters;

    if (PowerUpManager* powerUps = powerUpManager_.Get()) {
        subscriptions_.push_back(powerUps->PowerUpCritterCreatedEvent.Subscribe(
            [this](PowerUpCritterView* view) { OnCritterViewCreated(view); }));
        subscriptions_.push_back(powerUps->PowerUpCritterDestroyedEvent.Subscribe(
            [this](PowerUpCritterView* view) { OnCritterViewDestroyed(view); }));
    }
    if (SnakeManager* snakes = snakeManager_.Get()) {
        subscriptions_.push_back(snakes->SnakeCreatedEvent.Subscribe([this](SnakeView* v) { OnSnakeViewCreated(v); }));
        subscriptions_.push_back(
            snakes->SnakeDestroyedEvent.Subscribe([this](SnakeView* v) { OnSnakeViewDestroyed(v); }));
        // Snakes created before this point had their event without a listener, so they are run
        // through the same handler by hand.
        for (SnakeView* view : snakes->GetSnakes()) OnSnakeViewCreated(view);
    }
}

void PowerUpSpawner::Awake() {
    CollisionManager* collisions = gameObject().GetComponent<CollisionManager>();
    collisionManager_ = engine::WeakRef<CollisionManager>(collisions);
    if (collisions == nullptr) return;
    collisionSubscriptions_.push_back(collisions->FireBallImpactEvent.Subscribe(
        [this](FireBallModel* fireBall, FireBallImpactType type, std::uint8_t ownerId,
               std::optional<std::uint8_t> impacted, std::optional<float> damage) {
            if (fireBall != nullptr) OnFireBallImpact(*fireBall, type, ownerId, impacted, damage);
        }));
    collisionSubscriptions_.push_back(
        collisions->SnakePowerUpCollisionEvent.Subscribe([this](SnakeView* snake, PowerUpCritterModel* critter) {
            if (snake != nullptr && snake->model() != nullptr && critter != nullptr)
                OnSnakePowerUpCollision(*snake->model(), *critter);
        }));
}

void PowerUpSpawner::OnDestroy() {
    subscriptions_.clear();
    collisionSubscriptions_.clear();
    powerUpAdded_.clear();
    fireBallPowerUps_.clear();
    retiredSubscriptions_.clear();
}

void PowerUpSpawner::Update() {
    retiredSubscriptions_.clear();
    UpdateCritters(engine::Time::deltaTime());
    UpdateFireBalls();
}

// ---- critters

void PowerUpSpawner::UpdateCritters(float deltaTime) {
    // The clock also runs while an attempt is pending or creation is off. The time saved up is
    // then spent one period a frame: with a spawnTime of 5, 12 elapsed seconds allow an attempt in
    // this frame and one in the next, leaving 2.
    elapsedTime_ += deltaTime;
    if (pendingCritter_ != nullptr) {
        // Last frame's attempt found no free place: it goes on before any new one, under the
        // same rules as a new one. While creation is off it waits; once the arena holds the
        // most critters it may, the attempt is spent.
        if (!canCreatePowerUpCritters) return;
        if (description_ == nullptr || powerUpCount_ >= description_->maxCount) {
            pendingCritter_ = nullptr;
            return;
        }
        if (TryCreateCritter(*pendingCritter_)) pendingCritter_ = nullptr;
        return;
    }
    if (description_ == nullptr || elapsedTime_ < description_->spawnTime || !canCreatePowerUpCritters) return;
    // Subtracting the period instead of zeroing the clock carries the excess over, so 5.02 leaves
    // 0.02 and the rhythm does not drift. The period is spent even when the next check refuses the
    // spawn, so a full arena saves up no attempts.
    elapsedTime_ -= description_->spawnTime;
    if (powerUpCount_ >= description_->maxCount || powerUpCritterDescriptions_.empty()) return;
    const PowerUpCritterDescription* critter = RandomUtils::PickRandom(powerUpCritterDescriptions_);
    if (critter == nullptr) return;
    if (!TryCreateCritter(*critter)) pendingCritter_ = critter;
}

// True means that a place was found and CreatePowerUp was called. Without grids IsValidPosition
// refuses each draw, so the attempt fails and the caller keeps it pending.
bool PowerUpSpawner::TryCreateCritter(const PowerUpCritterDescription& critter) {
    if (level_ == nullptr) return false;
    for (int tries = 0; tries < MAX_POSITION_TRIES_PER_FRAME; ++tries) {
        const glm::vec3 point = RandomUtils::RandomPositionInsideBounds(level_->bounds);
        if (!IsValidPosition(critter, point)) continue;
        CreatePowerUp(point, critter.id);
        return true;
    }
    return false;
}

bool PowerUpSpawner::IsValidPosition(const PowerUpCritterDescription& critter, const glm::vec3& position) {
    if (level_ == nullptr || gridReference_ == nullptr || obstaclesGrid_ == nullptr) return false;
    const glm::vec3 lo = level_->bounds.min();
    const glm::vec3 hi = level_->bounds.max();
    if (position.x < lo.x || position.x > hi.x || position.y < lo.y || position.y > hi.y || position.z < lo.z ||
        position.z > hi.z)
        return false;
    // The clearance is the critter's own radius plus the offset: a radius of 0.5 with the fallback
    // offset of 1 needs 1.5 free units around the point on the x-z plane.
    const float offset = description_ != nullptr ? description_->offsetFromObstacle : 1.0f;
    return GridUtils::IsSpaceFreeOfAllObstacleTypes(glm::vec2(position.x, position.z), critter.colliderRadius + offset,
                                                    *gridReference_, *obstaclesGrid_, objectsRetrieved_,
                                                    obstaclesRetrieved_);
}

// Checks neither the place nor the maximum count; that is up to the caller. The id borrowed here
// goes back to the pool in OnCritterViewDestroyed, so an announced critter must end up with a view
// for its id to be reused.
void PowerUpSpawner::CreatePowerUp(const glm::vec3& position, std::int32_t critterDescriptionId) {
    if (critterIdPool_ == nullptr || level_ == nullptr) return;
    AddCritterReliableMessage message;
    message.id = critterIdPool_->BorrowId();
    // The message has one byte for the kind, so description ids have to stay within 0 to 255.
    message.descriptionId = static_cast<std::uint8_t>(critterDescriptionId & 0xFF);
    message.position = level_->GetPoint(position);
    PowerUpCritterCreatedEvent.Invoke(message);
}

void PowerUpSpawner::OnCritterViewCreated(PowerUpCritterView* view) {
    PowerUpCritterModel* model = view != nullptr ? view->model() : nullptr;
    if (model == nullptr) return;
    if (gridReference_ != nullptr && !gridReference_->destroyed())
        gridReference_->GetGrid().Insert(model->GetGridObject());
    // Counting views rather than announcements includes critters that came by another way than the
    // timer.
    ++powerUpCount_;
}

void PowerUpSpawner::OnCritterViewDestroyed(PowerUpCritterView* view) {
    PowerUpCritterModel* model = view != nullptr ? view->model() : nullptr;
    if (model == nullptr) return;
    // At teardown the grid may be destroyed before the views are, hence the check.
    if (gridReference_ != nullptr && !gridReference_->destroyed())
        gridReference_->GetGrid().Remove(model->GetGridObject());
    if (critterIdPool_ != nullptr) critterIdPool_->ReturnId(model->id());
    --powerUpCount_;
}

void PowerUpSpawner::OnSnakePowerUpCollision(SnakeModel& snake, PowerUpCritterModel& critter) {
    RemoveCritterReliableMessage message;
    message.critterId = critter.id();
    message.descriptionId = static_cast<std::uint8_t>(critter.description().id & 0xFF);
    message.playerId = snake.id();
    // The critter is removed in either case; the flag tells whether the snake had a free slot and
    // so gets the power-up.
    message.collectedPowerup(snake.powerUpModel == nullptr);
    PowerUpCritterRemovedEvent.Invoke(message);
}

// ---- fire balls

void PowerUpSpawner::OnSnakeViewCreated(SnakeView* view) {
    if (view != nullptr && view->model() != nullptr) WatchSnake(*view->model());
}

void PowerUpSpawner::OnSnakeViewDestroyed(SnakeView* view) {
    if (view != nullptr && view->model() != nullptr && view->model()->isLocal()) UnwatchSnake(*view->model());
}

void PowerUpSpawner::WatchSnake(SnakeModel& snake) {
    // Assigning by key replaces an earlier subscription, so watching the same snake twice still
    // leaves one.
    powerUpAdded_[&snake] =
        snake.PowerUpAddedEvent.Subscribe([this](PowerUpModel& powerUp) { OnPowerUpAdded(powerUp); });
    // A power-up the snake already holds was added before the subscription, so it is handled here.
    if (snake.powerUpModel != nullptr) OnPowerUpAdded(*snake.powerUpModel);
}

void PowerUpSpawner::UnwatchSnake(SnakeModel& snake) {
    auto found = powerUpAdded_.find(&snake);
    if (found == powerUpAdded_.end()) return;
    retiredSubscriptions_.push_back(std::move(found->second));
    powerUpAdded_.erase(found);
}

void PowerUpSpawner::OnPowerUpAdded(PowerUpModel& powerUp) {
    if (powerUp.AsFireBall() == nullptr) return;
    // The same power-up can be reported by both WatchSnake and the event. A second pair of
    // subscriptions would shoot two balls for one use.
    if (fireBallPowerUps_.count(&powerUp) != 0) return;
    std::vector<engine::Subscription>& watch = fireBallPowerUps_[&powerUp];
    watch.reserve(2);
    watch.push_back(powerUp.UsedEvent.Subscribe(
        [this](PowerUpModel& used, SnakeModel& snake) { OnFireBallPowerUpUsed(used, snake); }));
    watch.push_back(powerUp.DestroyedEvent.Subscribe([this](PowerUpModel& ended) {
        auto found = fireBallPowerUps_.find(&ended);
        if (found == fireBallPowerUps_.end()) return;
        // This handler is running from one of these subscriptions. Moving them out, not destroying
        // them, keeps the running callback alive until Update clears the list.
        for (engine::Subscription& s : found->second) retiredSubscriptions_.push_back(std::move(s));
        fireBallPowerUps_.erase(found);
    }));
}

void PowerUpSpawner::OnFireBallPowerUpUsed(PowerUpModel& powerUp, SnakeModel& snake) {
    const FireBallPowerUpDescription* description = powerUp.fireBallPowerUpDescription();
    // Everything the shot needs is checked before an id is borrowed, so a refused shot costs the
    // pool nothing.
    if (description == nullptr || description->fireBallDescription == nullptr || entityIdPool_ == nullptr ||
        level_ == nullptr)
        return;
    const std::uint16_t id = entityIdPool_->BorrowId();
    const glm::vec3 start = description->GetFireBallStartPosition(snake);
    const glm::vec3 head = snake.headPosition();
    // The shot points from the head to the ball's start on the ground plane; the vector's y holds
    // the world's z. If the two points nearly coincide the heading becomes zero instead of a
    // division by almost nothing, and the angle comes out as 0.
    glm::vec2 heading(start.x - head.x, start.z - head.z);
    const float length = glm::length(heading);
    heading = length < MIN_POWER_UP_DIRECTION_LENGTH ? glm::vec2(0.0f) : heading / length;
    // The ball is stored before its event is raised, so a listener can already ask for its owner.
    fireBalls_.emplace_back(id, snake.id(), *description->fireBallDescription, engine::Time::time());

    AddFireballReliableMessage message;
    message.id = id;
    message.playerId = snake.id();
    message.position = level_->GetPoint(start);
    // atan2 gives -180 to 180 degrees from the x axis towards z: a heading of (0, 1) is 90, and
    // (0, -1) is -90.
    message.angle = NetworkUtils::SerializeUInt16Angle(std::atan2(heading.y, heading.x) * RAD_TO_DEG);
    message.elapsedTime = 0;
    FireBallCreatedEvent.Invoke(message);
}

void PowerUpSpawner::UpdateFireBalls() {
    const float now = engine::Time::time();
    // Walks backwards because RemoveFireBall erases from the list. Its event may lead a listener
    // to remove more balls, so the index is checked against the size again on each step.
    for (std::size_t i = fireBalls_.size(); i-- > 0;) {
        if (i >= fireBalls_.size() || !fireBalls_[i].CanBeDestroyed(now)) continue;
        const std::uint16_t id = fireBalls_[i].id;
        // Collisions must forget the ball first: RemoveFireBall returns the id to the pool, and a
        // removal after that could hit a new ball that had borrowed it.
        RemoveFireBallFromCollisions(id);
        RemoveFireBall(id, FireBallImpactType::None, std::nullopt);
    }
}

void PowerUpSpawner::RemoveFireBallFromCollisions(std::uint16_t id) {
    if (CollisionManager* collisions = collisionManager_.Get()) collisions->RemoveFireBall(id);
}

void PowerUpSpawner::RemoveFireBall(std::uint16_t id, FireBallImpactType impactType,
                                    std::optional<std::uint8_t> impactedPlayerId) {
    auto found = std::find_if(fireBalls_.rbegin(), fireBalls_.rend(),
                              [id](const FireBallOfflineServerModel& ball) { return ball.id == id; });
    // A ball that already ended is not ended twice: its id may be someone else's by now.
    if (found == fireBalls_.rend()) return;
    // A reverse iterator's base lies one past its element: for a ball at index 2 base() is index
    // 3, so stepping on once first gives index 2.
    fireBalls_.erase(std::next(found).base());
    if (entityIdPool_ != nullptr) entityIdPool_->ReturnId(id);
    RemoveFireballReliableMessage message;
    message.entityId = id;
    message.impactType = impactType;
    // No hit is sent as 0, which is also a valid player id; impactType has to be read with it.
    message.impactedPlayerId = impactedPlayerId.value_or(0);
    FireBallDestroyedEvent.Invoke(message);
}

void PowerUpSpawner::OnFireBallImpact(FireBallModel& fireBall, FireBallImpactType impactType, std::uint8_t /*ownerId*/,
                                      std::optional<std::uint8_t> impactedPlayerId, std::optional<float> /*damage*/) {
    // The report comes from the collision manager itself, so unlike the end of a flight this does
    // not call RemoveFireBallFromCollisions.
    RemoveFireBall(fireBall.id(), impactType, impactedPlayerId);
}

std::uint8_t PowerUpSpawner::GetFireBallOwnerId(std::uint16_t fireBallId) const {
    for (const FireBallOfflineServerModel& ball : fireBalls_)
        if (ball.id == fireBallId) return ball.ownerId;
    throw std::out_of_range("No fire ball in flight with id " + std::to_string(fireBallId));
}

}  // namespace brenmoor
