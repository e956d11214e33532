/*
 * Appends quads to a batch, four vertices at a time, which is what quadCount divides by.
 */
#include "engine/render/IRenderer.h"

namespace brenmoor::engine {

// Swapping uvMin.y and uvMax.y turns the texture upside down while the corners keep their order.
void QuadBatch::AddQuad(glm::vec2 min, glm::vec2 max, glm::vec4 color, glm::vec2 uvMin, glm::vec2 uvMax) {
    vertices.push_back({{min.x, min.y}, {uvMin.x, uvMin.y}, color});
    vertices.push_back({{max.x, min.y}, {uvMax.x, uvMin.y}, color});
    vertices.push_back({{max.x, max.y}, {uvMax.x, uvMax.y}, color});
    vertices.push_back({{min.x, max.y}, {uvMin.x, uvMax.y}, color});
}

void QuadBatch::AddQuad(const QuadVertex& bl, const QuadVertex& br, const QuadVertex& tr, const QuadVertex& tl) {
    vertices.push_back(bl);
    vertices.push_back(br);
    vertices.push_back(tr);
    vertices.push_back(tl);
}

}  // namespace brenmoor::engine
