#pragma once
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "simulation/lighting/LightProbePositionGenerator.h"

namespace brenmoor {

// Cell centres of a density.x by density.y grid over the object's plane (its local x and z
// scale), column by column.
class LightProbePlanePositionGenerator : public LightProbePositionGenerator {
public:
    struct Density {
        std::int32_t x = 1;
        std::int32_t y = 1;
    };
    Density density;
    float offset = 0.01f;

    int GetGeneratedCount() const override { return count; }
    int GetTotalCount() const override;
    void GenerateSomePositions(std::vector<glm::vec3>& positions) override;
    void InitializeGenerator() override;

    // The grid position of that index of the enumeration (column index * rows + row).
    glm::vec3 GetGridPosition(int index) const;
    // Draws the plane in yellow and marks every grid position (tools' scene view).
    void OnDrawGizmos() const;

protected:
    // Positions generated, also the enumeration's next index.
    int count = 0;
    static constexpr int POSITIONS_PER_CALL = 10;

private:
    struct Frame {
        glm::vec3 first{0.0f}, strideX{0.0f}, strideY{0.0f}, corner{0.0f}, right{0.0f}, forward{0.0f};
        glm::vec2 size{0.0f};
    };
    Frame GetFrame() const;
    Frame planeGridPositionsEnumerator;
};

}  // namespace brenmoor
