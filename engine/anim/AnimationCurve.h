#pragma once
// A float over time through keyframes, interpolated as cubic Hermite segments
// from each key's tangents. Outside the keys the curve holds the first or last
// value. An infinite tangent makes a step (the value jumps at the next key).

#include <vector>

namespace brenmoor::engine {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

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

    /// 0 without keys.
    float Evaluate(float time) const;

private:
    std::vector<Keyframe> keys_;
};

}  // namespace brenmoor::engine
