/*
 * Shows one skin's snake by running a load, building the model and pointing a camera at it.
 * Initialize starts BeginLoad, whose routine clears the old snake, waits for a new loader and then
 * calls RenderSnake. Update times the running load and restarts it when it is late, while a failed
 * load restarts itself; both count against the same attempt limit. Colours reach the snake through
 * ApplyColor, from a button or from the cycle routine, and LoadGradient finds their textures. The
 * loader must live as long as the snake built from it, because the snake's materials use its
 * gradients.
 */
#include "presentation/preview/SnakeRender.h"

#include <algorithm>
#include <cmath>

#include "core/utils/GameObjectUtils.h"
#include "core/utils/RandomUtils.h"
#include "core/utils/RawImage.h"
#include "data/items/CosmeticDescriptions.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"
#include "presentation/animation/BezierShape.h"
#include "presentation/assets/AssetTypes.h"
#include "presentation/assets/IContentStore.h"
#include "presentation/obstacles/MaterialProperties.h"
#include "presentation/preload/SnakeSkinLiteLoader.h"
#include "presentation/preview/SnakeRenderUtils.h"
#include "presentation/snake/SnakeSkinUtils.h"

namespace brenmoor {

// OnDestroy leaves the gradient handles alone; they are released here, when the component itself
// goes.
SnakeRender::~SnakeRender() { ReleaseGradients(); }

// Looked up on first use and then cached; while no shape is found, each call searches again.
splines::BezierShape* SnakeRender::shape() {
    if (shape_ == nullptr) shape_ = gameObject().GetComponent<splines::BezierShape>();
    return shape_;
}

void SnakeRender::Start() {
    glm::vec2 size(1.0f);
    if (auto* rect = gameObject().GetComponent<engine::RectTransform>()) {
        size = rect->rect().size;
        // An element not laid out yet has an empty rect, so the set size stands in: a 0 x 0 rect
        // with a sizeDelta of 300 x 200 gives a 300 x 200 texture.
        if (size.x < 1.0f || size.y < 1.0f) size = rect->sizeDelta;
    }
    const int width = std::max(1, static_cast<int>(size.x));
    const int height = std::max(1, static_cast<int>(size.y));
    renderTexture = std::make_shared<engine::RenderTexture>(width, height, true);
    if (camera != nullptr) {
        camera->targetTexture = renderTexture;
        // Remembered now, while the camera still has its own parent; RenderSnake later moves it
        // onto a bone and ParkCamera needs the way back.
        if (engine::Transform* home = camera->transform().parent()) cameraHome_ = &home->gameObject();
    }
    if (target != nullptr) target->texture = renderTexture;
    // Covers a skin assigned as a field before start. If Initialize was already called, its load
    // or finished loader is kept instead of being started over.
    if (snakeSkin != nullptr && !isLoading() && !loader) Initialize(snakeSkin);
}

// Gives the skin a fresh set of attempts and the shortest time limit. `segments` is left as it is,
// so a custom pattern has to be set before this call. With a null skin the running load stops and
// no new one begins.
void SnakeRender::Initialize(const SnakeSkinItemDescription* skin) {
    snakeSkin = skin;
    color = skin != nullptr ? skin->GetDefaultColor() : nullptr;
    loadAttempts_ = 0;
    loadLimit_ = LOAD_RESTART_TIME;
    givenUp_ = false;
    BeginLoad(false);
}

double SnakeRender::ElapsedMilliseconds() const {
    return (engine::Time::realtimeSinceStartupAsDouble() - loadStartedAt_) * 1000.0;
}

// The load routine waits on a raw pointer to the loader, so the two are ended together; stopping
// only the loader would leave the routine polling a destroyed object.
void SnakeRender::StopLoad() {
    if (loader) {
        loader->Dispose();
        loader.reset();
    }
    loadCoroutine.Stop();
    loadCoroutine.Reset();
}

void SnakeRender::BeginLoad(bool restart) {
    StopLoad();
    if (snakeSkin == nullptr) return;
    // The count includes the first load, so three attempts mean two restarts. If every load is
    // slow, the limits are 1000, 2000 and 4000 ms, and passing the third one gives up.
    if (restart && loadAttempts_ >= MAX_LOAD_ATTEMPTS) {
        GiveUp("its loads kept failing or running late");
        return;
    }
    ++loadAttempts_;
    loadStartedAt_ = engine::Time::realtimeSinceStartupAsDouble();
    loadCoroutine = StartCoroutine(LoadRoutine());
}

// Stopping the load also ends the timing in Update, so nothing restarts until Initialize is called
// again.
void SnakeRender::GiveUp(const char* why) {
    StopLoad();
    givenUp_ = true;
    if (engine::GameObject* indicator = loadingIndicator.Get()) indicator->SetActive(false);
    engine::Log::Error(fmt::format("[SnakeRender.BeginLoad] The preview of skin {} stays empty after {} attempts: {}",
                                   snakeSkin != nullptr ? snakeSkin->id : 0, loadAttempts_, why));
}

void SnakeRender::Update() {
    if (!isLoading() || ElapsedMilliseconds() <= static_cast<double>(loadLimit_)) return;
    // Slower than allowed: once more with twice the time.
    loadLimit_ *= 2;
    // Only late loads double the limit; a load that fails restarts from LoadRoutine with the limit
    // unchanged.
    BeginLoad(true);
}

void SnakeRender::ParkCamera() {
    // The camera rides on the body's first bone; it must not go with the old snake.
    if (camera != nullptr && container != nullptr && camera->transform().IsChildOf(*container)) {
        engine::GameObject* home = cameraHome_.Get();
        camera->transform().SetParent(home != nullptr ? &home->transform() : nullptr, false);
    }
}

engine::Routine SnakeRender::LoadRoutine() {
    ParkCamera();
    // At once: the old snake's materials point at gradients of the loader that goes now.
    GameObjectUtils::DestroyAllChildrenImmediate(container);
    if (engine::GameObject* indicator = loadingIndicator.Get()) indicator->SetActive(true);
    if (!segments.empty()) {
        // Parallel lists: the colour at an index belongs to the segment at the same index.
        std::vector<const SnakeSegmentDescription*> pattern;
        std::vector<const SnakeSkinColorDescription*> colors;
        for (const SnakeRenderSegments& entry : segments) {
            pattern.push_back(entry.segment);
            colors.push_back(entry.color != nullptr ? entry.color : color);
        }
        loader = std::make_unique<SnakeSkinLiteLoader>(snakeSkin, color, std::move(pattern), std::move(colors));
    } else {
        loader = std::make_unique<SnakeSkinLiteLoader>(snakeSkin, color);
    }
    SnakeSkinLiteLoader* current = loader.get();
    if (current->keepWaiting()) co_await engine::WaitUntil{[current] { return !current->keepWaiting(); }};
    if (current->hasError()) {
        engine::Log::Warning(fmt::format("[SnakeRender.LoadRoutine] A load of skin {} failed; loading again",
                                         snakeSkin != nullptr ? snakeSkin->id : 0));
        // This routine ends here; the next one starts afresh.
        loadCoroutine.Reset();
        // The handle was reset first so that StopLoad does not stop the routine that is executing
        // this call. BeginLoad destroys the loader, which leaves `current` dangling, so the
        // routine has to return right after it.
        BeginLoad(true);
        co_return;
    }
    if (engine::GameObject* indicator = loadingIndicator.Get()) indicator->SetActive(false);
    RenderSnake();
    // Marks the load as finished; otherwise Update would go on timing it and restart a snake
    // already on show.
    loadCoroutine.Reset();
}

void SnakeRender::RenderSnake() {
    if (container == nullptr || !loader) return;
    engine::GameObject* preview = engine::GameObject::Create("Preview", container);
    engine::Transform* firstBone = nullptr;
    // Fills `firstBone`, which stays null if no bone is set; the camera then keeps its place.
    SnakeRenderUtils::Render(*this, *loader, &preview->transform(), firstBone);
    engine::Transform& t = preview->transform();
    t.SetLocalScale(glm::vec3(1.0f));
    t.SetLocalPositionAndRotation(offset != nullptr ? offset->position() : glm::vec3(0.0f),
                                  glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    // Done after the body is built, so that the objects made by Render get the container's layer
    // too.
    GameObjectUtils::SetLayerRecursively(*preview, *container);
    for (engine::ParticleSystem* particles : gameObject().GetComponentsInChildren<engine::ParticleSystem>(true))
        particles->simulationSpace = engine::ParticleSimulationSpace::Local;
    if (colorChangeTime > 0.0f) {
        // A reload would otherwise leave the earlier cycle running beside the new one.
        colorCycleCoroutine.Stop();
        colorCycleCoroutine = StartCoroutine(ColorCycleRoutine());
    }
    if (camera != nullptr && firstBone != nullptr) camera->transform().SetParent(firstBone, false);
}

engine::Routine SnakeRender::ColorCycleRoutine() {
    // A random start of up to a second keeps several panels from changing colour in step.
    co_await engine::WaitSeconds{RandomUtils::RangeFloat(0.0f, 1.0f)};
    std::size_t next = 1;  // the skin's second colour first
    while (true) {
        co_await engine::WaitSeconds{colorChangeTime};
        // Goes back to the wait above, so an empty colour list is checked once per interval and
        // does not spin.
        if (snakeSkin == nullptr || snakeSkin->colors.empty()) continue;
        // With three colours the indices run 1, 2, 0, 1. The false matters: true would stop this
        // very routine.
        ApplyColor(snakeSkin->colors[next % snakeSkin->colors.size()], false);
        ++next;
    }
}

// Tries the loader's gradients, then a plain colour, then the panel's own handles. The description
// must not be null; ApplyColorTo checks that before calling.
engine::Texture* SnakeRender::LoadGradient(const SnakeSkinColorDescription* colorDescription) {
    if (loader) {
        if (engine::Texture* loaded = loader->GetColorGradient(colorDescription)) return loaded;
    }
    if (engine::Texture* plain = SnakeSkinUtils::PlainColorGradient(colorDescription)) return plain;
    auto found = gradients_.find(colorDescription->id);
    if (found == gradients_.end()) {
        AssetOperationHandle handle =
            AssetReferenceLoader::LoadReferenceAsync(colorDescription->gradientReference, AssetType::Texture);
        // Blocks the main thread until the texture is loaded, so a colour can cost a stall on
        // first use; afterwards its handle comes from the map.
        handle.WaitForCompletion();
        found = gradients_.emplace(colorDescription->id, std::move(handle)).first;
    }
    return found->second.Result<engine::Texture>();
}

void SnakeRender::ApplyColor(const SnakeSkinColorDescription* colorDescription, bool cancelColorCycler) {
    // Comes before the null check, so a null colour still stops the cycle.
    if (cancelColorCycler) {
        colorCycleCoroutine.Stop();
        colorCycleCoroutine.Reset();
    }
    if (colorDescription == nullptr || container == nullptr) return;
    appliedColor_ = colorDescription;
    ApplyColorTo(colorDescription, container->gameObject());
}

void SnakeRender::ApplyColorTo(const SnakeSkinColorDescription* colorDescription, engine::GameObject& object) {
    if (colorDescription == nullptr) return;
    MaterialProperties::ApplyGradient(LoadGradient(colorDescription), MaterialProperties::GetInstanceMaterials(object));
}

// Clearing the map keeps a second call from releasing a handle twice.
void SnakeRender::ReleaseGradients() {
    for (auto& [id, handle] : gradients_) handle.Release();
    gradients_.clear();
}

void SnakeRender::OnDestroy() {
    StopLoad();
    colorCycleCoroutine.Stop();
    if (engine::GameObject* stage = ownedStage.Get()) engine::Destroy(stage);
}

}  // namespace brenmoor
