/*
 * Copies a canvas's sorting order, plus an offset, to particle systems, renderers and nested
 * canvases. The first two components read the nearest canvas found by GetComponentInParent, while
 * the sub-canvas one climbs to the outermost. Orders are copied when Start or OnEnable runs, so a
 * later change of the canvas's order shows after the next enabling, or not at all for the
 * component that has just Start.
 */
#include "ui/widgets/CanvasSorting.h"

#include "engine/GameObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"

namespace brenmoor {
namespace {

// The outermost canvas above (or on) the object.
engine::Canvas* RootCanvas(const engine::GameObject& object) {
    engine::Canvas* root = nullptr;
    // The climb does not stop at the first canvas: each one found higher up replaces the last, so
    // the topmost remains.
    for (const engine::Transform* t = &object.transform(); t != nullptr; t = t->parent())
        if (auto* canvas = t->gameObject().GetComponent<engine::Canvas>()) root = canvas;
    return root;
}

}  // namespace

void SyncParticleSystemSortingOrderToCanvas::Start() {
    engine::ParticleSystem* particles = gameObject().GetComponentInChildren<engine::ParticleSystem>();
    engine::Canvas* canvas = gameObject().GetComponentInParent<engine::Canvas>();
    if (particles == nullptr || canvas == nullptr) return;
    particles->sortingOrder = canvas->sortingOrder + defaultOrder;
}

void SyncRenderersSortingOrderToCanvas::Start() {
    started_ = true;
    Apply();
}

void SyncRenderersSortingOrderToCanvas::OnEnable() {
    // The first time is Start's, once the canvas above has its order.
    if (started_) Apply();
}

void SyncRenderersSortingOrderToCanvas::Apply() {
    engine::Canvas* canvas = gameObject().GetComponentInParent<engine::Canvas>();
    if (canvas == nullptr) return;
    for (engine::Renderer* renderer : gameObject().GetComponentsInChildren<engine::Renderer>(true))
        renderer->sortingOrder = canvas->sortingOrder + defaultOrderOffset;
    for (engine::ParticleSystem* particles : gameObject().GetComponentsInChildren<engine::ParticleSystem>(true))
        particles->sortingOrder = canvas->sortingOrder + defaultOrderOffset;
}

void SynchroniseSubCanvasSortingOrder::OnEnable() {
    engine::Canvas* canvas = gameObject().GetComponent<engine::Canvas>();
    if (canvas == nullptr) return;
    engine::Canvas* root = RootCanvas(gameObject());
    canvas->overrideSorting = sortingOrderOffset != 0;
    // With a root order of 10 and an offset of 2 a nested canvas gets 12.
    canvas->sortingOrder = (root != nullptr ? root->sortingOrder : canvas->sortingOrder) + sortingOrderOffset;
}

}  // namespace brenmoor
