/*
 * Turns overlaps found in the shared match grid into events, one frame at a time. Update lists the
 * snakes by slot id, runs TestSnake on those not yet dead, then TestFireBall on the watched fire
 * balls. Pick-ups are reported while the nearby objects are walked, whereas snake contacts are
 * gathered, sorted and judged afterwards, with obstacles last. The set of dead snakes links the
 * steps: a death found early keeps that snake out of later tests. Initialize has to supply the
 * snake manager and the grid first, or Update does nothing. The scratch lists are reused between
 * tests, so a test must not be started from inside another.
 */
#include "offline/server/CollisionManager.h"

#include <algorithm>
#include <limits>

#include <glm/geometric.hpp>

#include "data/descriptions/GameModeDescription.h"
#include "data/descriptions/PelletDescription.h"
#include "data/descriptions/PowerUpDescriptions.h"
#include "data/descriptions/SnakeDescription.h"
#include "engine/Time.h"
#include "match/controller/GameController.h"
#include "match/controller/SnakeManager.h"
#include "match/entities/MatchEntities.h"
#include "match/entities/PelletManager.h"
#include "match/entities/PowerUpManager.h"
#include "match/modes/DeathMatchManager.h"
#include "presentation/snake/SnakeView.h"
#include "presentation/views/FireBallView.h"
#include "presentation/views/PowerUpCritterView.h"
#include "simulation/collision/CollisionUtils.h"
#include "simulation/critters/PowerUpCritterModel.h"
#include "simulation/fireballs/FireBallModel.h"
#include "simulation/level/LevelModel.h"
#include "simulation/grids/Grid2DLines.h"
#include "simulation/grids/Grid2DMaxRadiusReference.h"
#include "simulation/grids/GridUtils.h"
#include "simulation/grids/ObstacleLine.h"
#include "simulation/models/KillCoinModel.h"
#include "simulation/models/PelletModel.h"
#include "simulation/powerups/PowerUpModel.h"
#include "simulation/snake/SnakeModel.h"

