#pragma once
// The components that play one clip group: their transforms side by side (transformLength
// each, component by component), one play queue each, and the job that animates them.

#include <vector>

#include "engine/jobs/TransformAccessArray.h"
#include "engine/native/NativeList.h"
#include "presentation/animation/AnimationTransformJob.h"

namespace brenmoor {

class AnimationTransformComponent;

struct AnimationClipTransformGroup {
    AnimationTransformJob animationTransformJob;
    engine::TransformAccessArray transformAccessArray;
    AnimationClipValueTypeGroup clipGroup;
    engine::NativeList<AnimationTransformPlayQueue> playQueues;
    std::vector<AnimationTransformComponent*> animationTransformComponents;  // index = component id

    AnimationClipTransformGroup(const AnimationClipValueTypeGroup& clipGroup, int transformLength);

    int transformLength() const { return animationTransformJob.transformLength; }
    /// Appends the component, its transforms and an idle queue; answers its component id.
    int AddAnimationTransformComponent(AnimationTransformComponent& component);
    /// Moves the last component into the removed one's place (its transforms in order) and
    /// gives it that id.
    void RemoveAnimationTransformComponent(AnimationTransformComponent& component);
    void Dispose();
};

}  // namespace brenmoor
