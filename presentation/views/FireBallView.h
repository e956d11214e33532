#pragma once
// The scene object of a flying fire ball: it follows its model each frame, shows its impact
// where the camera sees it, and at its end hides the ball and lets its trail fade before
// handing itself back. Pooled with its model.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "core/events/GameEventEnums.h"
#include "data/descriptions/AudioSourceDescription.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Routine.h"
#include "simulation/fireballs/IFireBallViewFactory.h"

namespace brenmoor {

namespace engine {
class ParticleSystem;
}
class AudioPlayer;
class FireBallModel;
class FireBallPreloader;
class ObjectTemplate;
class VisibilityChecker;

class FireBallView : public engine::Cloneable<FireBallView> {
public:
    FireBallView();
    FireBallView(const FireBallView& other);
    ~FireBallView() override;

    // ---- template (found on the object when unset: the first child is the ball)
    engine::GameObject* ball = nullptr;
    std::vector<engine::ParticleSystem*> particleSystems;
    // How the ball's sounds play; none: the ball plays no sound.
    std::optional<AudioSourceDescription> audioSourceDescription;
    // Where impact effects go; none: the scene's root.
    engine::Transform* impactParent = nullptr;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    void SetModel(FireBallModel& model, VisibilityChecker* visibilityChecker, FireBallPreloader* preloader);
    void SetOwnedModel(std::unique_ptr<FireBallModel> model, VisibilityChecker* visibilityChecker,
                       FireBallPreloader* preloader);
    void Initialize(std::uint16_t id, std::uint8_t playerId, float creationTime, const glm::vec3& startPosition,
                    const glm::vec3& direction);
    void DoUpdate();
    // Hides the ball, stops its per-frame work and emission, waits until its particles have
    // died, enables itself again and calls back with itself.
    void Destroy(std::function<void(FireBallView&)> callback);

    FireBallModel* model() const { return model_; }
    bool isEnding() const { return ending_; }
    // The impact template for a type; none (logged) for a type the description lacks.
    const ObjectTemplate* FindImpactPrefab(FireBallImpactType impactType) const;

private:
    void OnImpact(FireBallImpactType impactType);
    engine::Routine DestroyRoutine(std::function<void(FireBallView&)> callback);
    bool AnyParticleAlive() const;

    FireBallModel* model_ = nullptr;
    std::unique_ptr<FireBallModel> ownedModel_;
    VisibilityChecker* visibilityChecker_ = nullptr;
    FireBallPreloader* preloader_ = nullptr;
    AudioPlayer* audioPlayer_ = nullptr;
    engine::Transform* cachedTransform_ = nullptr;
    engine::Subscription impact_;
    bool ending_ = false;
    bool soundsStarted_ = false;
};

// Makes the ball's view for the fire-ball model's hook.
class FireBallViewFactory final : public IFireBallViewFactory {
public:
    engine::GameObject* CreateView(FireBallModel& model, engine::Transform* parent,
                                   VisibilityChecker* visibilityChecker, FireBallPreloader* preloader) override;
};

}  // namespace brenmoor
