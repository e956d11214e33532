#pragma once
// Draws queued for the current frame without a scene object (pellets, trails,
// debug lines): each camera whose culling mask holds the layer draws them.
// The queue empties after the frame is drawn.

#include <memory>
#include <span>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace brenmoor::engine {

struct QueuedDraw {
    std::shared_ptr<const Mesh> mesh;
    std::shared_ptr<const Material> material;
    std::vector<glm::mat4> models;  // one: a plain draw; more: instanced
    std::vector<glm::vec4> colors;  // empty or one per model
    int layer = 0;
    bool instanced = false;
};

class Graphics {
public:
    static void DrawMesh(std::shared_ptr<const Mesh> mesh, std::shared_ptr<const Material> material,
                         const glm::mat4& model, int layer = 0);
    static void DrawMeshInstanced(std::shared_ptr<const Mesh> mesh, std::shared_ptr<const Material> material,
                                  std::span<const glm::mat4> models, std::span<const glm::vec4> colors = {},
                                  int layer = 0);
    static const std::vector<QueuedDraw>& queued();
    static void ClearQueue();

private:
    static std::vector<QueuedDraw>& Queue();
};

}  // namespace brenmoor::engine
