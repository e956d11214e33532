/*
 * Evaluates a float over time from keys sorted by time; the constructor and AddKey keep that
 * order, and the lookups depend on it. Evaluate folds a time outside the keys back into their span
 * when the wrap mode repeats, then EvaluateInside finds the two surrounding keys and picks a step,
 * a flat hold, a weighted Bezier or a plain Hermite blend. IsConstant mirrors those choices, so a
 * new kind of segment has to be handled in both.
 */
#include "engine/anim/AnimationCurve.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace brenmoor::engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    // Keys with equal times stay in the given order, so such a pair jumps from the earlier key's
    // value to the later one's.
    std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    return AnimationCurve({{timeStart, value, 0.0f, 0.0f}, {timeEnd, value, 0.0f, 0.0f}});
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    // Equal times would divide by zero in the slope, so a single key holding valueStart stands for
    // the curve.
    if (timeStart == timeEnd) return AnimationCurve({{timeStart, valueStart, 0.0f, 0.0f}});
    const float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
    return AnimationCurve({{timeStart, valueStart, 0.0f, slope}, {timeEnd, valueEnd, slope, 0.0f}});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) return AnimationCurve({{timeStart, valueStart, 0.0f, 0.0f}});
    return AnimationCurve({{timeStart, valueStart, 0.0f, 0.0f}, {timeEnd, valueEnd, 0.0f, 0.0f}});
}

std::size_t AnimationCurve::AddKey(const Keyframe& key) {
    // Inserting after keys of the same time matches the stable sort: adding time 1 to keys at 0, 1
    // and 2 answers index 2.
    auto it =
        std::upper_bound(keys_.begin(), keys_.end(), key.time, [](float t, const Keyframe& k) { return t < k.time; });
    return static_cast<std::size_t>(keys_.insert(it, key) - keys_.begin());
}

std::size_t AnimationCurve::AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0.0f, 0.0f}); }

namespace {

constexpr float kSolveTolerance = 1e-7f;
constexpr int kMaxSolveSteps = 20;

struct PowerBasis {
    float c0, c1, c2, c3;
    float At(float t) const { return c0 + c1 * t + c2 * (t * t) + c3 * (t * t * t); }
};

PowerBasis ToPowerBasis(const std::array<float, 4>& p) {
    return {p[0], -3.0f * p[0] + 3.0f * p[1], 3.0f * p[0] - 6.0f * p[1] + 3.0f * p[2],
            -p[0] + 3.0f * p[1] - 3.0f * p[2] + p[3]};
}

// Any mode but Loop is folded as PingPong, so the caller has to filter modes. With keys from 1 to
// 3, Loop maps 0.5 to 2.5 (fmod keeps the sign, so -0.5 gains a span) and PingPong maps 4 to 2 on
// the way back.
float Wrap(float time, float first, float last, WrapMode mode) {
    const float span = last - first;
    if (span <= 0.0f) return first;
    const float local = time - first;
    if (mode == WrapMode::Loop) {
        float r = std::fmod(local, span);
        if (r < 0.0f) r += span;
        return first + r;
    }
    // PingPong
    const float period = 2.0f * span;
    float r = std::fmod(local, period);
    if (r < 0.0f) r += period;
    return first + (span - std::fabs(r - span));
}

}  // namespace

float EvaluateBezier(const std::array<float, 4>& controls, float t) { return ToPowerBasis(controls).At(t); }

float SolveBezierParameter(const std::array<float, 4>& x, float target, float guess) {
    const PowerBasis curve = ToPowerBasis(x);
    // First and second derivative, from their own control values.
    const float a0 = 3.0f * (x[1] - x[0]), a1 = 3.0f * (x[2] - x[1]), a2 = 3.0f * (x[3] - x[2]);
    const float d0 = a0, d1 = -2.0f * a0 + 2.0f * a1, d2 = a0 - 2.0f * a1 + a2;
    const float b0 = 2.0f * (a1 - a0), b1 = 2.0f * (a2 - a1);
    float t = guess;
    float lower = 0.0f, upper = 1.0f;
    float error = std::numeric_limits<float>::max();
    for (int step = 0; step < kMaxSolveSteps && error > kSolveTolerance; ++step) {
        const float value = curve.At(t);
        const float f = value - target;
        const float slope = d0 + d1 * t + d2 * (t * t);
        const float bend = (1.0f - t) * b0 + t * b1;
        // The denominator adds a curvature term to the squared slope. A zero slope with no
        // curvature gives 0/0, which the range check below turns into the end of this loop.
        const float next = t - slope * f / (slope * slope + bend * f);
        if (!(next >= 0.0f && next <= 1.0f)) break;  // also a step that is not a number
        if (std::fabs(f) > error) break;
        error = std::fabs(f);
        // The control values increase, so a value above the target puts the solution below t. Each
        // accepted step narrows the bracket this way for the halving loop.
        const float bound = std::clamp(t, lower, upper);
        if (value > target) {
            upper = bound;
        } else {
            lower = bound;
        }
        t = next;
    }
    // Runs only when the steps above stopped short of the tolerance. Twenty halvings shrink a full
    // bracket to about a millionth, and the last midpoint is answered even if its error is still
    // larger.
    for (int step = 0; step < kMaxSolveSteps && error > kSolveTolerance; ++step) {
        t = (lower + upper) * 0.5f;
        const float value = curve.At(t);
        error = std::fabs(value - target);
        const float bound = std::clamp(t, lower, upper);
        if (value > target) {
            upper = bound;
        } else {
            lower = bound;
        }
    }
    return t;
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    if (keys_.size() > 1 && !std::isnan(time)) {
        const float first = keys_.front().time, last = keys_.back().time;
        // Only times strictly outside the keys wrap: with Loop over keys from 0 to 2, time 2
        // answers the last key, while 4 folds to 0 and answers the first.
        const WrapMode mode = time < first ? preWrapMode : (time > last ? postWrapMode : WrapMode::Default);
        if (mode == WrapMode::Loop || mode == WrapMode::PingPong) time = Wrap(time, first, last, mode);
    }
    return EvaluateInside(time);
}

