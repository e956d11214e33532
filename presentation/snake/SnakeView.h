#pragma once
// Presents one snake of a match: the head, the body of rigged segments placed by worker
// jobs, the egg it hatches from, the speed-up trail, and its effects and sounds (glow, white
// flash, ghost mode, death fade, eaten objects pulled into the mouth, the sliding and
// speeding loop, the pick-up sound). The snake manager drives it each frame: DoCallbacks
// after the model update, UpdateVisibility and DoLateUpdate in the late update, and
// DoPostLateUpdate once the body jobs are complete.

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/audio/AudioClip.h"
#include "engine/jobs/JobHandle.h"
#include "engine/native/NativeSlice.h"
#include "engine/tween/Tween.h"
#include "presentation/obstacles/FadingMaterial.h"
#include "presentation/snake/ScrollingCombatText.h"
#include "presentation/snake/SnakeBody.h"
#include "presentation/snake/SnakeTrail.h"
#include "simulation/audio/IAudioPlayer.h"
#include "simulation/grids/Grid2DMaxRadiusObject.h"
#include "simulation/models/EntityViews.h"

namespace brenmoor {

namespace engine {
class Animator;
class Camera;
class GameObject;
class Transform;
}  // namespace engine
class AudioPlayer;
class ISnakeSkinLoader;
class ISnakeViewClient;
class ISuckInObject;
class ObjectTemplate;
class SnakeBody;
class SnakeEgg;
class ScrollingCombatTextPool;
class SnakeModel;
class SnakeScrollingCombatText;
class SnakeTrail;

// What a view needs of its loaded skin beyond the loader's face: the egg and trail
// templates and the two loop sounds.
struct SnakeViewSkin {
    const ObjectTemplate* egg = nullptr;
    const ObjectTemplate* speedUpEffect = nullptr;
    const ObjectTemplate* speedUpHeadEffect = nullptr;
    std::shared_ptr<const engine::AudioClip> speedingSound;
    std::shared_ptr<const engine::AudioClip> slidingSound;
};

class SnakeView : public engine::Component, public ISnakeView {
public:
    static constexpr const char* EAT_PELLET_ANIMATOR_TRIGGER = "EatPellet";
    static constexpr const char* IS_SPEEDING_UP_ANIMATOR_PARAMETER = "IsSpeedingUp";
    static constexpr int PELLET_AUDIO_PLAYER_MAX_COUNT = 5;
    static constexpr float FLASH_COLOR_MULTIPLIER = 10.0f;
    static constexpr float FLASH_DURATION = 0.25f;
    static constexpr float PELLET_PICK_UP_PITCH_RESET_TIME = 0.5f;

    engine::Event<SnakeView&> DeathAnimationEndEvent;
    engine::Event<SnakeView&> HatchedEvent;
    engine::Event<bool> VisibilityUpdatedEvent;
    engine::Event<bool> IsSpeedingUpChangedEvent;

    // ---- template
    engine::Animator* headAnimator = nullptr;
    engine::Transform* headBone = nullptr;
    engine::Transform* headTransform = nullptr;
    engine::Transform* pelletAnchor = nullptr;
    std::vector<FadingRendererData> fadingRenderersData;
    std::vector<AudioPlayer*> pelletAudioPlayers;
    engine::Transform* speedUpTrailContainer = nullptr;
    float speedUpTrailGlowFactor = 2.0f;
    float speedUpTrailTransparencyFactor = 1.0f;
    // Which head and body shaders fade through which transparent ones when the snake dies,
    // and how the snake's sounds are played (none: the snake plays no sound).
    std::vector<ShaderReplacement> deathShaderReplacements;
    std::optional<AudioSourceDescription> audioSourceDescription;

    SnakeView();
    ~SnakeView() override;

    // ---- called by the snake manager
    // The combat texts over the head come from the pool (none: no combat texts).
    void SetModel(SnakeModel& model, engine::Camera* playerCamera, ISnakeViewClient* localClient,
                  const ISnakeSkinLoader* skinLoader, SnakeViewSkin skin,
                  ScrollingCombatTextPool* combatTextPool = nullptr);
    void Initialize();
    void Reset();
    void UpdateVisibility(bool visible, bool headVisible);
    bool DoLateUpdate(const engine::NativeSlice<Grid2DMaxRadiusObject>& visibleSlice, engine::JobHandle& jobHandle);
    void DoPostLateUpdate();
    void DoCallbacks();
    void EndGame();
    void TryFixPelletsInsidePelletAnchorWhenDestroyed();
    // Whether a game controller exists (the match sets it), for the anchor fix on destroy.
    static void SetGameControllerExists(bool exists);
    // Set while the view factory clones a skin to bind at once: Initialize hides the head, so a
    // skin template may build it hidden rather than show it and hide it again (main thread).
    static bool headBuiltHidden();
    static void SetHeadBuiltHidden(bool hidden);

    // ---- effects and sounds
    void PreSuckIn(ISuckInObject& suckInObject);
    void SuckIn(ISuckInObject& suckInObject, std::function<void()> callback);
    void TryPlayPelletPickUpSound(const std::shared_ptr<const engine::AudioClip>& clip);
    void OnDamageTaken();
    AudioPlayer* PlaySound(const std::shared_ptr<const engine::AudioClip>& clip, bool loop);
    bool CanPlaySound(const std::shared_ptr<const engine::AudioClip>& clip) const;
    void StartLoopAudioPlayer();
    void StopLoopAudioPlayer();
    void PauseLoopAudioPlayer();
    void UnPauseLoopAudioPlayer();

