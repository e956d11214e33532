/*
 * Drives everything seen of one snake: egg, head, body, speed-up trail and combat text. SetModel
 * must come first; it builds these parts, subscribes to the model and leaves the view hidden.
 * UpdateVisibility then waits for hatching before it shows the graphics. In each visible frame
 * DoLateUpdate starts the body job and DoPostLateUpdate places the head and trail from its
 * results. Length and speed changes are queued under a mutex and take effect in DoCallbacks, and
 * Reset returns the view to its hidden state for another round.
 */
#include "presentation/snake/SnakeView.h"

#include <algorithm>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "core/diagnostics/CrashlyticsLogger.h"
#include "data/items/CosmeticDescriptions.h"
#include "data/items/PlayerSkin.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tweens.h"
#include "presentation/assets/AssetTypes.h"
#include "presentation/audio/AudioPlayer.h"
#include "presentation/obstacles/MaterialProperties.h"
#include "presentation/preload/ISnakeSkinLoader.h"
#include "presentation/snake/ISnakeViewClient.h"
#include "presentation/snake/SnakeBody.h"
#include "presentation/snake/SnakeBodyJobs.h"
#include "presentation/snake/SnakeBodySegment.h"
#include "presentation/snake/SnakeEgg.h"
#include "presentation/snake/ScrollingCombatText.h"
#include "presentation/snake/SnakeSkinUtils.h"
#include "presentation/snake/SnakeTrail.h"
#include "simulation/models/PlayerModel.h"
#include "simulation/snake/SnakeModel.h"
#include "simulation/time/INetworkTime.h"

