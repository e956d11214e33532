#pragma once
// The match's player camera: follows one snake's head (the local player's, a spectated one,
// or a winner), smooths that motion with a critically damped spring, pulls back as the snake
// grows, and shakes when the followed snake dies or kills, or sees another snake die close by.
// Runs after the frame's updates.

#include <cstdint>

#include <glm/vec3.hpp>

#include "core/events/GameEventEnums.h"

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace brenmoor {

namespace engine {
class CameraShake;
class Transform;
}  // namespace engine
class GameCameraDescription;
class ISnakeViews;
class SnakeModel;
class SnakeView;

class CameraFollowTarget : public engine::Component {
public:
    static constexpr const char* NAN_POSITION_MESSAGE = "NaN value detected for the camera position!";

    // Template: the three shakes (their presets are the template's).
    engine::CameraShake* playerDeadCameraShake = nullptr;
    engine::CameraShake* playerKillCameraShake = nullptr;
    engine::CameraShake* snakeDeadCameraShake = nullptr;

    float zoomFactor = 1.0f;
    float targetZoomFactor = 1.0f;
    float zoomFactorSmoothTime = 0.5f;
    glm::vec3 snakeSmoothedPosition{0.0f};

    // The critically damped spring with a kept velocity and no speed limit.
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);
    static glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity,
                                float smoothTime, float deltaTime);

    void SetTarget(SnakeView* snakeView, ISnakeViews* snakeManager);
    // Keeps the target's current head position as the point the camera holds on.
    void TryUpdateTargetPosition();

    SnakeView* target() const;
    const GameCameraDescription* description() const { return description_; }
    // Another description than the database's (before or after waking).
    void SetDescription(const GameCameraDescription* description);
    const glm::vec3& targetPosition() const { return targetPosition_; }
    float zoomFactorVelocity() const { return zoomFactorVelocity_; }
    const glm::vec3& snakeSmoothedPositionVelocity() const { return snakeSmoothedPositionVelocity_; }
    bool isWaitingForTarget() const { return setTargetCoroutine_.IsRunning(); }
    bool exceptionLogged() const { return exceptionLogged_; }

    // One follow step with an explicit frame time (LateUpdate uses the engine's).
    void Follow(float deltaTime);

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    engine::Routine WaitForFirstState(engine::WeakRef<SnakeView> view);
    void MakeTarget(SnakeView& view);
    void RemoveListeners();
    void OnTargetDead(SnakeModel& model);
    void OnTargetLengthModified();
    void OnSnakeKilled(int deadId, int killerId, std::uint32_t pelletCount, SnakeDeathType reason);
    static void TryShake(engine::CameraShake* shake);

    const GameCameraDescription* description_ = nullptr;
    engine::Transform* cachedTransform_ = nullptr;
    engine::WeakRef<SnakeView> target_;
    float zoomFactorVelocity_ = 0.0f;
    glm::vec3 snakeSmoothedPositionVelocity_{0.0f};
    ISnakeViews* snakeManager_ = nullptr;
    engine::RoutineHandle setTargetCoroutine_;
    glm::vec3 targetPosition_{0.0f};
    bool exceptionLogged_ = false;

    engine::Subscription targetDead_;
    engine::Subscription targetLengthModified_;
    engine::Subscription snakeKilled_;
};

}  // namespace brenmoor
