#pragma once
// The curves and keyframes of one list of clips, copied once into flat native arrays that
// every component playing that list shares, and the registry that builds them.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/native/NativeArray.h"
#include "presentation/animation/AnimationClipTransformData.h"
#include "presentation/animation/AnimationCurveValueType.h"

namespace brenmoor {

namespace engine {
class Transform;
}

struct AnimationClipValueTypeGroup {
    engine::NativeArray<AnimationClipValueType> clips;
    engine::NativeArray<AnimationCurveValueType> curves;
    engine::NativeArray<engine::Keyframe> keyframes;

    /// Binds each clip's paths to the transforms by name (a path ends with its transform's
    /// name; the first transform when none matches).
    static AnimationClipValueTypeGroup Create(
        const std::vector<std::shared_ptr<const AnimationClipTransformData>>& clips,
        const std::vector<std::string>& transformNames, engine::Allocator allocator);
    /// The same three arrays.
    bool operator==(const AnimationClipValueTypeGroup& other) const;
    void Dispose();
};

class AnimationClipValueTypeGroupRegistry {
public:
    AnimationClipValueTypeGroupRegistry() = default;
    AnimationClipValueTypeGroupRegistry(const AnimationClipValueTypeGroupRegistry&) = delete;
    AnimationClipValueTypeGroupRegistry& operator=(const AnimationClipValueTypeGroupRegistry&) = delete;
    ~AnimationClipValueTypeGroupRegistry() { Dispose(); }

    /// The group of that clip list bound to those transform names: the one built before for
    /// the same clips and names, else a new one (persistent arrays).
    AnimationClipValueTypeGroup GetAnimationClips(
        const std::vector<std::shared_ptr<const AnimationClipTransformData>>& clipsData,
        const std::vector<engine::Transform*>& transforms);
    std::size_t size() const { return clipGroups.size(); }
    void Dispose();

    // Keyed by content: the clips (by identity) and the transform names, so that lists that
    // differ in either never share bindings.
    struct Key {
        std::vector<std::shared_ptr<const AnimationClipTransformData>> clips;  // held: no address is reused
        std::vector<std::string> transformNames;
        auto operator<=>(const Key&) const = default;
    };
    std::map<Key, AnimationClipValueTypeGroup> clipGroups;
};

}  // namespace brenmoor
