#pragma once
// A scene object animated by the transform animation library: its clips, the transforms
// they move (in the order the clips bind them) and its place in the manager's groups.

#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/anim/AnimationClip.h"
#include "presentation/animation/AnimationClipTransformData.h"

namespace brenmoor {

namespace engine {
class Transform;
}
class AnimationTransformManager;

class AnimationTransformComponent : public engine::Component {
public:
    // The engine's clips of the object; not read by this library.
    std::shared_ptr<const engine::AnimationClip> clip;
    std::vector<std::shared_ptr<const engine::AnimationClip>> clips;
    bool playAutomatically = false;
    int clipDataIndex = -1;
    std::vector<std::shared_ptr<const AnimationClipTransformData>> clipsData;
    std::vector<engine::Transform*> transforms;
    engine::WeakRef<AnimationTransformManager> animationTransformManager;
    int animationGroupId = -1;
    int animationComponentId = -1;

    /// Registers with the manager; plays clipDataIndex at once when playAutomatically.
    void Initialize(AnimationTransformManager& manager);
    /// False when the clip is not one of clipsData or the component is not registered.
    bool Play(const AnimationClipTransformData& clipData);
    /// Throws std::out_of_range ("Can't queue up more animations!") when the queue is full.
    bool CrossFadeQueued(const AnimationClipTransformData& clipData, float fadeLength);
    void Stop();

    void OnDestroy() override;

private:
    int IndexOf(const AnimationClipTransformData& clipData) const;
    bool registered() const;
};

}  // namespace brenmoor