bool AnimationCurve::IsConstant(float& value) const {
    if (keys_.empty()) {
        value = 0.0f;
        return true;
    }
    const float first = keys_.front().value;
    if (std::isnan(first)) return false;
    for (std::size_t i = 0; i < keys_.size(); ++i) {
        // Bit for bit: a segment answers one of its own keys' values, and 0 and -0 differ.
        if (std::bit_cast<std::uint32_t>(keys_[i].value) != std::bit_cast<std::uint32_t>(first)) return false;
        if (i == 0) continue;
        // Each segment must answer a key's value as EvaluateInside does: no span, a step or a flat segment.
        const Keyframe& a = keys_[i - 1];
        const Keyframe& b = keys_[i];
        if (b.time - a.time <= 0.0f) continue;
        if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) continue;
        if (a.outTangent == 0.0f && b.inTangent == 0.0f) continue;
        // Equal values are not enough: keys of value 1 at times 0 and 1, with an out tangent of 1
        // and an in tangent of 0, reach 1.125 halfway.
        return false;
    }
    value = first;
    return true;
}

bool AnimationCurve::SameAs(const AnimationCurve& other) const {
    static_assert(sizeof(Keyframe) == 7 * sizeof(float), "keys compare as their bytes: no padding");
    return preWrapMode == other.preWrapMode && postWrapMode == other.postWrapMode &&
           keys_.size() == other.keys_.size() &&
           (keys_.empty() || std::memcmp(keys_.data(), other.keys_.data(), keys_.size() * sizeof(Keyframe)) == 0);
}

float AnimationCurve::EvaluateInside(float time) const {
    // Needs at least one key. This check and the next leave only times strictly between the ends,
    // so the search below finds a key that has a predecessor.
    if (std::isnan(time) || time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    auto next =
        std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    const float span = b.time - a.time;
    if (span <= 0.0f) return b.value;
    if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;
    // A flat segment holds its value exactly: the blend below would wobble by a rounding step
    // from one time to the next, and every holder of the value would see a change.
    if (a.value == b.value && a.outTangent == 0.0f && b.inTangent == 0.0f) return a.value;
    if (a.HasOutWeight() || b.HasInWeight()) {
        const float w0 = a.HasOutWeight() ? a.outWeight : Keyframe::DEFAULT_WEIGHT;
        const float w1 = b.HasInWeight() ? b.inWeight : Keyframe::DEFAULT_WEIGHT;
        // Weights are fractions of the span. Time is itself a Bezier here, so its parameter must
        // be solved before the value can be read; the linear guess already fits when both weights
        // are a third.
        const std::array<float, 4> xs{a.time, a.time + span * w0, b.time - span * w1, b.time};
        const std::array<float, 4> ys{a.value, a.value + w0 * span * a.outTangent, b.value - w1 * span * b.inTangent,
                                      b.value};
        return EvaluateBezier(ys, SolveBezierParameter(xs, time, (time - a.time) / span));
    }
    const float t = (time - a.time) / span;
    const float t2 = t * t;
    const float t3 = t2 * t;
    const float h00 = 2.0f * t3 - 3.0f * t2 + 1.0f;
    const float h10 = t3 - 2.0f * t2 + t;
    const float h01 = -2.0f * t3 + 3.0f * t2;
    const float h11 = t3 - t2;
    // Tangents are slopes per unit of time while t runs from 0 to 1, hence the factor span.
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

}  // namespace brenmoor::engine
