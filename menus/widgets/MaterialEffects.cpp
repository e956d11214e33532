/*
 * Changes materials at run time: texture offsets that move with time, stencil settings that
 * confine 3D objects to an interface mask, and the local player's skin colours. The components
 * take their materials in Awake, or in the mask's case copy them on first use, and write to those
 * afterwards. OnDestroy gives up the references they hold.
 */
#include "menus/widgets/MaterialEffects.h"

#include <cmath>

#include "data/items/PlayerSkin.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "match/GameManager.h"
#include "menus/match/MatchMenuServices.h"
#include "presentation/obstacles/MaterialProperties.h"
#include "presentation/preload/SnakeSkinLoader.h"
#include "simulation/models/PlayerModel.h"

namespace brenmoor {

// ---- UVAnimation ----

void UVAnimation::Awake() {
    // Without a renderer the material stays empty and Update does nothing.
    if (rendererToAnimate != nullptr) material_ = MaterialProperties::GetInstanceMaterial(*rendererToAnimate);
}

// The curves give speeds, not positions, so each frame adds speed times frame time, and several
// loops add up. A loop of 2 seconds reads its curves at 1.5 when the time is 3; the phase is not
// wrapped here, so repeating is left to the curve.
void UVAnimation::Update() {
    if (!material_) return;
    const float t = engine::Time::time();
    const float dt = engine::Time::deltaTime();
    for (std::size_t i = 0; i < loopDurations.size(); ++i) {
        const float d = loopDurations[i];
        // A loop of no length has no place on its curve.
        if (!(d > 0.0f)) continue;
        const float phase = t / d;
        // Either curve list may be shorter than the durations; a loop without a curve leaves that
        // axis alone.
        if (i < speedUAnimationCurves.size()) uvOffset_.x += speedUAnimationCurves[i].Evaluate(phase) * dt;
        if (i < speedVAnimationCurves.size()) uvOffset_.y += speedVAnimationCurves[i].Evaluate(phase) * dt;
    }
    material_->SetVector(shaderUVPropertyName, uvOffset_);
}

void UVAnimation::OnDestroy() { material_.reset(); }

// ---- ScrollingTexture ----

void ScrollingTexture::Awake() {
    if (auto* renderer = gameObject().GetComponent<engine::Renderer>())
        material_ = MaterialProperties::GetInstanceMaterial(*renderer);
}

// Worked out from the total time, so no error builds up from frame to frame. std::fmod keeps the
// sign: after 10 seconds at speed 0.25 on both axes the offset is 0.5 in x and -0.5 in y.
glm::vec2 ScrollingTexture::OffsetAt(float seconds) const {
    return {std::fmod(seconds * scrollSpeedX, 1.0f), std::fmod(-seconds * scrollSpeedY, 1.0f)};
}

void ScrollingTexture::Update() {
    if (material_) material_->mainTextureOffset = OffsetAt(engine::Time::time());
}

void ScrollingTexture::OnDestroy() { material_.reset(); }

// ---- Mask3DObjects ----

void Mask3DObjects::OnEnable() { StartCoroutine(ApplyAtEndOfFrame()); }

engine::Routine Mask3DObjects::ApplyAtEndOfFrame() {
    // The objects below are in place by the end of the frame.
    co_await engine::EndOfFrame{};
    Apply();
}

// Gives the renderers below the mask's own stencil values, read anew on each call, so a changed
// mask takes effect the next time this is enabled.
void Mask3DObjects::Apply() {
    engine::Image* image = gameObject().GetComponent<engine::Image>();
    if (image == nullptr || !image->material) return;
    const engine::Material& mask = *image->material;
    const float stencil = mask.GetFloat("_Stencil");
    const float readMask = mask.GetFloat("_StencilReadMask");
    const float writeMask = mask.GetFloat("_StencilWriteMask");
    for (engine::Renderer* renderer : gameObject().GetComponentsInChildren<engine::Renderer>(false)) {
        if (!renderer->material) continue;
        std::shared_ptr<engine::Material> copy;
        for (const auto& [original, made] : copies_) {
            // Enabled again: the renderer already draws with its copy.
            if (made == renderer->material) copy = made;
        }
        if (!copy) {
            // A material has to declare its support through the tag; others keep drawing unmasked.
            if (renderer->material->GetTag(SUPPORT_TAG) != "Yes") continue;
            // Copies are kept by original, so two renderers with the same material share one copy.
            // The original stays untouched for its users elsewhere.
            std::shared_ptr<engine::Material>& shared = copies_[renderer->material.get()];
            if (!shared) shared = std::make_shared<engine::Material>(*renderer->material);
            copy = shared;
        }
        copy->renderQueue = MASKED_RENDER_QUEUE;
        copy->SetFloat("_Stencil", stencil);
        // Pixels are drawn just where the stencil buffer, under the read mask, equals the mask's
        // value.
        copy->SetFloat("_StencilComp", STENCIL_COMPARISON_EQUAL);
        copy->SetFloat("_StencilReadMask", readMask);
        copy->SetFloat("_StencilWriteMask", writeMask);
        renderer->material = copy;
    }
}

void Mask3DObjects::OnDestroy() { copies_.clear(); }

// ---- ApplySnakeSkinColors ----

namespace {

PlayerModel* LocalPlayer() {
    GameManager* manager = MatchMenuServices::Get().gameManager;
    return manager != nullptr ? manager->localPlayer() : nullptr;
}

// Null renderers and those without a material are skipped, so positions in the result need not
// match the input.
std::vector<std::shared_ptr<engine::Material>> OwnMaterials(const std::vector<engine::Renderer*>& renderers) {
    std::vector<std::shared_ptr<engine::Material>> materials;
    for (engine::Renderer* renderer : renderers)
        if (renderer != nullptr)
            if (auto material = MaterialProperties::GetInstanceMaterial(*renderer)) materials.push_back(std::move(material));
    return materials;
}

}  // namespace

void ApplySnakeSkinColors::Awake() {
    headMaterials_ = OwnMaterials(headRenderers);
    tailMaterials_ = OwnMaterials(tailRenderers);
}

void ApplySnakeSkinColors::Start() {
    // Without a local player the materials keep their colours.
    if (LocalPlayer() == nullptr) return;
    StartCoroutine(ApplyWhenReady());
}

engine::Routine ApplySnakeSkinColors::ApplyWhenReady() {
    PlayerModel* player = LocalPlayer();
    SnakeSkinLoader* loader = player != nullptr ? player->snakeSkinLoader : nullptr;
    // The loader is looked up again each frame: the match may end, and take it along, first.
    auto current = [player, loader] { return LocalPlayer() == player && player->snakeSkinLoader == loader; };
    // A null player also gives a null loader, so this one test covers both and `player` can be
    // used below.
    if (loader == nullptr) co_return;
    // `current` is tested before the loader is touched, and inside it the player is compared
    // before being read; a match that has ended may have taken both along.
    if (!loader->isReady()) co_await engine::WaitUntil{[current, loader] { return !current() || loader->isReady(); }};
    // The wait also ends when the player or loader has changed, so this has to be tested again
    // before either is used.
    if (!current()) co_return;
    const PlayerSkin& skin = player->playerSkin;
    MaterialProperties::ApplyGradient(loader->GetColorGradient(skin.headColorDescription), headMaterials_);
    MaterialProperties::ApplyGradient(loader->GetColorGradient(skin.tailColorDescription), tailMaterials_);
}

void ApplySnakeSkinColors::OnDestroy() {
    headMaterials_.clear();
    tailMaterials_.clear();
}

}  // namespace brenmoor
