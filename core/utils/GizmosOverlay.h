#pragma once
// Draws the debug lines and wire spheres of Gizmos over the scene, seen by the
// main camera, for the development tools. While it lives, Gizmos records: what
// is drawn during a frame is shown at that frame's end and then forgotten.
// An optional callback runs just before, for drawing code that wants to run
// once per drawn frame (the spatial-data outlines).

#include <functional>
#include <memory>

#include "engine/Event.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace brenmoor {

namespace engine {
class IRenderer;
class SceneRenderer;
}  // namespace engine

class GizmosOverlay {
public:
    explicit GizmosOverlay(engine::SceneRenderer& sceneRenderer, std::function<void()> drawEachFrame = {});
    ~GizmosOverlay();
    GizmosOverlay(const GizmosOverlay&) = delete;
    GizmosOverlay& operator=(const GizmosOverlay&) = delete;

    /// Segments used for one circle of a wire sphere (three circles per sphere).
    static constexpr int kCircleSegments = 24;
    /// The line mesh of the frame last drawn (vertex colours, line pairs).
    const engine::Mesh& lines() const { return *lines_; }

private:
    void Draw(engine::IRenderer& renderer);

    std::function<void()> drawEachFrame_;
    std::shared_ptr<engine::Mesh> lines_ = std::make_shared<engine::Mesh>();
    std::shared_ptr<engine::Material> material_;
    engine::Subscription subscription_;
};

}  // namespace brenmoor
