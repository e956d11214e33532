/*
 * Collects draws in one shared queue, which the renderer's side reads through queued() and empties
 * with ClearQueue. Entries share ownership of mesh and material, so both outlive the caller's own
 * pointers until the queue is cleared.
 */
#include "engine/render/Graphics.h"

namespace brenmoor::engine {

std::vector<QueuedDraw>& Graphics::Queue() {
    static std::vector<QueuedDraw> queue;
    return queue;
}

void Graphics::DrawMesh(std::shared_ptr<const Mesh> mesh, std::shared_ptr<const Material> material,
                        const glm::mat4& model, int layer) {
    if (!mesh || !material) return;
    Queue().push_back({std::move(mesh), std::move(material), {model}, {}, layer, false});
}

void Graphics::DrawMeshInstanced(std::shared_ptr<const Mesh> mesh, std::shared_ptr<const Material> material,
                                 std::span<const glm::mat4> models, std::span<const glm::vec4> colors, int layer) {
    if (!mesh || !material || models.empty()) return;
    QueuedDraw draw{std::move(mesh), std::move(material), {models.begin(), models.end()}, {}, layer, true};
    // A count that does not match drops the colours: 3 colours for 4 models queues the draw with
    // none.
    if (colors.size() == models.size()) draw.colors.assign(colors.begin(), colors.end());
    Queue().push_back(std::move(draw));
}

const std::vector<QueuedDraw>& Graphics::queued() { return Queue(); }

void Graphics::ClearQueue() { Queue().clear(); }

}  // namespace brenmoor::engine