    // ---- reads
    engine::Transform* head() const { return headTransform; }
    SnakeModel* model() const { return model_; }
    bool isVisible() const { return isVisible_; }
    bool isHeadVisible() const { return isHeadVisible_; }
    bool destroyed() const { return destroyed_; }
    float frameYOffset() const;
    std::string playerName() const;
    // The player's user id; empty without a player.
    std::string playerUserId() const;
    glm::vec4 GetBodyColor() const { return baseColor_ * colorMultiplier_; }
    bool CanUpdateBody() const;
    glm::vec3 GetHeadPosition() const;
    SnakeBody* snakeBody() const { return snakeBody_ ? &*snakeBody_ : nullptr; }
    SnakeEgg* egg() const { return egg_; }
    SnakeTrail* speedUpTrail() const { return speedUpTrail_ ? &*speedUpTrail_ : nullptr; }
    SnakeScrollingCombatText* combatText() const { return combatText_ ? &*combatText_ : nullptr; }
    AudioPlayer* loopAudioPlayer() const { return loopAudioPlayer_; }
    const std::vector<AudioPlayer*>& otherAudioPlayers() const { return otherAudioPlayers_; }
    glm::vec4 baseColor() const { return baseColor_; }
    float colorMultiplier() const { return colorMultiplier_; }
    bool colorsDirty() const { return colorsDirty_; }
    bool isFlashing() const { return flashTween_ != nullptr; }
    float pelletPickUpSoundPitch() const { return pelletPickUpSoundPitch_; }
    bool eggInitialized() const { return eggInitialized_; }
    const std::vector<FadingMaterialData>& headMaterials() const { return headMaterials_; }
    const std::vector<FadingMaterial>& deathFadingMaterials() const { return deathFadingMaterials_; }
    std::size_t queuedCallbackCount() const { return callbacks_.size(); }

    void OnDestroy() override;

private:
    void Setup(ScrollingCombatTextPool* combatTextPool);
    void StopCombatTextShrink();
    void DestroyEgg();
    void CreateEgg();
    void TryHatchEgg(bool visible, bool headVisible);
    engine::Routine WaitUntilHatchedAndFireEvent();
    void TrySetGraphicsActive(bool active);
    void UpdateBody(const engine::NativeSlice<Grid2DMaxRadiusObject>& visibleSlice, engine::JobHandle& jobHandle,
                    bool& scheduled);
    void PostUpdateBody();
    void UpdateHead();
    void SetBodyActive(bool active);
    void Subscribe();
    void Unsubscribe();
    void Enqueue(std::function<void()> action);

    // model and client events
    void OnSnakeDead();
    void OnGhostModeActiveStateChanged(bool active);
    void OnSpeedingUpChanged(bool speeding);
    void OnLengthModified();
    void OnStartPelletEaten();
    void OnPause(bool paused);
    void CallbackOnLengthModified();
    void CallbackOnSpeedingUpChanged(bool speeding);

    // effects
    void TryActivateSpeedUpTrail();
    void TryDeactivateSpeedUpTrail();
    std::shared_ptr<const engine::AudioClip> GetLoopAudioClip() const;
    static void SetMaterialsColor(const std::vector<std::shared_ptr<engine::Material>>& materials,
                                  const glm::vec4& color);
    void RefreshActiveSnakeMaterialsColor();
    void RefreshAllSnakeMaterialsColor();
    void TryRefreshSnakeMaterialsColor();
    void TryFlashAllRenderersToWhite();
    void OnFlashMaterialsToWhiteCompleted();
    void KillFlash();
    engine::Routine AnimateDeath();
    void AddDeathFadingMaterials(const std::vector<std::shared_ptr<engine::Material>>& materials, int renderQueue);
    void ResetDeathFadingMaterials();

    SnakeModel* model_ = nullptr;
    engine::Camera* playerCamera_ = nullptr;
    // Read by the model's notifications, which may come from a worker job.
    std::atomic<bool> isVisible_{false};
    bool isHeadVisible_ = false;
    bool destroyed_ = false;
    SnakeEgg* egg_ = nullptr;
    // In the view itself, not each in a block of its own (views are made dozens a frame at a
    // skin change); mutable as the reads below hand them out for change, as pointers did.
    mutable std::optional<SnakeBody> snakeBody_;
    AudioPlayer* loopAudioPlayer_ = nullptr;
    mutable std::optional<SnakeTrail> speedUpTrail_;
    mutable std::optional<SnakeScrollingCombatText> combatText_;
    ISnakeViewClient* localClient_ = nullptr;
    std::mutex callbacksMutex_;
    std::vector<std::function<void()>> callbacks_;
    bool lengthCallbackQueued_ = false;
    engine::TweenPtr flashTween_;
    float lastPelletPickUpTime_ = -1e9f;
    float pelletPickUpSoundPitch_ = 1.0f;
    engine::Transform* pelletAnchorPreviousParent_ = nullptr;
    float yOffset_ = 0.0f;
    float neckYOffset_ = 0.0f;
    glm::vec4 baseColor_{1.0f};
    float colorMultiplier_ = 1.0f;
    bool colorsDirty_ = false;
    std::vector<FadingMaterialData> headMaterials_;
    std::vector<FadingMaterial> deathFadingMaterials_;
    std::vector<AudioPlayer*> otherAudioPlayers_;
    bool eggInitialized_ = false;
    const ISnakeSkinLoader* skinLoader_ = nullptr;
    SnakeViewSkin skin_;
    std::shared_ptr<const ObjectTemplate> ownEgg_, ownSpeedUpEffect_, ownSpeedUpHeadEffect_;
    // A view's handlers, in the order they are added and removed; in the view itself rather
    // than in a list of their own (views are made dozens a frame).
    static constexpr std::size_t kSubscriptionCount = 7;
    std::array<engine::Subscription, kSubscriptionCount> subscriptions_;
};

}  // namespace brenmoor
