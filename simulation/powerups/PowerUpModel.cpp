/*
 * Creates the model that fits a description and carries it from use to end. TryUse checks
 * CanBeUsed and calls the virtual Use, where each kind records its start time, count or snake
 * before the base raises UsedEvent, so listeners see the new state. The end is announced by
 * DestroyedEvent: from UpdateTimed when time runs out, from TryDestroy when no use is left, or
 * from Cancel and ForceDestroy. Nothing here frees the model.
 */
#include "simulation/powerups/PowerUpModel.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <typeinfo>

#include "engine/Time.h"
#include "simulation/powerups/IPowerUpViewFactory.h"
#include "simulation/snake/SnakeModel.h"
#include "simulation/time/INetworkTime.h"

namespace brenmoor {

namespace {
enum class Kind : std::uint8_t { None, FireBall, Ghost, MagnetBomb, Magnet };

// The first of the kinds the description's class is, in this order (a magnet bomb is a magnet too).
Kind CastKindOf(const PowerUpDescription& description) {
    if (dynamic_cast<const FireBallPowerUpDescription*>(&description) != nullptr) return Kind::FireBall;
    if (dynamic_cast<const GhostPowerUpDescription*>(&description) != nullptr) return Kind::Ghost;
    if (dynamic_cast<const MagnetBombPowerUpDescription*>(&description) != nullptr) return Kind::MagnetBomb;
    if (dynamic_cast<const MagnetPowerUpDescription*>(&description) != nullptr) return Kind::Magnet;
    return Kind::None;
}

// The same, found once per class: a match gives out dozens of power-ups of a few classes, and
// each failed cast walks the class tree.
Kind KindOf(const PowerUpDescription& description) {
    struct Known {
        const std::type_info* type = nullptr;
        Kind kind = Kind::None;
    };
    // One table per thread, so no lock is needed. Empty entries hold a null type, which matches no
    // class.
    thread_local std::array<Known, 8> known{};
    thread_local std::size_t next = 0;
    const std::type_info* type = &typeid(description);
    for (const Known& k : known)
        if (k.type == type) return k.kind;
    const Kind kind = CastKindOf(description);
    // Slots are reused in turn: the ninth class overwrites slot 0. A class pushed out is merely
    // cast again.
    known[next++ % known.size()] = {type, kind};
    return kind;
}
}  // namespace

std::unique_ptr<PowerUpModel> PowerUpModel::Create(const PowerUpDescription& description,
                                                   const INetworkTime& networkTime) {
    // KindOf has proved the class by a dynamic cast, which makes the static casts below valid. The
    // models keep pointers to the description and the network time, so both must outlive them.
    switch (KindOf(description)) {
        case Kind::FireBall:
            return std::make_unique<FireBallPowerUpModel>(static_cast<const FireBallPowerUpDescription&>(description));
        case Kind::Ghost:
            return std::make_unique<GhostPowerUpModel>(static_cast<const GhostPowerUpDescription&>(description),
                                                       networkTime);
        case Kind::MagnetBomb:
            return std::make_unique<MagnetBombPowerUpModel>(
                static_cast<const MagnetBombPowerUpDescription&>(description), networkTime);
        case Kind::Magnet:
            return std::make_unique<MagnetPowerUpModel>(static_cast<const MagnetPowerUpDescription&>(description),
                                                        networkTime);
        case Kind::None:
            break;
    }
    return nullptr;
}

void PowerUpModel::Use(SnakeModel& snake, float) { UsedEvent(*this, snake); }

// Does not ask CanBeCancelled; that is up to the caller. CancelledEvent comes first, so its
// listeners run before the teardown tied to DestroyedEvent.
void PowerUpModel::Cancel(SnakeModel& snake, float) {
    CancelledEvent(*this, snake);
    DestroyedEvent(*this);
}

bool PowerUpModel::TryUse(SnakeModel& snake, float serverUseTime) {
    bool can = CanBeUsed();
    if (can) Use(snake, serverUseTime);
    return can;
}

// ---- timed

void TimedPowerUpModel::Use(SnakeModel& snake, float serverUseTime) {
    // Also marks the power-up as used, since the lowest float stands for unused; set before the
    // base call so that UsedEvent listeners find it running.
    serverStartTime = serverUseTime;
    PowerUpModel::Use(snake, serverUseTime);
}

float TimedPowerUpModel::GetTimeElapsed() const { return GetTimeElapsed(engine::Time::time()); }
// The offset is client time minus server time: client 12, offset 2 and start 7 give 3 seconds.
float TimedPowerUpModel::GetTimeElapsed(float clientTime) const {
    return clientTime - networkTime->serverTimeOffset() - serverStartTime;
}

float TimedPowerUpModel::GetTimeProgress() const { return GetTimeProgress(engine::Time::time()); }
float TimedPowerUpModel::GetTimeProgress(float clientTime) const {
    // An unused power-up's start is the lowest float, so its elapsed time would be huge and the
    // progress would read 1.
    if (!IsUsed()) return 0.0f;
    return std::min(GetTimeElapsed(clientTime) / timed_->duration, 1.0f);
}

void TimedPowerUpModel::UpdateTimed(float clientTime) {
    // IsUsed guards against the same huge elapsed time, which would end a power-up before its use.
    // No ended state is kept, so a further call raises the event again.
    if (IsUsed() && IsTimeUp(clientTime)) FireDestroyedEvent();
}

void MagnetPowerUpModel::Update(float deltaTime) { Update(deltaTime, engine::Time::time()); }
void MagnetPowerUpModel::Update(float, float clientTime) { UpdateTimed(clientTime); }

// ---- ghost

GhostPowerUpModel::GhostPowerUpModel(const GhostPowerUpDescription& description, const INetworkTime& networkTime)
    : TimedPowerUpModel(description, networkTime) {
    // Hooked to the event so that ghost mode ends whichever way the power-up does. The lambda
    // holds this, which stays valid because models cannot be copied.
    tearDownSubscription_ = DestroyedEvent.Subscribe([this](PowerUpModel&) { TearDown(); });
}

void GhostPowerUpModel::Use(SnakeModel& user, float serverUseTime) {
    // The snake is kept as a plain pointer for TearDown, so it must live until the power-up ends.
    // Ghost mode is on before UsedEvent is raised.
    snake = &user;
    user.SetGhostModeActive(true);
    TimedPowerUpModel::Use(user, serverUseTime);
}

void GhostPowerUpModel::Update(float deltaTime) { Update(deltaTime, engine::Time::time()); }
void GhostPowerUpModel::Update(float, float clientTime) { UpdateTimed(clientTime); }

glm::vec3 GhostPowerUpModel::position() const {
    if (snake == nullptr) return glm::vec3(0.0f);
    // Half the scale above the head: a scale of 2 lifts it by 1.
    return snake->headPosition() + glm::vec3(0.0f, 1.0f, 0.0f) * snake->scale * 0.5f;
}

glm::quat GhostPowerUpModel::rotation() const {
    return snake != nullptr ? snake->headRotation : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
}

void GhostPowerUpModel::TearDown() {
    // The snake is null when the power-up is destroyed without having been used.
    if (snake != nullptr) snake->SetGhostModeActive(false);
}

// ---- counted

void CountPowerUpModel::Use(SnakeModel& snake, float serverUseTime) {
    ++useCount;
    PowerUpModel::Use(snake, serverUseTime);
}

void FireBallPowerUpModel::Use(SnakeModel& user, float serverUseTime) {
    snake = &user;
    // Counts here and calls UseBase, as CountPowerUpModel::Use would count a second time.
    ++useCount;
    UseBase(user, serverUseTime);
    // With maxUseCount 3 the third use leaves 0 and raises this, after UsedEvent; DestroyedEvent
    // waits for TryDestroy.
    if (GetUseLeft() == 0) PreDestructionEvent();
}

void FireBallPowerUpModel::TryDestroy() {
    if (GetUseLeft() == 0) FireDestroyedEvent();
}

engine::GameObject* PowerUpModel::CreateView(engine::Transform* parent, SnakeModel* snake,
                                             PowerUpPreloader* preloader) {
    // Looked up on each call, so a factory installed later also serves power-ups already held.
    IPowerUpViewFactory* factory = IPowerUpViewFactory::current();
    return factory != nullptr ? factory->CreateView(*this, parent, snake, preloader) : nullptr;
}

}  // namespace brenmoor
