/*
 * Ties a scene object to its place in the manager, given by a group id and a component id.
 * Initialize has to come first, since Play, CrossFadeQueued and Stop do nothing while the
 * component is unregistered. Clips are passed by reference and translated to their index in
 * clipsData, which is what the manager works with.
 */
#include "presentation/animation/AnimationTransformComponent.h"

#include "presentation/animation/AnimationTransformManager.h"

namespace brenmoor {

void AnimationTransformComponent::Initialize(AnimationTransformManager& manager) {
    if (registered()) manager.RemoveAnimationTransformComponent(*this);
    animationTransformManager = &manager;
    // Both ids are filled in by reference here, so automatic play can only follow this call.
    manager.AddAnimationTransformComponent(*this, animationGroupId, animationComponentId);
    if (playAutomatically && clipDataIndex >= 0 && clipDataIndex < static_cast<int>(clipsData.size()))
        manager.PlayAnimation(animationGroupId, animationComponentId, clipDataIndex);
}

// Compares addresses, not contents: an equal copy of a clip is not found, and a clip listed twice
// gives its first index.
int AnimationTransformComponent::IndexOf(const AnimationClipTransformData& clipData) const {
    for (std::size_t i = 0; i < clipsData.size(); ++i)
        if (clipsData[i].get() == &clipData) return static_cast<int>(i);
    return -1;
}

// The manager reference is weak, so ids that outlive their manager do not count as registered.
bool AnimationTransformComponent::registered() const {
    return animationTransformManager && animationGroupId >= 0 && animationComponentId >= 0;
}

bool AnimationTransformComponent::Play(const AnimationClipTransformData& clipData) {
    const int index = IndexOf(clipData);
    if (index < 0 || !registered()) return false;
    animationTransformManager->PlayAnimation(animationGroupId, animationComponentId, index);
    return true;
}

bool AnimationTransformComponent::CrossFadeQueued(const AnimationClipTransformData& clipData, float fadeLength) {
    const int index = IndexOf(clipData);
    if (index < 0 || !registered()) return false;
    animationTransformManager->CrossFadeQueuedAnimation(animationGroupId, animationComponentId, index, fadeLength);
    return true;
}

void AnimationTransformComponent::Stop() {
    if (registered()) animationTransformManager->StopAnimation(animationGroupId, animationComponentId);
}

void AnimationTransformComponent::OnDestroy() {
    if (AnimationTransformManager* manager = animationTransformManager.Get()) {
        if (registered()) manager->RemoveAnimationTransformComponent(*this);
    }
}

}  // namespace brenmoor
