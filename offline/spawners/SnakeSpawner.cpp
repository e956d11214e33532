/*
 * Decides when and where players and snakes appear in an offline match, and announces it through
 * events. CreatePlayers raises player records; once the player manager reports a player added,
 * CreateSnake takes a predefined place or searches for a random one, and RaiseSnake builds the
 * messages. Collision reports become removal messages, and a destroyed view schedules a bot's
 * respawn, while the local player's follows its own outgoing request. Searches that fail wait in
 * pendingSpawns_ for the next Update. Adding and removing a snake share one counter per player in
 * snakeMessageOrders_, so Initialize, which resets it, must come first.
 */
#include "offline/spawners/SnakeSpawner.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "core/utils/DebugUtils.h"
#include "core/utils/RandomUtils.h"
#include "data/descriptions/GameModeDescription.h"
#include "data/descriptions/LevelDescription.h"
#include "data/descriptions/PelletDescription.h"
#include "data/descriptions/PowerUpDescriptions.h"
#include "data/utils/PlayerSkinUtils.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "match/Game.h"
#include "match/PlayerManager.h"
#include "match/controller/GameController.h"
#include "match/controller/SnakeManager.h"
#include "match/entities/MatchEntities.h"
#include "match/entities/PowerUpManager.h"
#include "net/realtime/OfflineGameClient.h"
#include "offline/server/CollisionManager.h"
#include "offline/spawners/ServerRounding.h"
#include "presentation/snake/SnakeView.h"
#include "simulation/grids/GridUtils.h"
#include "simulation/level/LevelModel.h"
#include "simulation/models/PlayerModel.h"
#include "simulation/snake/SnakeModel.h"

