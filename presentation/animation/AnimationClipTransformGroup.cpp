/*
 * Keeps three parallel collections in step for the components sharing a clip group: components,
 * play queues and a flat array of transforms. A component's id is its index in the first two, and
 * its transforms fill the block starting at id times transformLength. Adding appends to all three;
 * removing fills the gap from the back in all three, so ids stay dense but can change.
 */
#include "presentation/animation/AnimationClipTransformGroup.h"

#include "presentation/animation/AnimationTransformComponent.h"

namespace brenmoor {

AnimationClipTransformGroup::AnimationClipTransformGroup(const AnimationClipValueTypeGroup& group, int length)
    : transformAccessArray(length), clipGroup(group), playQueues(4, engine::Allocator::Persistent) {
    animationTransformJob.clips = group.clips;
    animationTransformJob.curves = group.curves;
    animationTransformJob.keyframes = group.keyframes;
    animationTransformJob.playQueues = playQueues;
    animationTransformJob.transformLength = length;
}

// With a transformLength of 3, the component with id 2 owns entries 6 to 8. Missing transforms are
// filled with null and surplus ones are left out. The id is only returned; the caller has to store
// it in the component.
int AnimationClipTransformGroup::AddAnimationTransformComponent(AnimationTransformComponent& component) {
    const int id = static_cast<int>(animationTransformComponents.size());
    animationTransformComponents.push_back(&component);
    // Exactly transformLength entries, so that component ids and transform indexes agree.
    for (int t = 0; t < transformLength(); ++t)
        transformAccessArray.Add(t < static_cast<int>(component.transforms.size())
                                     ? component.transforms[static_cast<std::size_t>(t)]
                                     : nullptr);
    AnimationTransformPlayQueue queue;
    queue.startTime = 0.0f;
    queue.ResetStates();
    playQueues.Add(queue);
    return id;
}

void AnimationClipTransformGroup::RemoveAnimationTransformComponent(AnimationTransformComponent& component) {
    const int i = component.animationComponentId;
    const int count = static_cast<int>(animationTransformComponents.size());
    // The id must be in range and the slot must hold this very component, so a second removal or a
    // component of another group changes nothing.
    if (i < 0 || i >= count || animationTransformComponents[static_cast<std::size_t>(i)] != &component) return;
    // With two transforms each, removing A from A0 A1 B0 B1 C0 C1 first puts C1 at index 1, then
    // C0 at index 0, giving C0 C1 B0 B1.
    const int n = transformLength();
    // From the component's last entry down to its first, each filled from the back: the
    // moved component's transforms stay in order.
    for (int index = n * (i + 1) - 1; index >= n * i; --index) transformAccessArray.RemoveAtSwapBack(index);
    playQueues.RemoveAtSwapBack(i);
    animationTransformComponents[static_cast<std::size_t>(i)] = animationTransformComponents.back();
    animationTransformComponents.pop_back();
    // When the last component is removed nothing moves into its place, so there is no id to
    // correct.
    if (i < count - 1) animationTransformComponents[static_cast<std::size_t>(i)]->animationComponentId = i;
    component.animationComponentId = -1;
    component.animationGroupId = -1;
}

void AnimationClipTransformGroup::Dispose() {
    if (playQueues.IsCreated()) playQueues.Dispose();
    transformAccessArray.Clear();
    animationTransformComponents.clear();
}

}  // namespace brenmoor
