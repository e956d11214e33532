#pragma once
// Bilinear sampling of a level's height and normal maps. A cheap value that shares the
// storage of its GroundMapBuffers, read-only, usable from worker jobs while the buffers live.
// Sample (column i, row j) is element i + j * width; columns run along world x from the
// bounds' minimum to maximum, rows along world z.
#include <cstdint>
#include <utility>

#include <glm/vec3.hpp>

#include "core/utils/Shapes.h"
#include "engine/native/NativeArray.h"
#include "engine/native/NativeSlice.h"

namespace brenmoor {

class GroundMapBuffers;

struct GroundMaps {
    struct MapCoordinates {
        std::pair<int32_t, int32_t> bottomLeft;
        std::pair<int32_t, int32_t> bottomRight;
        std::pair<int32_t, int32_t> topLeft;
        std::pair<int32_t, int32_t> topRight;
    };

    Bounds bounds;
    int32_t width = 0;
    int32_t height = 0;
    engine::NativeSlice<float> heightMap;
    engine::NativeSlice<glm::vec3> normalMap;

    GroundMaps() = default;
    explicit GroundMaps(const GroundMapBuffers& buffers);

    // Maps of the shared flat ground: every sample is a height of 0 and a normal (0, 1, 0), so
    // every sampling gives exactly those and need not read the maps.
    bool IsFlat() const { return flat_; }

    // The four samples around a world position (clamped to the bounds; a coordinate that is
    // not a number counts as the maximum) and the fractions u, v between them.
    MapCoordinates GetMapCoordinates(const glm::vec3& position, float& u, float& v) const;

    // 0 (and the zero vector) when the maps hold no samples.
    float GetHeight(const glm::vec3& position) const;
    glm::vec3 GetNormal(const glm::vec3& position) const;
    // Both at once, from one look-up of the samples: the values GetHeight and GetNormal give.
    float GetHeightAndNormal(const glm::vec3& position, glm::vec3& normal) const;
    // Asks the memory for the samples around each position ahead of their reading: a run of
    // positions across the map then waits for its misses together, not one after another.
    void PrefetchSamples(const engine::NativeArray<glm::vec3>& positions) const;
    void PrefetchSamples(const glm::vec3& position) const;

    static float QuadLerp(float bottomLeft, float bottomRight, float topRight, float topLeft, float u, float v) {
        float b = bottomLeft + (bottomRight - bottomLeft) * u;
        float t = topLeft + (topRight - topLeft) * u;
        return b + (t - b) * v;
    }
    static glm::vec3 QuadLerp(const glm::vec3& bottomLeft, const glm::vec3& bottomRight, const glm::vec3& topRight,
                              const glm::vec3& topLeft, float u, float v) {
        return {QuadLerp(bottomLeft.x, bottomRight.x, topRight.x, topLeft.x, u, v),
                QuadLerp(bottomLeft.y, bottomRight.y, topRight.y, topLeft.y, u, v),
                QuadLerp(bottomLeft.z, bottomRight.z, topRight.z, topLeft.z, u, v)};
    }

private:
    bool flat_ = false;

    bool HasSamples() const;
    int32_t IndexOf(std::pair<int32_t, int32_t> coordinates) const {
        return coordinates.first + coordinates.second * width;
    }
};

}  // namespace brenmoor
