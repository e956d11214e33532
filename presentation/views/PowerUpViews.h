#pragma once
// The views of the power-up a snake holds: a scene object under the snake view that shows
// the power-up's effects when it is used and goes away when it ends. The ghost puts a figure
// on the head and fades the body away in effects; the fire ball shows a muzzle effect at each
// shot; the magnet shows a field around the head and lets it die out.

#include <cstdint>
#include <functional>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "simulation/powerups/IPowerUpViewFactory.h"
#include "simulation/snake/SnakePosition.h"

namespace brenmoor {

namespace engine {
class Animator;
class Camera;
}  // namespace engine
class AudioPlayer;
class FireBallPowerUpDescription;
class FireBallPowerUpPreloader;
class GhostPowerUpModel;
class PowerUpModel;
class PowerUpPreloader;
class SnakeModel;
class SnakeView;

// Where power-up effects go and which camera decides whether they are seen; the match sets
// it when its level is set up.
class PowerUpViewContext {
public:
    static void Set(engine::Camera* playerCamera, engine::Transform* levelRoot);
    static engine::Camera* playerCamera();
    static engine::Transform* levelRoot();
};

class PowerUpView : public engine::Component {
public:
    PowerUpView() = default;
    PowerUpView(const PowerUpView& other) : Component(other) {}
    ~PowerUpView() override;

    // Binds the view and follows the model's used and destroyed events and the snake view's
    // visibility.
    virtual void SetModel(PowerUpModel& powerUpModel, SnakeModel* snakeModel, PowerUpPreloader* preloader);
    void OnDestroy() override;
    virtual void OnPowerUpDestroyed(PowerUpModel& powerUpModel);
    virtual void HandlePowerUpUsage() {}
    void OnPowerUpUsed(PowerUpModel& powerUpModel, SnakeModel& snakeModel);

    SnakeView* snakeView() const { return snakeView_.Get(); }
    PowerUpModel* model() const { return model_; }
    SnakeModel* snakeModel() const { return snakeModel_; }
    PowerUpPreloader* preloader() const { return preloader_; }

protected:
    void ApplyVisibility(bool visible);

    engine::WeakRef<SnakeView> snakeView_;
    PowerUpModel* model_ = nullptr;
    SnakeModel* snakeModel_ = nullptr;
    PowerUpPreloader* preloader_ = nullptr;

private:
    engine::Subscription visibility_;
    engine::Subscription used_;
    engine::Subscription destroyed_;
};

// A view of a timed power-up: a view made while the power-up runs replays its use at once.
class TimedPowerUpView : public PowerUpView {
public:
    void SetModel(PowerUpModel& powerUpModel, SnakeModel* snakeModel, PowerUpPreloader* preloader) override;
};

class GhostPowerUpView : public engine::Cloneable<GhostPowerUpView, TimedPowerUpView> {
public:
    static constexpr float VIEWPORT_OFFSET_DISAPPEAR_EFFECT = 0.1f;
    static constexpr float DISAPPEAR_EFFECTS_MAX_DELAY = 2.5f;

    GhostPowerUpView() = default;
    GhostPowerUpView(const GhostPowerUpView& other);

    float disappearNormalizedTimeThreshold = 0.7f;
    float disappearLastPhaseNormalizedTimeThreshold = 0.9f;

    void SetModel(PowerUpModel& powerUpModel, SnakeModel* snakeModel, PowerUpPreloader* preloader) override;
    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;
    void HandlePowerUpUsage() override;

    // The body positions (by their segment lengths) that get a disappear effect, one every L
    // of body length, the first on the first position.
    static std::vector<int> BodyEffectIndices(const std::vector<float>& segmentLengths, float spacing);

    engine::Transform* ghost() const;
    AudioPlayer* loopAudioPlayer() const { return loopAudioPlayer_; }
    const std::vector<SnakePosition>& bodySnakePositions() const { return bodySnakePositions_; }
    int spawnedEffectCount() const { return spawnedEffectCount_; }

private:
    void SpawnDisappearEffects();
    void OnIsUpdatedChanged(bool updated);
    void OnSpeedingUpChanged(bool speeding);
    void Unsubscribe();
    engine::Routine StartLoopLater(float delay);
    bool AnimatorActive() const;
    // The bound model as a ghost, or null when it is another kind.
    GhostPowerUpModel* ghostModel() const;

    // The model's kind cannot change while it is bound: found at SetModel, not cast each frame.
    bool modelIsGhost_ = false;
    engine::WeakRef<engine::GameObject> ghost_;
    engine::Animator* ghostAnimator_ = nullptr;
    float previousProgressTime_ = 0.0f;
    AudioPlayer* loopAudioPlayer_ = nullptr;
    std::vector<std::function<void()>> callbacks_;
    std::vector<SnakePosition> bodySnakePositions_;
    int spawnedEffectCount_ = 0;
    engine::Subscription isUpdated_;
    engine::Subscription dead_;
    engine::Subscription speeding_;
    engine::Subscription eating_;
};

class FireBallPowerUpView : public engine::Cloneable<FireBallPowerUpView, PowerUpView> {
public:
    static constexpr float VIEWPORT_OFFSET_FOR_IMPACT_EFFECT = 0.15f;

    FireBallPowerUpView() = default;
    FireBallPowerUpView(const FireBallPowerUpView& other) : Cloneable(other) {}

    void SetModel(PowerUpModel& powerUpModel, SnakeModel* snakeModel, PowerUpPreloader* preloader) override;
    void OnDestroy() override;
    void HandlePowerUpUsage() override;

    // The muzzle effect of a shot by that snake, where the player sees its head; whether one
    // was made.
    static bool TryInstantiateSnakeEffect(const FireBallPowerUpDescription& description, SnakeModel& snake,
                                          engine::Transform* levelRoot, FireBallPowerUpPreloader* preloader);

private:
    engine::Routine DestroyAtEndOfFrame();
    engine::Subscription preDestruction_;
};

class MagnetPowerUpView : public engine::Cloneable<MagnetPowerUpView, TimedPowerUpView> {
public:
    MagnetPowerUpView() = default;
    MagnetPowerUpView(const MagnetPowerUpView& other) : Cloneable(other) {}

    void SetModel(PowerUpModel& powerUpModel, SnakeModel* snakeModel, PowerUpPreloader* preloader) override;
    void Update() override;
    void LateUpdate() override;
    void HandlePowerUpUsage() override;
    void OnPowerUpDestroyed(PowerUpModel& powerUpModel) override;

    engine::GameObject* effect() const { return effect_.Get(); }
    bool isDestroyed() const { return isDestroyed_; }
    AudioPlayer* loopAudioPlayer() const { return loopAudioPlayer_; }

private:
    engine::Routine Fade();

    // As the ghost's: the model's kind, found once when it is bound.
    bool modelIsMagnet_ = false;
    engine::WeakRef<engine::GameObject> effect_;
    bool isDestroyed_ = false;
    AudioPlayer* loopAudioPlayer_ = nullptr;
};

// Makes a held power-up's view from its preloader's template under the snake view.
class PowerUpViewFactory final : public IPowerUpViewFactory {
public:
    engine::GameObject* CreateView(PowerUpModel& model, engine::Transform* parent, SnakeModel* snake,
                                   PowerUpPreloader* preloader) override;
};

}  // namespace brenmoor
