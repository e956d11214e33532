/*
 * Turns a time into the value of one property of one transform. WrapTime brings a clip's running
 * time into the clip's length; Evaluate then applies the curve's own wrap modes to that result and
 * solves the cubic segment around it. PropertyIndex gives a bound name its place in a transform's
 * block of ten curves. The curve records hold indices, not keys, so Evaluate must get the keyframe
 * array those indices were made for.
 */
#include "presentation/animation/AnimationCurveValueType.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include <glm/matrix.hpp>

#include "core/utils/MathUtils.h"

namespace brenmoor {

namespace {

using engine::WrapMode;

// A triangle wave between 0 and length. With length 2 the period is 4, so x = 5 folds to 1 and
// gives 2 - |1 - 2| = 1. Using floor also folds negative x into the period; the clamp catches
// rounding at its ends.
float PingPong(float x, float length) {
    const float period = 2.0f * length;
    return length - std::fabs(std::clamp(x - period * std::floor(x / period), 0.0f, period) - length);
}

// Loop and ping-pong of a span without length have nowhere to go: the span's start.
float Repeat(float x, float length, WrapMode mode) {
    if (!(length > 0.0f)) return 0.0f;
    return mode == WrapMode::Loop ? MathUtils::Modulo(x, length) : PingPong(x, length);
}

}  // namespace

// Written row by row; glm keeps columns.
const glm::mat4 AnimationCurveValueType::curveMatrix =
    glm::transpose(glm::mat4(1, 0, 0, 0, -3, 3, 0, 0, 3, -6, 3, 0, -1, 3, -3, 1));
const glm::mat3 AnimationCurveValueType::curveMatrixPrime = glm::transpose(glm::mat3(1, 0, 0, -2, 2, 0, 1, -2, 1));

int AnimationClipValueType::PropertyIndex(std::string_view name) {
    // The order must match the LOCAL_*_INDEX constants, because the position in this table is the
    // index returned.
    static constexpr std::array<std::string_view, TRANSFORM_PROPERTY_COUNT> names{
        "m_LocalPosition.x", "m_LocalPosition.y", "m_LocalPosition.z", "m_LocalRotation.x", "m_LocalRotation.y",
        "m_LocalRotation.z", "m_LocalRotation.w", "m_LocalScale.x",    "m_LocalScale.y",    "m_LocalScale.z"};
    for (int i = 0; i < TRANSFORM_PROPERTY_COUNT; ++i)
        if (names[static_cast<std::size_t>(i)] == name) return i;
    return -1;
}

// Times up to the length pass through unchanged, negative ones included, which leaves those to the
// curve's pre-wrap mode. A looping clip of length 2 turns 5 into 1 but keeps exactly 2.
float AnimationClipValueType::WrapTime(float a) const {
    const float l = length;
    if (a <= l) return a;
    switch (wrapMode) {
        case WrapMode::Default: return l;
        case WrapMode::Once: return 0.0f;
        case WrapMode::Loop: return l > 0.0f ? std::fmod(a, l) : 0.0f;
        case WrapMode::PingPong: return l > 0.0f ? PingPong(a, l) : 0.0f;
        case WrapMode::ClampForever: return l;
    }
    return a;
}

float AnimationCurveValueType::Evaluate(const engine::NativeArray<engine::Keyframe>& keyframes, float x,
                                        float defaultValue) const {
    // An end of 0 marks an unbound property whatever the start is; an empty range is treated the
    // same.
    if (keysEndIndex == 0 || keysEndIndex <= keysStartIndex) return defaultValue;
    const engine::Keyframe* keys = keyframes.GetUnsafePtr();
    const int start = keysStartIndex, end = keysEndIndex;
    // One key has no segment: it holds its value.
    if (end - start == 1) return keys[start].value;

    const float first = keys[start].time;
    const float last = keys[end - 1].time;
    const float span = last - first;
    // The pre-wrap starts below 0, not below the first key.
    if (x < 0.0f) {
        switch (preWrapMode) {
            case WrapMode::Default:
            case WrapMode::Once:
            case WrapMode::ClampForever: x = 0.0f; break;
            case WrapMode::Loop:
            case WrapMode::PingPong: x = Repeat(x, span, preWrapMode); break;
        }
    } else if (x > last) {
        switch (postWrapMode) {
            case WrapMode::Default:
            case WrapMode::ClampForever: x = last; break;
            case WrapMode::Once: x = 0.0f; break;
            case WrapMode::Loop:
            case WrapMode::PingPong: x = Repeat(x, span, postWrapMode); break;
        }
    }

    // The first key not earlier than x (an exact match is its own index).
    int lo = start, hi = end;
    // The binary search relies on keys sorted by time.
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        if (keys[mid].time < x) {
            lo = mid + 1;
        } else {
            hi = mid;
        }
    }
    int index = lo;
    // Keeps index - 1 and index both inside the range: a time at or before the first key uses the
    // first segment, one past the last key the last segment.
    if (index == start) index = start + 1;
    if (index == end) index = end - 1;
    const engine::Keyframe& k0 = keys[index - 1];
    const engine::Keyframe& k1 = keys[index];

    // A non-finite tangent on either side makes the segment a step that holds the left key's
    // value.
    if (!std::isfinite(k0.outTangent) || !std::isfinite(k1.inTangent)) return k0.value;
    const float dt = k1.time - k0.time;
    // Two keys at one time leave no width to divide by below.
    if (!(dt > 0.0f)) return k1.value;
    const float w0 = k0.HasOutWeight() ? k0.outWeight : engine::Keyframe::DEFAULT_WEIGHT;
    const float w1 = k1.weightedMode != engine::WeightedMode::None ? k1.inWeight : engine::Keyframe::DEFAULT_WEIGHT;
    // A weight is the handle's share of the segment's width. With k0 at time 0, dt = 3 and w0 =
    // 1/3, the first handle lies at time 1 and is raised by 1 * outTangent.
    const std::array<float, 4> xs{k0.time, k0.time + dt * w0, k1.time - dt * w1, k1.time};
    const std::array<float, 4> ys{k0.value, k0.value + w0 * dt * k0.outTangent, k1.value - w1 * dt * k1.inTangent,
                                  k1.value};
    // Time is itself a cubic in t, so the t that belongs to x is solved first and the value read
    // at that t.
    const float t = engine::SolveBezierParameter(xs, x, (x - k0.time) / dt);
    return engine::EvaluateBezier(ys, t);
}

}  // namespace brenmoor
