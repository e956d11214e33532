/*
 * Renders the arena from an orthographic camera into a texture that the minimap UI shows, and
 * keeps an icon over the local player's snake. Initialize builds the camera, UI and texture and
 * finds the snake, or waits for its view to be created. SetTargetSnake then makes the icon, which
 * LateUpdate moves with the head. OnDestroy releases the icon, the subscription and the texture.
 */
#include "presentation/minimap/MinimapCamera.h"

#include "core/utils/RawImage.h"
#include "data/descriptions/LevelDescription.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/render/Camera.h"
#include "engine/render/ShaderGlobals.h"
#include "engine/render/Texture.h"
#include "presentation/level/LevelRoot.h"
#include "presentation/snake/ISnakeViews.h"
#include "presentation/snake/SnakeBodyJobs.h"
#include "presentation/snake/SnakeView.h"
#include "simulation/level/LevelModel.h"
#include "simulation/snake/SnakeModel.h"

namespace brenmoor {

// Copies only the template's settings. The camera, render texture, icon, target and subscription
// belong to one instance and are set up by Initialize, so a clone does not share them.
MinimapCamera::MinimapCamera(const MinimapCamera& other)
    : engine::Cloneable<MinimapCamera>(other),
      safeAreaColor(other.safeAreaColor),
      futureSafeAreaColor(other.futureSafeAreaColor),
      futureUnsafeAreaColor(other.futureUnsafeAreaColor),
      unsafeAreaColor(other.unsafeAreaColor),
      futureSafeAreaOutlineColor(other.futureSafeAreaOutlineColor),
      futureSafeAreaOutlineThickness(other.futureSafeAreaOutlineThickness),
      minimapPrefab(other.minimapPrefab),
      localPlayerSnakeIconPrefab(other.localPlayerSnakeIconPrefab),
      minimapShader(other.minimapShader),
      width(other.width),
      height(other.height),
      localPlayerSnakeIconSizeMultiplier(other.localPlayerSnakeIconSizeMultiplier) {}

// The camera must be sized before a snake is targeted, because CreateIcon derives the icon's scale
// from it. A null snake manager is allowed and gives a map without an icon.
void MinimapCamera::Initialize(engine::Transform* canvasParent, const LevelModel& level, ISnakeViews* snakeManager) {
    snakeManager_ = snakeManager;
    cachedTransform_ = &transform();
    minimapCamera_ = gameObject().GetComponent<engine::Camera>();
    if (minimapCamera_ == nullptr) minimapCamera_ = gameObject().AddComponent<engine::Camera>();
    minimapCamera_->orthographic = true;
    // The map spans the arena's width.
    const Bounds& bounds = level.description != nullptr ? level.description->bounds : level.bounds;
    // This is half the visible height, so extents of 50 show 100 units from top to bottom, and the
    // same across when the texture is square.
    minimapCamera_->orthographicSize = bounds.extents.x;

    engine::GameObject* minimap =
        minimapPrefab.empty() ? nullptr : engine::Templates::Get().TryInstantiate(minimapPrefab, canvasParent);
    // With no template named, or one that cannot be instantiated, a bare object stands in so that
    // the rest of the setup can go on.
    if (minimap == nullptr) {
        minimap = engine::GameObject::Create("Minimap", canvasParent);
        minimap->AddComponent<Minimap>();
    }
    minimapObject_ = minimap;
    // The camera draws into the same texture the UI image displays, so no copy is needed between
    // them.
    minimapRenderTexture_ = std::make_shared<engine::RenderTexture>(width, height, true);
    if (Minimap* ui = minimap->GetComponentInChildren<Minimap>(true); ui != nullptr && ui->minimapImage != nullptr)
        ui->minimapImage->texture = minimapRenderTexture_;
    minimapCamera_->targetTexture = minimapRenderTexture_;

    // The local snake's view may not exist yet. In that case each created view is checked against
    // the local player's id until one matches, and SetTargetSnake then ends the subscription.
    SnakeView* local = snakeManager_ != nullptr ? snakeManager_->GetSnakeView(snakeManager_->localPlayerId()) : nullptr;
    if (local != nullptr) {
        SetTargetSnake(local);
    } else if (snakeManager_ != nullptr) {
        snakeCreated_ = snakeManager_->SnakeViewCreatedEvent().Subscribe([this](SnakeView* view) {
            if (view != nullptr && view->model() != nullptr && snakeManager_ != nullptr &&
                view->model()->id() == snakeManager_->localPlayerId())
                SetTargetSnake(view);
        });
    }

    // These values are global to the shaders and are written once here, so a colour field changed
    // later has no effect until Initialize runs again.
    engine::ShaderGlobals::SetGlobalColor("_SafeAreaColor", safeAreaColor);
    engine::ShaderGlobals::SetGlobalColor("_UnsafeAreaColor", unsafeAreaColor);
    engine::ShaderGlobals::SetGlobalColor("_FutureUnsafeAreaColor", futureUnsafeAreaColor);
    engine::ShaderGlobals::SetGlobalColor("_FutureSafeAreaColor", futureSafeAreaColor);
    engine::ShaderGlobals::SetGlobalColor("_FutureSafeAreaOutlineColor", futureSafeAreaOutlineColor);
    engine::ShaderGlobals::SetGlobalFloat("_FutureSafeAreaOutlineThickness", futureSafeAreaOutlineThickness);
    if (minimapShader) minimapCamera_->SetReplacementShader(minimapShader, REPLACEMENT_TAG);
}

engine::Transform* MinimapCamera::localPlayerSnakeIcon() const {
    engine::GameObject* icon = localPlayerSnakeIcon_.Get();
    return icon != nullptr ? &icon->transform() : nullptr;
}

// An icon that still exists is reused for the new target.
void MinimapCamera::SetTargetSnake(SnakeView* snakeView) {
    targetSnake_ = snakeView;
    snakeCreated_.Unsubscribe();
    if (localPlayerSnakeIcon_.Get() == nullptr) CreateIcon();
}

// The icon hangs under the level root when one is found above this object, otherwise it has no
// parent.
void MinimapCamera::CreateIcon() {
    if (engine::GameObject* old = localPlayerSnakeIcon_.Get()) engine::Destroy(old);
    localPlayerSnakeIcon_ = nullptr;
    LevelRoot* root = gameObject().GetComponentInParent<LevelRoot>();
    engine::Transform* parent = root != nullptr ? &root->transform() : nullptr;
    engine::GameObject* icon = localPlayerSnakeIconPrefab.empty()
                                   ? nullptr
                                   : engine::Templates::Get().TryInstantiate(localPlayerSnakeIconPrefab, parent);
    if (icon == nullptr) icon = engine::GameObject::Create("LocalPlayerSnakeIcon", parent);
    // With a half height of 50 and a multiplier of 0.05 the icon's scale is 0.05 * 50 * 2 = 5, a
    // twentieth of the map's 100 units. Without a camera the scale is 0.
    const float halfHeight = minimapCamera_ != nullptr ? minimapCamera_->orthographicSize : 0.0f;
    // The icon keeps the same share of the map on every arena size.
    icon->transform().SetLocalScale(glm::vec3(1.0f) * localPlayerSnakeIconSizeMultiplier * halfHeight * 2.0f);
    localPlayerSnakeIcon_ = icon;
}

// Without a target, its head or an icon, nothing moves and the icon stays where it was.
void MinimapCamera::LateUpdate() {
    SnakeView* target = targetSnake_.Get();
    engine::GameObject* icon = localPlayerSnakeIcon_.Get();
    if (target == nullptr || icon == nullptr || target->head() == nullptr) return;
    const glm::vec3 head = target->head()->position();
    const float cameraHeight = cachedTransform_ != nullptr ? cachedTransform_->position().y : 0.0f;
    // Half the camera's height puts the icon between the camera and the ground plane at zero: a
    // camera at 40 gives an icon at 20.
    icon->transform().SetPosition(glm::vec3(head.x, cameraHeight * 0.5f, head.z));
    if (SnakeModel* model = target->model()) {
        icon->transform().SetRotation(
            SnakeBodyMath::SafeLookRotation(model->headDirection(), glm::vec3(0.0f, 1.0f, 0.0f)));
    }
}

void MinimapCamera::OnDestroy() {
    // The icon is not a child of this object, so it would outlive the minimap camera if it were
    // not destroyed here.
    if (engine::GameObject* icon = localPlayerSnakeIcon_.Get()) engine::Destroy(icon);
    localPlayerSnakeIcon_ = nullptr;
    snakeCreated_.Unsubscribe();
    // The camera's target is cleared only while it is still this texture, so one assigned by other
    // code is kept.
    if (minimapCamera_ != nullptr && minimapCamera_->targetTexture == minimapRenderTexture_)
        minimapCamera_->targetTexture.reset();
    minimapRenderTexture_.reset();
}

}  // namespace brenmoor
