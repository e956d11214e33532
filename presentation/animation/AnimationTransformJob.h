#pragma once
// One frame of the transform animation library over a group: each transform takes the pose
// of its component's playing clip, cross-faded from the previous one while a queued clip
// fades in. Reads the clip arrays and play queues only; writes its own transform.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/native/NativeArray.h"
#include "engine/native/NativeList.h"
#include "presentation/animation/AnimationCurveValueType.h"
#include "presentation/animation/AnimationTransformPlayQueue.h"

namespace brenmoor {

namespace engine {
class Transform;
}

struct AnimationTransformPose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
};

struct AnimationTransformJob {
    engine::NativeArray<AnimationClipValueType> clips;
    engine::NativeArray<AnimationCurveValueType> curves;
    engine::NativeArray<engine::Keyframe> keyframes;
    engine::NativeList<AnimationTransformPlayQueue> playQueues;
    int transformLength = 0;  // transforms per component
    float time = 0.0f;        // game time of the frame

    /// index = component id * transformLength + the transform's place in its component.
    void Execute(int index, engine::Transform& transform) const;

    /// Transform t's pose in a clip at time a (wrapped by the clip), the current values as defaults.
    AnimationTransformPose GetPose(int clipIndex, int t, float a, const AnimationTransformPose& current) const;
};

}  // namespace brenmoor
