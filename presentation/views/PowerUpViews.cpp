/*
 * Turns model events into effects, sounds and animation around a snake. The factory instantiates a
 * template under its parent and calls SetModel, which looks up the SnakeView above it and
 * subscribes; from then on the model's used event runs HandlePowerUpUsage and its destroyed event
 * takes the object away. Timed kinds that are already in use go down the same path straight from
 * SetModel. The ghost and the magnet also advance their model in Update and place their figure or
 * field in LateUpdate. The camera and level root are shared through two weak references, and
 * models and preloaders are plain pointers the views do not own.
 */
#include "presentation/views/PowerUpViews.h"

#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "data/descriptions/PelletDescription.h"
#include "data/descriptions/PowerUpDescriptions.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "presentation/assets/AssetTypes.h"
#include "presentation/audio/AudioPlayer.h"
#include "presentation/preload/PowerUpPreloaders.h"
#include "presentation/snake/SnakeView.h"
#include "presentation/views/ClipUtils.h"
#include "presentation/views/VisibilityChecker.h"
#include "simulation/powerups/PowerUpModel.h"
#include "simulation/snake/SnakeModel.h"
#include "simulation/time/INetworkTime.h"

namespace brenmoor {

namespace {
// Weak, so that neither reference keeps its object alive and both getters can return null. With no
// camera VisibilityChecker::IsVisible is false, and the effects it gates are not spawned.
engine::WeakRef<engine::Camera> g_playerCamera;
engine::WeakRef<engine::GameObject> g_levelRoot;

// A near-zero direction gives the identity rotation, because normalizing a zero vector would put
// NaN into the result. The fire ball passes start - head, which is zero when both points coincide.
// glm::quat takes w first, so (1, 0, 0, 0) means no rotation.
glm::quat PowerUpLookRotation(const glm::vec3& forward) {
    if (glm::length(forward) < 0.00001f) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    return glm::quatLookAtLH(glm::normalize(forward), glm::vec3(0.0f, 1.0f, 0.0f));
}

// Returns null when the template is missing or yields no object; callers use that to tell whether
// an effect was really made.
engine::GameObject* Spawn(const ObjectTemplate* prefab, engine::Transform* parent, const glm::vec3& position,
                          const glm::quat& rotation) {
    if (prefab == nullptr) return nullptr;
    engine::GameObject* object = prefab->Instantiate(parent);
    if (object != nullptr) object->transform().SetPositionAndRotation(position, rotation);
    return object;
}
}  // namespace

void PowerUpViewContext::Set(engine::Camera* playerCamera, engine::Transform* levelRoot) {
    g_playerCamera = playerCamera;
    g_levelRoot = levelRoot != nullptr ? &levelRoot->gameObject() : nullptr;
}
engine::Camera* PowerUpViewContext::playerCamera() { return g_playerCamera.Get(); }
engine::Transform* PowerUpViewContext::levelRoot() {
    engine::GameObject* root = g_levelRoot.Get();
    return root != nullptr ? &root->transform() : nullptr;
}

// ---- base

PowerUpView::~PowerUpView() = default;

// The object must already sit under the snake view, since the view is looked up among the parents.
// Without one the power-up still works through the model's events, but nothing follows the snake's
// visibility.
void PowerUpView::SetModel(PowerUpModel& powerUpModel, SnakeModel* snakeModel, PowerUpPreloader* preloader) {
    model_ = &powerUpModel;
    snakeModel_ = snakeModel;
    preloader_ = preloader;
    snakeView_ = gameObject().GetComponentInParent<SnakeView>();
    if (SnakeView* view = snakeView_.Get())
        visibility_ = view->VisibilityUpdatedEvent.Subscribe([this](bool visible) { ApplyVisibility(visible); });
    destroyed_ = powerUpModel.DestroyedEvent.Subscribe([this](PowerUpModel& m) { OnPowerUpDestroyed(m); });
    used_ = powerUpModel.UsedEvent.Subscribe([this](PowerUpModel& m, SnakeModel& s) { OnPowerUpUsed(m, s); });
}

void PowerUpView::OnDestroy() {
    visibility_.Unsubscribe();
    used_.Unsubscribe();
    destroyed_.Unsubscribe();
}

void PowerUpView::OnPowerUpDestroyed(PowerUpModel&) { engine::Destroy(&gameObject()); }

// Usage runs before visibility because ApplyVisibility reaches only the children that exist when
// it is called. In the other order a magnet field created for a hidden snake would show until the
// next visibility change.
void PowerUpView::OnPowerUpUsed(PowerUpModel&, SnakeModel&) {
    HandlePowerUpUsage();
    if (SnakeView* view = snakeView_.Get()) ApplyVisibility(view->isVisible());
}

// The searches pass true to take in inactive objects: particle systems are hidden by deactivating
// their objects, and they must be found again to be switched back on.
void PowerUpView::ApplyVisibility(bool visible) {
    for (engine::ParticleSystem* system : gameObject().GetComponentsInChildren<engine::ParticleSystem>(true))
        system->gameObject().SetActive(visible);
    for (engine::Renderer* renderer : gameObject().GetComponentsInChildren<engine::Renderer>(true))
        renderer->SetEnabled(visible);
}

// The base binds first because OnPowerUpUsed reads the model, snake view and preloader it stores.
// A power-up not yet used just waits for its event, and without a snake model nothing is replayed,
// as the handler takes the snake by reference.
void TimedPowerUpView::SetModel(PowerUpModel& powerUpModel, SnakeModel* snakeModel, PowerUpPreloader* preloader) {
    PowerUpView::SetModel(powerUpModel, snakeModel, preloader);
    auto* timed = dynamic_cast<TimedPowerUpModel*>(&powerUpModel);
    if (timed != nullptr && timed->IsUsed() && snakeModel != nullptr) OnPowerUpUsed(powerUpModel, *snakeModel);
}

// ---- ghost

GhostPowerUpView::GhostPowerUpView(const GhostPowerUpView& other)
    : Cloneable(other),
      disappearNormalizedTimeThreshold(other.disappearNormalizedTimeThreshold),
      disappearLastPhaseNormalizedTimeThreshold(other.disappearLastPhaseNormalizedTimeThreshold) {}

void GhostPowerUpView::SetModel(PowerUpModel& powerUpModel, SnakeModel* snakeModel, PowerUpPreloader* preloader) {
    // Known before the base replays a running power-up's use.
    modelIsGhost_ = dynamic_cast<GhostPowerUpModel*>(&powerUpModel) != nullptr;
    TimedPowerUpView::SetModel(powerUpModel, snakeModel, preloader);
}

// The static_cast is valid only because SetModel sets the flag from a dynamic_cast of the same
// model. Before binding the flag is false, so this returns null.
GhostPowerUpModel* GhostPowerUpView::ghostModel() const {
    return modelIsGhost_ ? static_cast<GhostPowerUpModel*>(model_) : nullptr;
}

engine::Transform* GhostPowerUpView::ghost() const {
    engine::GameObject* figure = ghost_.Get();
    return figure != nullptr ? &figure->transform() : nullptr;
}

// Subscribes this early rather than at use, so that the body is saved even if the snake stops
// being updated while the power-up is still unused.
void GhostPowerUpView::Awake() {
    SnakeView* snake = gameObject().GetComponentInParent<SnakeView>();
    if (snake == nullptr || snake->model() == nullptr) return;
    snakeModel_ = snake->model();
    isUpdated_ = snakeModel_->IsUpdatedModifiedEvent.Subscribe([this](bool updated) { OnIsUpdatedChanged(updated); });
}

// Saves the body at the moment updates stop, for SpawnDisappearEffects to use when there are no
// live positions. Index 0 is left out because the head gets its own effect.
void GhostPowerUpView::OnIsUpdatedChanged(bool updated) {
    if (updated || snakeModel_ == nullptr || !snakeModel_->hasSnakePositions()) return;
    const auto& positions = snakeModel_->snakePositions();
    bodySnakePositions_.clear();
    for (int i = 1; i < positions.Length(); ++i) bodySnakePositions_.push_back(positions[i]);
}

// The accumulator starts at a full spacing, so the first position is picked. With lengths 1, 1, 1,
// 1, 1 and spacing 2 it reads 2, 1, 2, 1, 2 at the successive tests and the result is 0, 2, 4. A
// position is picked at most once: after a segment of length 5 the surplus carries over and the
// next positions are picked in a row until it is used up. No lengths give no indices.
std::vector<int> GhostPowerUpView::BodyEffectIndices(const std::vector<float>& segmentLengths, float spacing) {
    std::vector<int> indices;
    float accumulator = spacing;
    for (std::size_t i = 0; i < segmentLengths.size(); ++i) {
        if (accumulator >= spacing) {
            accumulator -= spacing;
            indices.push_back(static_cast<int>(i));
        }
        accumulator += segmentLengths[i];
    }
    return indices;
}

// Shows the snake vanishing, with one effect at the head and others spaced along the body. Each is
// made only if its point is on screen within the margin, and the counter rises only for those
// really instantiated.
void GhostPowerUpView::SpawnDisappearEffects() {
    auto* ghostModel = dynamic_cast<GhostPowerUpModel*>(model_);
    auto* loader = dynamic_cast<GhostPowerUpPreloader*>(preloader_);
    SnakeView* snake = snakeView_.Get();
    if (ghostModel == nullptr || loader == nullptr || snakeModel_ == nullptr) return;
    const float now = ghostModel->networkTime != nullptr ? ghostModel->networkTime->GetServerTime(engine::Time::time())
                                                         : engine::Time::time();
    // A view made late, when a running power-up is replayed, must not show the vanishing again.
    // With a start at 10 s, a time of 12.5 s still draws the effects and 12.6 s does not. Server
    // time is used when the model has a network clock, and local time otherwise.
    if (now - ghostModel->serverStartTime > DISAPPEAR_EFFECTS_MAX_DELAY) return;
    VisibilityChecker checker(PowerUpViewContext::playerCamera(), VIEWPORT_OFFSET_DISAPPEAR_EFFECT);
    const glm::vec3 head = snakeModel_->headPosition();
    if (snake != nullptr && snake->isHeadVisible() && checker.IsVisible(head) &&
        Spawn(loader->snakeHeadDisappearEffect(), nullptr, head, snakeModel_->headRotation) != nullptr)
        ++spawnedEffectCount_;
    // Live positions while the snake is updated, otherwise the copy saved by OnIsUpdatedChanged.
    // Both leave out index 0, so the indices computed below fit either one.
    std::vector<SnakePosition> body;
    if (snakeModel_->isUpdated && snakeModel_->hasSnakePositions()) {
        const auto& positions = snakeModel_->snakePositions();
        for (int i = 1; i < positions.Length(); ++i) body.push_back(positions[i]);
    } else {
        body = bodySnakePositions_;
    }
    if (body.empty()) return;
    std::vector<float> lengths;
    lengths.reserve(body.size());
    for (const SnakePosition& p : body) lengths.push_back(p.length);
    const float spacing = ghostModel->ghostPowerUpDescription() != nullptr
                              ? ghostModel->ghostPowerUpDescription()->lengthToSpawnSnakeBodySegmentDisappearEffect
                              : 2.0f;
    for (int index : BodyEffectIndices(lengths, spacing)) {
        const glm::vec3 at = body[static_cast<std::size_t>(index)].position;
        if (checker.IsVisible(at) &&
            Spawn(loader->snakeBodySegmentDisappearEffect(), nullptr, at, glm::quat(1.0f, 0.0f, 0.0f, 0.0f)) != nullptr)
            ++spawnedEffectCount_;
    }
}

// ghostAnimator_ is a plain pointer into the figure, so the weak ghost_ is tested before it is
// dereferenced.
bool GhostPowerUpView::AnimatorActive() const {
    return ghostAnimator_ != nullptr && ghost_.Get() != nullptr && ghostAnimator_->isActiveAndEnabled();
}

void GhostPowerUpView::HandlePowerUpUsage() {
    SpawnDisappearEffects();
    auto* loader = dynamic_cast<GhostPowerUpPreloader*>(preloader_);
    SnakeView* snake = snakeView_.Get();
    if (snake != nullptr) {
        snake->StopLoopAudioPlayer();
        if (loader != nullptr) snake->PlaySound(StoredClip(loader->startSound()), false);
    }
    const float startLength =
        loader != nullptr && loader->startSound() != nullptr ? loader->startSound()->length() : 0.0f;
    // The loop sound waits for the length of the start sound; with no clip the delay is zero and
    // StartLoopLater does not wait.
    StartCoroutine(StartLoopLater(startLength));
    if (loader != nullptr && loader->ghostPrefab() != nullptr && snake != nullptr && snake->head() != nullptr) {
        if (engine::GameObject* figure = loader->ghostPrefab()->Instantiate(snake->head())) {
            ghost_ = figure;
            ghostAnimator_ = figure->GetComponentInChildren<engine::Animator>(true);
        }
    }
    // Feeds the present speed state through the same queue as later changes, because the event
    // reports only changes and a snake already speeding would otherwise leave the new animator
    // unset.
    const bool speeding = snakeModel_ != nullptr && snakeModel_->isSpeedingUp;
    OnSpeedingUpChanged(speeding);
    if (snakeModel_ != nullptr) {
        dead_ = snakeModel_->DeadEvent.Subscribe([this](SnakeModel&) { Unsubscribe(); });
        speeding_ = snakeModel_->IsSpeedingUpChangedEvent.Subscribe([this](bool s) { OnSpeedingUpChanged(s); });
        eating_ = snakeModel_->StartPelletEatenEvent.Subscribe([this] {
            if (AnimatorActive()) ghostAnimator_->SetTrigger("EatPellet");
        });
    }
}

// Reads the speed state after the wait, not before it: while the start sound plays there is no
// loop player, so a change in that time reaches only the animator.
engine::Routine GhostPowerUpView::StartLoopLater(float delay) {
    if (delay > 0.0f) co_await engine::WaitSeconds{delay};
    auto* loader = dynamic_cast<GhostPowerUpPreloader*>(preloader_);
    SnakeView* snake = snakeView_.Get();
    if (loader == nullptr || snake == nullptr) co_return;
    const bool speeding = snakeModel_ != nullptr && snakeModel_->isSpeedingUp;
    loopAudioPlayer_ = snake->PlaySound(StoredClip(speeding ? loader->speedSound() : loader->loopSound()), true);
}

// Only queues the change; Update applies it. The animator and the loop player are looked up when
// the callback runs, so a figure or player that has gone by then is skipped.
void GhostPowerUpView::OnSpeedingUpChanged(bool speeding) {
    callbacks_.push_back([this, speeding] {
        if (AnimatorActive()) ghostAnimator_->SetBool("IsSpeedingUp", speeding);
        auto* loader = dynamic_cast<GhostPowerUpPreloader*>(preloader_);
        if (loopAudioPlayer_ != nullptr && loader != nullptr)
            loopAudioPlayer_->Play(StoredClip(speeding ? loader->speedSound() : loader->loopSound()), AudioType::Sound,
                                   true, 1.0f, nullptr);
    });
}

void GhostPowerUpView::Update() {
    // The queue is moved out before it runs, so a callback that queues another cannot disturb the
    // iteration; the new one waits for the next Update. The clear matters because a moved-from
    // vector has no guaranteed contents.
    std::vector<std::function<void()>> queued = std::move(callbacks_);
    callbacks_.clear();
    for (auto& callback : queued) callback();
    if (GhostPowerUpModel* model = ghostModel()) model->Update(engine::Time::deltaTime());
}

void GhostPowerUpView::LateUpdate() {
    engine::GameObject* figure = ghost_.Get();
    GhostPowerUpModel* model = ghostModel();
    if (figure == nullptr || model == nullptr) return;
    // Copies the pose after Update has advanced the model. While the snake is not updated the
    // figure is not moved here, but the progress checks below still run.
    if (snakeModel_ != nullptr && snakeModel_->isUpdated && model->snake != nullptr)
        figure->transform().SetPositionAndRotation(model->position(), model->rotation());
    const float p = model->GetTimeProgress();
    // Each trigger fires on the frame in which progress crosses its threshold. With the defaults,
    // going from 0.69 to 0.71 triggers Disappear and from 0.89 to 0.91 the last phase. A jump from
    // 0.5 to 0.95, or a replay that begins at 0.95, goes straight to the last phase and skips
    // Disappear.
    if (previousProgressTime_ < disappearLastPhaseNormalizedTimeThreshold &&
        disappearLastPhaseNormalizedTimeThreshold <= p) {
        if (AnimatorActive()) {
            ghostAnimator_->SetTrigger("DisappearLastPhase");
            if (loopAudioPlayer_ != nullptr) loopAudioPlayer_->Stop();
            // Cleared so that a speed change queued later does not start the stopped loop again.
            loopAudioPlayer_ = nullptr;
            auto* loader = dynamic_cast<GhostPowerUpPreloader*>(preloader_);
            if (SnakeView* snake = snakeView_.Get(); snake != nullptr && loader != nullptr)
                snake->PlaySound(StoredClip(loader->endSound()), false);
        }
    } else if (previousProgressTime_ < disappearNormalizedTimeThreshold && disappearNormalizedTimeThreshold <= p &&
               AnimatorActive()) {
        ghostAnimator_->SetTrigger("Disappear");
    }
    previousProgressTime_ = p;
}

// Drops only the subscriptions to the snake model. The base class keeps its own, so after the
// snake's death the power-up's destroyed event still removes this view.
void GhostPowerUpView::Unsubscribe() {
    dead_.Unsubscribe();
    speeding_.Unsubscribe();
    isUpdated_.Unsubscribe();
    eating_.Unsubscribe();
}

void GhostPowerUpView::OnDestroy() {
    TimedPowerUpView::OnDestroy();
    engine::GameObject* figure = ghost_.Get();
    auto* loader = dynamic_cast<GhostPowerUpPreloader*>(preloader_);
    // The reappearing head gets its effect at the figure's pose, so this has to come before the
    // figure is destroyed.
    if (snakeModel_ != nullptr && snakeModel_->isUpdated && figure != nullptr && loader != nullptr) {
        if (engine::Transform* root = PowerUpViewContext::levelRoot()) {
            VisibilityChecker checker(PowerUpViewContext::playerCamera(), VIEWPORT_OFFSET_DISAPPEAR_EFFECT);
            if (checker.IsVisible(snakeModel_->headPosition()))
                Spawn(loader->snakeHeadDisappearEffect(), root, figure->transform().position(),
                      figure->transform().rotation());
        }
    }
    // Gives the snake back the loop sound that HandlePowerUpUsage stopped, unless its head is
    // hidden or the snake view is itself going away.
    SnakeView* snake = snakeView_.Get();
    if (snake != nullptr && snake->isHeadVisible() && !snake->destroyed() && !snake->IsPendingDestroy())
        snake->StartLoopAudioPlayer();
    Unsubscribe();
    if (loopAudioPlayer_ != nullptr && loopAudioPlayer_->IsAlive()) loopAudioPlayer_->Stop();
    loopAudioPlayer_ = nullptr;
    // The figure hangs under the snake's head, not under this view, so it does not go away with
    // the view's object.
    if (figure != nullptr) engine::Destroy(figure);
}

// ---- fire ball

void FireBallPowerUpView::SetModel(PowerUpModel& powerUpModel, SnakeModel* snakeModel, PowerUpPreloader* preloader) {
    // This kind derives from PowerUpView directly, so a use that happened before binding is not
    // replayed.
    PowerUpView::SetModel(powerUpModel, snakeModel, preloader);
    if (auto* fireBall = dynamic_cast<FireBallPowerUpModel*>(&powerUpModel))
        preDestruction_ = fireBall->PreDestructionEvent.Subscribe([this] { StartCoroutine(DestroyAtEndOfFrame()); });
}

void FireBallPowerUpView::OnDestroy() {
    preDestruction_.Unsubscribe();
    PowerUpView::OnDestroy();
}

// Prefers the snake recorded in the model and falls back to the one bound to the view.
void FireBallPowerUpView::HandlePowerUpUsage() {
    auto* fireBall = dynamic_cast<FireBallPowerUpModel*>(model_);
    SnakeModel* shooter = fireBall != nullptr && fireBall->snake != nullptr ? fireBall->snake : snakeModel_;
    if (fireBall == nullptr || shooter == nullptr) return;
    const auto* description = dynamic_cast<const FireBallPowerUpDescription*>(&fireBall->description());
    if (description == nullptr) return;
    TryInstantiateSnakeEffect(*description, *shooter, PowerUpViewContext::levelRoot(),
                              dynamic_cast<FireBallPowerUpPreloader*>(preloader_));
}

// Static, so a shot can be shown without a view instance. With the 0.15 margin a head at viewport
// x 1.1 still counts as seen and one at 1.2 does not. The effect faces from the head to the ball's
// start position.
bool FireBallPowerUpView::TryInstantiateSnakeEffect(const FireBallPowerUpDescription& description, SnakeModel& snake,
                                                    engine::Transform* levelRoot, FireBallPowerUpPreloader* preloader) {
    VisibilityChecker checker(PowerUpViewContext::playerCamera(), VIEWPORT_OFFSET_FOR_IMPACT_EFFECT);
    if (!snake.isUpdated || !checker.IsVisible(snake.headPosition())) return false;
    if (preloader == nullptr || preloader->fireBallFiredEffect() == nullptr) return false;
    const glm::vec3 head = snake.headPosition();
    const glm::vec3 start = description.GetFireBallStartPosition(head, snake.headDirection(), snake.colliderRadius());
    return Spawn(preloader->fireBallFiredEffect(), levelRoot, start, PowerUpLookRotation(start - head)) != nullptr;
}

// Puts off TryDestroy to the end of the frame, so handlers that run earlier in it still find the
// model.
engine::Routine FireBallPowerUpView::DestroyAtEndOfFrame() {
    co_await engine::EndOfFrame{};
    if (auto* fireBall = dynamic_cast<FireBallPowerUpModel*>(model_)) fireBall->TryDestroy();
}

// ---- magnet

void MagnetPowerUpView::SetModel(PowerUpModel& powerUpModel, SnakeModel* snakeModel, PowerUpPreloader* preloader) {
    modelIsMagnet_ = dynamic_cast<MagnetPowerUpModel*>(&powerUpModel) != nullptr;
    TimedPowerUpView::SetModel(powerUpModel, snakeModel, preloader);
}

// The view outlives its model's destroyed event while Fade runs, so the flag keeps the model from
// being advanced after that.
void MagnetPowerUpView::Update() {
    if (isDestroyed_ || !modelIsMagnet_) return;
    static_cast<MagnetPowerUpModel*>(model_)->Update(engine::Time::deltaTime());
}

// Does not test isDestroyed_, so the field stays on the head while it dies out.
void MagnetPowerUpView::LateUpdate() {
    engine::GameObject* field = effect_.Get();
    SnakeView* snake = snakeView_.Get();
    if (field != nullptr && snake != nullptr) field->transform().SetPosition(snake->GetHeadPosition());
}

void MagnetPowerUpView::HandlePowerUpUsage() {
    auto* loader = dynamic_cast<MagnetPowerUpPreloader*>(preloader_);
    if (loader == nullptr) return;
    // Parented to this view, so ApplyVisibility reaches the field and it goes away with the view's
    // object.
    if (loader->effect() != nullptr) effect_ = loader->effect()->Instantiate(&transform());
    if (SnakeView* snake = snakeView_.Get()) {
        snake->PlaySound(StoredClip(loader->startSound()), false);
        loopAudioPlayer_ = snake->PlaySound(StoredClip(loader->loopSound()), true);
    }
}

// Replaces the base's immediate destruction with a fade. An inactive object cannot run the
// coroutine and is destroyed at once; the loop sound stops in both cases.
void MagnetPowerUpView::OnPowerUpDestroyed(PowerUpModel&) {
    isDestroyed_ = true;
    if (gameObject().activeInHierarchy())
        StartCoroutine(Fade());
    else
        engine::Destroy(&gameObject());
    if (loopAudioPlayer_ != nullptr && loopAudioPlayer_->IsAlive()) loopAudioPlayer_->Stop();
    loopAudioPlayer_ = nullptr;
}

// Holds the field for the description's endEffectDuration, then stops emission and waits for the
// remaining particles before destroying the view. With no field or particle system it skips that
// last wait.
engine::Routine MagnetPowerUpView::Fade() {
    const auto* magnet =
        model_ != nullptr ? dynamic_cast<const MagnetPowerUpDescription*>(&model_->description()) : nullptr;
    const float wait = magnet != nullptr ? magnet->endEffectDuration : 0.0f;
    if (wait > 0.0f) co_await engine::WaitSeconds{wait};
    engine::GameObject* field = effect_.Get();
    engine::ParticleSystem* system =
        field != nullptr ? field->GetComponentInChildren<engine::ParticleSystem>(true) : nullptr;
    if (field != nullptr && system != nullptr) {
        system->Stop(true);
        // The lambda uses the plain field pointer, so the loop below tests the weak effect_ first
        // on every pass. It also ends if the field is deactivated, so a hidden field cannot hold
        // the view back.
        auto alive = [field] {
            for (engine::ParticleSystem* s : field->GetComponentsInChildren<engine::ParticleSystem>(true))
                if (s->particleCount() > 0) return true;
            return false;
        };
        while (effect_.Get() != nullptr && field->activeInHierarchy() && alive()) co_await engine::NextFrame{};
    }
    engine::Destroy(&gameObject());
}

// ---- factory

engine::GameObject* PowerUpViewFactory::CreateView(PowerUpModel& model, engine::Transform* parent, SnakeModel* snake,
                                                   PowerUpPreloader* preloader) {
    const ObjectTemplate* prefab = preloader != nullptr ? preloader->prefab() : nullptr;
    if (prefab == nullptr) return nullptr;
    engine::GameObject* object = prefab->Instantiate(parent);
    if (object == nullptr) return nullptr;
    // Binding comes after parenting because SetModel searches the parents for the snake view. An
    // object without a PowerUpView is still returned, but unbound.
    if (auto* view = object->GetComponent<PowerUpView>()) view->SetModel(model, snake, preloader);
    return object;
}

}  // namespace brenmoor
