#pragma once
// The scene object of a DeathMatch kill coin: it follows its model, plays its appear and
// idle animations and its sounds, and pops with a collect effect when it has flown into
// its collector's mouth. Pooled with its model.

#include <memory>
#include <optional>
#include <string>

#include "data/descriptions/AudioSourceDescription.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "presentation/snake/ISuckInObject.h"
#include "simulation/models/EntityViews.h"

namespace brenmoor {

namespace engine {
class AudioClip;
}
class AudioPlayer;
class ClipAnimation;
class KillCoinModel;
class ParticleSystemPool;

class KillCoinView : public engine::Cloneable<KillCoinView>, public IKillCoinView, public ISuckInObject {
public:
    KillCoinView();
    KillCoinView(const KillCoinView& other);
    ~KillCoinView() override;

    // ---- template
    ClipAnimation* animation = nullptr;
    std::string appearAnimation = "Appear";
    std::string idleAnimation = "Idle";
    // How the coin's sounds play; none: the coin plays no sound.
    std::optional<AudioSourceDescription> audioSourceDescription;

    void Awake() override;
    void OnDestroy() override;

    void SetModel(KillCoinModel& model, ICollectEffectPool* collectEffectPool) override;
    void SetOwnedModel(std::unique_ptr<KillCoinModel> model, ICollectEffectPool* collectEffectPool);
    void Reset();
    void PlayAppearAnimation();
    void PlayIdleAnimation();
    bool TryPlaySound(const engine::AudioClip* clip);

    float duration() const override;
    glm::vec3 endScale() const override;
    engine::Transform* objectTransform() override { return cachedTransform_; }
    void OnSuckedIn() override;
    void OnSuckInStarting() override;

    KillCoinModel* model() const { return model_; }

private:
    void OnPositionChanged();

    KillCoinModel* model_ = nullptr;
    std::unique_ptr<KillCoinModel> ownedModel_;
    ParticleSystemPool* collectEffectPool_ = nullptr;
    AudioPlayer* audioPlayer_ = nullptr;
    engine::Transform* cachedTransform_ = nullptr;
    engine::Subscription positionChanged_;
};

}  // namespace brenmoor
