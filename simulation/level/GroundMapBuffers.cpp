#include "simulation/level/GroundMapBuffers.h"

#include <stdexcept>

#include "simulation/level/LevelMetadata.h"

namespace brenmoor {

GroundMapBuffers::GroundMapBuffers(int32_t width_, int32_t height_, const Bounds& bounds_,
                                   const LevelMetadata& levelMetadata)
    : GroundMapBuffers(width_, height_, bounds_, levelMetadata.heightMap, levelMetadata.normalMap) {}

GroundMapBuffers::GroundMapBuffers(int32_t width_, int32_t height_, const Bounds& bounds_,
                                   std::span<const float> heightSamples, std::span<const glm::vec3> normalSamples)
    : bounds(bounds_), width(width_), height(height_) {
    if (width < 0 || height < 0) throw std::invalid_argument("ground map size");
    int64_t samples = static_cast<int64_t>(width) * height;
    if (samples > 0x7FFFFFFF) throw std::invalid_argument("ground map size");
    auto count = static_cast<std::size_t>(samples);
    if (heightSamples.size() != count || normalSamples.size() != count)
        throw std::invalid_argument("source and destination length must be the same");
    // Every sample is copied in below: nothing to clear first.
    heightMap = engine::NativeArray<float>(static_cast<int>(count), engine::Allocator::Persistent,
                                           engine::NativeArrayOptions::UninitializedMemory);
    normalMap = engine::NativeArray<glm::vec3>(static_cast<int>(count), engine::Allocator::Persistent,
                                               engine::NativeArrayOptions::UninitializedMemory);
    heightMap.CopyFrom(heightSamples);
    normalMap.CopyFrom(normalSamples);
    groundMaps = GroundMaps(*this);
}

void GroundMapBuffers::Destroy() {
    heightMap.Dispose();
    normalMap.Dispose();
}

}  // namespace brenmoor
