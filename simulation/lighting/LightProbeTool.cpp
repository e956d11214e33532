/*
 * Sets up a temporary scene object with a ground generator, runs it to the end in one call and
 * returns what it collected; Write prints such a list as text.
 */
#include "simulation/lighting/LightProbeTool.h"

#include <cstdio>

#include "data/descriptions/LevelDescription.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "simulation/grids/GroundRaycast.h"
#include "simulation/lighting/LightProbeGroundPositionGenerator.h"

namespace brenmoor {

std::vector<glm::vec3> LightProbeTool::GenerateForLevel(const LevelDescription& level, std::int32_t densityX,
                                                        std::int32_t densityY, float offset) {
    // The generator keeps a pointer to layer, and layer one to ground, so both locals must outlive
    // the run below.
    LevelGroundRaycast ground(level);
    GroundRaycastLayer layer(ground, 0);
    engine::GameObject* holder = engine::GameObject::Create("LightProbePositions");
    auto* generator = holder->AddComponent<LightProbeGroundPositionGenerator>();
    const Bounds& bounds = level.bounds;
    // Extents are half sizes: with centre height 0 and extents.y 5 the plane lies at 6, one unit
    // above the box's top, and the scale below doubles x and z to full widths.
    holder->transform().SetPosition(bounds.center + glm::vec3(0.0f, bounds.extents.y + 1.0f, 0.0f));
    holder->transform().SetLocalScale(glm::vec3(bounds.extents.x * 2.0f, 1.0f, bounds.extents.z * 2.0f));
    generator->density = {densityX, densityY};
    generator->offset = offset;
    // Bit 0, matching the layer 0 given to GroundRaycastLayer above; change both together or no
    // hit counts as ground.
    generator->groundLayer = 1u;
    generator->SetRaycast(&layer);
    std::vector<glm::vec3> positions;
    generator->GenerateAllPositions(positions);
    engine::DestroyImmediate(holder);
    return positions;
}

void LightProbeTool::Write(const std::vector<glm::vec3>& positions, std::ostream& out) {
    char line[96];
    for (const glm::vec3& p : positions) {
        std::snprintf(line, sizeof line, "%.6g %.6g %.6g\n", static_cast<double>(p.x), static_cast<double>(p.y),
                      static_cast<double>(p.z));
        out << line;
    }
}

}  // namespace brenmoor
