#include "core/utils/AnimatorUtils.h"

#include "engine/Random.h"
#include "engine/Time.h"

namespace brenmoor {

engine::AnimatorStateInfo AnimatorUtils::CurrentStateInfo(const engine::Animator& animator, int) {
    return animator.GetCurrentStateInfo();
}

engine::AnimatorStateInfo AnimatorUtils::GetPlayingAnimatorStateInfo(const engine::Animator& animator, int layerIndex) {
    // The engine's animator switches at once: the state it is in is also the next one.
    return CurrentStateInfo(animator, layerIndex);
}

bool AnimatorUtils::IsAnimationLooping(const engine::Animator& animator, int layerIndex) {
    return GetPlayingAnimatorStateInfo(animator, layerIndex).loop;
}

bool AnimatorUtils::IsAnimationPlaying(const engine::Animator& animator, std::string_view triggerString,
                                       int layerIndex) {
    const engine::AnimatorStateInfo info = GetPlayingAnimatorStateInfo(animator, layerIndex);
    return info.name == triggerString && (info.loop || info.normalizedTime < 1.0f);
}

bool AnimatorUtils::IsLastFrameBeforeNextLoop(const engine::AnimatorStateInfo& stateInfo) {
    const float fraction = std::fmod(stateInfo.normalizedTime, 1.0f);
    return stateInfo.length <= fraction * stateInfo.length + engine::Time::fixedDeltaTime();
}

bool AnimatorUtils::SetParameter(engine::Animator& animator, const std::string& paramString, bool value) {
    animator.SetBool(paramString, value);
    return true;
}

bool AnimatorUtils::SetParameter(engine::Animator& animator, const std::string& paramString, int value) {
    animator.SetInteger(paramString, value);
    return true;
}

bool AnimatorUtils::SetParameter(engine::Animator& animator, const std::string& paramString, float value) {
    animator.SetFloat(paramString, value);
    return true;
}

bool AnimatorUtils::PlayAnimation(engine::Animator& animator, const std::string& triggerName, int layerIndex) {
    if (IsAnimationPlaying(animator, triggerName, layerIndex)) return false;
    animator.SetTrigger(triggerName);
    return true;
}

void AnimatorUtils::ForceStateByName(engine::Animator& animator, const std::string& state, float transitionDuration,
                                     float normalizedTime, int) {
    // Without blending a cross-fade is a switch; both start at the asked normalised time.
    (void)transitionDuration;
    animator.Play(state, normalizedTime);
}

int32_t AnimatorUtils::StringToHash(std::string_view name) { return static_cast<int32_t>(engine::StableHash32(name)); }

void AnimatorUtils::ForceState(engine::Animator& animator, int32_t stateNameHash, float transitionDuration,
                               float normalizedTime, int layerIndex) {
    const engine::AnimatorController* controller = animator.controller();
    if (controller == nullptr) return;
    for (const engine::AnimatorState& state : controller->states) {
        if (StringToHash(state.name) == stateNameHash) {
            ForceStateByName(animator, state.name, transitionDuration, normalizedTime, layerIndex);
            return;
        }
    }
}

engine::Routine AnimatorUtils::WaitForAnimationToStop(engine::WeakRef<engine::Animator> animator,
                                                      std::string triggerName, int layer) {
    while (animator && !IsAnimationPlaying(*animator, triggerName, layer)) co_await engine::NextFrame{};
    while (animator && IsAnimationPlaying(*animator, triggerName, layer)) co_await engine::NextFrame{};
}

engine::Routine AnimatorUtils::WaitAnimationToPlayLength(engine::WeakRef<engine::Animator> animator,
                                                         std::string triggerName, float length, int layer) {
    if (!animator) co_return;
    if (IsAnimationPlaying(*animator, triggerName, layer)) {
        length += std::floor(GetPlayingAnimatorStateInfo(*animator, layer).normalizedTime);
    } else {
        while (animator && !IsAnimationPlaying(*animator, triggerName, layer)) co_await engine::NextFrame{};
    }
    while (animator && IsAnimationPlaying(*animator, triggerName, layer) &&
           GetPlayingAnimatorStateInfo(*animator, layer).normalizedTime < length)
        co_await engine::NextFrame{};
}

}  // namespace brenmoor
