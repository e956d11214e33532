#pragma once
// Plays an AnimatorController on its scene object: keeps parameter values,
// advances the current state's clip each frame, follows the first transition
// whose conditions hold, samples the clip onto the object and its
// descendants, and hands clip events crossed during the frame to the
// IAnimationEventReceiver components of the object.

#include <map>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/anim/AnimatorController.h"

namespace brenmoor::engine {

class IAnimationEventReceiver {
public:
    virtual ~IAnimationEventReceiver() = default;
    virtual void OnAnimationEvent(const AnimationEvent& event) = 0;
};

struct AnimatorStateInfo {
    std::string name;
    /// Seconds played divided by the clip's length (grows past 1 while looping).
    float normalizedTime = 0.0f;
    float length = 0.0f;
    bool loop = false;
};

enum class AnimatorUpdateMode { Normal, UnscaledTime };

class Animator : public Component {
public:
    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimatorController> controller) { SetController(std::move(controller)); }

    float speed = 1.0f;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    /// Every event handed to receivers, also raised here.
    Event<const AnimationEvent&> AnimationEventRaised;

    /// Resets parameters to their defaults and enters the default state.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* controller() const { return controller_.get(); }

    void SetFloat(const std::string& name, float value);
    void SetInteger(const std::string& name, int value);
    void SetBool(const std::string& name, bool value);
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    float GetFloat(const std::string& name) const;
    int GetInteger(const std::string& name) const;
    bool GetBool(const std::string& name) const;
    bool HasParameter(const std::string& name) const;

    /// Enters a state at a normalized time; false (and nothing changes) for an unknown state.
    bool Play(const std::string& state, float normalizedTime = 0.0f);
    /// Without blending, the same as Play.
    bool CrossFade(const std::string& state, float /*duration*/) { return Play(state); }
    AnimatorStateInfo GetCurrentStateInfo() const;
    bool IsInTransition() const { return false; }

    /// Advances by `seconds` (before speed): events, transitions, sampling.
    void Tick(float seconds);
    /// Samples the current state at its time without advancing.
    void Sample();

    void Update() override;

private:
    struct Value {
        AnimatorParameterType type;
        float f = 0.0f;  // float, int and bool values all live here
    };
    bool Holds(const AnimatorTransition& t) const;
    void Enter(const AnimatorState& state, float normalizedTime);
    void FireEvents(float from, float to);

    std::shared_ptr<const AnimatorController> controller_;
    std::map<std::string, Value> values_;
    const AnimatorState* current_ = nullptr;
    float stateTime_ = 0.0f;  // seconds into the state
};

}  // namespace brenmoor::engine
