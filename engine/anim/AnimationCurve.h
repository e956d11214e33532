#pragma once
// A float over time through keyframes, interpolated as cubic Hermite segments
// from each key's tangents. Outside the keys the curve holds the first or last
// value, or repeats with a looping wrap mode. An infinite tangent makes a step
// (the value jumps at the next key). Keys may carry Bezier weights for players
// that read the curve as data; Evaluate solves a weighted segment in time.

#include <array>
#include <vector>

namespace brenmoor::engine {

/// What happens past the ends of a clip or a curve.
enum class WrapMode : int { Default = 0, Once = 1, Clamp = 1, Loop = 2, PingPong = 4, ClampForever = 8 };

/// Which of a key's tangents use their weight (the others weigh a third of the segment).
enum class WeightedMode : int { None = 0, In = 1, Out = 2, Both = 3 };

struct Keyframe {
    static constexpr float DEFAULT_WEIGHT = 1.0f / 3.0f;

    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
    WeightedMode weightedMode = WeightedMode::None;
    float inWeight = DEFAULT_WEIGHT;
    float outWeight = DEFAULT_WEIGHT;

    bool HasOutWeight() const { return weightedMode == WeightedMode::Out || weightedMode == WeightedMode::Both; }
    bool HasInWeight() const { return weightedMode == WeightedMode::In || weightedMode == WeightedMode::Both; }
};

/// A cubic Bezier in one variable, solved for its parameter: `controls` are its
/// four control values, increasing (a curve segment's times). Answers the
/// parameter in [0, 1] where it reaches `x`: Newton steps on the squared error
/// from `guess`, then halving of the bracket the steps left, each at most 20
/// times, until the error is at most 1e-7.
float SolveBezierParameter(const std::array<float, 4>& controls, float x, float guess);
/// The Bezier of four control values at parameter t, through its power basis.
float EvaluateBezier(const std::array<float, 4>& controls, float t);

class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    static AnimationCurve Constant(float timeStart, float timeEnd, float value);
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    /// Flat tangents at both ends: eases in and out.
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);

    const std::vector<Keyframe>& keys() const { return keys_; }
    std::size_t length() const { return keys_.size(); }
    bool empty() const { return keys_.empty(); }
    /// Adds a key, keeping the keys ordered by time; returns its index.
    std::size_t AddKey(const Keyframe& key);
    std::size_t AddKey(float time, float value);
    /// Time of the last key (0 without keys).
    float EndTime() const { return keys_.empty() ? 0.0f : keys_.back().time; }

    /// 0 without keys. Loop and PingPong repeat the keys' span before the first
    /// and after the last key; every other mode holds the end value.
    float Evaluate(float time) const;
    /// Whether Evaluate answers the same bits at every time (a held value, steps between equal
    /// keys, no keys at all), and that value.
    bool IsConstant(float& value) const;
    /// The same keys, bit for bit, and the same wrap modes: the two evaluate alike at every time.
    bool SameAs(const AnimationCurve& other) const;

    WrapMode preWrapMode = WrapMode::ClampForever;
    WrapMode postWrapMode = WrapMode::ClampForever;

private:
    float EvaluateInside(float time) const;
    std::vector<Keyframe> keys_;
};

}  // namespace brenmoor::engine
