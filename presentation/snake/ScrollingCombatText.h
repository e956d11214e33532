#pragma once
// The floating indicators over a snake's head (growing, shrinking, a short message) and the
// match's pool of them, and the per-snake presenter that decides when to show them: one grow
// indicator per eating burst, repeated shrink indicators while boosting outside ghost mode, and
// for the local player the notice that the snake is too short to boost.

#include <array>
#include <string>
#include <unordered_map>

#include "core/collections/ObjectPool.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace brenmoor {

namespace engine {
class Camera;
class Transform;
}  // namespace engine
class SnakeView;

class ScrollingCombatText : public engine::Component {
public:
    // Seconds before the next text should be shown.
    float cooldown = 0.2f;
    // Seconds its animation plays.
    float duration = 1.0f;
    engine::Event<ScrollingCombatText*> FinishedEvent;

    void Initialize(SnakeView* snake, engine::Camera* camera, bool grow);
    void Initialize(SnakeView* snake, engine::Camera* camera, const std::string& message);
    bool grow() const { return grow_; }
    const std::string& message() const { return message_; }
    bool isPlaying() const { return playing_; }

    void Update() override;

private:
    bool Place(SnakeView* snake);
    void Finish();

    bool grow_ = false;
    std::string message_;
    bool playing_ = false;
    float elapsed_ = 0.0f;
};

class ScrollingCombatTextPool : public ObjectPool<ScrollingCombatText*> {
public:
    static constexpr const char* PREFAB_NAME = "Prefabs/ScrollingCombatText";
    explicit ScrollingCombatTextPool(engine::Transform* container) : container_(container) {}
    ~ScrollingCombatTextPool() override { Dispose(); }

protected:
    ScrollingCombatText* CreateNewObject() override;
    void DestroyObject(ScrollingCombatText*& text) override;
    void ActivateObject(ScrollingCombatText*& text) override;
    void DeactivateObject(ScrollingCombatText*& text) override;

private:
    engine::Transform* container_;
    // Idle texts may go with their container before the pool: only live ones are destroyed.
    std::unordered_map<ScrollingCombatText*, engine::WeakRef<ScrollingCombatText>> created_;
};

class SnakeScrollingCombatText {
public:
    static constexpr const char* TOO_SHORT_TO_BOOST = "TooShortToBoost";

    SnakeScrollingCombatText(SnakeView* snake, engine::Camera* playerCamera, ScrollingCombatTextPool* combatTextPool);
    ~SnakeScrollingCombatText();
    SnakeScrollingCombatText(const SnakeScrollingCombatText&) = delete;
    SnakeScrollingCombatText& operator=(const SnakeScrollingCombatText&) = delete;

    // The cooldown of the text shown, 0 when none was.
    float Show(bool grow);
    float Show(const std::string& message);
    void StopShrink();
    void Destroy();

    bool speeding() const { return speeding_; }
    ScrollingCombatTextPool* combatTextPool() const { return combatTextPool_; }
    bool isShrinking() const { return shrinkRoutine_.IsRunning(); }
    bool isGrowing() const { return growRoutine_.IsRunning(); }
    const std::string& tooShortToBoostMessage() const { return tooShortToBoostMessage_; }

    // The view's and model's notifications.
    void OnSpeedingUpChanged(bool speeding);
    void OnGhostModeActiveStateChanged(bool active);
    void OnStartPelletEaten();
    void OnPelletsDepleted();
    void OnLanguageLoaded();

private:
    void TryStartShrink(bool ghost);
    ScrollingCombatText* Borrow();
    engine::Routine Grow();
    engine::Routine Shrink();
    engine::Routine TooShort();

    engine::Camera* playerCamera_;
    engine::WeakRef<SnakeView> snake_;
    ScrollingCombatTextPool* combatTextPool_;
    engine::RoutineHandle shrinkRoutine_;
    engine::RoutineHandle growRoutine_;
    engine::RoutineHandle tooShortRoutine_;
    bool speeding_ = false;
    std::string tooShortToBoostMessage_;
    // In the object itself, not in a list of their own: one is made with every snake view.
    std::array<engine::Subscription, 5> subscriptions_;
    bool destroyed_ = false;
};

}  // namespace brenmoor
