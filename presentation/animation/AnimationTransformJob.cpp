/*
 * Computes one transform's pose for one frame and writes it. Execute splits the flat index into a
 * component and a transform, asks the component's queue which slot is due, and has GetPose sample
 * that slot's clip. While slot 1 fades in, slot 0 is sampled as well and the two poses are
 * blended.
 */
#include "presentation/animation/AnimationTransformJob.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "engine/Transform.h"

namespace brenmoor {

AnimationTransformPose AnimationTransformJob::GetPose(int clipIndex, int t, float a,
                                                      const AnimationTransformPose& current) const {
    using C = AnimationClipValueType;
    const AnimationClipValueType& clip = clips[clipIndex];
    const float x = clip.WrapTime(a);
    // Curves lie in blocks of ten per transform: with curvesIndex 40 and t = 2, the block starts
    // at 60 and rotation x is curve 63.
    const AnimationCurveValueType* curve = curves.GetUnsafePtr() + clip.curvesIndex + C::TRANSFORM_PROPERTY_COUNT * t;
    auto value = [&](int k, float d) { return curve[k].Evaluate(keyframes, x, d); };
    AnimationTransformPose pose;
    pose.position = {value(C::LOCAL_POSITION_X_INDEX, current.position.x),
                     value(C::LOCAL_POSITION_Y_INDEX, current.position.y),
                     value(C::LOCAL_POSITION_Z_INDEX, current.position.z)};
    // The glm constructor takes w first, while the curves are stored x, y, z, w.
    pose.rotation = glm::quat(
        value(C::LOCAL_ROTATION_W_INDEX, current.rotation.w), value(C::LOCAL_ROTATION_X_INDEX, current.rotation.x),
        value(C::LOCAL_ROTATION_Y_INDEX, current.rotation.y), value(C::LOCAL_ROTATION_Z_INDEX, current.rotation.z));
    pose.scale = {value(C::LOCAL_SCALE_X_INDEX, current.scale.x), value(C::LOCAL_SCALE_Y_INDEX, current.scale.y),
                  value(C::LOCAL_SCALE_Z_INDEX, current.scale.z)};
    return pose;
}

void AnimationTransformJob::Execute(int index, engine::Transform& transform) const {
    if (transformLength <= 0) return;
    // With 3 transforms per component, index 7 is transform 1 of component 2.
    const int component = index / transformLength;
    const int t = index % transformLength;
    const AnimationTransformPlayQueue& queue = playQueues[component];
    const float q = time - queue.startTime;
    int s = 0;
    const AnimationTransformState& state = queue.GetState(q, s);
    // A stopped or never started queue leaves the transform as it is.
    if (state.isFree()) return;
    // Read before anything is written: these values stand in for unbound properties, so writing
    // the pose back keeps them.
    const AnimationTransformPose current{transform.localPosition(), transform.localRotation(), transform.localScale()};
    const float a = q - state.startTime;
    const AnimationTransformPose pose = GetPose(state.clipIndex, t, a, current);
    // Slot 1 is due only once q reaches its start, so a is not negative there. A fade length of 0
    // therefore ends here and never reaches the division below.
    if (a >= state.fadeLength || s == 0) {
        transform.SetLocalPositionAndRotation(pose.position, pose.rotation);
        transform.SetLocalScale(pose.scale);
        return;
    }
    // Inside the cross-fade from the previous slot's clip.
    const AnimationTransformState& previous = queue.states[static_cast<std::size_t>(s - 1)];
    // The outgoing clip keeps running on its own start time during the fade instead of freezing.
    const AnimationTransformPose from =
        previous.isFree() ? current : GetPose(previous.clipIndex, t, q - previous.startTime, current);
    // At 0.1 s into a fade of 0.4 s the weight is 0.25, a quarter of the new pose.
    const float w = a / state.fadeLength;
    const float k = std::clamp(w, 0.0f, 1.0f);
    transform.SetLocalPositionAndRotation(from.position + (pose.position - from.position) * k,
                                          glm::slerp(from.rotation, pose.rotation, w));
    transform.SetLocalScale(from.scale + (pose.scale - from.scale) * k);
}

}  // namespace brenmoor