namespace brenmoor {

namespace {
// One flag for all views, false until set; OnDestroy reads it to decide whether the pellets under
// the anchor are moved out.
bool& GameControllerExists() {
    static bool exists = false;
    return exists;
}
const glm::vec3 kViewUp{0.0f, 1.0f, 0.0f};

// A copy of a template that no load owns. A template is its address alone and nothing changes
// it, so the views that live at the same time share one copy of each. A skin names a handful of
// templates: a short list, looked through, finds one sooner than a tree of strings does.
std::shared_ptr<const ObjectTemplate> SharedCopy(const ObjectTemplate& given) {
    static std::mutex guard;
    // The weak pointers let a copy go with the last view that uses it. Its entry stays and is
    // refilled on the next request, so the list grows only with the number of different addresses.
    static std::vector<std::pair<std::string, std::weak_ptr<const ObjectTemplate>>> copies;
    const std::lock_guard<std::mutex> lock(guard);
    const std::string& address = given.address();
    auto found = std::find_if(copies.begin(), copies.end(), [&](const auto& entry) { return entry.first == address; });
    if (found != copies.end()) {
        if (auto copy = found->second.lock()) return copy;
    } else {
        found = copies.emplace(copies.end(), address, std::weak_ptr<const ObjectTemplate>());
    }
    auto copy = std::make_shared<const ObjectTemplate>(given);
    found->second = copy;
    return copy;
}
}  // namespace

void SnakeView::SetGameControllerExists(bool exists) { GameControllerExists() = exists; }

namespace {
bool& HeadBuiltHidden() {
    static bool hidden = false;
    return hidden;
}
}  // namespace

bool SnakeView::headBuiltHidden() { return HeadBuiltHidden(); }
void SnakeView::SetHeadBuiltHidden(bool hidden) { HeadBuiltHidden() = hidden; }

SnakeView::SnakeView() = default;
SnakeView::~SnakeView() = default;

// The fields are filled before Setup because Setup reads the model, loader, skin and camera from
// them. Initialize comes last and hides what Setup has built.
void SnakeView::SetModel(SnakeModel& model, engine::Camera* playerCamera, ISnakeViewClient* localClient,
                         const ISnakeSkinLoader* skinLoader, SnakeViewSkin skin,
                         ScrollingCombatTextPool* combatTextPool) {
    model_ = &model;
    localClient_ = localClient;
    skinLoader_ = skinLoader;
    skin_ = std::move(skin);
    // The templates belong to loads their preloader may release while this view lives (a
    // player's skin replaced): the view keeps copies of its own.
    const auto own = [](const ObjectTemplate* given,
                        std::shared_ptr<const ObjectTemplate>& kept) -> const ObjectTemplate* {
        // The assignment also lets go of the copy kept from an earlier SetModel, or clears it when
        // the new skin lacks this template. The pointer put into skin_ is valid only as long as
        // the kept copy.
        kept = given != nullptr ? SharedCopy(*given) : nullptr;
        return kept.get();
    };
    skin_.egg = own(skin_.egg, ownEgg_);
    skin_.speedUpEffect = own(skin_.speedUpEffect, ownSpeedUpEffect_);
    skin_.speedUpHeadEffect = own(skin_.speedUpHeadEffect, ownSpeedUpHeadEffect_);
    playerCamera_ = playerCamera;
    Setup(combatTextPool);
    Initialize();
}

// Can run again for a new model, so the old subscriptions, body and egg go first. The order of
// building matters: the trail stores the address of the body and so comes after it, and events are
// subscribed to only once body and trail exist.
void SnakeView::Setup(ScrollingCombatTextPool* combatTextPool) {
    Unsubscribe();
    if (snakeBody_) snakeBody_->Destroy(true);
    snakeBody_.emplace(*model_, skinLoader_, nullptr);
    DestroyEgg();

    headMaterials_.clear();
    for (const FadingRendererData& entry : fadingRenderersData) {
        if (entry.renderer == nullptr) continue;
        if (auto material = MaterialProperties::GetInstanceMaterial(*entry.renderer))
            headMaterials_.push_back(FadingMaterialData{std::move(material), entry.renderQueue});
    }
    const PlayerSkin* playerSkin = model_->playerSkin();
    if (skinLoader_ != nullptr && playerSkin != nullptr) {
        engine::Texture* gradient = skinLoader_->GetColorGradient(playerSkin->headColorDescription);
        // A colour without a gradient picture gets its one-pixel texture instead. If that is
        // missing as well, the head materials keep the gradient they have.
        if (gradient == nullptr) gradient = SnakeSkinUtils::PlainColorGradient(playerSkin->headColorDescription);
        if (gradient != nullptr) {
            for (const FadingMaterialData& data : headMaterials_)
                MaterialProperties::SetGradient(*data.material, gradient);
        }
    }
    const SnakeSkinItemDescription* skinItem = model_->snakeSkinItemDescription();
    yOffset_ = skinItem != nullptr ? skinItem->yOffset : 0.0f;
    // Height of the head bone above the view's own origin; frameYOffset multiplies it by the
    // snake's scale.
    neckYOffset_ = headBone != nullptr ? headBone->position().y - transform().position().y : 0.0f;
    CallbackOnLengthModified();
    speedUpTrail_.emplace(
        *model_, *snakeBody_, playerSkin != nullptr ? playerSkin->snakeSpeedUpEffectDescription : nullptr,
        speedUpTrailContainer, headTransform, SnakeTrailTemplates{skin_.speedUpEffect, skin_.speedUpHeadEffect});
    Subscribe();
    if (combatText_) combatText_->Destroy();
    combatText_.emplace(this, playerCamera_, combatTextPool);
}

void SnakeView::StopCombatTextShrink() {
    if (combatText_) combatText_->StopShrink();
}

void SnakeView::Subscribe() {
    std::array<engine::Subscription, kSubscriptionCount>& s = subscriptions_;
    s[0] = model_->DeadEvent.Subscribe([this](SnakeModel&) { OnSnakeDead(); });
    s[1] = model_->DamageTakenEvent.Subscribe([this]() { OnDamageTaken(); });
    s[2] = model_->GhostModeActiveStateChangedEvent.Subscribe(
        [this](bool active) { OnGhostModeActiveStateChanged(active); });
    s[3] = model_->IsSpeedingUpChangedEvent.Subscribe([this](bool speeding) { OnSpeedingUpChanged(speeding); });
    s[4] = model_->LengthModifiedEvent.Subscribe([this]() { OnLengthModified(); });
    s[5] = model_->StartPelletEatenEvent.Subscribe([this]() { OnStartPelletEaten(); });
    // The last slot is used only by a view with a local client, since pausing is reported through
    // that client.
    if (localClient_ != nullptr) s[6] = localClient_->PauseEvent().Subscribe([this](bool paused) { OnPause(paused); });
}

void SnakeView::Unsubscribe() {
    for (engine::Subscription& subscription : subscriptions_) subscription.Unsubscribe();
}

void SnakeView::Initialize() {
    isVisible_ = false;
    isHeadVisible_ = false;
    CallbackOnLengthModified();
    if (headTransform != nullptr) headTransform->gameObject().SetActive(false);
    SetBodyActive(false);
}

void SnakeView::SetBodyActive(bool active) {
    if (snakeBody_) snakeBody_->SetActive(active);
}

// Height at which the body runs above the ground positions. With yOffset_ 0.1, scale 2 and
// neckYOffset_ 0.25 it is 0.1 + 1 + 0.5 = 1.6. Only the skin's own offset does not grow with the
// snake.
float SnakeView::frameYOffset() const {
    const float scale = model_ != nullptr ? model_->scale : 1.0f;
    return yOffset_ + scale * 0.5f + scale * neckYOffset_;
}

std::string SnakeView::playerName() const {
    if (model_ == nullptr || model_->playerModel == nullptr) return {};
    return model_->playerModel->name;
}

std::string SnakeView::playerUserId() const {
    if (model_ == nullptr || model_->playerModel == nullptr) return {};
    return model_->playerModel->userId;
}

bool SnakeView::CanUpdateBody() const { return model_ != nullptr && !model_->ghostModeActive; }

// Before hatching the egg stands in for the head. Without an egg the head's transform is used, and
// without that the view's own.
glm::vec3 SnakeView::GetHeadPosition() const {
    if (model_ != nullptr && !model_->IsHatched(engine::Time::time()) && egg_ != nullptr)
        return egg_->transform().position();
    return headTransform != nullptr ? headTransform->position() : transform().position();
}

// ---------------------------------------------------------------- egg and visibility

void SnakeView::DestroyEgg() {
    if (egg_ == nullptr) return;
    engine::Destroy(&egg_->gameObject());
    egg_ = nullptr;
}

void SnakeView::CreateEgg() {
    engine::GameObject* object = skin_.egg != nullptr ? skin_.egg->Instantiate(&transform()) : nullptr;
    if (object == nullptr) return;
    egg_ = object->GetComponent<SnakeEgg>();
    if (egg_ == nullptr) {
        // An instance without the egg component is of no use and is destroyed, so that it does not
        // stay in the scene under this view.
        engine::Destroy(object);
        return;
    }
    egg_->SetSnakeModel(model_);
    egg_->Reset();
}

// Runs once until the next Reset, the first time a living snake or its head comes into view. The
// flag is set even when no egg could be made, because the wait for hatching must still start, and
// start only once.
void SnakeView::TryHatchEgg(bool visible, bool headVisible) {
    if (eggInitialized_ || !(visible || headVisible) || !model_->isAlive) return;
    if (egg_ == nullptr) CreateEgg();
    if (egg_ != nullptr) egg_->Initialize();
    eggInitialized_ = true;
    StartCoroutine(WaitUntilHatchedAndFireEvent());
}

engine::Routine SnakeView::WaitUntilHatchedAndFireEvent() {
    // The wait holds the model it began with and does not read model_ again. A model without a
    // network time counts as hatched, so the wait then ends at once.
    SnakeModel* model = model_;
    co_await engine::WaitUntil{[model]() {
        return model->networkTime == nullptr ||
               model->networkTime->GetServerTime(engine::Time::time()) >= model->hatchTime;
    }};
    StartLoopAudioPlayer();
    HatchedEvent(*this);
}

void SnakeView::UpdateVisibility(bool visible, bool headVisible) {
    if (model_ == nullptr) return;
    // Until hatching only the egg is dealt with; head and body stay hidden however often this is
    // called.
    if (!model_->IsHatched(engine::Time::time())) {
        TryHatchEgg(visible, headVisible);
        return;
    }
    TrySetGraphicsActive(visible);
    // The model is told only about changes, so it works out head rotation just while the head is
    // in view.
    if (headVisible != isHeadVisible_) {
        model_->SetCalculateRotation(headVisible);
        isHeadVisible_ = headVisible;
    }
}

void SnakeView::TrySetGraphicsActive(bool active) {
    if (isVisible_ == active) return;
    isVisible_ = active;
    if (headTransform != nullptr) headTransform->gameObject().SetActive(active);
    if (active) {
        // Body, trail and scale are brought up to date on showing, because changes may have come
        // while the view was hidden: OnLengthModified, for one, drops its notice then. In ghost
        // mode the body stays hidden even though the head appears.
        SetBodyActive(!model_->ghostModeActive);
        if (speedUpTrailContainer != nullptr) speedUpTrailContainer->gameObject().SetActive(true);
        if (model_->isSpeedingUp)
            TryActivateSpeedUpTrail();
        else
            TryDeactivateSpeedUpTrail();
        CallbackOnLengthModified();
        if (colorsDirty_) {
            RefreshAllSnakeMaterialsColor();
            colorsDirty_ = false;
        }
    } else {
        SetBodyActive(false);
        if (speedUpTrailContainer != nullptr) speedUpTrailContainer->gameObject().SetActive(false);
    }
    VisibilityUpdatedEvent(active);
}

// ---------------------------------------------------------------- per frame

bool SnakeView::DoLateUpdate(const engine::NativeSlice<Grid2DMaxRadiusObject>& visibleSlice,
                             engine::JobHandle& jobHandle) {
    jobHandle = {};
    if (!isVisible_) return false;
    bool scheduled = false;
    UpdateBody(visibleSlice, jobHandle, scheduled);
    return scheduled;
}

void SnakeView::UpdateBody(const engine::NativeSlice<Grid2DMaxRadiusObject>& visibleSlice, engine::JobHandle& jobHandle,
                           bool& scheduled) {
    if (model_->ghostModeActive) {
        DoPostLateUpdate();
        scheduled = false;
        return;
    }
    jobHandle = snakeBody_->Refresh(visibleSlice, frameYOffset());
    scheduled = true;
}

// Activating the body segments comes first, because UpdateHead takes the neck from the first
// active bone. The trail is drawn last and is left as it is during a pause.
void SnakeView::DoPostLateUpdate() {
    if (!isVisible_) return;
    PostUpdateBody();
    UpdateHead();
    TryRefreshSnakeMaterialsColor();
    if (model_->isSpeedingUp && !model_->ghostModeActive && (localClient_ == nullptr || !localClient_->isPaused()) &&
        speedUpTrail_)
        speedUpTrail_->DoLateUpdate();
}

void SnakeView::PostUpdateBody() {
    if (!model_->ghostModeActive) snakeBody_->RefreshBodySegmentsActivation();
}

void SnakeView::UpdateHead() {
    const float scale = model_->scale;
    const glm::vec3 headPosition = model_->headPosition();
    const glm::quat headRotation = model_->headRotation;
    // The head is lifted along its own up direction, not the world's, so it stays on a sloping
    // surface: scale 2 and yOffset_ 0.1 lift it by 1.1.
    if (headTransform != nullptr)
        headTransform->SetPositionAndRotation(headPosition + (headRotation * kViewUp) * (scale * 0.5f + yOffset_),
                                              headRotation);
    if (model_->ghostModeActive || headBone == nullptr) return;
    // The neck end of the head copies the first active body bone so that the two meet without a
    // gap. With no active bone it is placed at the neck position, turned towards the head and
    // raised by the body's own offset.
    if (engine::Transform* bone = snakeBody_->GetFirstActiveBone()) {
        headBone->SetPositionAndRotation(bone->position(), bone->rotation());
        return;
    }
    const SnakePosition& neck = snakeBody_->GetNeckSnakePosition();
    glm::quat rotation = SnakeBodyMath::SafeLookRotation(headPosition - neck.position, neck.surfaceNormal);
    headBone->SetPositionAndRotation(neck.position + (rotation * kViewUp) * frameYOffset(), rotation);
}

// ---------------------------------------------------------------- deferred notifications

void SnakeView::Enqueue(std::function<void()> action) {
    std::lock_guard<std::mutex> lock(callbacksMutex_);
    callbacks_.push_back(std::move(action));
}

// Several length changes before the next DoCallbacks share one queued action, which reads the
// scale when it runs. While hidden nothing is queued, since TrySetGraphicsActive applies the scale
// on showing.
void SnakeView::OnLengthModified() {
    if (!isVisible_) return;
    std::lock_guard<std::mutex> lock(callbacksMutex_);
    if (lengthCallbackQueued_) return;
    lengthCallbackQueued_ = true;
    callbacks_.push_back([this]() { CallbackOnLengthModified(); });
}

void SnakeView::OnSpeedingUpChanged(bool speeding) {
    // Unlike length changes these are not merged: each action carries its own value, and they run
    // in the order they came.
    Enqueue([this, speeding]() { CallbackOnSpeedingUpChanged(speeding); });
}

void SnakeView::DoCallbacks() {
    std::vector<std::function<void()>> actions;
    {
        std::lock_guard<std::mutex> lock(callbacksMutex_);
        // The queue is swapped out under the lock and run after its release. An action may
        // therefore queue another without locking the mutex twice; the new one waits for the next
        // call.
        actions.swap(callbacks_);
        lengthCallbackQueued_ = false;
    }
    for (auto& action : actions) action();
}

// Applies the present scale to the head and the body segments in use. Setup, Initialize and
// TrySetGraphicsActive call it directly, while changes in the model reach it through the queue.
void SnakeView::CallbackOnLengthModified() {
    const float s = model_ != nullptr ? model_->scale : 1.0f;
    if (headTransform != nullptr) headTransform->SetLocalScale(glm::vec3(s));
    if (snakeBody_ && snakeBody_->segmentsInitialized()) {
        for (SnakeBodySegment* segment : snakeBody_->segmentsInUse()) segment->transform().SetLocalScale(glm::vec3(s));
    }
}

// ---------------------------------------------------------------- lifecycle

void SnakeView::ResetDeathFadingMaterials() {
    for (FadingMaterial& material : deathFadingMaterials_) material.RestoreInitialMaterialState();
    deathFadingMaterials_.clear();
}

// Clears the state of one life but keeps the model, body and subscriptions. isVisible_ is set
// directly, so no VisibilityUpdatedEvent is sent from here, and the next UpdateVisibility can show
// the graphics again.
void SnakeView::Reset() {
    if (!deathFadingMaterials_.empty()) ResetDeathFadingMaterials();
    DeathAnimationEndEvent(*this);
    eggInitialized_ = false;
    isVisible_ = false;
    isHeadVisible_ = false;
    KillFlash();
    colorMultiplier_ = 1.0f;
    colorsDirty_ = false;
    baseColor_ = glm::vec4(1.0f);
    RefreshAllSnakeMaterialsColor();
    {
        std::lock_guard<std::mutex> lock(callbacksMutex_);
        // Actions queued in the past life must not run in the next one. The flag is cleared with
        // them; left true, it would make OnLengthModified drop changes until the next DoCallbacks.
        callbacks_.clear();
        lengthCallbackQueued_ = false;
    }
    if (snakeBody_) snakeBody_->Reset();
    if (speedUpTrail_) speedUpTrail_->Deactivate(false);
    StopCombatTextShrink();
    StopLoopAudioPlayer();
    StopAllCoroutines();
    if (headTransform != nullptr) headTransform->gameObject().SetActive(false);
    SetBodyActive(false);
}

void SnakeView::EndGame() {
    // The trail fades out only if it can be seen; otherwise it is cut off with no duration.
    if (speedUpTrail_) speedUpTrail_->Deactivate(isVisible_);
    StopLoopAudioPlayer();
    StopCombatTextShrink();
}

void SnakeView::TryFixPelletsInsidePelletAnchorWhenDestroyed() {
    if (pelletAnchor == nullptr) return;
    // Works on a copy of the list, because moving a child away may change the anchor's own list
    // during the loop.
    std::vector<engine::Transform*> children = pelletAnchor->children();
    for (engine::Transform* child : children) child->SetParent(nullptr, true);
}

void SnakeView::OnDestroy() {
    destroyed_ = true;
    DeathAnimationEndEvent(*this);
    engine::Tweens::Kill(this, false);
    flashTween_.reset();
    // The materials serve as tween targets, so their tweens are stopped while the list still holds
    // them.
    for (const FadingMaterialData& data : headMaterials_) engine::Tweens::Kill(data.material.get(), false);
    headMaterials_.clear();
    // Subscriptions end before the combat text and body are destroyed, so no model event reaches a
    // handler that uses them.
    Unsubscribe();
    if (combatText_) combatText_->Destroy();
    if (snakeBody_) snakeBody_->Destroy(true);
    if (pelletAnchor != nullptr && GameControllerExists()) TryFixPelletsInsidePelletAnchorWhenDestroyed();
}

}  // namespace brenmoor
