#pragma once
// The power-up a snake holds: spent over a duration from its start on the server clock
// (timed) or a number of times (counted). Main thread only.

#include <cstdint>
#include <limits>
#include <memory>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "data/descriptions/PowerUpDescriptions.h"
#include "engine/Event.h"

namespace brenmoor {

class INetworkTime;
class FireBallPowerUpModel;
class MagnetPowerUpModel;
class SnakeModel;
class PowerUpPreloader;
namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class PowerUpModel {
public:
    explicit PowerUpModel(const PowerUpDescription& description) : description_(&description) {}
    PowerUpModel(const PowerUpModel&) = delete;
    PowerUpModel& operator=(const PowerUpModel&) = delete;
    virtual ~PowerUpModel() = default;

    engine::Event<PowerUpModel&> DestroyedEvent;
    engine::Event<PowerUpModel&, SnakeModel&> UsedEvent;
    engine::Event<PowerUpModel&, SnakeModel&> CancelledEvent;

    // The model of the description's kind; none for a kind without one.
    static std::unique_ptr<PowerUpModel> Create(const PowerUpDescription& description, const INetworkTime& networkTime);

    virtual bool CanBeUsed() const = 0;
    virtual bool CanBeCancelled() const = 0;
    // This power-up as a magnet (a magnet bomb too), or none: asked of every snake each frame,
    // where a cast would search the class tree.
    virtual const MagnetPowerUpModel* AsMagnet() const { return nullptr; }
    // The same as a fire ball, asked of every power-up given.
    virtual FireBallPowerUpModel* AsFireBall() { return nullptr; }
    // Always spends the power-up; TryUse checks first.
    virtual void Use(SnakeModel& snake, float serverUseTime);
    virtual void Cancel(SnakeModel& snake, float serverUseTime);

    bool TryUse(SnakeModel& snake, float serverUseTime);
    void ForceDestroy() { FireDestroyedEvent(); }
    void FireDestroyedEvent() { DestroyedEvent(*this); }
    // The view bound to this power-up and the snake, made by the installed view factory;
    // none without one.
    engine::GameObject* CreateView(engine::Transform* parent, SnakeModel* snake, PowerUpPreloader* preloader);

    const PowerUpDescription& description() const { return *description_; }
    const TimedPowerUpDescription* timedPowerUpDescription() const {
        return dynamic_cast<const TimedPowerUpDescription*>(description_);
    }
    const CountPowerUpDescription* countPowerUpDescription() const {
        return dynamic_cast<const CountPowerUpDescription*>(description_);
    }
    const MagnetPowerUpDescription* magnetPowerUpDescription() const {
        return dynamic_cast<const MagnetPowerUpDescription*>(description_);
    }
    const GhostPowerUpDescription* ghostPowerUpDescription() const {
        return dynamic_cast<const GhostPowerUpDescription*>(description_);
    }
    const FireBallPowerUpDescription* fireBallPowerUpDescription() const {
        return dynamic_cast<const FireBallPowerUpDescription*>(description_);
    }

private:
    const PowerUpDescription* description_;
};

class TimedPowerUpModel : public PowerUpModel {
public:
    TimedPowerUpModel(const TimedPowerUpDescription& description, const INetworkTime& networkTime)
        : PowerUpModel(description), networkTime(&networkTime), timed_(&description) {}

    bool CanBeUsed() const override { return serverStartTime == std::numeric_limits<float>::lowest(); }
    bool CanBeCancelled() const override { return !CanBeUsed() && timed_->canBeCancelled; }
    void Use(SnakeModel& snake, float serverUseTime) override;

    bool IsUsed() const { return !CanBeUsed(); }
    // Server time since the start; the client time defaults to the engine's game time.
    float GetTimeElapsed() const;
    float GetTimeElapsed(float clientTime) const;
    bool IsTimeUp() const { return GetTimeElapsed() >= timed_->duration; }
    bool IsTimeUp(float clientTime) const { return GetTimeElapsed(clientTime) >= timed_->duration; }
    bool IsActive() const { return IsUsed() && !IsTimeUp(); }
    bool IsActive(float clientTime) const { return IsUsed() && !IsTimeUp(clientTime); }
    float GetTimeProgress() const;
    float GetTimeProgress(float clientTime) const;
    void UpdateStartTime(float value) { serverStartTime = value; }

    const INetworkTime* networkTime;
    float serverStartTime = std::numeric_limits<float>::lowest();

protected:
    // Ends the power-up once used and its time is up; its view calls it each frame.
    void UpdateTimed(float clientTime);

private:
    const TimedPowerUpDescription* timed_;
};

class MagnetPowerUpModel : public TimedPowerUpModel {
public:
    MagnetPowerUpModel(const MagnetPowerUpDescription& description, const INetworkTime& networkTime)
        : TimedPowerUpModel(description, networkTime) {}
    const MagnetPowerUpModel* AsMagnet() const override { return this; }
    void Update(float deltaTime);
    void Update(float deltaTime, float clientTime);
};

class MagnetBombPowerUpModel : public MagnetPowerUpModel {
public:
    MagnetBombPowerUpModel(const MagnetBombPowerUpDescription& description, const INetworkTime& networkTime)
        : MagnetPowerUpModel(description, networkTime) {}
};

class GhostPowerUpModel : public TimedPowerUpModel {
public:
    GhostPowerUpModel(const GhostPowerUpDescription& description, const INetworkTime& networkTime);

    void Use(SnakeModel& snake, float serverUseTime) override;
    void Update(float deltaTime);
    void Update(float deltaTime, float clientTime);
    glm::vec3 position() const;
    glm::quat rotation() const;
    // Ghost mode ends with the power-up.
    void TearDown();

    SnakeModel* snake = nullptr;

private:
    engine::Subscription tearDownSubscription_;
};

class CountPowerUpModel : public PowerUpModel {
public:
    explicit CountPowerUpModel(const CountPowerUpDescription& description)
        : PowerUpModel(description), counted_(&description) {}

    bool CanBeUsed() const override { return useCount < counted_->maxUseCount; }
    bool CanBeCancelled() const override { return false; }
    void Use(SnakeModel& snake, float serverUseTime) override;
    std::int32_t GetUseLeft() const {
        std::int64_t left = static_cast<std::int64_t>(counted_->maxUseCount) - useCount;
        return left > 0 ? static_cast<std::int32_t>(left) : 0;
    }

    std::int32_t useCount = 0;

protected:
    void UseBase(SnakeModel& snake, float serverUseTime) { PowerUpModel::Use(snake, serverUseTime); }

private:
    const CountPowerUpDescription* counted_;
};

class FireBallPowerUpModel : public CountPowerUpModel {
public:
    explicit FireBallPowerUpModel(const FireBallPowerUpDescription& description) : CountPowerUpModel(description) {}
    FireBallPowerUpModel* AsFireBall() override { return this; }

    engine::Event<> PreDestructionEvent;

    void Use(SnakeModel& snake, float serverUseTime) override;
    // Ends the power-up once no use is left (its view calls it at the end of the frame of
    // the last use, so that the last ball is shown first).
    void TryDestroy();

    SnakeModel* snake = nullptr;
};

}  // namespace brenmoor
