/*
 * Picks a random offset between minOffset and maxOffset and starts playback there, once in Start
 * for a clip animation and on each enabling for an animator.
 */
#include "presentation/animation/AnimationStartOffset.h"

#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "presentation/animation/CosmeticRandom.h"
#include "presentation/snake/ClipAnimation.h"

namespace brenmoor {

void AnimationStartOffset::Awake() { cachedAnimation = gameObject().GetComponent<ClipAnimation>(); }

void AnimationStartOffset::Start() {
    // Covers a missing component, an empty list and a null first clip, any of which would break
    // the next line.
    if (cachedAnimation == nullptr || cachedAnimation->clips.empty() || !cachedAnimation->clips.front()) return;
    const std::string& name = cachedAnimation->clips.front()->name();
    const float offset = CosmeticRandom(CosmeticDraw::AnimationStart).Range(minOffset, maxOffset);
    // Playing restarts the clip, so the offset is set once it plays.
    cachedAnimation->Play(name);
    // The offset is normalised, so 0.5 means halfway through a clip of any length.
    if (auto state = cachedAnimation->GetState(name)) state->SetNormalizedTime(offset);
    cachedAnimation->Sample();
}

void AnimatorStartOffset::Awake() { cachedAnimator = gameObject().GetComponent<engine::Animator>(); }

void AnimatorStartOffset::OnEnable() {
    // Looks again in case Awake found no animator.
    if (cachedAnimator == nullptr) cachedAnimator = gameObject().GetComponent<engine::Animator>();
    if (cachedAnimator != nullptr) cachedAnimator->Play(stateName, CosmeticRandom(CosmeticDraw::AnimationStart).Range(minOffset, maxOffset));
}

}  // namespace brenmoor
