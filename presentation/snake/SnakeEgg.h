#pragma once
// The egg a snake hatches from: it stands at the model's egg position and plays an appear,
// an idle and a hatch clip timed on the server clock, so that every client hatches the
// snake at the server's hatch time, then fades out and resets itself for the next life.
// Each egg picks clips its nearest running eggs are not playing.

#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/anim/AnimationClip.h"
#include "engine/render/Material.h"

namespace brenmoor {

class ClipAnimation;
class INetworkTime;
class SnakeModel;

class SnakeEgg : public engine::Cloneable<SnakeEgg> {
public:
    using Clip = std::shared_ptr<const engine::AnimationClip>;
    enum class PlayedClip { Appear, Idle, Hatch };

    SnakeEgg() = default;
    SnakeEgg(const SnakeEgg& other)
        : Cloneable(other),
          appearAnimations(other.appearAnimations),
          idleAnimations(other.idleAnimations),
          hatchAnimations(other.hatchAnimations),
          fadeLength(other.fadeLength),
          alphaFadeDelay(other.alphaFadeDelay),
          alphaFadeDuration(other.alphaFadeDuration),
          resetObjectPaths(other.resetObjectPaths) {}

    // The running eggs (initialised and not yet reset).
    static std::vector<SnakeEgg*>& instances();

    // Template values.
    std::vector<Clip> appearAnimations;
    std::vector<Clip> idleAnimations;
    std::vector<Clip> hatchAnimations;
    float fadeLength = 0.2f;
    float alphaFadeDelay = 0.25f;
    float alphaFadeDuration = 0.5f;
    // Child paths of the objects switched off when the egg is reset.
    std::vector<std::string> resetObjectPaths;

    Clip appearAnimationPlayed;
    Clip idleAnimationPlayed;
    Clip hatchAnimationPlayed;

    void Awake() override;
    void OnDestroy() override;

    void SetSnakeModel(SnakeModel* model);
    void Initialize();
    void Reset();
    void FadeEgg();
    std::vector<SnakeEgg*> FindClosestEggs(int count) const;
    Clip TrySelectAnimationClipNotPlayedByClosestEggs(const std::vector<Clip>& clips, PlayedClip which) const;

    float serverHatchTime() const { return serverHatchTime_; }
    ClipAnimation* eggAnimation() const { return eggAnimation_; }
    const std::vector<std::shared_ptr<engine::Material>>& materials() const { return materials_; }

private:
    engine::Routine Hatch();
    engine::Routine WaitUntilServerTime(float serverTime) const;
    float ServerNow() const;
    void ResetEggColor();
    void RemoveFromInstances();

    ClipAnimation* eggAnimation_ = nullptr;
    std::vector<engine::GameObject*> resetObjects_;
    SnakeModel* snakeModel_ = nullptr;
    const INetworkTime* networkTime_ = nullptr;
    float serverHatchTime_ = 0.0f;
    std::vector<std::shared_ptr<engine::Material>> materials_;
    bool awake_ = false;
};

}  // namespace brenmoor