namespace brenmoor {

namespace {

constexpr float SNAKE_DEG_TO_RAD = 0.017453292f;
// A body never has more points than this; a broken segment length must not make the
// constructions run away.
constexpr int MAX_BODY_POINTS = 4096;

// Room for a body of `length` in points `segmentLength` apart, and `ends` more: the count the
// constructions reach, give or take the rounding of their running distance (a broken length
// reserves nothing beyond the ends).
std::size_t BodyPointsFor(float length, float segmentLength, std::size_t ends) {
    // The comparisons are negated so that a NaN fails them too. A length of 10 with segments of
    // 0.25 gives 40 segments, and with 3 ends reserves 43 points where the constructions need 41.
    const float segments = length / segmentLength;
    if (!(segmentLength > 0.0f) || !(segments >= 0.0f) || !(segments < static_cast<float>(MAX_BODY_POINTS)))
        return ends;
    return static_cast<std::size_t>(segments) + ends;
}

bool Overlaps(const Rect& a, const Rect& b) {
    // Strict comparisons: rectangles that only share an edge, such as 0 to 2 and 2 to 4, do not
    // overlap. A rectangle of no depth still overlaps one it runs through.
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

}  // namespace

SnakeSpawner::SnakeSpawner() = default;
SnakeSpawner::~SnakeSpawner() = default;

void SnakeSpawner::Initialize(const SnakeSpawnerDescription& description, GameController* gameController,
                              bool /*autoSpawn*/) {
    description_ = &description;
    gameController_ = gameController;
    if (gameController == nullptr) return;
    gameModeDescription_ = gameController->gameModeDescription();
    snakeDescription_ = gameModeDescription_ != nullptr ? gameModeDescription_->snake : nullptr;
    level_ = gameController->level();
    if (MatchEntities* entities = gameController->entities()) powerUpManager_ = entities->powerUpManager();
    snakeManager_ = engine::WeakRef<SnakeManager>(gameController->snakeManager());
    playerManager_ = gameController->playerManager();
    // Null for another kind of client; the local player then has id 0, and respawn requests are
    // not heard.
    client_ = dynamic_cast<OfflineGameClient*>(gameController->localClient());
    gridReference_ = gameController->gridReference();
    obstaclesGrid_ = gameController->gridObstacles();
    // Orders start again at 0, and this happens before the subscriptions below can raise a snake.
    snakeMessageOrders_.fill(0);

    // In the tutorial an added player gets no snake by itself. CreatePlayerSnake raises both the
    // player and its snake, so with this subscription it could end up with two.
    const bool tutorial = gameModeDescription_ != nullptr && gameModeDescription_->gameMode == GameMode::Tutorial;
    if (!tutorial && playerManager_ != nullptr)
        subscriptions_.push_back(
            playerManager_->PlayerAddedEvent.Subscribe([this](PlayerModel* player) { OnPlayerAdded(player); }));
    if (SnakeManager* snakes = snakeManager_.Get()) {
        subscriptions_.push_back(snakes->SnakeCreatedEvent.Subscribe([this](SnakeView* v) { OnSnakeViewCreated(v); }));
        subscriptions_.push_back(
            snakes->SnakeDestroyedEvent.Subscribe([this](SnakeView* v) { OnSnakeViewDestroyed(v); }));
    }
    if (client_ != nullptr)
        subscriptions_.push_back(
            client_->MessageSentEvent.Subscribe([this](std::int32_t connectionId, OutgoingGameStateMessage& message) {
                OnMessageSent(connectionId, message);
            }));
}

void SnakeSpawner::Awake() {
    CollisionManager* collisions = gameObject().GetComponent<CollisionManager>();
    if (collisions == nullptr) return;
    collisionSubscriptions_.push_back(
        collisions->SnakeSnakeCollisionEvent.Subscribe([this](SnakeView* dead, SnakeView* killer, bool head) {
            if (dead != nullptr && killer != nullptr && dead->model() != nullptr && killer->model() != nullptr)
                OnSnakeSnakeCollision(*dead->model(), *killer->model(), head);
        }));
    collisionSubscriptions_.push_back(collisions->SnakeObstacleCollisionEvent.Subscribe([this](SnakeView* dead) {
        if (dead != nullptr && dead->model() != nullptr) OnSnakeObstacleCollision(*dead->model());
    }));
    collisionSubscriptions_.push_back(collisions->SnakeDeadByFireBallEvent.Subscribe(
        [this](SnakeView* dead, FireBallModel* fireBall, std::uint8_t ownerId) {
            if (dead != nullptr && dead->model() != nullptr && fireBall != nullptr)
                OnSnakeDeadByFireBall(*dead->model(), *fireBall, ownerId);
        }));
}

// The callbacks hold a pointer to this component, so they are dropped with it, along with the
// spawns still waiting.
void SnakeSpawner::OnDestroy() {
    subscriptions_.clear();
    collisionSubscriptions_.clear();
    pendingSpawns_.clear();
}

void SnakeSpawner::Update() {
    // Claimed rectangles last for one frame, to keep apart snakes raised too close in time for the
    // grid to show them. From here on the grid alone has to refuse their places.
    snakeRects_.clear();
    // Spawns that found no place last frame try again, from the footprint they had reached.
    for (std::size_t i = 0; i < pendingSpawns_.size();) {
        // After an erase the next spawn slides into the same index, so i moves on only when the
        // spawn stays.
        if (TrySpawn(pendingSpawns_[i], MAX_CANDIDATES_PER_FRAME))
            pendingSpawns_.erase(pendingSpawns_.begin() + static_cast<std::ptrdiff_t>(i));
        else
            ++i;
    }
}

int SnakeSpawner::localPlayerId() const { return client_ != nullptr ? client_->connectionId() : 0; }

float SnakeSpawner::serverStartTime() const {
    // An unknown start time counts as 0, which leaves the hatch time in RaiseSnake to the clock
    // alone.
    if (gameController_ == nullptr || gameController_->game() == nullptr) return 0.0f;
    return gameController_->game()->matchStartData.serverStartTime.value_or(0.0f);
}

std::uint32_t SnakeSpawner::snakeMessageOrder(int playerId) const {
    return playerId >= 0 && playerId < MAX_PLAYER_COUNT ? snakeMessageOrders_[static_cast<std::size_t>(playerId)] : 0;
}

// ---- players

void SnakeSpawner::CreatePlayers(bool delayLocalPlayer) {
    // The local player goes through a coroutine so that it can be delayed; in that case the bots
    // are announced before it.
    StartCoroutine(CreateLocalPlayer(delayLocalPlayer));
    CreateBotPlayers();
}

engine::Routine SnakeSpawner::CreateLocalPlayer(bool delay) {
    if (delay) co_await engine::WaitRealSeconds{LOCAL_PLAYER_DELAY};
    CreateLocalPlayerNow();
}

void SnakeSpawner::CreateLocalPlayerNow() {
    PlayerModel* local = playerManager_ != nullptr ? playerManager_->localPlayer() : nullptr;
    CreatePlayer(localPlayerId(), local != nullptr ? local->userId : std::string());
}

void SnakeSpawner::CreateBotPlayers() {
    int maxPlayerCount = 50;
    if (level_ != nullptr && level_->description != nullptr) maxPlayerCount = level_->description->maxPlayerCount;
    // Player ids live in the match's 100 slots.
    maxPlayerCount = std::clamp(maxPlayerCount, 0, MAX_PLAYER_COUNT);
    // Bots get ids 1 to maxPlayerCount - 1, so 50 gives 49 bots and leaves id 0 out. A maximum of
    // 0 or 1 gives none.
    for (int k = 1; k < maxPlayerCount; ++k) CreateBotPlayer(k);
}

void SnakeSpawner::CreateBotPlayer(int id) { CreatePlayer(id, GetBotSnakeUserId(id)); }

// The one source of a bot's user id, for its player record and for snakes raised without one, so
// both are asked for with the same match and bot id.
std::string SnakeSpawner::GetBotSnakeUserId(int id) const {
    std::optional<std::string> matchId;
    if (gameController_ != nullptr && gameController_->game() != nullptr)
        matchId = gameController_->game()->matchStartData.matchId;
    return PlayerSkinUtils::GetBotUserId(matchId, id);
}

// Announces the player only; its snake follows from OnPlayerAdded when the player manager has
// taken it in. Any id other than the local player's is marked as a bot.
void SnakeSpawner::CreatePlayer(int id, const std::string& userId) {
    AddPlayerReliableMessage message;
    message.playerId = static_cast<std::uint8_t>(id);
    message.isBot(id != localPlayerId());
    message.userId = userId;
    PlayerCreatedEvent.Invoke(message);
}

void SnakeSpawner::OnPlayerAdded(PlayerModel* player) {
    if (player == nullptr) return;
    CreateSnake(player->playerId, player->userId);
}

// ---- snakes

float SnakeSpawner::SegmentLength() const {
    // Points lie half a collider radius apart, scaled by the curve's value at 0, that of a new
    // snake: a radius of 0.5 and a scale of 1 give 0.25. The 0 returned without a description
    // makes the constructions below fall back to the bare ends.
    if (snakeDescription_ == nullptr) return 0.0f;
    return snakeDescription_->colliderRadius * 0.5f * snakeDescription_->scaleMultiplierCurve.Evaluate(0.0f);
}

std::uint16_t SnakeSpawner::LengthField(float length) const {
    // The length travels as a share of maxLength over 16 bits: 25 of 100 is 16383.75 and is sent
    // as 16384. A maxLength of 0 divides to infinity, which saturates at 65535, or to NaN for a
    // length of 0, which becomes 0.
    const float maxLength = snakeDescription_ != nullptr ? snakeDescription_->maxLength : 0.0f;
    const float fraction = length / maxLength * 65535.0f;
    // A length above maxLength does not fit the field: it is sent as the full length.
    return ServerRounding::ToUInt16(static_cast<double>(fraction));
}

// Lays the body out from the head at position, backwards against direction, which should have
// length 1 for the spacing to hold. The last point may overshoot by less than a segment: a length
// of 1 in steps of 0.4 gives four points and ends at 1.2.
std::vector<glm::vec3> SnakeSpawner::GivenPlacePoints(const glm::vec3& position, const glm::vec3& direction,
                                                      float startLength, float segmentLength) {
    std::vector<glm::vec3> points;
    points.reserve(BodyPointsFor(startLength, segmentLength, 3));
    points.push_back(position);
    // Without a positive step the loop would make no progress, so the body is just its head.
    if (!(segmentLength > 0.0f)) return points;
    glm::vec3 p = position;
    float travelled = 0.0f;
    while (travelled < startLength && static_cast<int>(points.size()) < MAX_BODY_POINTS) {
        p = p - direction * segmentLength;
        points.push_back(p);
        travelled += segmentLength;
    }
    return points;
}

std::vector<glm::vec3> SnakeSpawner::RandomPlacePoints(const glm::vec3& center, const glm::vec3& direction,
                                                       float length, float segmentLength) {
    const glm::vec3 half = direction * (length / 2.0f);
    const glm::vec3 head = center + half;
    std::vector<glm::vec3> points;
    points.reserve(BodyPointsFor(length, segmentLength, 3));
    if (segmentLength > 0.0f) {
        // Unlike GivenPlacePoints this stops short of the length, and the exact tail is added
        // after it. A length of 1 in steps of 0.4 gives points at 0, 0.4 and 0.8, then the tail at
        // 1. TrySpawn relies on the first and last points being the true ends.
        for (float distance = 0.0f; distance < length && static_cast<int>(points.size()) < MAX_BODY_POINTS;
             distance += segmentLength)
            points.push_back(head - direction * distance);
    } else {
        points.push_back(head);
    }
    points.push_back(center - half);
    for (glm::vec3& p : points) p.y = 0.0f;
    return points;
}

bool SnakeSpawner::IsValidPosition(const glm::vec3& position, const glm::vec3& direction, float length) const {
    if (level_ == nullptr) return false;
    const glm::vec3 lo = level_->bounds.min();
    const glm::vec3 hi = level_->bounds.max();
    auto inside = [&](const glm::vec3& p) {
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
    };
    // Testing the two ends is enough: the bounds are a box, so a straight line between two points
    // inside it stays inside. Points on the border count as inside, and height is tested too.
    return inside(position) && inside(position + direction * length);
}

void SnakeSpawner::CreateSnake(int playerId, const std::string& userId) {
    if (description_ == nullptr || snakeDescription_ == nullptr || level_ == nullptr) return;
    const std::size_t index = static_cast<std::uint8_t>(playerId);
    const std::vector<glm::vec3>& positions = description_->predefinedPositions;
    // Ids below the number of predefined positions take the place with their index, without a
    // check that it is free; the rest go to the random search. A missing direction falls back to
    // the positive z axis.
    if (!positions.empty() && positions.size() > index) {
        const std::vector<glm::vec3>& directions = description_->predefinedDirections;
        const glm::vec3 direction = directions.size() > index ? directions[index] : glm::vec3(0.0f, 0.0f, 1.0f);
        float length = 0.0f;
        for (std::size_t i = 1; i < positions.size(); ++i) {
            const float dx = positions[i].x - positions[i - 1].x;
            const float dz = positions[i].z - positions[i - 1].z;
            length += std::sqrt(dx * dx + dz * dz);
        }
        RaiseSnake(playerId, userId, LengthField(length),
                   GivenPlacePoints(positions[index], direction, snakeDescription_->startLength, SegmentLength()));
        return;
    }
    StartRandomSpawn(playerId, userId);
}

// The caller has checked both descriptions and the level. The direction is drawn once and kept for
// all later frames, since the footprint is made for it.
void SnakeSpawner::StartRandomSpawn(int playerId, const std::string& userId) {
    const float length = snakeDescription_->startLength;
    const float margin = snakeDescription_->colliderRadius + description_->spawnOffset;
    PendingSpawn spawn;
    spawn.playerId = playerId;
    spawn.userId = userId;
    const float theta = RandomUtils::RangeFloat(0.0f, 360.0f) * SNAKE_DEG_TO_RAD;
    spawn.direction = glm::vec3(std::cos(theta), 0.0f, std::sin(theta));
    // The footprint is the box around the slanted body with a margin on each side. For a length of
    // 10, a margin of 1.5 and a direction of (0.6, 0, 0.8) it is 9 wide and 11 deep.
    spawn.footprint.width = std::abs(spawn.direction.x) * length + 2.0f * margin;
    spawn.footprint.depth = std::abs(spawn.direction.z) * length + 2.0f * margin;
    // The first try is made at once; a spawn that fails is queued with its shrunken footprint and
    // candidate count.
    if (!TrySpawn(spawn, MAX_CANDIDATES_PER_FRAME)) pendingSpawns_.push_back(std::move(spawn));
}

std::optional<glm::vec3> SnakeSpawner::FindFreePlace(Footprint& footprint, const PlaceSearch& search,
                                                     int maxCandidates) {
    for (int drawn = 0; drawn < maxCandidates; ++drawn) {
        // After enough refused draws the footprint shrinks, so a crowded level gives way bit by
        // bit instead of refusing forever. The count lives in the footprint and so carries over
        // between frames. A side stops at 0, where it is tested without any room to spare.
        if (footprint.candidates >= CANDIDATES_PER_RELAXATION) {
            footprint.width = std::max(0.0f, footprint.width - search.shrink);
            footprint.depth = std::max(0.0f, footprint.depth - search.shrink);
            footprint.candidates = 0;
        }
        const glm::vec3 point = RandomUtils::RandomPositionInsideBounds(search.area);
        ++footprint.candidates;
        const Rect rect(point.x - footprint.width / 2.0f, point.z - footprint.depth / 2.0f, footprint.width,
                        footprint.depth);
        bool taken = false;
        // The claimed rectangles are compared first, as plain arithmetic that spares the grid
        // search for places already refused.
        for (const Rect& claimed : search.claimed) {
            if (Overlaps(rect, claimed)) {
                taken = true;
                break;
            }
        }
        if (taken) continue;
        if (!GridUtils::IsSpaceFreeOfAllObstacleTypes(rect, search.grid, search.obstacles)) continue;
        return point;
    }
    return std::nullopt;
}

bool SnakeSpawner::TrySpawn(PendingSpawn& spawn, int maxCandidates) {
    // Returns false for a missing setup as well as for a lack of room, so in both cases the spawn
    // stays pending.
    if (snakeDescription_ == nullptr || level_ == nullptr || gridReference_ == nullptr || obstaclesGrid_ == nullptr)
        return false;
    const float length = snakeDescription_->startLength;
    const float margin = snakeDescription_->colliderRadius + description_->spawnOffset;
    Bounds area = level_->bounds;
    // The centre is drawn from an area smaller than the level, to keep bodies off its border: a
    // margin of 1.5 takes 0.75 from the extents on x and z.
    area.extents.x -= margin / 2.0f;
    area.extents.z -= margin / 2.0f;
    const PlaceSearch search{area, description_->spawnOffset / 10.0f, snakeRects_, *gridReference_, *obstaclesGrid_};
    const std::optional<glm::vec3> point = FindFreePlace(spawn.footprint, search, maxCandidates);
    if (!point) {
        DebugUtils::LogWarning("No free place for the snake of player " + std::to_string(spawn.playerId) +
                               " this frame; trying again next frame.");
        return false;
    }
    const glm::vec3 center(point->x, 0.0f, point->z);
    std::vector<glm::vec3> points = RandomPlacePoints(center, spawn.direction, length, SegmentLength());
    const glm::vec3& head = points.front();
    const glm::vec3& tail = points.back();
    // Claims the bare body, since the footprint of the next candidate brings its own margin. It is
    // claimed before RaiseSnake, so a spawn set off by that event already sees it.
    snakeRects_.emplace_back(std::min(head.x, tail.x), std::min(head.z, tail.z), std::abs(head.x - tail.x),
                             std::abs(head.z - tail.z));
    RaiseSnake(spawn.playerId, spawn.userId, LengthField(length), points);
    return true;
}

// Needs level_ to be set, which the callers check. The add and segment messages go out in one
// event, so a listener gets the snake and its body together.
void SnakeSpawner::RaiseSnake(int playerId, const std::string& userId, std::uint16_t length,
                              const std::vector<glm::vec3>& points) {
    // Has to come before the counter below is indexed with the id.
    if (playerId < 0 || playerId >= MAX_PLAYER_COUNT) {
        DebugUtils::LogError("Snake of player " + std::to_string(playerId) + " is outside the match's slots.");
        return;
    }
    AddSnakeReliableMessage addSnake;
    addSnake.order = snakeMessageOrders_[static_cast<std::size_t>(playerId)]++;
    const float hatchDuration = snakeDescription_ != nullptr ? snakeDescription_->hatchDuration : 0.0f;
    // A snake does not hatch before the match starts. With a start at 10 and a hatch duration of
    // 3, one raised at 4 hatches at 10, sent as 10000 milliseconds, and one raised at 12 hatches
    // at 15.
    addSnake.hatchTime =
        ServerRounding::ToMilliseconds(std::max(serverStartTime(), engine::Time::time() + hatchDuration));
    addSnake.killStreak = 0;
    addSnake.playerId = static_cast<std::uint8_t>(playerId);
    addSnake.pelletCount = 0;
    addSnake.userId = userId;

    AddSegmentsReliableMessage addSegments;
    addSegments.playerId = static_cast<std::uint8_t>(playerId);
    addSegments.length = length;
    addSegments.headDistance = 0;
    std::vector<Point> wire;
    wire.reserve(points.size());
    for (const glm::vec3& p : points) wire.push_back(level_->GetPoint(p));
    addSegments.SetPositions(wire);
    SnakeCreatedEvent.Invoke(addSnake, addSegments);
}

// Raises snakes for the same ids as CreateBotPlayers but no player records, so those players have
// to be known already.
void SnakeSpawner::CreateBotSnakes() {
    int maxPlayerCount = 50;
    if (level_ != nullptr && level_->description != nullptr) maxPlayerCount = level_->description->maxPlayerCount;
    maxPlayerCount = std::clamp(maxPlayerCount, 0, MAX_PLAYER_COUNT);
    for (int k = 1; k < maxPlayerCount; ++k) CreateBotSnake(k);
}

// Goes straight to the random search, even when a predefined position exists for this id.
void SnakeSpawner::CreateBotSnake(int id) {
    if (description_ == nullptr || snakeDescription_ == nullptr || level_ == nullptr) return;
    StartRandomSpawn(id, GetBotSnakeUserId(id));
}

// Takes the place as given: neither the bounds nor the grid is asked, so the caller answers for it
// being free.
void SnakeSpawner::CreateBotSnake(int id, const glm::vec3& position, const glm::vec3& direction) {
    if (snakeDescription_ == nullptr || level_ == nullptr) return;
    RaiseSnake(id, GetBotSnakeUserId(id), LengthField(snakeDescription_->startLength),
               GivenPlacePoints(position, direction, snakeDescription_->startLength, SegmentLength()));
}

void SnakeSpawner::CreatePlayerSnake(const glm::vec3& position, const glm::vec3& direction) {
    if (snakeDescription_ == nullptr || level_ == nullptr) return;
    // The player is announced before its snake, and its user id is read only afterwards.
    CreateLocalPlayerNow();
    PlayerModel* local = playerManager_ != nullptr ? playerManager_->localPlayer() : nullptr;
    RaiseSnake(localPlayerId(), local != nullptr ? local->userId : std::string(),
               LengthField(snakeDescription_->startLength),
               GivenPlacePoints(position, direction, snakeDescription_->startLength, SegmentLength()));
}

// PlayerAddedEvent covers players added after Initialize; this covers those active now. It does
// not look whether a player already has a snake.
void SnakeSpawner::CreateInitialSnakes() {
    if (playerManager_ == nullptr) return;
    for (PlayerModel* player : playerManager_->GetActivePlayers()) CreateSnake(player->playerId, player->userId);
}

// ---- deaths and respawns

void SnakeSpawner::CreateRemoveSnakeMessage(int deadId, int killerId, float pelletCount, SnakeDeathType reason,
                                            const glm::vec3& lastHeadPosition) {
    if (deadId < 0 || deadId >= MAX_PLAYER_COUNT) return;
    RemoveSnakeReliableMessage message;
    // Takes the next number of the same counter as RaiseSnake: a player's first snake is added
    // with 0 and removed with 1, and its next one is added with 2.
    message.order = snakeMessageOrders_[static_cast<std::size_t>(deadId)]++;
    message.killerId = static_cast<std::uint8_t>(killerId);
    // Pellets are counted in fractions but sent whole, halves to even, so 12.5 becomes 12.
    message.pelletCount = ServerRounding::ToUInt32(static_cast<double>(pelletCount));
    message.playerId = static_cast<std::uint8_t>(deadId);
    message.playerPosition = level_ != nullptr ? level_->GetPoint(lastHeadPosition) : Point();
    message.reason = reason;
    SnakeDestroyedEvent.Invoke(message);
}

void SnakeSpawner::OnSnakeSnakeCollision(SnakeModel& dead, SnakeModel& other, bool headCollision) {
    CreateRemoveSnakeMessage(dead.id(), other.id(), dead.pelletCount(),
                             headCollision ? SnakeDeathType::HeadCollision : SnakeDeathType::BodyCollision,
                             dead.headPosition());
}

void SnakeSpawner::OnSnakeObstacleCollision(SnakeModel& dead) {
    // Nobody else is to blame here, so the dead snake is named as its own killer.
    CreateRemoveSnakeMessage(dead.id(), dead.id(), dead.pelletCount(), SnakeDeathType::ObstacleCollision,
                             dead.headPosition());
}

void SnakeSpawner::OnSnakeDeadByFireBall(SnakeModel& dead, FireBallModel& /*fireBall*/, std::uint8_t fireBallOwnerId) {
    CreateRemoveSnakeMessage(dead.id(), fireBallOwnerId, dead.pelletCount(), SnakeDeathType::Fireball,
                             dead.headPosition());
}

void SnakeSpawner::OnSnakeViewDestroyed(SnakeView* view) {
    if (view == nullptr || view->model() == nullptr || gameModeDescription_ == nullptr) return;
    const int id = view->model()->id();
    const GameMode mode = gameModeDescription_->gameMode;
    // The local player is left out because its respawn waits for the request that OnMessageSent
    // picks up.
    if (mode == GameMode::DaruzIdezaz || id == localPlayerId() || !respawnSnakeOnDead) return;
    float delay = 2.0f;
    if (mode == GameMode::DeathMatch) {
        // The mode value and the description's class are separate, so the cast can fail; a death
        // match then waits 3 seconds. Other modes wait 2 unless they have an endless description,
        // which brings its own delay.
        if (const auto* deathMatch = dynamic_cast<const DeathMatchModeDescription*>(gameModeDescription_))
            delay = static_cast<float>(deathMatch->respawnDelay);
        else
            delay = 3.0f;
    } else if (const auto* endless = dynamic_cast<const EndlessModeDescription*>(gameModeDescription_)) {
        delay = endless->botRespawnDelay;
    }
    // Passes the id and not the view, which will be gone when the delay is over.
    StartCoroutine(RespawnLater(id, delay));
}

engine::Routine SnakeSpawner::RespawnLater(int playerId, float delay) {
    co_await engine::WaitSeconds{delay};
    // Offline no player leaves; one that did gets no snake.
    PlayerModel* player = playerManager_ != nullptr ? playerManager_->GetPlayerByPlayerId(playerId) : nullptr;
    if (player == nullptr) co_return;
    // Takes the same way as the first spawn, so a bot with a predefined position returns to it.
    CreateSnake(playerId, player->userId);
}

void SnakeSpawner::OnMessageSent(std::int32_t /*connectionId*/, OutgoingGameStateMessage& message) {
    // Listens to what the local client sends: a respawn request in the outgoing message is
    // answered at once. Several requests in one message still raise one snake.
    if (message.reliableMessages().respawnPlayerReliableMessages.Length() < 1) return;
    if (playerManager_ == nullptr) return;
    PlayerModel* player = playerManager_->GetPlayerByPlayerId(localPlayerId());
    if (player == nullptr) return;
    CreateSnake(localPlayerId(), player->userId);
}

void SnakeSpawner::OnSnakeViewCreated(SnakeView* view) {
    if (view == nullptr || view->model() == nullptr || description_ == nullptr) return;
    if (view->model()->id() == localPlayerId()) return;
    // The chance is drawn for each bot view created, so a respawned bot gets a new draw. A chosen
    // critter kind only serves to name the power-up; no critter appears in the arena.
    if (!RandomUtils::RandomChance(description_->powerUpChance)) return;
    if (gameModeDescription_ == nullptr || gameModeDescription_->powerUpCritters.empty()) return;
    const PowerUpCritterDescription* critter = RandomUtils::PickRandom(gameModeDescription_->powerUpCritters);
    if (critter == nullptr || critter->powerUpDescription == nullptr) return;
    if (PowerUpManager* powerUps = powerUpManager_)
        powerUps->TryGivePowerUpToSnake(critter->powerUpDescription->id, view);
}

}  // namespace brenmoor
