#pragma once
// The state machine an Animator runs: parameters with defaults, states that
// play clips, and transitions guarded by parameter conditions. Transitions
// switch at once (no cross-fade blending).

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace brenmoor::engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0.0f;
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;  // may be none: the state holds still
    float speed = 1.0f;
};

struct AnimatorTransition {
    std::string from;  // empty: from any state
    std::string to;
    std::vector<AnimatorCondition> conditions;
    /// With an exit time, the transition waits until the state's normalized
    /// time reaches exitTime (fractional part within a looping clip's cycle).
    bool hasExitTime = false;
    float exitTime = 1.0f;
};

class AnimatorController {
public:
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::string defaultState;  // empty: the first state

    AnimatorController& AddParameter(std::string name, AnimatorParameterType type) {
        parameters.push_back({std::move(name), type});
        return *this;
    }
    AnimatorController& AddState(std::string name, std::shared_ptr<const AnimationClip> clip, float speed = 1.0f) {
        states.push_back({std::move(name), std::move(clip), speed});
        return *this;
    }
    AnimatorController& AddTransition(AnimatorTransition transition) {
        transitions.push_back(std::move(transition));
        return *this;
    }
    const AnimatorState* FindState(const std::string& name) const {
        for (const auto& s : states)
            if (s.name == name) return &s;
        return nullptr;
    }
};

}  // namespace brenmoor::engine