namespace brenmoor {

namespace {

// Drops the height: the result's x is world x and its y is world z. Code that mixes the two forms
// has to pair z with y, as the dot product in TestSnake does.
glm::vec2 Ground(const glm::vec3& v) { return glm::vec2(v.x, v.z); }

// Stays squared because it is used only to rank distances, and the order is the same without the
// root.
float SquaredDistance(const glm::vec2& a, const glm::vec2& b) {
    const glm::vec2 d = b - a;
    return d.x * d.x + d.y * d.y;
}

// The pick-up radius: a running magnet widens it.
float PickUpRadius(const SnakeModel& model) {
    float radius = model.colliderRadius();
    // The magnet must be both held and active; otherwise the plain collider radius is returned.
    if (const MagnetPowerUpModel* magnet = model.powerUpModel != nullptr ? model.powerUpModel->AsMagnet() : nullptr;
        magnet != nullptr && magnet->IsActive()) {
        if (const MagnetPowerUpDescription* description = magnet->magnetPowerUpDescription())
            radius += description->addedColliderRadius;
    }
    return radius;
}

}  // namespace

// The list is reused by test after test, so it takes a persistent allocation, which the destructor
// has to dispose of by hand.
CollisionManager::CollisionManager() : objectsRetrieved_(64, engine::Allocator::Persistent) {}

CollisionManager::~CollisionManager() {
    if (objectsRetrieved_.IsCreated()) objectsRetrieved_.Dispose();
}

void CollisionManager::Initialize(GameController* gameController, PowerUpSpawner* powerUpSpawner) {
    (void)powerUpSpawner;
    // With no controller nothing is set, and Update returns early for want of a snake manager.
    if (gameController == nullptr) return;
    MatchEntities* entities = gameController->entities();
    // The tutorial keeps heads inside the level's boundary while its obstacles are off.
    const GameModeDescription* mode = gameController->gameModeDescription();
    const LevelModel* level = gameController->level();
    // The grid is owned here because the other overload keeps just a raw pointer to it. Outside
    // the tutorial none is built by this call, so with obstacles switched off there are then no
    // lines for a head to meet.
    if (mode != nullptr && mode->gameMode == GameMode::Tutorial && level != nullptr && level->description != nullptr)
        ownedBoundsObstacleGrid_ = GridUtils::CreateObstaclesGrid(*level->description, true);
    Initialize(gameController->snakeManager(), entities != nullptr ? entities->pelletManager() : nullptr,
               entities != nullptr ? entities->powerUpManager() : nullptr, gameController->gridReference(),
               gameController->gridObstacles(), ownedBoundsObstacleGrid_.get());
    // The client's DeathMatch rules show the coins; outside DeathMatch there are none.
    engine::WeakRef<DeathMatchManager> deathMatch = gameController->deathMatchManager();
    // The callback holds a weak reference and resolves it on each call, so a DeathMatch manager
    // destroyed earlier yields no coin instead of a dangling pointer. If the callback is not set,
    // TestSnake passes over kill coins.
    if (deathMatch)
        getKillCoinModel = [deathMatch](std::uint16_t id) -> KillCoinModel* {
            DeathMatchManager* manager = deathMatch.Get();
            return manager != nullptr ? manager->FindKillCoinModel(id) : nullptr;
        };
}

// Snake and power-up managers are held weakly and the grid reference is asked whether it is
// destroyed, but the pellet manager and the two line grids are plain pointers: they must outlive
// the updates.
void CollisionManager::Initialize(SnakeManager* snakeManager, PelletManager* pelletManager,
                                  PowerUpManager* powerUpManager, Grid2DMaxRadiusReference* gridReference,
                                  Grid2DLines* obstaclesGrid, Grid2DLines* boundsObstacleGrid) {
    snakeManager_ = snakeManager;
    pelletManager_ = pelletManager;
    powerUpManager_ = powerUpManager;
    gridReference_ = gridReference;
    obstaclesGrid_ = obstaclesGrid;
    boundsObstacleGrid_ = boundsObstacleGrid;
    // Fire balls enter the list through this event from now on; one that already exists has to be
    // passed to AddFireBall.
    if (powerUpManager != nullptr)
        fireBallCreated_ = powerUpManager->FireBallCreatedEvent.Subscribe([this](FireBallView* view) {
            if (view != nullptr) AddFireBall(view->model());
        });
}

// The two vectors run in parallel: the subscription at index i belongs to the fire ball at index
// i. Both must be pushed and erased together.
void CollisionManager::AddFireBall(FireBallModel* fireBall) {
    if (fireBall == nullptr) return;
    fireBalls_.push_back(fireBall);
    fireBallDestroyed_.push_back(fireBall->DestroyedEvent.Subscribe([this](FireBallModel& destroyed) {
        // The position is searched for when the event fires, since earlier removals shift the
        // indices and one captured at subscription would go stale.
        auto it = std::find(fireBalls_.begin(), fireBalls_.end(), &destroyed);
        if (it != fireBalls_.end()) RemoveFireBallAt(static_cast<std::size_t>(it - fireBalls_.begin()));
    }));
}

// Erases the ball and its subscription at the same index to keep the vectors aligned. The match
// grid is left to the caller. The index must be in range.
void CollisionManager::RemoveFireBallAt(std::size_t index) {
    fireBalls_.erase(fireBalls_.begin() + static_cast<std::ptrdiff_t>(index));
    fireBallDestroyed_.erase(fireBallDestroyed_.begin() + static_cast<std::ptrdiff_t>(index));
}

// Finds the ball by id and does nothing for an unknown one. The grid entry is described by type,
// id and the ball's present center, so this has to run while the model still exists.
void CollisionManager::RemoveFireBall(std::uint16_t fireBallId) {
    for (std::size_t i = 0; i < fireBalls_.size(); ++i) {
        FireBallModel* fireBall = fireBalls_[i];
        if (fireBall->id() != fireBallId) continue;
        if (gridReference_ != nullptr && !gridReference_->destroyed())
            gridReference_->GetGrid().Remove(
                Grid2DMaxRadiusObject{Grid2DMaxRadiusObjectType::FIRE_BALL, fireBall->id(), fireBall->center()});
        RemoveFireBallAt(i);
        return;
    }
}

// One ghost of the two is enough to cancel the contact, so a ghost neither dies on another snake
// nor kills one.
bool CollisionManager::CanTouch(const SnakeModel& a, const SnakeModel& b) const {
    return harmfulCollisionActive && !a.ghostModeActive && !b.ghostModeActive;
}

// Groups the contacts by snake id with a head contact ahead of body contacts. For example (3,
// body), (1, body), (3, head) becomes (1, body), (3, head), (3, body). Callers rely on this by
// taking the first entry of a snake as the one that counts.
void CollisionManager::SortCollisions(std::vector<SnakeCollision>& collisions) {
    std::stable_sort(collisions.begin(), collisions.end(), [](const SnakeCollision& a, const SnakeCollision& b) {
        if (a.snakeId != b.snakeId) return a.snakeId < b.snakeId;
        return a.isHead && !b.isHead;
    });
}

// The death is recorded before the event is raised, so handlers that read deadSnakes() already
// find the snake there.
void CollisionManager::Kill(SnakeView* dead, SnakeView* killer, bool head) {
    deadSnakes_.insert(dead);
    SnakeSnakeCollisionEvent.Invoke(dead, killer, head);
}

void CollisionManager::Update() {
    // Cleared ahead of the early return, so the set holds the deaths of the latest pass and stays
    // readable until the next one.
    deadSnakes_.clear();
    SnakeManager* snakeManager = snakeManager_.Get();
    // TestSnake and TestFireBall use the manager and the grid without checking them again; this
    // line is their guard.
    if (snakeManager == nullptr || gridReference_ == nullptr || gridReference_->destroyed()) return;
    // The snakes as they stand now, in id order (what a kill sets off may change the manager's).
    snakesTested_.clear();
    for (int id = 0; id < SnakeManager::MAX_SLOTS_COUNT; ++id)
        if (SnakeView* snake = snakeManager->GetSnake(id)) snakesTested_.push_back(snake);
    const Grid2DMaxRadius& grid = gridReference_->GetGrid();
    for (std::size_t i = 0; i < snakesTested_.size(); ++i) {
        // The grid round the next head is fetched while this one is tested, and the model of the
        // one after (only a snake still alive is looked at, as below).
        if (i + 2 < snakesTested_.size() && deadSnakes_.count(snakesTested_[i + 2]) == 0) {
            if (const SnakeModel* later = snakesTested_[i + 2]->model()) {
                // Prefetching is a hint to the processor: it affects speed and not the outcome of
                // the tests.
                __builtin_prefetch(&later->isAlive);
                __builtin_prefetch(&later->gridMirror());
            }
        }
        if (i + 1 < snakesTested_.size() && deadSnakes_.count(snakesTested_[i + 1]) == 0) {
            const SnakeModel* next = snakesTested_[i + 1]->model();
            if (next != nullptr && next->collidersActive())
                grid.PrefetchWithinDistance(next->headCollider().position, next->colliderRadius());
        }
        SnakeView* snake = snakesTested_[i];
        // A snake killed during an earlier snake's test gets no turn, so it can neither eat nor
        // kill after its death.
        if (deadSnakes_.count(snake) != 0) continue;
        TestSnake(snake);
    }
    // Goes backwards because a test may erase the ball at i, which leaves the lower indices in
    // place. The bound is checked again since event handlers may have removed further balls.
    for (std::size_t i = fireBalls_.size(); i-- > 0;) {
        if (i >= fireBalls_.size()) continue;
        TestFireBall(fireBalls_[i]);
    }
}

void CollisionManager::TestSnake(SnakeView* snake) {
    SnakeModel* a = snake != nullptr ? snake->model() : nullptr;
    // A snake with inactive colliders does not test its head, yet its body can still be run into
    // by others.
    if (a == nullptr || !a->isAlive || !a->collidersActive()) return;
    SnakeManager* snakeManager = snakeManager_.Get();
    const Grid2DMaxRadiusObject ownHead = a->headCollider();
    const glm::vec2 center = ownHead.position;
    const float headRadius = a->colliderRadius();
    const float pickUpRadius = PickUpRadius(*a);
    const std::int32_t ownType = Grid2DMaxRadiusObjectType::GetTypeId(a->id());

    Grid2DMaxRadius& grid = gridReference_->GetGrid();
    // Only what the walk below may act on is copied: the snake's own body points, most of what
    // lies round its head, never touch it. The walk removes objects from the grid, so it goes
    // over the copy, in the grid's order.
    objectsRetrieved_.Clear();
    // The search uses the wider pick-up radius, so the cases below test again with the radius that
    // suits them. With a head radius of 1 and a magnet adding 2, the search reaches 3: a pellet
    // 2.5 away is eaten, while a body point of radius 0.5 at that distance is no contact, because
    // 1 + 0.5 is less than 2.5.
    grid.VisitPassingWithinDistance(
        center, pickUpRadius, [ownType](const Grid2DMaxRadiusObject& object) { return object.typeId != ownType; },
        [&](const Grid2DMaxRadiusObject& object) { objectsRetrieved_.Add(object); });
    snakeCollisions_.clear();
    for (int i = 0; i < objectsRetrieved_.Length(); ++i) {
        const Grid2DMaxRadiusObject object = objectsRetrieved_[i];
        switch (object.typeId) {
            case Grid2DMaxRadiusObjectType::POWER_UP_CRITTER: {
                PowerUpManager* powerUps = powerUpManager_.Get();
                PowerUpCritterView* view = powerUps != nullptr
                                               ? powerUps->TryGetPowerUpCritter(static_cast<std::uint8_t>(object.id))
                                               : nullptr;
                PowerUpCritterModel* critter = view != nullptr ? view->model() : nullptr;
                if (critter == nullptr) break;
                // Uses the head radius, so a magnet does not help to catch critters.
                if (CollisionUtils::CircleCircleCollision(center, headRadius, object.position, critter->radius())) {
                    grid.Remove(object);
                    SnakePowerUpCollisionEvent.Invoke(snake, critter);
                }
                break;
            }
            case Grid2DMaxRadiusObjectType::PELLET: {
                PelletModel* pellet = pelletManager_ != nullptr ? pelletManager_->FindPelletModel(object.id) : nullptr;
                if (pellet == nullptr) break;
                if (CollisionUtils::CircleCircleCollision(center, pickUpRadius, object.position,
                                                          pellet->description().colliderRadius)) {
                    // Taken out of the grid before the event, so a snake tested later in this pass
                    // cannot eat the same pellet.
                    grid.Remove(object);
                    SnakePelletCollisionEvent.Invoke(snake, pellet);
                }
                break;
            }
            case Grid2DMaxRadiusObjectType::KILL_COIN: {
                KillCoinModel* coin =
                    getKillCoinModel ? getKillCoinModel(static_cast<std::uint16_t>(object.id)) : nullptr;
                if (coin == nullptr) break;
                if (CollisionUtils::CircleCircleCollision(center, pickUpRadius, object.position, coin->radius())) {
                    grid.Remove(object);
                    SnakeKillCoinCollisionEvent.Invoke(snake, coin);
                }
                break;
            }
            default: {
                // The snake's id is encoded in the type, so snake points cannot have a fixed case
                // label and are recognised here. Other types are ignored.
                if (!Grid2DMaxRadiusObjectType::IsSnakePosition(object.typeId)) break;
                const int otherId = Grid2DMaxRadiusObjectType::GetSnakeId(object.typeId);
                SnakeView* otherView = snakeManager->GetSnake(otherId);
                SnakeModel* b = otherView != nullptr ? otherView->model() : nullptr;
                if (b == nullptr || !b->isAlive || !CanTouch(*a, *b)) break;
                if (CollisionUtils::CircleCircleCollision(center, headRadius, object.position, b->colliderRadius())) {
                    // A point counts as the head only if it equals the other model's current head
                    // collider; otherwise the contact is judged as one with the body.
                    const bool isHead = b->collidersActive() && b->headCollider() == object;
                    snakeCollisions_.push_back(SnakeCollision{otherId, isHead});
                }
                break;
            }
        }
    }

    // Judged after the walk because one snake may be touched at several points, and a head contact
    // found late must still outrank its body contacts.
    SortCollisions(snakeCollisions_);
    int lastId = -1;
    for (const SnakeCollision& collision : snakeCollisions_) {
        // Only the first entry of a snake is judged. After sorting that is the head contact if
        // there is one, so touching a head and the body behind it counts as head on.
        if (collision.snakeId == lastId) continue;
        lastId = collision.snakeId;
        // Looked up afresh, since a kill raised earlier in this loop may have changed the
        // manager's slots.
        SnakeView* otherView = snakeManager->GetSnake(collision.snakeId);
        SnakeModel* b = otherView != nullptr ? otherView->model() : nullptr;
        if (b == nullptr) continue;
        // Running into a body kills the snake under test. Returning at once skips the remaining
        // contacts and the obstacles, so it is not reported dead twice.
        if (!collision.isHead) {
            Kill(snake, otherView, false);
            return;
        }
        // The snake with more pellets does the judging: with 40 against 100 this side passes, and
        // the other side's test goes on. On a tie, the snake tested first, the one with the lower
        // id, judges.
        if (a->pelletCount() < b->pelletCount()) continue;  // judged from the other's side
        // Head on: who ran into whose neck.
        glm::vec2 d(0.0f);
        const glm::vec2 head = Ground(a->headSnakePosition().position);
        // Position 1 is the point next to the head. With a single point, or a neck practically on
        // top of this head, the direction stays zero and so does the dot product, which also
        // avoids dividing by zero.
        if (b->snakePositions().Length() > 1) {
            const glm::vec2 neck = Ground(b->snakePositions()[1].position);
            const glm::vec2 delta = neck - head;
            const float length = std::sqrt(delta.x * delta.x + delta.y * delta.y);
            if (length > 0.00001f) d = delta / length;
        }
        const glm::vec3 direction = a->currentDirection();
        const float dot = direction.x * d.x + direction.z * d.y;
        // The closer this snake's heading points at the other's neck, the larger the dot product,
        // and at the threshold it is the one to die. With a threshold of 0.5 and heading (1, 0), a
        // neck towards (0.8, 0.6) gives 0.8 and kills this snake; a neck towards (0, 1) gives 0
        // and kills the other.
        if (dot >= a->description().headCollisionDotThreshold) {
            Kill(snake, otherView, true);
            return;
        }
        // A snake already dead this frame is not killed a second time.
        if (deadSnakes_.count(otherView) == 0) Kill(otherView, snake, false);
    }

    // Reached only if the snake survived its contacts with other snakes, including when it has
    // just won one head on.
    TestObstacles(snake, center, headRadius);
}

// Returns whether the snake died. The death is recorded directly and not through Kill, because
// there is no killer to report.
bool CollisionManager::TestObstacles(SnakeView* snake, const glm::vec2& center, float radius) {
    SnakeModel* a = snake->model();
    const Grid2DLines* lines = obstaclesEnabled ? obstaclesGrid_ : boundsObstacleGrid_;
    if (lines == nullptr) return false;
    lineCollidersRetrieved_.clear();
    lines->GetObjectsWithinDistance(center, radius, lineCollidersRetrieved_);
    bool hit = false;
    for (ObstacleLine* line : lineCollidersRetrieved_) {
        if (!CollisionUtils::CircleLineCollision(center, radius, line->firstPoint(), line->secondPoint())) continue;
        if (harmfulCollisionActive && !a->ghostModeActive) {
            deadSnakes_.insert(snake);
            SnakeObstacleCollisionEvent.Invoke(snake);
            hit = true;
        }
        // The first line touched settles the matter, so a head in a corner between two lines
        // raises one event.
        break;
    }
    lineCollidersRetrieved_.clear();
    return hit;
}

// Picks the one snake whose touched point lies nearest to the ball, and turns to the obstacles
// only if no snake was hit. A hit uses the ball up.
void CollisionManager::TestFireBall(FireBallModel* fireBall) {
    SnakeManager* snakeManager = snakeManager_.Get();
    snakeCollisions_.clear();
    const glm::vec2 position = fireBall->center();
    const float radius = fireBall->radius();
    gridReference_->GetGrid().GetObjectsWithinDistance(position, radius, objectsRetrieved_);
    int nearestSnakeId = -1;
    float nearest = std::numeric_limits<float>::infinity();
    for (int i = 0; i < objectsRetrieved_.Length(); ++i) {
        const Grid2DMaxRadiusObject object = objectsRetrieved_[i];
        if (!Grid2DMaxRadiusObjectType::IsSnakePosition(object.typeId)) continue;
        const int snakeId = Grid2DMaxRadiusObjectType::GetSnakeId(object.typeId);
        SnakeView* view = snakeManager->GetSnake(snakeId);
        SnakeModel* model = view != nullptr ? view->model() : nullptr;
        // Fire balls pass through ghosts, and through all snakes while harmful collisions are off;
        // they still burst on obstacles then.
        if (model == nullptr || !harmfulCollisionActive || model->ghostModeActive) continue;
        if (!CollisionUtils::CircleCircleCollision(position, radius, object.position, model->colliderRadius()))
            continue;
        // A snake that died earlier in this pass does not stop the ball, which can go on to hit
        // another.
        if (deadSnakes_.count(view) != 0) continue;
        snakeCollisions_.push_back(
            SnakeCollision{snakeId, model->collidersActive() && model->headCollider() == object});
        const float distance = SquaredDistance(position, object.position);
        // On equal distances the point met first in the grid's order wins.
        if (distance < nearest) {
            nearest = distance;
            nearestSnakeId = snakeId;
        }
    }
    // Read once before the events are raised, so they all carry the same owner; 0 stands in when
    // no callback is set.
    const std::uint8_t ownerId = getFireBallOwnerId ? getFireBallOwnerId(fireBall->id()) : 0;
    if (!snakeCollisions_.empty()) {
        std::erase_if(snakeCollisions_, [&](const SnakeCollision& c) { return c.snakeId != nearestSnakeId; });
        // Any touched head point of the chosen snake makes it a head hit, even if a body point is
        // nearer: body at 0.4 and head at 0.6 still gives Head.
        SortCollisions(snakeCollisions_);
        const SnakeCollision hit = snakeCollisions_.front();
        // Removed from grid and list before the events, so handlers no longer find it among the
        // watched balls. The model itself must stay alive through both events, which pass the same
        // pointer.
        RemoveFireBall(fireBall->id());
        SnakeView* view = snakeManager->GetSnake(hit.snakeId);
        SnakeModel* model = view->model();
        if (model->IsHatched(engine::Time::time())) {
            float damage = 0.0f;
            // A true result is treated as death. The damage comes back through the last argument
            // and is reported below even if the snake survives.
            if (model->TakeDamage(*fireBall, hit.isHead, damage)) {
                deadSnakes_.insert(view);
                SnakeDeadByFireBallEvent.Invoke(view, fireBall, ownerId);
            }
            FireBallImpactEvent.Invoke(fireBall, hit.isHead ? FireBallImpactType::Head : FireBallImpactType::Body,
                                       ownerId, static_cast<std::uint8_t>(hit.snakeId), damage);
        } else {
            // A snake that has not hatched takes no damage: the ball is spent as if on an
            // obstacle, with no player and no damage reported.
            FireBallImpactEvent.Invoke(fireBall, FireBallImpactType::Obstacle, ownerId, std::nullopt, std::nullopt);
        }
        return;
    }
    // Unlike heads, fire balls have no boundary grid to fall back on when obstacles are off.
    if (!obstaclesEnabled || obstaclesGrid_ == nullptr) return;
    lineCollidersRetrieved_.clear();
    obstaclesGrid_->GetObjectsWithinDistance(position, radius, lineCollidersRetrieved_);
    for (ObstacleLine* line : lineCollidersRetrieved_) {
        if (!CollisionUtils::CircleLineCollision(position, radius, line->firstPoint(), line->secondPoint())) continue;
        RemoveFireBall(fireBall->id());
        FireBallImpactEvent.Invoke(fireBall, FireBallImpactType::Obstacle, ownerId, std::nullopt, std::nullopt);
        break;
    }
    lineCollidersRetrieved_.clear();
}

// Stops listening for new fire balls before the lists are emptied. The models are not owned here,
// so they are merely forgotten.
void CollisionManager::OnDestroy() {
    fireBallCreated_.Unsubscribe();
    fireBallDestroyed_.clear();
    fireBalls_.clear();
}

}  // namespace brenmoor
