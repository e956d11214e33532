/*
 * Chooses where pellets appear and raises an event with a finished record for each one, driven by
 * the events that Initialize and Awake subscribe to. Regular pellets run in a loop: PlacePellet
 * finds a point and counts the pellet in its cell, and when the pellet's view is destroyed the id
 * goes back, the count drops and a new search starts in the emptiest cell. That loop needs
 * CreateInitialPellets first, since it sizes the counts. Speed and death pellets stay out of the
 * cell counts; they come from Update, a snake's death or a fire ball's impact, and are placed
 * against obstacles alone.
 */
#include "offline/spawners/PelletGenerator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "core/collections/IdPool.h"
#include "core/utils/RandomUtils.h"
#include "data/descriptions/GameModeDescription.h"
#include "data/descriptions/LevelDescription.h"
#include "data/descriptions/PelletDescription.h"
#include "data/descriptions/SnakeDescription.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "match/controller/GameController.h"
#include "match/controller/SnakeManager.h"
#include "match/entities/MatchEntities.h"
#include "match/entities/PelletManager.h"
#include "offline/server/CollisionManager.h"
#include "offline/spawners/ServerRounding.h"
#include "offline/spawners/SnakePointsMet.h"
#include "offline/spawners/SnakeSpawner.h"
#include "presentation/snake/SnakeView.h"
#include "presentation/views/PelletView.h"
#include "simulation/fireballs/FireBallModel.h"
#include "simulation/grids/Grid2DMaxRadiusReference.h"
#include "simulation/grids/GridUtils.h"
#include "simulation/level/LevelModel.h"
#include "simulation/level/SpawnUtils.h"
#include "simulation/models/PelletModel.h"
#include "simulation/snake/SnakeModel.h"

