#pragma once
// Draws every canvas over the screen, lowest sorting order first, as batches
// of screen-space quads in one overlay pass.

#include <vector>

#include "engine/Event.h"
#include "engine/render/IRenderer.h"

namespace brenmoor::engine {

class SceneRenderer;

class UiRenderer {
public:
    /// The batches of every canvas, laid out afresh.
    static std::vector<QuadBatch> BuildFrame();
    /// The same into `batches`, whose earlier batches are taken back for their room first.
    static void BuildFrame(std::vector<QuadBatch>& batches);
    /// Draws the canvases in a pass of its own (BeginPass … EndPass).
    static void Draw(IRenderer& renderer, const RenderPass& overlayPass);
    /// Draws the canvases in the scene renderer's overlay step from now on.
    [[nodiscard]] static Subscription Attach(SceneRenderer& sceneRenderer);
};

}  // namespace brenmoor::engine
