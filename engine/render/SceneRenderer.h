#pragma once
// Draws the scene through a renderer: every enabled camera in depth order
// (its renderers and the frame's queued draws, filtered by culling mask, opaque
// first, then transparent back to front), then the screen overlays (interface
// canvases, debug lines) in the order they subscribed.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/Event.h"
#include "engine/render/IRenderer.h"
#include "engine/render/MeshRenderer.h"

namespace brenmoor::engine {

class Camera;
class Renderer;
struct QueuedDraw;

class SceneRenderer {
public:
    explicit SceneRenderer(IRenderer& renderer) : renderer_(&renderer) {}

    IRenderer& renderer() const { return *renderer_; }

    /// One whole frame: BeginFrame, camera passes, overlays, EndFrame; the
    /// queued draws are consumed.
    void RenderFrame();
    /// One camera's pass (used by RenderFrame; callers may draw one camera into its texture).
    void RenderCamera(const Camera& camera);

    /// The pass of a camera (target, viewport, clear, matrices, the light).
    static RenderPass PassFor(const Camera& camera);
    /// A pass over the whole screen that clears nothing; its projection maps pixels (origin bottom left).
    RenderPass OverlayPass() const;

    /// Raised after the camera passes, outside any pass: subscribers open their
    /// own pass (OverlayPass for screen space, PassFor(camera) for world lines).
    Event<IRenderer&> OverlayEvent;
    /// Raised when the screen had no camera, before the overlays; clears to black by default.
    bool clearWhenNoCamera = true;

private:
    struct Item {
        const Mesh* mesh = nullptr;
        const Material* material = nullptr;
        const QueuedDraw* queued = nullptr;
        int queue = 0;  // the material's, kept beside the sort keys
        int sortingOrder = 0;
        float distance = 0.0f;
        // The renderer's transform's own matrix (nothing moves while a pass is drawn), or the
        // identity: a small item keeps the lists' walks short.
        const glm::mat4* ownModel = &kIdentity;
    };
    static const glm::mat4 kIdentity;

    struct SortKey {
        int queue;
        int sortingOrder;
        float distance;
        std::uint32_t index;
    };

    struct QueueRun {
        int queue;
        std::uint32_t count;
    };
    // Past this many queues in one pass, the opaque draws are sorted instead.
    static constexpr std::size_t kMaxQueueRuns = 16;
    template <typename Draw>
    bool DrawByQueue(std::span<const Item> list, Draw&& draw);
    static void PrefetchDraw(const Item& item);

    IRenderer* renderer_;
    // The pass's draws (room for every renderer walked and draw queued; only the front is the
    // pass's) and sort keys, kept for their room.
    std::vector<Item> opaque_;
    std::vector<Item> transparent_;
    std::vector<SortKey> keys_;
    std::vector<QueueRun> queueRuns_;
    std::vector<std::uint32_t> queueOrder_;
    // The pass's renderers on the camera's layers.
    std::vector<Renderer::Slot> onLayers_;
    std::vector<std::unique_ptr<Mesh>> lineMeshes_;  // reused ribbons of the line renderers
};

}  // namespace brenmoor::engine
