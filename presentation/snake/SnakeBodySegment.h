#pragma once
// One rigged piece of a snake's body (a pattern segment, the filler or the tail): its
// description and colour, its bones in body order (head side first), the animation states
// of its animations and the instance materials of its renderers.

#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/render/Material.h"
#include "presentation/snake/SnakeSegmentData.h"

namespace brenmoor {

namespace engine {
class Texture;
class Transform;
}  // namespace engine
class ISnakeSkinLoader;
class ClipAnimation;
class SnakeSegmentDescription;
class SnakeSkinColorDescription;

class SnakeBodySegment : public engine::Cloneable<SnakeBodySegment> {
public:
    SnakeBodySegment() = default;
    SnakeBodySegment(const SnakeBodySegment& other)
        : Cloneable(other),
          segmentDescription(other.segmentDescription),
          colorDescription(other.colorDescription),
          bonePaths(other.bonePaths) {}

    const SnakeSegmentDescription* segmentDescription = nullptr;
    const SnakeSkinColorDescription* colorDescription = nullptr;
    // Template: the bones as child paths from the segment's root, in body order. Clones
    // find their own bones from them.
    std::vector<std::string> bonePaths;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    const std::vector<engine::Transform*>& bones();
    int boneCount() { return static_cast<int>(bones().size()); }
    engine::Transform& cachedTransform();
    const std::vector<std::shared_ptr<engine::Material>>& materials();

    // Stores both and recolours with the colour's gradient from the loader.
    void SetDescription(const SnakeSegmentDescription* segment, const SnakeSkinColorDescription* color,
                        const ISnakeSkinLoader* skinLoader);
    void SetDescription(const SnakeSegmentDescription* segment, const SnakeSkinColorDescription* color);
    void ApplyColor(engine::Texture* gradient);
    void SetAnimationSpeed(float speed);
    float animationOffset() const { return animationOffset_; }
    void SetAnimationOffset(float value);
    // The first animation state's normalised time, or -1 without one.
    float currentAnimationTime();
    void SetActive(bool active);
    SnakeBodySegmentInfo GetInfo(int boneIndex);

private:
    void GatherAnimationStates();

    std::vector<engine::Transform*> bones_;
    bool bonesResolved_ = false;
    // The animations below it, whose states it sets (asked for their states at each use).
    std::vector<engine::WeakRef<ClipAnimation>> animations_;
    template <typename Visit>
    void ForEachAnimationState(Visit&& visit);
    bool animationsGathered_ = false;
    std::vector<std::shared_ptr<engine::Material>> materials_;
    bool materialsGathered_ = false;
    float animationOffset_ = 0.0f;
};

}  // namespace brenmoor
