#pragma once
// The native storage of a level's height and normal maps, copied from the level's metadata
// when the level scene is ready and released with it. Every GroundMaps copy must be dropped
// before Destroy. Maps the metadata shares read-only (a level's flat ground) are not copied:
// the arrays then read the shared samples, which the buffers keep alive until Destroy.
#include <cstdint>
#include <memory>
#include <span>

#include <glm/vec3.hpp>

#include "core/utils/Shapes.h"
#include "engine/native/NativeArray.h"
#include "engine/native/NativeSlice.h"
#include "simulation/level/GroundMaps.h"

namespace brenmoor {

class LevelMetadata;

class GroundMapBuffers {
public:
    // Copies the maps; each must hold exactly width * height samples, else
    // std::invalid_argument.
    GroundMapBuffers(int32_t width, int32_t height, const Bounds& bounds, const LevelMetadata& levelMetadata);
    GroundMapBuffers(int32_t width, int32_t height, const Bounds& bounds, std::span<const float> heightSamples,
                     std::span<const glm::vec3> normalSamples);
    GroundMapBuffers(const GroundMapBuffers&) = delete;
    GroundMapBuffers& operator=(const GroundMapBuffers&) = delete;
    ~GroundMapBuffers() { Destroy(); }

    engine::NativeSlice<float> GetHeightMap() const { return engine::NativeSlice<float>(heightMap); }
    engine::NativeSlice<glm::vec3> GetNormalMap() const { return engine::NativeSlice<glm::vec3>(normalMap); }
    // Releases both arrays (once).
    void Destroy();
    // Whether the maps are the level's shared flat ground (every height 0, every normal up).
    bool flatGround() const { return flatGround_; }

    Bounds bounds;
    int32_t width;
    int32_t height;
    GroundMaps groundMaps;
    engine::NativeArray<float> heightMap;
    engine::NativeArray<glm::vec3> normalMap;

private:
    void Allocate(std::size_t count);

    // Set when the arrays read shared samples (then views owning nothing): what keeps them alive.
    std::shared_ptr<const void> sharedHeights_;
    std::shared_ptr<const void> sharedNormals_;
    bool flatGround_ = false;
};

}  // namespace brenmoor
