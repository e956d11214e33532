#pragma once
// The flat records of the transform animation library: one per clip of a group and one per
// curve, over the group's shared keyframe array. Evaluation is thread-safe (read only).

#include <cstdint>
#include <string_view>

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>

#include "engine/anim/AnimationCurve.h"
#include "engine/native/NativeArray.h"

namespace brenmoor {

struct AnimationClipValueType {
    static constexpr int LOCAL_POSITION_X_INDEX = 0;
    static constexpr int LOCAL_POSITION_Y_INDEX = 1;
    static constexpr int LOCAL_POSITION_Z_INDEX = 2;
    static constexpr int LOCAL_ROTATION_X_INDEX = 3;
    static constexpr int LOCAL_ROTATION_Y_INDEX = 4;
    static constexpr int LOCAL_ROTATION_Z_INDEX = 5;
    static constexpr int LOCAL_ROTATION_W_INDEX = 6;
    static constexpr int LOCAL_SCALE_X_INDEX = 7;
    static constexpr int LOCAL_SCALE_Y_INDEX = 8;
    static constexpr int LOCAL_SCALE_Z_INDEX = 9;
    static constexpr int TRANSFORM_PROPERTY_COUNT = 10;

    std::int32_t curvesIndex = 0;  // the clip's first curve; property k of transform j at + 10 j + k
    float length = 0.0f;
    engine::WrapMode wrapMode = engine::WrapMode::Default;

    /// The property index of a bound name; -1 for any other name.
    static int PropertyIndex(std::string_view propertyName);
    /// A time into the clip wrapped by its wrap mode and length.
    float WrapTime(float time) const;
};

struct AnimationCurveValueType {
    std::int32_t keysStartIndex = 0;  // the curve's keys are [start, end) of the keyframe array
    std::int32_t keysEndIndex = 0;    // 0: an unbound property
    engine::WrapMode preWrapMode = engine::WrapMode::Default;
    engine::WrapMode postWrapMode = engine::WrapMode::Default;

    /// Four cubic Bezier control values to power-basis coefficients (rows as written).
    static const glm::mat4 curveMatrix;
    /// The same for three quadratic control values.
    static const glm::mat3 curveMatrixPrime;

    /// The curve at x; `defaultValue` for an unbound property.
    float Evaluate(const engine::NativeArray<engine::Keyframe>& keyframes, float x, float defaultValue) const;
};

static_assert(sizeof(engine::Keyframe) == 28, "keyframes are flat records");

}  // namespace brenmoor
