#include "engine/ui/UiRenderer.h"

#include "engine/render/SceneRenderer.h"
#include "engine/ui/Canvas.h"

namespace brenmoor::engine {

std::vector<QuadBatch> UiRenderer::BuildFrame() {
    std::vector<QuadBatch> batches;
    for (Canvas* canvas : Canvas::All()) {
        canvas->Layout();
        canvas->BuildBatches(batches);
    }
    return batches;
}

void UiRenderer::Draw(IRenderer& renderer, const RenderPass& overlayPass) {
    const std::vector<QuadBatch> batches = BuildFrame();
    if (batches.empty()) return;
    renderer.BeginPass(overlayPass);
    for (const QuadBatch& batch : batches) renderer.DrawScreenQuads(batch);
    renderer.EndPass();
}

Subscription UiRenderer::Attach(SceneRenderer& sceneRenderer) {
    SceneRenderer* scene = &sceneRenderer;
    return sceneRenderer.OverlayEvent.Subscribe([scene](IRenderer& renderer) { Draw(renderer, scene->OverlayPass()); });
}

}  // namespace brenmoor::engine
