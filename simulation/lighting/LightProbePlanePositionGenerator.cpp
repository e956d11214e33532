/*
 * Splits the object's plane into cells and hands out their centres in small batches.
 * InitializeGenerator must run first: it resets the count and stores the frame that
 * GetGridPosition reads, so moving the object during a run does not shift the grid. The density is
 * read live, so it has to stay unchanged until the run ends.
 */
#include "simulation/lighting/LightProbePlanePositionGenerator.h"

#include <algorithm>

#include <glm/vec4.hpp>

#include "core/utils/Gizmos.h"
#include "engine/Transform.h"

namespace brenmoor {

int LightProbePlanePositionGenerator::GetTotalCount() const {
    // A density below 1 on either axis has no cells.
    return std::max(density.x, 0) * std::max(density.y, 0);
}

LightProbePlanePositionGenerator::Frame LightProbePlanePositionGenerator::GetFrame() const {
    const engine::Transform& t = transform();
    const glm::vec3 scale = t.localScale();
    Frame f;
    f.right = t.rotation() * glm::vec3(1.0f, 0.0f, 0.0f);
    f.forward = t.rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
    f.size = glm::vec2(scale.x, scale.z);
    f.corner = t.position() - f.forward * f.size.y / 2.0f - f.right * f.size.x / 2.0f;
    // Five cells across a scale of 10 give a stride of 2 and a first centre 1 in from the corner.
    // With no cells the stride stays zero, which avoids dividing by zero.
    if (density.x > 0) f.strideX = f.right * scale.x / static_cast<float>(density.x);
    if (density.y > 0) f.strideY = f.forward * scale.z / static_cast<float>(density.y);
    f.first = f.corner + f.strideX / 2.0f + f.strideY / 2.0f;
    return f;
}

glm::vec3 LightProbePlanePositionGenerator::GetGridPosition(int index) const {
    const Frame& f = planeGridPositionsEnumerator;
    // Rows run fastest: with density.y = 3, index 7 is column 2, row 1. The minimum of 1 keeps the
    // division and remainder defined when density.y is 0 or less.
    const int rows = std::max(density.y, 1);
    return f.first + f.strideX * static_cast<float>(index / rows) + f.strideY * static_cast<float>(index % rows);
}

void LightProbePlanePositionGenerator::InitializeGenerator() {
    count = 0;
    planeGridPositionsEnumerator = GetFrame();
}

void LightProbePlanePositionGenerator::GenerateSomePositions(std::vector<glm::vec3>& positions) {
    for (int i = 0; i < POSITIONS_PER_CALL && count < GetTotalCount(); ++i)
        positions.push_back(GetGridPosition(count++));
}

void LightProbePlanePositionGenerator::OnDrawGizmos() const {
    if (density.x < 1 || density.y < 1) return;
    // A fresh frame, so the drawing follows the object and needs no earlier InitializeGenerator
    // call.
    const Frame f = GetFrame();
    const glm::vec3 x = f.right * f.size.x;
    const glm::vec3 z = f.forward * f.size.y;
    const glm::vec3 corners[4] = {f.corner, f.corner + x, f.corner + x + z, f.corner + z};
    Gizmos::SetColor(glm::vec4(1.0f, 0.92156863f, 0.015686275f, 1.0f));
    for (int i = 0; i < 4; ++i) Gizmos::DrawLine(corners[i], corners[(i + 1) % 4]);
    // A small marker per grid position stands in for the editor's icon.
    for (int cx = 0; cx < density.x; ++cx)
        for (int cy = 0; cy < density.y; ++cy)
            Gizmos::DrawWireSphere(f.first + f.strideX * static_cast<float>(cx) + f.strideY * static_cast<float>(cy),
                                   0.1f);
}

}  // namespace brenmoor