namespace brenmoor {

namespace {

constexpr float DEG_TO_RAD = 0.017453292f;
constexpr float MIN_DIRECTION_LENGTH = 0.00001f;

// The horizontal side vector of a body point: the rotation looking from the point back to the
// previous one, with the world up, applied to (offset, 0, 0).
glm::vec3 SideVector(const glm::vec3& forward, float offset) {
    const float length = glm::length(forward);
    // Written as a negated comparison so that a not-a-number length takes the fallback as well.
    if (!(length > MIN_DIRECTION_LENGTH)) return {offset, 0.0f, 0.0f};
    const glm::vec3 f = forward / length;
    // For a forward of (0, 0, 1) this gives (1, 0, 0), so an offset of 2 becomes (2, 0, 0). A
    // vertical forward gives a zero cross product and takes the fallback below.
    const glm::vec3 right = glm::cross(glm::vec3(0.0f, 1.0f, 0.0f), f);
    const float rightLength = glm::length(right);
    if (!(rightLength > MIN_DIRECTION_LENGTH)) return {offset, 0.0f, 0.0f};
    return right / rightLength * offset;
}

}  // namespace

PelletGenerator::PelletGenerator() = default;
PelletGenerator::~PelletGenerator() = default;

void PelletGenerator::Initialize(const PelletGeneratorDescription& description, GameController* gameController,
                                 SnakeSpawner* snakeSpawner, IdPoolUInt16* idPool) {
    // Kept as a pointer, so the description has to outlive this component.
    description_ = &description;
    snakeSpawner_ = engine::WeakRef<SnakeSpawner>(snakeSpawner);
    idPool_ = idPool;
    // Without a controller the level and the grids stay null, and the creating methods return at
    // their own checks.
    if (gameController == nullptr) return;
    level_ = gameController->level();
    gameModeDescription_ = gameController->gameModeDescription();
    if (MatchEntities* entities = gameController->entities())
        pelletManager_ = engine::WeakRef<PelletManager>(entities->pelletManager());
    snakeManager_ = engine::WeakRef<SnakeManager>(gameController->snakeManager());
    gridReference_ = gameController->gridReference();
    obstaclesGrid_ = gameController->gridObstacles();
    // At least one cell per side, because CellPoint divides by this number and takes remainders
    // with it. Without a level description the default of 20 stays.
    if (level_ != nullptr && level_->description != nullptr)
        cellCountPerSide_ = std::max(1, level_->description->dimensionPelletCellCount);

    if (PelletManager* pellets = pelletManager_.Get())
        subscriptions_.push_back(
            pellets->PelletDestroyedEvent.Subscribe([this](PelletView* view) { OnPelletViewDestroyed(view); }));
    if (SnakeManager* snakes = snakeManager_.Get()) {
        subscriptions_.push_back(snakes->SnakeCreatedEvent.Subscribe([this](SnakeView* v) { OnSnakeViewCreated(v); }));
        subscriptions_.push_back(
            snakes->SnakeDestroyedEvent.Subscribe([this](SnakeView* v) { OnSnakeViewDestroyed(v); }));
    }
    // Comes last because it returns without subscribing unless the snake manager and the spawner
    // are already set.
    EnableKillPellets();
}

void PelletGenerator::Awake() {
    // The collision manager is looked up on this same game object; without it neither eaten
    // pellets nor fire ball impacts reach this class.
    CollisionManager* collisions = gameObject().GetComponent<CollisionManager>();
    if (collisions == nullptr) return;
    collisionSubscriptions_.push_back(
        collisions->SnakePelletCollisionEvent.Subscribe([this](SnakeView* snake, PelletModel* pellet) {
            if (snake != nullptr && snake->model() != nullptr && pellet != nullptr)
                OnSnakePelletCollision(*snake->model(), *pellet);
        }));
    collisionSubscriptions_.push_back(collisions->FireBallImpactEvent.Subscribe(
        [this](FireBallModel* fireBall, FireBallImpactType type, std::uint8_t ownerId,
               std::optional<std::uint8_t> damaged, std::optional<float> damage) {
            if (fireBall != nullptr) OnFireBallImpact(*fireBall, type, ownerId, damaged, damage);
        }));
}

void PelletGenerator::OnDestroy() {
    killPelletsSubscription_.Unsubscribe();
    subscriptions_.clear();
    collisionSubscriptions_.clear();
    snakeSpeedUpPelletCounters_.clear();
}

// ---- cells

int PelletGenerator::GetCellIndex(const glm::vec3& position) const {
    if (level_ == nullptr) return 0;
    const int n = cellCountPerSide_;
    const glm::vec3 lo = level_->bounds.min();
    const glm::vec3 size = level_->bounds.size();
    auto axis = [n](float value, float origin, float extent) {
        // With an origin of -50, an extent of 100 and 20 cells per side, a value of 5 gives 55 /
        // 100 * 20 = cell 11.
        const float cell = std::floor((value - origin) / extent * static_cast<float>(n));
        // A point on the far edge (or outside) belongs to the nearest cell.
        if (!(cell >= 0.0f)) return 0;
        // Clamped as a float before the cast, since converting a float too large for an int is
        // undefined. The far edge gives 20, which ends as cell 19.
        return std::min(n - 1, static_cast<int>(std::min(cell, static_cast<float>(n))));
    };
    // Row by row along x: column 3 in row 2 with 20 per side is cell 43. CellPoint undoes this
    // with 43 % 20 and 43 / 20, so the two have to change together.
    return axis(position.x, lo.x, size.x) + n * axis(position.z, lo.z, size.z);
}

int PelletGenerator::GetNextCell() const { return emptiestCells_.First(); }

void PelletGenerator::ExcludeCell(int cell) {
    // The list and the bit mask hold the same exclusions. The list tells ClearExcludedCells which
    // bits to take back and CreateInitialPellets which to set again, so a cell must enter both.
    cellPelletCountIndexesExcluded_.push_back(cell);
    emptiestCells_.Exclude(cell);
}

void PelletGenerator::ClearExcludedCells() {
    for (int cell : cellPelletCountIndexesExcluded_) emptiestCells_.Include(cell);
    cellPelletCountIndexesExcluded_.clear();
}

void PelletGenerator::AddToCellCount(int cell, std::int32_t delta) {
    std::int32_t& count = cellPelletCounts_[static_cast<std::size_t>(cell)];
    // Has to run before the count changes, because Move needs the old count to find the set that
    // holds the cell.
    emptiestCells_.Move(cell, count, count + delta);
    count += delta;
}

glm::vec3 PelletGenerator::CellPoint(int cell) const {
    const int n = cellCountPerSide_;
    const int cx = cell % n;
    const int cz = cell / n;
    const glm::vec3 lo = level_->bounds.min();
    const glm::vec3 size = level_->bounds.size();
    const float nf = static_cast<float>(n);
    // With level bounds from -50 to 50 and 20 cells per side, cell 43 spans x from -35 to -30 and
    // z from -40 to -35.
    glm::vec3 cellMin(lo.x + size.x * static_cast<float>(cx) / nf, lo.y, lo.z + size.z * static_cast<float>(cz) / nf);
    glm::vec3 cellMax(lo.x + size.x * static_cast<float>(cx + 1) / nf, lo.y + size.y,
                      lo.z + size.z * static_cast<float>(cz + 1) / nf);
    Bounds bounds;
    bounds.SetMinMax(cellMin, cellMax);
    // The height range stays that of the whole level; the cell narrows x and z alone.
    bounds.center.y = level_->bounds.center.y;
    bounds.extents.y = level_->bounds.extents.y;
    return RandomUtils::RandomPositionInsideBounds(bounds);
}

void PelletGenerator::CreateInitialPellets() {
    const int cells = cellCountPerSide_ * cellCountPerSide_;
    cellPelletCounts_.assign(static_cast<std::size_t>(cells), 0);
    // Reset also drops the exclusion mask, which is why it is filled again from the list below.
    emptiestCells_.Reset(cellPelletCounts_);
    // The cells still excluded stay excluded in the new layout.
    for (int cell : cellPelletCountIndexesExcluded_) emptiestCells_.Exclude(cell);
    if (gameModeDescription_ == nullptr || gameModeDescription_->pellet == nullptr || level_ == nullptr) return;
    const int count = level_->description != nullptr ? level_->description->initialPelletCount : 100;
    // The start cells go round in index order: 450 pellets over 400 cells start one in each cell
    // and a second in cells 0 to 49. A pellet that finds no room in its start cell ends up in
    // another.
    for (int i = 0; i < count; ++i) PlacePellet(i % cells, *gameModeDescription_->pellet);
}

void PelletGenerator::PlacePellet(int startCell, const PelletDescription& description) {
    const int cells = static_cast<int>(cellPelletCounts_.size());
    if (level_ == nullptr || startCell < 0 || startCell >= cells || gridReference_ == nullptr ||
        obstaclesGrid_ == nullptr)
        return;
    const float radius = description_ != nullptr ? description_->spawnCollisionRadius : 1.0f;
    int cell = startCell;
    int tries = 0;
    glm::vec3 point{0.0f};
    // The counts stay as they are while the pellet looks for its place and only the cells it
    // leaves are excluded, so the emptiest cells come in one order (count, then index), walked
    // on from where the last one was found.
    EmptiestCells::Walk walk;
    SnakePointsMet snakes;
    while (true) {
        // After five failed draws the cell is given up. It is excluded before the walk is asked
        // for the next one, so the walk cannot hand the same cell back.
        if (tries >= TRIES_PER_CELL) {
            ExcludeCell(cell);
            // Every cell failed: the pellet stays at the last point tried.
            if (static_cast<int>(cellPelletCountIndexesExcluded_.size()) >= cells) break;
            // The first call begins at the lowest count, wherever the start cell lay; later calls
            // go on from the cell found last.
            const int next = emptiestCells_.Next(walk);
            if (next < 0) break;
            cell = next;
            tries = 0;
        }
        point = CellPoint(cell);
        ++tries;
        if (IsSpaceFree(glm::vec2(point.x, point.z), radius, snakes)) break;
    }
    // Compared by address: a description other than the mode's regular pellet goes through the
    // search but creates and counts nothing.
    if (gameModeDescription_ != nullptr && &description == gameModeDescription_->pellet) {
        // Counted in the cell where the search ended, which may differ from the start cell. The
        // count also rises while regular pellets are hidden and no record goes out; showing them
        // again rebuilds the counts from zero.
        AddToCellCount(cell, 1);
        CreateRegularPellet(point);
    }
}

bool PelletGenerator::IsSpaceFree(const glm::vec2& point, float radius, SnakePointsMet& snakes) {
    // A snake nearby settles the answer without the obstacle search. The same SnakePointsMet
    // serves all the draws of one pellet.
    if (snakes.AnyNear(gridReference_->GetGrid(), point, radius)) return false;
    return GridUtils::IsSpaceFreeOfObstacles(point, radius, *obstaclesGrid_, obstaclesRetrieved_);
}

// ---- pellets

void PelletGenerator::CreateRegularPellet(const glm::vec3& position) {
    // Checked before an id is borrowed, so that a hidden pellet takes none from the pool.
    if (hideNonDeathPellet_ || idPool_ == nullptr || level_ == nullptr) return;
    AddRegularPelletReliableMessage message(idPool_->BorrowId(), level_->GetPoint(position));
    PelletCreated.Invoke(PelletCreatedMessage(message));
}

void PelletGenerator::CreateSpeedPellet(const glm::vec3& position) {
    if (hideNonDeathPellet_ || idPool_ == nullptr || level_ == nullptr) return;
    AddSpeedPelletReliableMessage message;
    message.id = idPool_->BorrowId();
    message.position = level_->GetPoint(position);
    PelletCreated.Invoke(PelletCreatedMessage(message));
}

void PelletGenerator::CreateDeathPellet(const glm::vec3& position, std::uint8_t playerId, std::uint8_t killerId) {
    // Unlike the other two kinds, death pellets ignore the hidden state, and they go out through
    // DeathPelletCreated instead of PelletCreated.
    if (idPool_ == nullptr || level_ == nullptr) return;
    AddDeathPelletReliableMessage message;
    message.id = idPool_->BorrowId();
    message.position = level_->GetPoint(position);
    message.killerId = killerId;
    message.playerId = playerId;
    DeathPelletCreated.Invoke(message);
}

void PelletGenerator::OnPelletViewDestroyed(PelletView* view) {
    PelletModel* model = view != nullptr ? view->model() : nullptr;
    if (model == nullptr) return;
    // The id goes back for each kind of pellet, before the respawn check, since speed and death
    // pellets borrow from the same pool.
    if (idPool_ != nullptr) idPool_->ReturnId(model->id());
    if (!model->description().respawn || cellPelletCounts_.empty()) return;
    // The count drops before the next cell is chosen, so the cell just vacated competes with its
    // new count: if all cells hold 1 and cell 7 loses its pellet, cell 7 is next.
    AddToCellCount(GetCellIndex(model->position()), -1);
    // Cells that had no room in earlier searches get another chance, as snakes may have moved on
    // since.
    ClearExcludedCells();
    PlacePellet(GetNextCell(), model->description());
}

// Reports the pellet as eaten and no more. The id and the cell count are settled in
// OnPelletViewDestroyed, when the view goes.
void PelletGenerator::OnSnakePelletCollision(SnakeModel& snake, PelletModel& pellet) {
    RemoveEntityReliableMessage message;
    message.entityId = pellet.id();
    message.playerId = snake.id();
    PelletEaten.Invoke(message, &pellet);
}

// ---- speed pellets

void PelletGenerator::OnSnakeViewCreated(SnakeView* view) {
    if (view == nullptr || view->model() == nullptr) return;
    snakeSpeedUpPelletCounters_.push_back({view->model(), 0.0f});
}

void PelletGenerator::OnSnakeViewDestroyed(SnakeView* view) {
    if (view == nullptr) return;
    SnakeModel* model = view->model();
    // Counters are matched by model pointer and hold it raw, so the entry has to go along with the
    // view, before Update could read a dead snake.
    std::erase_if(snakeSpeedUpPelletCounters_, [model](const PelletSpeedUpCounter& c) { return c.snake == model; });
}

void PelletGenerator::Update() {
    SnakeManager* snakes = snakeManager_.Get();
    if (snakes == nullptr) {
        // The counted snakes went with their manager.
        snakeSpeedUpPelletCounters_.clear();
        return;
    }
    if (snakes->isGameEnded()) return;
    const float deltaTime = engine::Time::deltaTime();
    for (PelletSpeedUpCounter& counter : snakeSpeedUpPelletCounters_) {
        // The amount lost so far is kept while the snake is not speeding up, so short boosts add
        // up to a pellet.
        if (counter.snake == nullptr || !counter.snake->isSpeedingUp) continue;
        const SnakeDescription& snake = counter.snake->description();
        counter.pelletCountLost += snake.speedUpPelletCountLoss * deltaTime;
        // At most one pellet per snake and frame, with the remainder carried over: losing 0.3 per
        // frame against a threshold of 1, the fourth frame reaches 1.2, spawns one and leaves 0.2.
        if (counter.pelletCountLost >= snake.pelletCountLossToSpawnPellet) {
            SpawnSpeedPellet(*counter.snake);
            counter.pelletCountLost -= snake.pelletCountLossToSpawnPellet;
        }
    }
}

void PelletGenerator::SpawnSpeedPellet(const SnakeModel& snake) {
    const engine::NativeList<SnakePosition>& positions = snake.snakePositions();
    const int count = positions.Length();
    if (count < 1 || level_ == nullptr || obstaclesGrid_ == nullptr || gameModeDescription_ == nullptr ||
        gameModeDescription_->speedUpPellet == nullptr)
        return;
    // The last position is the tail. Grid positions are flat, so their y is the world's z.
    const glm::vec2 tail = positions[count - 1].gridPosition();
    const glm::vec2 before = count > 1 ? positions[count - 2].gridPosition() : tail;
    glm::vec2 direction = tail - before;
    const float length = glm::length(direction);
    // A snake with a single point, or with its last two points together, has no direction; zero
    // avoids a division by zero and leaves the start at the tail.
    direction = length > MIN_DIRECTION_LENGTH ? direction / length : glm::vec2(0.0f);
    const float radius = gameModeDescription_->speedUpPellet->colliderRadius;
    // Pushes the pellet out behind a snake still shorter than the two radii together: 0.5 + 1.0 -
    // 0.3 moves it 1.2 past the tail, while a long snake gives 0.
    const float offset = std::max(0.0f, radius + snake.colliderRadius() - snake.currentLength());
    const glm::vec3 start(tail.x + offset * direction.x, 0.0f, tail.y + offset * direction.y);
    const std::optional<glm::vec3> free = SpawnUtils::FindFreePositionForSphericalObject(
        start, radius, glm::vec3(direction.x, 0.0f, direction.y), *level_, *obstaclesGrid_, obstaclesRetrieved_);
    // When no free place is found the pellet is still created, at the start point.
    CreateSpeedPellet(free.value_or(start));
}

// ---- death pellets

void PelletGenerator::EnableKillPellets() {
    if (!snakeManager_.Get()) return;
    SnakeSpawner* spawner = snakeSpawner_.Get();
    if (spawner == nullptr) return;
    killPelletsSubscription_ = spawner->SnakeDestroyedEvent.Subscribe(
        [this](const RemoveSnakeReliableMessage& message) { OnSnakeDestroyed(message); });
}

void PelletGenerator::DisableKillPellets() {
    if (!snakeManager_.Get()) return;
    killPelletsSubscription_.Unsubscribe();
}

void PelletGenerator::OnSnakeDestroyed(const RemoveSnakeReliableMessage& message) {
    SnakeManager* snakes = snakeManager_.Get();
    SnakeView* view = snakes != nullptr ? snakes->GetSnake(message.playerId) : nullptr;
    // The dead snake is still known at this moment; without it there is no body to scatter.
    SnakeModel* model = view != nullptr ? view->model() : nullptr;
    if (model == nullptr || obstaclesGrid_ == nullptr || gameModeDescription_ == nullptr ||
        gameModeDescription_->deathPellet == nullptr)
        return;
    const SnakeDescription& description = model->description();
    // Stops zero, negative and not-a-number factors before the division below.
    if (!(description.deathPelletSpawnFactor > 0.0f)) return;
    // The factor is pellets per unit of body length: 2 gives one every 0.5.
    const float spacing = 1.0f / description.deathPelletSpawnFactor;
    const float radius = gameModeDescription_->deathPellet->colliderRadius;
    float side = description.deathPelletOffset;
    glm::vec3 previous = model->headPosition();
    float accumulated = 0.0f;
    const engine::NativeList<SnakePosition>& positions = model->snakePositions();
    for (int i = 0; i < positions.Length(); ++i) {
        const SnakePosition& p = positions[i];
        accumulated += p.length;
        // With a spacing of 0.5 and points 0.3 long, the second point reaches 0.6 and gets a
        // pellet, 0.1 carries over, and the fourth point reaches 0.7 and gets the next. A point
        // gets one pellet at most, however long it is.
        if (accumulated < spacing) continue;
        const glm::vec3 candidate = p.position + SideVector(previous - p.position, side);
        const bool free = GridUtils::IsSpaceFreeOfObstacles(glm::vec2(candidate.x, candidate.z), radius,
                                                            *obstaclesGrid_, obstaclesRetrieved_);
        // When the place beside the body is blocked the pellet goes on the body point itself, so
        // an obstacle moves a pellet but does not cost one.
        CreateDeathPellet(free ? candidate : p.position, message.playerId, message.killerId);
        // Moves on only at points that got a pellet, so the next side vector is taken across the
        // stretch between two pellets and not between neighbouring points.
        previous = p.position;
        // Successive pellets fall on alternate sides of the body.
        side = -side;
        accumulated -= spacing;
    }
}

void PelletGenerator::OnFireBallImpact(FireBallModel& fireBall, FireBallImpactType /*impactType*/, std::uint8_t ownerId,
                                       std::optional<std::uint8_t> damagedPlayerId, std::optional<float> damage) {
    // An impact that damaged no player leaves no pellets.
    if (!damagedPlayerId.has_value() || level_ == nullptr || obstaclesGrid_ == nullptr) return;
    const FireBallDescription& ball = fireBall.description();
    const float product = ball.pelletSpawnFactor * damage.value_or(0.0f);
    // No more pellets than the entity ids can name.
    const int count = static_cast<int>(ServerRounding::ToUInt16(static_cast<double>(product)));
    // A count of 0 still leaves one pellet, at 0 degrees.
    const float step = count > 0 ? 360.0f / static_cast<float>(count) : 360.0f;
    const float radius = description_ != nullptr ? description_->spawnCollisionRadius : 1.0f;
    // A count of 4 steps by 90 and places pellets at 0, 90, 180 and 270 degrees around the impact.
    for (float angle = 0.0f; angle < 360.0f; angle += step) {
        const float radians = angle * DEG_TO_RAD;
        const glm::vec3 direction(std::cos(radians), 0.0f, std::sin(radians));
        glm::vec3 start = fireBall.position() + direction * ball.pelletSpawnRadius;
        start.y = 0.0f;
        const std::optional<glm::vec3> free = SpawnUtils::FindFreePositionForSphericalObject(
            start, radius, direction, *level_, *obstaclesGrid_, obstaclesRetrieved_);
        // The damaged player is recorded as the pellet's player and the fire ball's owner as the
        // killer, as for a dead snake's pellets.
        CreateDeathPellet(free.value_or(start), *damagedPlayerId, ownerId);
    }
}

// ---- hiding

void PelletGenerator::ToggleNonDeathPellets(bool visible) {
    // The flag is the opposite of `visible`, so the two differing means the wanted state already
    // holds: visible true with hidden false returns here.
    if (visible != hideNonDeathPellet_) return;
    if (!visible) {
        // Set before the pellets are reported, so that replacements placed as their views go
        // create no new records.
        hideNonDeathPellet_ = true;
        PelletManager* pellets = pelletManager_.Get();
        if (pellets == nullptr) return;
        const PelletDescription* deathPellet =
            gameModeDescription_ != nullptr ? gameModeDescription_->deathPellet : nullptr;
        for (PelletView* view : pellets->activePellets()) {
            PelletModel* model = view != nullptr ? view->model() : nullptr;
            // Death pellets are told apart by the address of their description and stay on the
            // field.
            if (model == nullptr || &model->description() == deathPellet) continue;
            RemoveEntityReliableMessage message;
            message.entityId = model->id();
            message.playerId = NO_EATER;
            PelletEaten.Invoke(message, model);
        }
        return;
    }
    // Cleared before the layout, because CreateRegularPellet would otherwise return without
    // creating anything. The pellets come back as a fresh initial layout, not at their former
    // places.
    hideNonDeathPellet_ = false;
    CreateInitialPellets();
}

}  // namespace brenmoor
