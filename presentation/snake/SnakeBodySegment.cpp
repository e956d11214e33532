/*
 * Gathers a body piece's bones, animations and instance materials once each and serves later calls
 * from the stored lists. A flag per list, not its emptiness, marks it as gathered, so a piece
 * without bones or animations is not searched again. Speed, offset and time all go through one
 * visitor over the live animation states, while colour ends up on the instance materials.
 */
#include "presentation/snake/SnakeBodySegment.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/tween/Tweens.h"
#include "presentation/obstacles/MaterialProperties.h"
#include "presentation/preload/ISnakeSkinLoader.h"
#include "presentation/snake/ClipAnimation.h"
#include "presentation/snake/SnakeSkinUtils.h"

namespace brenmoor {

// Bones and animations are found up front; the instance materials wait for the first call of
// materials().
void SnakeBodySegment::Awake() {
    (void)bones();
    GatherAnimationStates();
}

void SnakeBodySegment::OnEnable() {
    GatherAnimationStates();
    // Puts the states back at the stored offset each time the piece is enabled, 0 when none was
    // ever set.
    ForEachAnimationState([this](ClipAnimationState& state) { state.SetNormalizedTime(animationOffset_); });
}

void SnakeBodySegment::OnDestroy() {
    // Tweens that target a material are stopped before this list lets go of it.
    for (const auto& material : materials_) engine::Tweens::Kill(material.get());
    materials_.clear();
}

const std::vector<engine::Transform*>& SnakeBodySegment::bones() {
    if (!bonesResolved_) {
        bonesResolved_ = true;
        bones_.clear();
        for (const std::string& path : bonePaths) {
            // An empty path stands for the segment's own root. A path that finds nothing is
            // skipped, so later bones move down an index: of three paths with the second missing,
            // the third becomes bone 1 and boneCount() is 2.
            engine::Transform* bone = path.empty() ? &transform() : transform().Find(path);
            if (bone != nullptr) bones_.push_back(bone);
        }
    }
    return bones_;
}

engine::Transform& SnakeBodySegment::cachedTransform() { return transform(); }

const std::vector<std::shared_ptr<engine::Material>>& SnakeBodySegment::materials() {
    if (!materialsGathered_) {
        materialsGathered_ = true;
        materials_ = MaterialProperties::GetInstanceMaterials(gameObject());
    }
    return materials_;
}

void SnakeBodySegment::GatherAnimationStates() {
    if (animationsGathered_) return;
    animationsGathered_ = true;
    for (ClipAnimation* animation : gameObject().GetComponentsInChildren<ClipAnimation>(true))
        animations_.emplace_back(animation);
}

template <typename Visit>
void SnakeBodySegment::ForEachAnimationState(Visit&& visit) {
    for (const auto& animation : animations_) {
        ClipAnimation* live = animation.Get();
        // The references are weak, so an animation destroyed since gathering is passed over.
        if (live == nullptr) continue;
        for (ClipAnimationState state : live->states()) visit(state);
    }
}

void SnakeBodySegment::SetDescription(const SnakeSegmentDescription* segment, const SnakeSkinColorDescription* color,
                                      const ISnakeSkinLoader* skinLoader) {
    SetDescription(segment, color);
    if (skinLoader == nullptr) return;
    engine::Texture* gradient = skinLoader->GetColorGradient(color);
    // A null from the loader means it has no gradient for this colour, and a plain one is used
    // instead.
    ApplyColor(gradient != nullptr ? gradient : SnakeSkinUtils::PlainColorGradient(color));
}

void SnakeBodySegment::SetDescription(const SnakeSegmentDescription* segment, const SnakeSkinColorDescription* color) {
    segmentDescription = segment;
    colorDescription = color;
}

void SnakeBodySegment::ApplyColor(engine::Texture* gradient) {
    MaterialProperties::ApplyGradient(gradient, materials());
}

void SnakeBodySegment::SetAnimationSpeed(float speed) {
    GatherAnimationStates();
    ForEachAnimationState([speed](ClipAnimationState& state) { state.SetSpeed(speed); });
}

void SnakeBodySegment::SetAnimationOffset(float value) {
    animationOffset_ = value;
    GatherAnimationStates();
    ForEachAnimationState([value](ClipAnimationState& state) { state.SetNormalizedTime(value); });
}

float SnakeBodySegment::currentAnimationTime() {
    GatherAnimationStates();
    float first = -1.0f;
    bool found = false;
    ForEachAnimationState([&](ClipAnimationState& state) {
        // The visitor cannot stop early, so the flag keeps the first state's time while the rest
        // are still visited.
        if (!found) first = state.normalizedTime();
        found = true;
    });
    return first;
}

void SnakeBodySegment::SetActive(bool active) {
    if (gameObject().activeSelf() != active) gameObject().SetActive(active);
}

SnakeBodySegmentInfo SnakeBodySegment::GetInfo(int boneIndex) {
    int count = boneCount();
    // Passes the number of steps from first bone to last: 5 bones give 4. Without bones it is 0,
    // not -1.
    return SnakeBodySegmentInfo(boneIndex, count > 0 ? count - 1 : 0, 0.0f);
}

}  // namespace brenmoor
