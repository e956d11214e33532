/*
 * Binds a scene object to a coin model: the model's position event moves the transform, and the
 * bound description supplies the length and end scale of the flight into a mouth. Awake must run
 * before positions arrive, since it caches the transform that the handlers write to. When the
 * flight ends, an effect borrowed from the pool is placed where the coin stands.
 */
#include "presentation/views/KillCoinView.h"

#include "core/app/GameConstants.h"
#include "data/descriptions/PelletDescription.h"
#include "engine/GameObject.h"
#include "engine/particles/ParticleSystem.h"
#include "presentation/audio/AudioPlayer.h"
#include "presentation/snake/ClipAnimation.h"
#include "presentation/views/ClipUtils.h"
#include "presentation/views/ParticleSystemPool.h"
#include "simulation/models/KillCoinModel.h"

namespace brenmoor {

// Copies settings only. The animation pointer, model, subscription and audio player stay unset, so
// a copy finds its own animation in Awake and needs its own SetModel.
KillCoinView::KillCoinView(const KillCoinView& other)
    : Cloneable(other),
      IKillCoinView(),
      ISuckInObject(),
      appearAnimation(other.appearAnimation),
      idleAnimation(other.idleAnimation),
      audioSourceDescription(other.audioSourceDescription) {}

KillCoinView::KillCoinView() = default;
KillCoinView::~KillCoinView() = default;

void KillCoinView::Awake() {
    cachedTransform_ = &transform();
    if (animation == nullptr) animation = gameObject().GetComponentInChildren<ClipAnimation>(true);
}

void KillCoinView::OnDestroy() { positionChanged_.Unsubscribe(); }

void KillCoinView::SetModel(KillCoinModel& model, ICollectEffectPool* collectEffectPool) {
    positionChanged_.Unsubscribe();
    model_ = &model;
    // A pool of another kind casts to null, and OnSuckedIn then shows no effect.
    collectEffectPool_ = dynamic_cast<ParticleSystemPool*>(collectEffectPool);
    positionChanged_ = model.PositionChangedEvent.Subscribe([this] { OnPositionChanged(); });
}

void KillCoinView::SetOwnedModel(std::unique_ptr<KillCoinModel> model, ICollectEffectPool* collectEffectPool) {
    if (!model) return;
    KillCoinModel& bound = *model;
    // Unsubscribing comes first because the next assignment destroys any model owned before, whose
    // event the subscription belongs to.
    positionChanged_.Unsubscribe();
    ownedModel_ = std::move(model);
    SetModel(bound, collectEffectPool);
    OnPositionChanged();
}

void KillCoinView::OnPositionChanged() {
    if (model_ != nullptr && cachedTransform_ != nullptr) cachedTransform_->SetPosition(model_->position());
}

void KillCoinView::Reset() {
    if (animation != nullptr) animation->Stop();
    if (cachedTransform_ == nullptr) return;
    cachedTransform_->SetPositionAndRotation(GameConstants::GetGameObjectDeactivatedPosition(),
                                             glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    // The flight into the mouth changes the scale, so a reused coin must start again from one.
    cachedTransform_->SetLocalScale(glm::vec3(1.0f));
}

void KillCoinView::PlayAppearAnimation() {
    if (animation == nullptr) return;
    animation->Play(appearAnimation);
    animation->CrossFadeQueued(idleAnimation, 0.3f);
}

void KillCoinView::PlayIdleAnimation() {
    if (animation != nullptr) animation->Play(idleAnimation);
}

// True means the clip was handed to the player; the outcome of Play is not checked.
bool KillCoinView::TryPlaySound(const engine::AudioClip* clip) {
    if (clip == nullptr || !audioSourceDescription) return false;
    if (audioPlayer_ == nullptr) audioPlayer_ = gameObject().GetComponent<AudioPlayer>();
    if (audioPlayer_ == nullptr) audioPlayer_ = AudioPlayer::Create(gameObject());
    AudioPlayer::Play(&gameObject(), audioPlayer_, StoredClip(clip), AudioType::Sound, &*audioSourceDescription, false,
                      1.0f, nullptr);
    return true;
}

float KillCoinView::duration() const { return model_ != nullptr ? model_->description().suckInDuration : 0.0f; }

// Uniform on all axes: a suckInEndScale of 0.2 gives (0.2, 0.2, 0.2), and no model gives full
// size.
glm::vec3 KillCoinView::endScale() const {
    return glm::vec3(1.0f) * (model_ != nullptr ? model_->description().suckInEndScale : 1.0f);
}

// As a pellet's: the flight writes the scale the idle pose holds.
void KillCoinView::OnSuckInStarting() {
    if (animation != nullptr) animation->KeepPosing();
}

void KillCoinView::OnSuckedIn() {
    if (collectEffectPool_ == nullptr || cachedTransform_ == nullptr) return;
    // The pool may yield null. The borrowed effect is not kept, as it returns itself on stopping.
    if (engine::ParticleSystem* effect = collectEffectPool_->BorrowObject())
        effect->transform().SetPosition(cachedTransform_->position());
}

}  // namespace brenmoor
