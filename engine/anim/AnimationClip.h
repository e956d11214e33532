#pragma once
// Keyframed values of a scene object and its descendants over time: local
// position, scale and Euler rotation per axis, colour channels of the first
// IColorable component, and the active flag; plus named events at times.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationCurve.h"

namespace brenmoor::engine {

class GameObject;

enum class AnimatedProperty {
    LocalPositionX,
    LocalPositionY,
    LocalPositionZ,
    LocalScaleX,
    LocalScaleY,
    LocalScaleZ,
    LocalEulerX,
    LocalEulerY,
    LocalEulerZ,
    ColorR,
    ColorG,
    ColorB,
    ColorA,
    Active,  // > 0.5 is active
};

/// "localPosition.x", "localScale.y", "localEulerAngles.z", "color.a", "active";
/// false for an unknown name.
bool ParseAnimatedProperty(std::string_view name, AnimatedProperty& out);

struct AnimationBinding {
    std::string path;  // child path from the animated object ("" for itself, "a/b" below)
    AnimatedProperty property = AnimatedProperty::LocalPositionX;
    AnimationCurve curve;
};

struct AnimationEvent {
    float time = 0.0f;
    std::string functionName;
    float floatParameter = 0.0f;
    int intParameter = 0;
    std::string stringParameter;
};

class AnimationClip {
public:
    explicit AnimationClip(std::string name = {}) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    bool isLooping() const { return loop_; }
    void SetLooping(bool loop) { loop_ = loop; }
    /// The explicit length, or else the last key or event time.
    float length() const;
    void SetLength(float seconds) { length_ = seconds; }

    void SetCurve(std::string path, AnimatedProperty property, AnimationCurve curve);
    /// With a property name as ParseAnimatedProperty reads it; false for an unknown name.
    bool SetCurve(std::string path, std::string_view property, AnimationCurve curve);
    const std::vector<AnimationBinding>& bindings() const { return bindings_; }

    void AddEvent(AnimationEvent event);
    /// Ordered by time.
    const std::vector<AnimationEvent>& events() const { return events_; }

    /// Writes every bound value at `time` (seconds into the clip, not wrapped)
    /// onto `root` and its descendants. Paths that find no object are skipped.
    /// A rotation axis without a curve reads as 0 once any axis of that object is animated.
    void SampleAnimation(GameObject& root, float time) const {
        // A held pose of the object itself (most idle clips) is written as gathered once.
        if (heldPose_) {
            WriteHeldPose(root);
        } else {
            SampleBindings(root, time);
        }
    }
    /// Whether every bound value is the same at any time (a clip that holds a pose): sampling
    /// it needs no time.
    bool isConstant() const { return constant_; }

private:
    /// How a binding's value is found when sampling: held by its curve, taken from an earlier
    /// binding with the same curve (the axes of one scale, most often), or evaluated.
    struct BindingPlan {
        static constexpr std::int32_t kEvaluate = -1;
        static constexpr std::int32_t kHeld = -2;
        std::int32_t source = kEvaluate;  // or kHeld, or the index of the earlier binding
        float value = 0.0f;               // when held
    };
    /// Refreshes what is kept of the bindings and events: the end time, whether only the root
    /// is animated, how each binding is sampled.
    void RefreshEnd();
    float SampleBinding(std::size_t index, float time, float* sampled) const;
    void WriteHeldPose(GameObject& root) const;
    void SampleBindings(GameObject& root, float time) const;

    std::string name_;
    std::vector<AnimationBinding> bindings_;
    std::vector<AnimationEvent> events_;
    float length_ = -1.0f;
    float end_ = 0.0f;  // the last key or event time, kept as they change (players ask each frame)
    bool rootOnly_ = true;  // no binding names a child path, kept as they change
    bool constant_ = true;  // every binding held, kept as they change
    std::vector<BindingPlan> plans_;  // one per binding
    /// What a held clip of the object itself writes, gathered once (none for other clips).
    struct HeldPose;
    std::shared_ptr<const HeldPose> heldPose_;
    bool loop_ = false;
};

}  // namespace brenmoor::engine
