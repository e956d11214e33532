#pragma once
// The snake preview as interface screens place it: a panel whose raw image shows what the
// preview's own camera sees of a posed snake, standing far below the scene on a layer that
// only preview cameras draw.

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace brenmoor {

namespace engine {
class GameObject;
}
class SnakeRender;

struct SnakeRenderPanel {
    static constexpr const char* LAYER_NAME = "SnakeRender";
    // The layer the name is given when no other was defined for it.
    static constexpr int DEFAULT_LAYER = 15;
    // Each panel's snake stands this far from the last one's, so no camera sees another's.
    static constexpr float SPACING = 40.0f;

    // The panel under `parent`, anchored at its centre; the snake lies along a gentle arc.
    static SnakeRender* Build(engine::GameObject& parent, glm::vec2 position, glm::vec2 size,
                              glm::vec4 background = {0.1f, 0.12f, 0.2f, 1.0f});
    static int Layer();
};

}  // namespace brenmoor
