/*
 * Flattens clips into three arrays for the animation job and shares the result between equal
 * requests. A clip points to a block of curves with kProperties slots for each transform, and a
 * curve points to a range of the common keyframe array. Create builds everything in growing
 * vectors first and copies them into native arrays at the end, when the sizes are known. The
 * registry calls it only when its map has no entry for the same clips and transform names.
 */
#include "presentation/animation/AnimationClipValueTypeGroup.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace brenmoor {

namespace {

constexpr int kProperties = AnimationClipValueType::TRANSFORM_PROPERTY_COUNT;

// Names are compared with the end of the path, and the first match in list order wins, so the
// order of names matters. A path that matches none gets index 0.
int TransformIndexOfPath(const std::string& path, const std::vector<std::string>& names) {
    for (std::size_t j = 0; j < names.size(); ++j)
        if (path.ends_with(names[j])) return static_cast<int>(j);
    return 0;
}

}  // namespace

AnimationClipValueTypeGroup AnimationClipValueTypeGroup::Create(
    const std::vector<std::shared_ptr<const AnimationClipTransformData>>& clipsData,
    const std::vector<std::string>& transformNames, engine::Allocator allocator) {
    std::vector<AnimationClipValueType> clips;
    std::vector<AnimationCurveValueType> curves;
    std::vector<engine::Keyframe> keyframes;
    const int transformCount = static_cast<int>(transformNames.size());
    for (const auto& data : clipsData) {
        AnimationClipValueType clip;
        // Each clip reserves its full block whether or not it has bindings. With 2 transforms,
        // clip 0 starts at slot 0 and clip 1 at 2 * kProperties, and slots without a binding keep
        // a default curve.
        clip.curvesIndex = static_cast<std::int32_t>(curves.size());
        curves.resize(curves.size() + static_cast<std::size_t>(transformCount * kProperties));
        // A null clip still yields an entry with default values, so clip indexes match the
        // positions in clipsData.
        if (data != nullptr) {
            const auto& bindings = data->animationCurveBindings;
            for (std::size_t b = 0; b < bindings.size();) {
                // One run of bindings of the same path.
                const std::string& path = bindings[b].path;
                const int j = TransformIndexOfPath(path, transformNames);
                for (; b < bindings.size() && bindings[b].path == path; ++b) {
                    const int property = AnimationClipValueType::PropertyIndex(bindings[b].propertyName);
                    // Unknown property names are skipped, and with no transforms the clip has no
                    // slots to write to.
                    if (property < 0 || transformCount == 0) continue;
                    const engine::AnimationCurve& source = bindings[b].animationCurve;
                    // The curve keeps its keys sorted by time.
                    AnimationCurveValueType curve;
                    // The range is half-open: if 10 keys are stored already and this curve has 4,
                    // it gets start 10 and end 14.
                    curve.keysStartIndex = static_cast<std::int32_t>(keyframes.size());
                    keyframes.insert(keyframes.end(), source.keys().begin(), source.keys().end());
                    curve.keysEndIndex = static_cast<std::int32_t>(keyframes.size());
                    curve.preWrapMode = source.preWrapMode;
                    curve.postWrapMode = source.postWrapMode;
                    // The slot is found by transform and then property: for transform 1 and
                    // property 2 it is curvesIndex + kProperties + 2. A later binding for the same
                    // slot replaces the earlier curve.
                    curves[static_cast<std::size_t>(clip.curvesIndex + kProperties * j + property)] = curve;
                }
            }
            clip.length = data->length;
            clip.wrapMode = data->wrapMode;
        }
        clips.push_back(clip);
    }
    AnimationClipValueTypeGroup group;
    group.clips =
        engine::NativeArray<AnimationClipValueType>(std::span<const AnimationClipValueType>(clips), allocator);
    group.curves =
        engine::NativeArray<AnimationCurveValueType>(std::span<const AnimationCurveValueType>(curves), allocator);
    group.keyframes = engine::NativeArray<engine::Keyframe>(std::span<const engine::Keyframe>(keyframes), allocator);
    return group;
}

// Groups are equal when they refer to the same memory, not when their contents match, so two
// separate builds from the same clips differ if they hold data.
bool AnimationClipValueTypeGroup::operator==(const AnimationClipValueTypeGroup& other) const {
    auto same = [](const auto& a, const auto& b) {
        return a.IsCreated() == b.IsCreated() && (!a.IsCreated() || a.GetUnsafePtr() == b.GetUnsafePtr());
    };
    return same(clips, other.clips) && same(curves, other.curves) && same(keyframes, other.keyframes);
}

void AnimationClipValueTypeGroup::Dispose() {
    clips.Dispose();
    curves.Dispose();
    keyframes.Dispose();
}

// The key holds transform names, not the transforms themselves, so two characters with the same
// clips and the same names in the same order share one group. The registry disposes of the groups,
// so a user of the result shouldn't.
AnimationClipValueTypeGroup AnimationClipValueTypeGroupRegistry::GetAnimationClips(
    const std::vector<std::shared_ptr<const AnimationClipTransformData>>& clipsData,
    const std::vector<engine::Transform*>& transforms) {
    Key key;
    for (const auto& clip : clipsData) key.clips.push_back(clip);
    for (const engine::Transform* t : transforms) key.transformNames.push_back(t ? t->gameObject().name() : "");
    auto found = clipGroups.find(key);
    if (found != clipGroups.end()) return found->second;
    AnimationClipValueTypeGroup group =
        AnimationClipValueTypeGroup::Create(clipsData, key.transformNames, engine::Allocator::Persistent);
    // The key is moved only here, after Create has read its transform names.
    clipGroups.emplace(std::move(key), group);
    return group;
}

// Clearing the map along with the memory means a later request builds a new group instead of
// finding a disposed one.
void AnimationClipValueTypeGroupRegistry::Dispose() {
    for (auto& [key, group] : clipGroups) group.Dispose();
    clipGroups.clear();
}

}  // namespace brenmoor
