/*
 * Builds the height and normal arrays that GroundMaps samples, either as views of samples the
 * metadata shares or as persistent copies. Each constructor checks the sizes, fills both arrays
 * and only then makes groundMaps from them. Destroy tells the two kinds of storage apart by the
 * owners held in sharedHeights_ and sharedNormals_.
 */
#include "simulation/level/GroundMapBuffers.h"

#include <stdexcept>

#include "simulation/level/LevelMetadata.h"

namespace brenmoor {

namespace {
std::size_t SampleCount(int32_t width, int32_t height) {
    if (width < 0 || height < 0) throw std::invalid_argument("ground map size");
    // Multiplied in 64 bits, since the product can exceed int32_t: 65536 * 32768 is 2147483648,
    // one past the limit, and is refused. The callers can then cast the count to int. A zero side
    // gives 0 samples and is accepted.
    int64_t samples = static_cast<int64_t>(width) * height;
    if (samples > 0x7FFFFFFF) throw std::invalid_argument("ground map size");
    return static_cast<std::size_t>(samples);
}
}  // namespace

GroundMapBuffers::GroundMapBuffers(int32_t width_, int32_t height_, const Bounds& bounds_,
                                   const LevelMetadata& levelMetadata)
    : bounds(bounds_), width(width_), height(height_) {
    const std::size_t count = SampleCount(width, height);
    const SharedSamples<float>& heights = levelMetadata.heightMap;
    const SharedSamples<glm::vec3>& normals = levelMetadata.normalMap;
    if (heights.size() != count || normals.size() != count)
        throw std::invalid_argument("source and destination length must be the same");
    // Both or neither: if only one map is shared, both are copied, so Destroy never meets one view
    // beside one owned array.
    if (heights.IsShared() && normals.IsShared()) {
        // Nothing writes the maps once made (the samplers only read them): the views read the
        // shared samples in place of a copy.
        sharedHeights_ = heights.owner();
        sharedNormals_ = normals.owner();
        flatGround_ = levelMetadata.HasFlatGround();
        // The const_cast only fits the pointer to the array type. Shared heights may lie in
        // read-only pages, so writing through heightMap could crash the process.
        heightMap = engine::NativeArray<float>::ConvertExistingData(const_cast<float*>(heights.data()),
                                                                    static_cast<int>(count));
        normalMap = engine::NativeArray<glm::vec3>::ConvertExistingData(const_cast<glm::vec3*>(normals.data()),
                                                                        static_cast<int>(count));
    } else {
        Allocate(count);
        heightMap.CopyFrom(heights.span());
        normalMap.CopyFrom(normals.span());
    }
    // Must come last: GroundMaps takes its slices of the arrays and reads flatGround() while it is
    // constructed, so later changes to either would not reach it.
    groundMaps = GroundMaps(*this);
}

GroundMapBuffers::GroundMapBuffers(int32_t width_, int32_t height_, const Bounds& bounds_,
                                   std::span<const float> heightSamples, std::span<const glm::vec3> normalSamples)
    : bounds(bounds_), width(width_), height(height_) {
    const std::size_t count = SampleCount(width, height);
    if (heightSamples.size() != count || normalSamples.size() != count)
        throw std::invalid_argument("source and destination length must be the same");
    Allocate(count);
    heightMap.CopyFrom(heightSamples);
    normalMap.CopyFrom(normalSamples);
    groundMaps = GroundMaps(*this);
}

void GroundMapBuffers::Allocate(std::size_t count) {
    // Every sample is copied in next: nothing to clear first.
    heightMap = engine::NativeArray<float>(static_cast<int>(count), engine::Allocator::Persistent,
                                           engine::NativeArrayOptions::UninitializedMemory);
    normalMap = engine::NativeArray<glm::vec3>(static_cast<int>(count), engine::Allocator::Persistent,
                                               engine::NativeArrayOptions::UninitializedMemory);
}

// groundMaps is left as it was, so neither it nor a copy may be sampled after this.
void GroundMapBuffers::Destroy() {
    if (sharedHeights_ || sharedNormals_) {
        // Views own nothing: drop them and the share that kept the samples alive.
        heightMap = engine::NativeArray<float>();
        normalMap = engine::NativeArray<glm::vec3>();
        sharedHeights_.reset();
        sharedNormals_.reset();
        flatGround_ = false;
        return;
    }
    heightMap.Dispose();
    normalMap.Dispose();
}

}  // namespace brenmoor
