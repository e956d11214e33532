/*
 * Gathers the canvases' quad batches and draws them in one pass. Attach ties Draw to the scene
 * renderer's overlay event, and Draw calls BuildFrame, where each canvas lays out before building
 * its batches.
 */
#include "engine/ui/UiRenderer.h"

#include "engine/render/SceneRenderer.h"
#include "engine/ui/Canvas.h"

namespace brenmoor::engine {

std::vector<QuadBatch> UiRenderer::BuildFrame() {
    std::vector<QuadBatch> batches;
    BuildFrame(batches);
    return batches;
}

void UiRenderer::BuildFrame(std::vector<QuadBatch>& batches) {
    Canvas::RecycleBatches(batches);
    for (Canvas* canvas : Canvas::All()) {
        canvas->Layout();
        canvas->BuildBatches(batches);
    }
}

void UiRenderer::Draw(IRenderer& renderer, const RenderPass& overlayPass) {
    // The frame's batches go back to the canvases once drawn: their room serves the next frame.
    static std::vector<QuadBatch> batches;  // main thread only
    BuildFrame(batches);
    // With nothing to draw, no pass is begun.
    if (!batches.empty()) {
        renderer.BeginPass(overlayPass);
        for (const QuadBatch& batch : batches) renderer.DrawScreenQuads(batch);
        renderer.EndPass();
    }
    Canvas::RecycleBatches(batches);
}

Subscription UiRenderer::Attach(SceneRenderer& sceneRenderer) {
    SceneRenderer* scene = &sceneRenderer;
    // Captures a bare pointer, so the scene renderer must outlive the subscription. The overlay
    // pass is asked for at each draw.
    return sceneRenderer.OverlayEvent.Subscribe([scene](IRenderer& renderer) { Draw(renderer, scene->OverlayPass()); });
}

}  // namespace brenmoor::engine
