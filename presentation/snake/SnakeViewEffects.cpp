// The snake view's effects and sounds: glow and trail switching, colours, the damage flash,
// ghost mode, eaten objects pulled into the mouth, the death fade and the sounds.

#include "core/diagnostics/CrashlyticsLogger.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/RenderTypes.h"
#include "engine/tween/Tweens.h"
#include "presentation/audio/AudioPlayer.h"
#include "presentation/obstacles/MaterialProperties.h"
#include "presentation/snake/ISuckInObject.h"
#include "presentation/snake/SnakeBody.h"
#include "presentation/snake/SnakeBodySegment.h"
#include "presentation/snake/SnakeTrail.h"
#include "presentation/snake/SnakeView.h"
#include "simulation/snake/SnakeModel.h"

namespace brenmoor {

namespace {
// An inactive parent makes this false too, so a trigger or flag that arrives while the head is
// hidden is dropped, not kept for later.
bool AnimatorUsable(engine::Animator* animator) {
    return animator != nullptr && animator->enabled() && animator->gameObject().activeInHierarchy();
}
}  // namespace

// Moves the head animation, trail, colour and loop sound to the new speed state, and tells
// listeners last, when all of that is done.
void SnakeView::CallbackOnSpeedingUpChanged(bool speeding) {
    if (AnimatorUsable(headAnimator)) headAnimator->SetBool(IS_SPEEDING_UP_ANIMATOR_PARAMETER, speeding);
    if (speeding) {
        TryActivateSpeedUpTrail();
        const float g = speedUpTrailGlowFactor;
        // The glow factor scales all four channels and alpha takes the transparency factor on top:
        // the defaults 2.0 and 1.0 give (2, 2, 2, 2), while a transparency factor of 0.5 would
        // give an alpha of 1.
        baseColor_ = glm::vec4(g, g, g, g * speedUpTrailTransparencyFactor);
    } else {
        TryDeactivateSpeedUpTrail();
        baseColor_ = glm::vec4(1.0f);
        // TryRefreshSnakeMaterialsColor stops writing once the model no longer speeds up, so the
        // plain colour has to be written here or the glow would stay on the materials. A hidden
        // snake only records that its colours are out of date.
        if (isVisible_)
            RefreshAllSnakeMaterialsColor();
        else
            colorsDirty_ = true;
    }
    // The clip follows model_->isSpeedingUp, not the argument, so the model must have changed its
    // flag before this runs.
    if (loopAudioPlayer_ != nullptr) loopAudioPlayer_->Play(GetLoopAudioClip(), AudioType::Sound, true, 1.0f, nullptr);
    IsSpeedingUpChangedEvent(speeding);
}

void SnakeView::TryActivateSpeedUpTrail() {
    // A trail refused because of ghost mode gets another chance when OnGhostModeActiveStateChanged
    // sees the mode end with the model still speeding up.
    if (model_->ghostModeActive || !isVisible_ || !speedUpTrail_) return;
    speedUpTrail_->Activate();
}

void SnakeView::TryDeactivateSpeedUpTrail() {
    if (!speedUpTrail_) {
        CrashlyticsLogger::Log("null speedUpTrail in SnakeSkin: " + gameObject().name());
        return;
    }
    if (isVisible_) speedUpTrail_->Deactivate(true);
}

std::shared_ptr<const engine::AudioClip> SnakeView::GetLoopAudioClip() const {
    return model_ != nullptr && model_->isSpeedingUp ? skin_.speedingSound : skin_.slidingSound;
}

void SnakeView::SetMaterialsColor(const std::vector<std::shared_ptr<engine::Material>>& materials,
                                  const glm::vec4& color) {
    for (const auto& material : materials)
        if (material) MaterialProperties::SetColor(*material, color);
}

// Writes base colour times flash multiplier, so the two effects stack: a glow of 2 at a flash
// value of 10 gives 20. Until the segments are initialised nothing is written, not even to the
// head.
void SnakeView::RefreshActiveSnakeMaterialsColor() {
    if (!snakeBody_ || !snakeBody_->segmentsInitialized()) return;
    const glm::vec4 color = GetBodyColor();
    for (const FadingMaterialData& data : headMaterials_)
        if (data.material) MaterialProperties::SetColor(*data.material, color);
    for (SnakeBodySegment* segment : snakeBody_->segmentsInUse()) SetMaterialsColor(segment->materials(), color);
}

void SnakeView::RefreshAllSnakeMaterialsColor() {
    RefreshActiveSnakeMaterialsColor();
    if (!snakeBody_) return;
    // Spare segments go back to plain white, so one that left use while glowing or flashing
    // doesn't bring that tint along when it is used again.
    for (SnakeBodySegment* segment : snakeBody_->bodySegmentsUnused())
        SetMaterialsColor(segment->materials(), glm::vec4(1.0f));
}

// Writes only while a flash or speeding can be changing the colour. Whatever ends either state
// must therefore write the final colour itself, as OnFlashMaterialsToWhiteCompleted and
// CallbackOnSpeedingUpChanged do.
void SnakeView::TryRefreshSnakeMaterialsColor() {
    if (flashTween_ != nullptr || model_->isSpeedingUp) RefreshActiveSnakeMaterialsColor();
}

void SnakeView::OnDamageTaken() { TryFlashAllRenderersToWhite(); }

void SnakeView::TryFlashAllRenderersToWhite() {
    // A non-null flashTween_ marks a running flash, so further damage during it neither restarts
    // nor lengthens it.
    if (!isVisible_ || flashTween_ != nullptr) return;
    const float current = colorMultiplier_;
    // The tween changes only the multiplier; materials pick it up through the refresh methods. Two
    // loops of 0.25 s make the flash last 0.5 s.
    flashTween_ = engine::Tweens::Value(FLASH_COLOR_MULTIPLIER, current, FLASH_DURATION,
                                        [this](float value) { colorMultiplier_ = value; });
    flashTween_->SetEase(engine::Ease::OutCubic)
        .SetLoops(2, engine::LoopType::Restart)
        .SetTarget(this)
        .OnComplete([this]() { OnFlashMaterialsToWhiteCompleted(); });
}

void SnakeView::OnFlashMaterialsToWhiteCompleted() {
    flashTween_.reset();
    RefreshAllSnakeMaterialsColor();
}

void SnakeView::KillFlash() {
    // The completion handler resets flashTween_ itself, so the local copy keeps hold of the tween
    // while Kill works on it.
    if (engine::TweenPtr flash = flashTween_) {
        flash->Kill(true);
        flashTween_.reset();
    }
}

void SnakeView::OnStartPelletEaten() {
    if (AnimatorUsable(headAnimator)) headAnimator->SetTrigger(EAT_PELLET_ANIMATOR_TRIGGER);
}

void SnakeView::OnGhostModeActiveStateChanged(bool active) {
    if (pelletAnchor != nullptr && headTransform != nullptr) {
        if (active) {
            // The anchor moves directly under the head before the head's children are switched
            // off. Left beneath one of them, it would go inactive together with the objects being
            // pulled into it.
            pelletAnchorPreviousParent_ = pelletAnchor->parent();
            pelletAnchor->SetParent(headTransform, true);
        } else if (pelletAnchorPreviousParent_ != nullptr) {
            pelletAnchor->SetParent(pelletAnchorPreviousParent_, true);
        }
    }
    if (headTransform != nullptr) {
        engine::GameObject* headEffect = speedUpTrail_ ? speedUpTrail_->headEffect() : nullptr;
        for (engine::Transform* child : headTransform->children()) {
            // The anchor must stay active for eating in ghost mode, and the head effect is left to
            // the trail, which owns its state.
            if (child == pelletAnchor || (headEffect != nullptr && child == &headEffect->transform())) continue;
            child->gameObject().SetActive(!active);
        }
    }
    SetBodyActive(!active && isVisible_);
    // TryActivateSpeedUpTrail checks model_->ghostModeActive again, so the model must clear that
    // flag before it reports the end of ghost mode.
    if (active)
        TryDeactivateSpeedUpTrail();
    else if (model_->isSpeedingUp)
        TryActivateSpeedUpTrail();
}

void SnakeView::PreSuckIn(ISuckInObject& suckInObject) {
    suckInObject.OnSuckInStarting();
    engine::Transform* object = suckInObject.objectTransform();
    if (object != nullptr && pelletAnchor != nullptr) object->SetParent(pelletAnchor, true);
    model_->FireStartPelletEatenEvent();
}

void SnakeView::SuckIn(ISuckInObject& suckInObject, std::function<void()> callback) {
    engine::Transform* object = suckInObject.objectTransform();
    // Must be read before PreSuckIn, which hangs the object under the pellet anchor; read later,
    // it would give the anchor, and the object would never return to its own parent.
    engine::Transform* previousParent = object != nullptr ? object->parent() : nullptr;
    PreSuckIn(suckInObject);
    ISuckInObject* target = &suckInObject;
    // Holds plain pointers, so the eaten object, its transform and the previous parent must
    // outlive the tween.
    auto finish = [target, object, previousParent, callback = std::move(callback)]() {
        if (object != nullptr) object->SetParent(previousParent, true);
        target->OnSuckedIn();
        if (callback) callback();
    };
    // Without a transform there is nothing to move, and the callback runs before SuckIn returns.
    if (object == nullptr) {
        finish();
        return;
    }
    auto sequence = engine::Tweens::NewSequence();
    // Local zero is the anchor's own origin, so the object follows the mouth while the head moves.
    // Both tweens start at 0 and run side by side.
    sequence->Insert(0.0f, engine::Tweens::LocalMove(*object, glm::vec3(0.0f), suckInObject.duration()));
    sequence->Insert(0.0f, engine::Tweens::Scale(*object, suckInObject.endScale(), suckInObject.duration()));
    // With the view as target, the Kill in OnSnakeDead reaches this sequence too.
    sequence->SetTarget(this).OnComplete(std::move(finish));
}

bool SnakeView::CanPlaySound(const std::shared_ptr<const engine::AudioClip>& clip) const {
    return clip != nullptr && audioSourceDescription.has_value();
}

// Reuses the first free player and adds one only when none is free. The player is returned even if
// the clip can't be played, so a non-null result doesn't mean that sound started.
AudioPlayer* SnakeView::PlaySound(const std::shared_ptr<const engine::AudioClip>& clip, bool loop) {
    AudioPlayer* player = nullptr;
    for (AudioPlayer* candidate : otherAudioPlayers_) {
        if (candidate->IsFree()) {
            player = candidate;
            break;
        }
    }
    engine::GameObject& target = headTransform != nullptr ? headTransform->gameObject() : gameObject();
    if (player == nullptr) {
        player = AudioPlayer::Create(target);
        otherAudioPlayers_.push_back(player);
    }
    if (CanPlaySound(clip))
        AudioPlayer::Play(&target, player, clip, AudioType::Sound, &*audioSourceDescription, loop, 1.0f, nullptr);
    return player;
}

void SnakeView::StartLoopAudioPlayer() { loopAudioPlayer_ = PlaySound(GetLoopAudioClip(), true); }

void SnakeView::StopLoopAudioPlayer() {
    if (loopAudioPlayer_ == nullptr) return;
    loopAudioPlayer_->Stop();
    // The player stays in otherAudioPlayers_ for reuse; clearing the pointer keeps a later speed
    // change from starting the loop again.
    loopAudioPlayer_ = nullptr;
}

void SnakeView::PauseLoopAudioPlayer() {
    if (loopAudioPlayer_ != nullptr) loopAudioPlayer_->Pause();
}

void SnakeView::UnPauseLoopAudioPlayer() {
    if (loopAudioPlayer_ != nullptr) loopAudioPlayer_->UnPause();
}

void SnakeView::TryPlayPelletPickUpSound(const std::shared_ptr<const engine::AudioClip>& clip) {
    const float now = engine::Time::time();
    // Pick-ups less than 0.5 s apart climb in pitch: 1.0, 1.1, 1.2. A longer gap starts again at
    // 1.0, as does the first pick-up, because the stored time begins far in the past.
    if (now - lastPelletPickUpTime_ >= PELLET_PICK_UP_PITCH_RESET_TIME)
        pelletPickUpSoundPitch_ = 1.0f;
    else
        pelletPickUpSoundPitch_ += 0.1f;
    lastPelletPickUpTime_ = now;
    AudioPlayer* player = nullptr;
    for (AudioPlayer* candidate : pelletAudioPlayers) {
        if (candidate != nullptr && candidate->IsFree()) {
            player = candidate;
            break;
        }
    }
    // Unlike PlaySound, this never creates a player: with all of them busy the sound is dropped,
    // though the pitch step above still counts.
    if (player == nullptr) return;
    engine::GameObject& target = headTransform != nullptr ? headTransform->gameObject() : gameObject();
    if (CanPlaySound(clip) &&
        AudioPlayer::Play(&target, player, clip, AudioType::Sound, &*audioSourceDescription, false, 1.0f, nullptr))
        player->audioSource()->pitch = pelletPickUpSoundPitch_;
}

void SnakeView::OnPause(bool paused) {
    if (!paused) return;
    StopCombatTextShrink();
    TryDeactivateSpeedUpTrail();
}

void SnakeView::OnSnakeDead() {
    // Tweens end before the colours are reset, since a flash still running could write the
    // multiplier again afterwards.
    engine::Tweens::Kill(this, true);
    KillFlash();
    colorMultiplier_ = 1.0f;
    colorsDirty_ = false;
    baseColor_ = glm::vec4(1.0f);
    RefreshAllSnakeMaterialsColor();
    {
        // Notifications can come from worker jobs, hence the lock. The flag is cleared with the
        // queue because it describes an entry in it.
        std::lock_guard<std::mutex> lock(callbacksMutex_);
        callbacks_.clear();
        lengthCallbackQueued_ = false;
    }
    if (speedUpTrail_) speedUpTrail_->Deactivate(true);
    StopCombatTextShrink();
    StopLoopAudioPlayer();
    // Has to come before AnimateDeath is started, or it would stop the fade as well.
    StopAllCoroutines();
    // DeathAnimationEndEvent is raised on either path: at once when there is no visible body or
    // the coroutine doesn't start, otherwise by AnimateDeath.
    if (snakeBody_ && snakeBody_->segmentsInitialized() && isVisible_) {
        if (!StartCoroutine(AnimateDeath())) DeathAnimationEndEvent(*this);
    } else {
        DeathAnimationEndEvent(*this);
    }
}

void SnakeView::AddDeathFadingMaterials(const std::vector<std::shared_ptr<engine::Material>>& materials,
                                        int renderQueue) {
    for (const auto& material : materials) {
        if (!material) continue;
        for (const ShaderReplacement& replacement : deathShaderReplacements) {
            // The first replacement whose shader name matches wins; a material without a match
            // keeps its shader and doesn't fade.
            if (replacement.shader.name != material->shaderName) continue;
            FadingMaterial fading(material, replacement.replacementShader, renderQueue);
            fading.ApplyReplacementShader();
            deathFadingMaterials_.push_back(std::move(fading));
            break;
        }
    }
}

engine::Routine SnakeView::AnimateDeath() {
    for (const FadingMaterialData& data : headMaterials_) AddDeathFadingMaterials({data.material}, data.renderQueue);
    for (SnakeBodySegment* segment : snakeBody_->segmentsInUse())
        AddDeathFadingMaterials(segment->materials(), engine::kQueueTransparent);
    for (SnakeBodySegment* segment : snakeBody_->bodySegmentsUnused())
        AddDeathFadingMaterials(segment->materials(), engine::kQueueTransparent);
    const SnakeDescription& description = model_->description();
    const float duration = description.deathAnimationDuration;
    float elapsed = 0.0f;
    // Time is added after the wait, so the last step can pass the end: with a duration of 1 s and
    // frames of 0.4 s the curve is read at 0.4, 0.8 and 1.2. A duration of 0 skips the loop, and
    // with it the division, and raises the event immediately.
    while (elapsed < duration) {
        co_await engine::NextFrame{};
        elapsed += engine::Time::deltaTime();
        const float alpha = description.deathAlphaMultiplierAnimation.Evaluate(elapsed / duration);
        for (FadingMaterial& material : deathFadingMaterials_) material.RefreshAlpha(alpha);
    }
    DeathAnimationEndEvent(*this);
}

}  // namespace brenmoor
