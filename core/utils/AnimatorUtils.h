#pragma once
// Tests and commands on an animator state machine, waiting routines that end when a state has
// played or stopped. State names are any value's text form (an enumeration's member name). The engine's animator has
// one layer and switches states at once, so every layer index reads that layer and a transition is never in progress;
// the utilities still look at the next state during a transition.
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/anim/Animator.h"
#include "engine/reflection/EnumInfo.h"

namespace brenmoor {

struct AnimatorUtils {
    // The next state's information during a transition, else the current state's.
    static engine::AnimatorStateInfo GetPlayingAnimatorStateInfo(const engine::Animator& animator, int layerIndex = 0);
    static bool IsAnimationLooping(const engine::Animator& animator, int layerIndex = 0);
    // That state has the name and is looping or has a normalised time below 1.
    static bool IsAnimationPlaying(const engine::Animator& animator, std::string_view triggerString,
                                   int layerIndex = 0);
    // At most one fixed physics step is left in the current loop.
    static bool IsLastFrameBeforeNextLoop(const engine::AnimatorStateInfo& stateInfo);

    static bool SetParameter(engine::Animator& animator, const std::string& paramString, bool value);
    static bool SetParameter(engine::Animator& animator, const std::string& paramString, int value);
    static bool SetParameter(engine::Animator& animator, const std::string& paramString, float value);

    // Nothing (false) when that state already plays; else sets the trigger (true).
    static bool PlayAnimation(engine::Animator& animator, const std::string& triggerName, int layerIndex = 0);
    // Only from the layer's current state (not the next one) of the interruptable name.
    template <typename T1, typename T2>
    static bool PlayAnimationNonInterrupting(engine::Animator* animator, const T1& trigger,
                                             const T2& interruptableState, int layerIndex = 0) {
        if (animator == nullptr) return false;
        if (CurrentStateInfo(*animator, layerIndex).name != ToText(interruptableState)) return false;
        return PlayAnimation(*animator, ToText(trigger), layerIndex);
    }
    // A cross-fade over transitionDuration (> 0) or an immediate switch, at normalizedTime.
    template <typename T>
    static void ForceState(engine::Animator& animator, const T& state, float transitionDuration = 0.0f,
                           float normalizedTime = 0.0f, int layerIndex = 0) {
        ForceStateByName(animator, ToText(state), transitionDuration, normalizedTime, layerIndex);
    }
    // The same for the state whose name hash (StringToHash) is given; nothing for an unknown hash.
    static void ForceState(engine::Animator& animator, int32_t stateNameHash, float transitionDuration,
                           float normalizedTime, int layerIndex);
    // The hash of a state name: the stable 32-bit text hash.
    static int32_t StringToHash(std::string_view name);

    // Until the state plays, then until it no longer does (never ends for a state that never
    // starts). Ends when the animator is destroyed.
    static engine::Routine WaitForAnimationToStop(engine::WeakRef<engine::Animator> animator, std::string triggerName,
                                                  int layer = 0);
    // Waits while the state plays and its normalised time is below `length` loops; a state
    // already playing at the start has its completed loops added to the length.
    static engine::Routine WaitAnimationToPlayLength(engine::WeakRef<engine::Animator> animator,
                                                     std::string triggerName, float length, int layer = 0);

    template <typename T>
    static std::string ToText(const T& value) {
        if constexpr (std::is_enum_v<T>) {
            return std::string(engine::EnumName(value));
        } else if constexpr (std::is_arithmetic_v<T>) {
            return std::to_string(value);
        } else {
            return std::string(value);
        }
    }

private:
    static engine::AnimatorStateInfo CurrentStateInfo(const engine::Animator& animator, int layerIndex);
    static void ForceStateByName(engine::Animator& animator, const std::string& state, float transitionDuration,
                                 float normalizedTime, int layerIndex);
};

}  // namespace brenmoor
