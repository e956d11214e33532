#include "simulation/powerups/PowerUpModel.h"

#include <algorithm>

#include "engine/Time.h"
#include "simulation/powerups/IPowerUpViewFactory.h"
#include "simulation/snake/SnakeModel.h"
#include "simulation/time/INetworkTime.h"

namespace brenmoor {

std::unique_ptr<PowerUpModel> PowerUpModel::Create(const PowerUpDescription& description,
                                                   const INetworkTime& networkTime) {
    if (auto* d = dynamic_cast<const FireBallPowerUpDescription*>(&description))
        return std::make_unique<FireBallPowerUpModel>(*d);
    if (auto* d = dynamic_cast<const GhostPowerUpDescription*>(&description))
        return std::make_unique<GhostPowerUpModel>(*d, networkTime);
    if (auto* d = dynamic_cast<const MagnetBombPowerUpDescription*>(&description))
        return std::make_unique<MagnetBombPowerUpModel>(*d, networkTime);
    if (auto* d = dynamic_cast<const MagnetPowerUpDescription*>(&description))
        return std::make_unique<MagnetPowerUpModel>(*d, networkTime);
    return nullptr;
}

void PowerUpModel::Use(SnakeModel& snake, float) { UsedEvent(*this, snake); }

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
    serverStartTime = serverUseTime;
    PowerUpModel::Use(snake, serverUseTime);
}

float TimedPowerUpModel::GetTimeElapsed() const { return GetTimeElapsed(engine::Time::time()); }
float TimedPowerUpModel::GetTimeElapsed(float clientTime) const {
    return clientTime - networkTime->serverTimeOffset() - serverStartTime;
}

float TimedPowerUpModel::GetTimeProgress() const { return GetTimeProgress(engine::Time::time()); }
float TimedPowerUpModel::GetTimeProgress(float clientTime) const {
    if (!IsUsed()) return 0.0f;
    return std::min(GetTimeElapsed(clientTime) / timed_->duration, 1.0f);
}

void TimedPowerUpModel::UpdateTimed(float clientTime) {
    if (IsUsed() && IsTimeUp(clientTime)) FireDestroyedEvent();
}

void MagnetPowerUpModel::Update(float deltaTime) { Update(deltaTime, engine::Time::time()); }
void MagnetPowerUpModel::Update(float, float clientTime) { UpdateTimed(clientTime); }

// ---- ghost

GhostPowerUpModel::GhostPowerUpModel(const GhostPowerUpDescription& description, const INetworkTime& networkTime)
    : TimedPowerUpModel(description, networkTime) {
    tearDownSubscription_ = DestroyedEvent.Subscribe([this](PowerUpModel&) { TearDown(); });
}

void GhostPowerUpModel::Use(SnakeModel& user, float serverUseTime) {
    snake = &user;
    user.SetGhostModeActive(true);
    TimedPowerUpModel::Use(user, serverUseTime);
}

void GhostPowerUpModel::Update(float deltaTime) { Update(deltaTime, engine::Time::time()); }
void GhostPowerUpModel::Update(float, float clientTime) { UpdateTimed(clientTime); }

glm::vec3 GhostPowerUpModel::position() const {
    if (snake == nullptr) return glm::vec3(0.0f);
    return snake->headPosition() + glm::vec3(0.0f, 1.0f, 0.0f) * snake->scale * 0.5f;
}

glm::quat GhostPowerUpModel::rotation() const {
    return snake != nullptr ? snake->headRotation : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
}

void GhostPowerUpModel::TearDown() {
    if (snake != nullptr) snake->SetGhostModeActive(false);
}

// ---- counted

void CountPowerUpModel::Use(SnakeModel& snake, float serverUseTime) {
    ++useCount;
    PowerUpModel::Use(snake, serverUseTime);
}

void FireBallPowerUpModel::Use(SnakeModel& user, float serverUseTime) {
    snake = &user;
    ++useCount;
    UseBase(user, serverUseTime);
    if (GetUseLeft() == 0) PreDestructionEvent();
}

void FireBallPowerUpModel::TryDestroy() {
    if (GetUseLeft() == 0) FireDestroyedEvent();
}

engine::GameObject* PowerUpModel::CreateView(engine::Transform* parent, SnakeModel* snake,
                                             PowerUpPreloader* preloader) {
    IPowerUpViewFactory* factory = IPowerUpViewFactory::current();
    return factory != nullptr ? factory->CreateView(*this, parent, snake, preloader) : nullptr;
}

}  // namespace brenmoor
