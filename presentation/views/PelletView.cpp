/*
 * Ties a pooled scene object to a pellet model: binding subscribes to the model's position event
 * and at once copies the current position to the transform. Awake fills in whichever parts the
 * template left unset. The model's description also supplies the time and end scale of the flight
 * into a mouth, with neutral values while no model is bound.
 */
#include "presentation/views/PelletView.h"

#include "core/app/GameConstants.h"
#include "data/descriptions/PelletDescription.h"
#include "engine/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "presentation/audio/AudioPlayer.h"
#include "presentation/snake/ClipAnimation.h"
#include "presentation/views/ClipUtils.h"
#include "simulation/models/PelletModel.h"

namespace brenmoor {

// The animation, audio player and renderers are left out because they belong to the source object;
// Awake finds the copy's own. Model and subscription are not shared either.
PelletView::PelletView(const PelletView& other)
    : Cloneable(other),
      IPelletView(),
      ISuckInObject(),
      appearAnimationName(other.appearAnimationName),
      defaultAnimationName(other.defaultAnimationName),
      audioSourceDescription(other.audioSourceDescription),
      audioPlayerOnFirstSound(other.audioPlayerOnFirstSound) {}

PelletView::PelletView() = default;
PelletView::~PelletView() = default;

void PelletView::Awake() {
    cachedTransform_ = &transform();
    if (animation == nullptr) animation = gameObject().GetComponentInChildren<ClipAnimation>(true);
    // With audioPlayerOnFirstSound set the search is skipped, and PlaySound makes the player when
    // needed.
    if (audioPlayer == nullptr && !audioPlayerOnFirstSound)
        audioPlayer = gameObject().GetComponentInChildren<AudioPlayer>(true);
    if (renderers.empty()) renderers = gameObject().GetComponentsInChildren<engine::Renderer>(true);
}

void PelletView::OnDestroy() { Unsubscribe(); }

void PelletView::Unsubscribe() { positionChanged_.Unsubscribe(); }

void PelletView::SetModel(PelletModel& model) {
    // Dropping the old subscription first means a rebound view follows only the new model.
    Unsubscribe();
    model_ = &model;
    positionChanged_ = model.PositionChangedEvent.Subscribe([this] { OnPositionChanged(); });
    OnPositionChanged();
}

void PelletView::SetOwnedModel(std::unique_ptr<PelletModel> model) {
    if (!model) return;
    PelletModel& bound = *model;
    // The assignment below destroys a previously owned model, so the view lets go of its event
    // beforehand. The reference taken above stays valid, since moving the pointer does not move
    // the model.
    Unsubscribe();
    ownedModel_ = std::move(model);
    SetModel(bound);
}

void PelletView::OnPositionChanged() {
    if (model_ != nullptr && cachedTransform_ != nullptr) cachedTransform_->SetPosition(model_->position());
}

void PelletView::Reset() {
    if (animation != nullptr) animation->Stop();
    // Parks the pellet at the shared deactivated position with no rotation. The model stays bound,
    // so its next position event moves the object back.
    if (cachedTransform_ != nullptr)
        cachedTransform_->SetPositionAndRotation(GameConstants::GetGameObjectDeactivatedPosition(),
                                                 glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

void PelletView::PlayAppearAnimation() {
    if (animation == nullptr) return;
    animation->Play(appearAnimationName);
    // Queued behind the appear clip, blending into the default one over 0.3 seconds.
    animation->CrossFadeQueued(defaultAnimationName, 0.3f);
}

// The flight writes the scale its pose holds: the pose is written each frame again, as it
// would be without resting.
void PelletView::OnSuckInStarting() {
    if (animation != nullptr) animation->KeepPosing();
}

void PelletView::PlayDefaultAnimation() {
    if (animation != nullptr) animation->Play(defaultAnimationName);
}

void PelletView::PlaySound(const engine::AudioClip* clip) {
    if (clip == nullptr || !audioSourceDescription) return;
    // The player is created only if a sound could play now, so pellets that stay silent never gain
    // the component.
    if (audioPlayer == nullptr && audioPlayerOnFirstSound &&
        AudioPlayer::CanPlay(&gameObject(), AudioType::Sound, false))
        audioPlayer = AudioPlayer::Create(gameObject());
    AudioPlayer::Play(&gameObject(), audioPlayer, StoredClip(clip), AudioType::Sound, &*audioSourceDescription, false,
                      1.0f, nullptr);
}

float PelletView::duration() const { return model_ != nullptr ? model_->description().suckedInTime : 0.0f; }

glm::vec3 PelletView::endScale() const {
    return glm::vec3(1.0f) * (model_ != nullptr ? model_->description().suckedInEndScaleMultiplier : 1.0f);
}

}  // namespace brenmoor
