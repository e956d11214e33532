/*
 * Shows a fire ball by copying its model's position to the object on each update, and turns the
 * model's impact event into an effect and a sound. SetModel binds the model, the visibility
 * checker and the preloader that the other methods read; the sounds and movement wait for that
 * binding. Destroy hides the ball, lets the particles die out and then hands the view to its
 * callback, with its state reset for another Initialize.
 */
#include "presentation/views/FireBallView.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/particles/ParticleSystem.h"
#include "presentation/assets/AssetTypes.h"
#include "presentation/audio/AudioPlayer.h"
#include "presentation/preload/PowerUpPreloaders.h"
#include "presentation/views/ClipUtils.h"
#include "presentation/views/VisibilityChecker.h"
#include "simulation/fireballs/FireBallModel.h"

namespace brenmoor {

// Only the audio description is carried over here; a copy gets its model through SetModel and
// looks up its ball and particle systems in its own hierarchy in Awake.
FireBallView::FireBallView(const FireBallView& other)
    : Cloneable(other), audioSourceDescription(other.audioSourceDescription) {}

FireBallView::FireBallView() = default;
FireBallView::~FireBallView() = default;

void FireBallView::Awake() {
    cachedTransform_ = &transform();
    if (ball == nullptr && transform().childCount() > 0) ball = &transform().GetChild(0)->gameObject();
    if (particleSystems.empty()) particleSystems = gameObject().GetComponentsInChildren<engine::ParticleSystem>(true);
}

void FireBallView::OnEnable() {
    // The flag is set only once everything needed is present, so an enable that comes before
    // SetModel does not use up the single start.
    if (soundsStarted_ || model_ == nullptr || preloader_ == nullptr || !audioSourceDescription) return;
    soundsStarted_ = true;
    if (audioPlayer_ == nullptr) audioPlayer_ = AudioPlayer::Create(gameObject());
    // The loop has its own player, apart from the one that plays the start sound.
    AudioPlayer* loopPlayer = AudioPlayer::Create(gameObject());
    AudioPlayer::Play(&gameObject(), audioPlayer_, StoredClip(preloader_->startSound()), AudioType::Sound,
                      &*audioSourceDescription, false, 1.0f, nullptr);
    AudioPlayer::Play(&gameObject(), loopPlayer, StoredClip(preloader_->loopSound()), AudioType::Sound,
                      &*audioSourceDescription, true, 1.0f, nullptr);
}

// The handler captures this view, so the subscription must not outlive it.
void FireBallView::OnDestroy() { impact_.Unsubscribe(); }

void FireBallView::SetModel(FireBallModel& model, VisibilityChecker* visibilityChecker, FireBallPreloader* preloader) {
    // Binding again first drops the former subscription, so one impact is not handled twice.
    impact_.Unsubscribe();
    model_ = &model;
    visibilityChecker_ = visibilityChecker;
    preloader_ = preloader;
    impact_ = model.ImpactEvent.Subscribe(
        [this](FireBallModel&, FireBallImpactType impactType, std::int32_t) { OnImpact(impactType); });
}

void FireBallView::SetOwnedModel(std::unique_ptr<FireBallModel> model, VisibilityChecker* visibilityChecker,
                                 FireBallPreloader* preloader) {
    // A null model leaves the present binding untouched.
    if (!model) return;
    FireBallModel& bound = *model;
    // Unsubscribing comes before the assignment below, which destroys any model owned until now
    // along with its event.
    impact_.Unsubscribe();
    ownedModel_ = std::move(model);
    SetModel(bound, visibilityChecker, preloader);
}

void FireBallView::Initialize(std::uint16_t id, std::uint8_t playerId, float creationTime,
                              const glm::vec3& startPosition, const glm::vec3& direction) {
    gameObject().SetName("FireBall_Id_" + std::to_string(id));
    // Covers a call that arrives before Awake has cached the transform.
    if (cachedTransform_ == nullptr) cachedTransform_ = &transform();
    cachedTransform_->SetPosition(startPosition);
    if (ball != nullptr) ball->SetActive(true);
    ending_ = false;
    if (model_ != nullptr) model_->Initialize(id, playerId, creationTime, startPosition, direction);
}

void FireBallView::DoUpdate() {
    // While the view is ending, it stays where it stopped and the model is no longer advanced.
    if (ending_ || model_ == nullptr) return;
    model_->Update(engine::Time::time());
    cachedTransform_->SetPosition(model_->position());
}

const ObjectTemplate* FireBallView::FindImpactPrefab(FireBallImpactType impactType) const {
    if (preloader_ == nullptr) return nullptr;
    // Looking in the map first lets a type without an entry be logged and skipped; the caller then
    // shows no effect and plays no sound.
    auto it = preloader_->impactPrefabs.find(impactType);
    if (it == preloader_->impactPrefabs.end()) {
        engine::Log::WriteFormat(engine::LogLevel::Warning, {},
                                 "[FireBallView.FindImpactPrefab] no impact template for {0}",
                                 static_cast<int>(impactType));
        return nullptr;
    }
    return preloader_->GetImpactPrefab(impactType);
}

void FireBallView::OnImpact(FireBallImpactType impactType) {
    // An impact out of view, or with no checker bound, gives neither effect nor sound.
    if (model_ == nullptr || visibilityChecker_ == nullptr || !visibilityChecker_->IsVisible(model_->position()))
        return;
    const ObjectTemplate* prefab = FindImpactPrefab(impactType);
    if (prefab == nullptr) return;
    engine::GameObject* effect = prefab->Instantiate(impactParent);
    if (effect == nullptr) return;
    effect->transform().SetPosition(model_->position());
    if (!audioSourceDescription || preloader_ == nullptr) return;
    // Any type other than Head or Body gets the disappear sound.
    engine::AudioClip* clip = impactType == FireBallImpactType::Head   ? preloader_->impactHeadSound()
                              : impactType == FireBallImpactType::Body ? preloader_->impactBodySound()
                                                                       : preloader_->disappearSound();
    // The player sits on the effect, not on this view, whose object may be hidden or reused while
    // the sound plays.
    AudioPlayer::Play(effect, AudioPlayer::Create(*effect), StoredClip(clip), AudioType::Sound,
                      &*audioSourceDescription, false, 1.0f, nullptr);
}

bool FireBallView::AnyParticleAlive() const {
    for (engine::ParticleSystem* system : particleSystems)
        if (system != nullptr && system->IsAlive() && system->particleCount() > 0) return true;
    return false;
}

// The object itself is not destroyed here: what becomes of it is up to the callback. On an
// inactive object the callback runs before this returns, otherwise at least one frame later.
void FireBallView::Destroy(std::function<void(FireBallView&)> callback) {
    if (ball != nullptr) ball->SetActive(false);
    ending_ = true;
    for (engine::ParticleSystem* system : particleSystems)
        if (system != nullptr) system->Stop(false);
    if (!gameObject().activeInHierarchy()) {
        // Never shown: nothing fades.
        ending_ = false;
        if (ball != nullptr) ball->SetActive(true);
        if (callback) callback(*this);
        return;
    }
    StartCoroutine(DestroyRoutine(std::move(callback)));
}

// The callback is taken by value so that the coroutine keeps its own copy across the frames it
// waits.
engine::Routine FireBallView::DestroyRoutine(std::function<void(FireBallView&)> callback) {
    do {
        co_await engine::NextFrame{};
    } while (AnyParticleAlive());
    // The reset comes before the callback, which may then reuse the view at once; nothing of the
    // view is touched afterwards.
    ending_ = false;
    if (ball != nullptr) ball->SetActive(true);
    if (callback) callback(*this);
}

engine::GameObject* FireBallViewFactory::CreateView(FireBallModel& model, engine::Transform* parent,
                                                    VisibilityChecker* visibilityChecker,
                                                    FireBallPreloader* preloader) {
    const ObjectTemplate* prefab = preloader != nullptr ? preloader->prefab() : nullptr;
    if (prefab == nullptr) return nullptr;
    engine::GameObject* object = prefab->Instantiate(parent);
    if (object == nullptr) return nullptr;
    object->transform().SetPositionAndRotation(model.position(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    // An object without this component is still returned, placed at the model's position but bound
    // to nothing.
    if (auto* view = object->GetComponent<FireBallView>()) view->SetModel(model, visibilityChecker, preloader);
    return object;
}

}  // namespace brenmoor
