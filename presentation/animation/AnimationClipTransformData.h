#pragma once
// A pre-baked clip for the transform animation library: for named child transforms, curves
// of local position, local rotation (as a quaternion) and local scale.

#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"

namespace brenmoor {

struct AnimationCurveBinding {
    std::string path;          // the transform's path
    std::string propertyName;  // "m_LocalPosition.x" ... "m_LocalScale.z"
    engine::AnimationCurve animationCurve;
};

struct AnimationClipTransformData {
    // Bindings of one path are consecutive.
    std::vector<AnimationCurveBinding> animationCurveBindings;
    float length = 0.0f;
    engine::WrapMode wrapMode = engine::WrapMode::Default;
};

}  // namespace brenmoor
