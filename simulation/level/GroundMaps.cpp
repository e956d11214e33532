#include "simulation/level/GroundMaps.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "simulation/level/GroundMapBuffers.h"

namespace brenmoor {

namespace {

// Clamps to [minimum, maximum]; not a number becomes the maximum. These and the look-up of the
// samples' coordinates are inlined into each sampling (every new snake point takes one): the
// calls cost more than their arithmetic.
[[gnu::always_inline]] inline float ClampCoordinate(float value, float minimum, float maximum) {
    if (std::isnan(value)) return maximum;
    return std::clamp(value, minimum, maximum);
}

// The fractional map coordinate of an offset along an axis of the given size (a flat axis
// stays at the first sample).
[[gnu::always_inline]] inline float MapFraction(float offset, float size, int32_t samples) {
    float f = offset / size * static_cast<float>(samples - 1);
    return std::isfinite(f) ? std::clamp(f, 0.0f, static_cast<float>(std::max(samples - 1, 0))) : 0.0f;
}

// The four samples around a world position and the fractions between them (GetMapCoordinates).
[[gnu::always_inline]] inline GroundMaps::MapCoordinates MapCoordinatesOf(const GroundMaps& maps,
                                                                          const glm::vec3& position, float& u,
                                                                          float& v) {
    const Bounds& bounds = maps.bounds;
    const int32_t width = maps.width;
    const int32_t height = maps.height;
    glm::vec3 minimum = bounds.center - bounds.extents;
    glm::vec3 maximum = bounds.center + bounds.extents;
    float x = ClampCoordinate(position.x, minimum.x, maximum.x);
    float z = ClampCoordinate(position.z, minimum.z, maximum.z);
    float fx = MapFraction(x - minimum.x, 2.0f * bounds.extents.x, width);
    float fy = MapFraction(z - minimum.z, 2.0f * bounds.extents.z, height);
    // The fractions are finite and within [0, size - 1], so the conversions are exact, and so
    // is each fraction less its whole part: its remainder by 1 (the sign of a zero kept), at a
    // fraction of the library remainder's cost.
    auto column = static_cast<int32_t>(std::floor(fx));
    auto row = static_cast<int32_t>(std::floor(fy));
    u = fx - static_cast<float>(column);
    v = fy - static_cast<float>(row);
    int32_t nextColumn = std::min(column + 1, width - 1);
    int32_t nextRow = std::min(row + 1, height - 1);
    GroundMaps::MapCoordinates coordinates;
    coordinates.bottomLeft = {column, row};
    coordinates.bottomRight = {nextColumn, row};
    coordinates.topLeft = {column, nextRow};
    coordinates.topRight = {nextColumn, nextRow};
    return coordinates;
}

}  // namespace

GroundMaps::GroundMaps(const GroundMapBuffers& buffers)
    : bounds(buffers.bounds),
      width(buffers.width),
      height(buffers.height),
      heightMap(buffers.GetHeightMap()),
      normalMap(buffers.GetNormalMap()) {
    flat_ = buffers.flatGround() && HasSamples();
}

namespace {
// What the bilinear blend gives over flat samples, wherever it samples: the fractions are
// finite and within [0, 1], so each blend of equal samples a is a + (a - a) * f = a + (+-0) =
// a, with a zero's sign +0 (0 + -0 is +0 in the default rounding).
constexpr float FLAT_HEIGHT = 0.0f;
constexpr glm::vec3 FLAT_NORMAL{0.0f, 1.0f, 0.0f};
}  // namespace

bool GroundMaps::HasSamples() const {
    return width > 0 && height > 0 && heightMap.Length() >= width * height && normalMap.Length() >= width * height;
}

GroundMaps::MapCoordinates GroundMaps::GetMapCoordinates(const glm::vec3& position, float& u, float& v) const {
    return MapCoordinatesOf(*this, position, u, v);
}

float GroundMaps::GetHeight(const glm::vec3& position) const {
    if (flat_) return FLAT_HEIGHT;
    if (!HasSamples()) return 0.0f;
    float u = 0.0f;
    float v = 0.0f;
    MapCoordinates c = MapCoordinatesOf(*this, position, u, v);
    return QuadLerp(heightMap[IndexOf(c.bottomLeft)], heightMap[IndexOf(c.bottomRight)], heightMap[IndexOf(c.topRight)],
                    heightMap[IndexOf(c.topLeft)], u, v);
}

glm::vec3 GroundMaps::GetNormal(const glm::vec3& position) const {
    if (flat_) return FLAT_NORMAL;
    if (!HasSamples()) return glm::vec3(0.0f);
    float u = 0.0f;
    float v = 0.0f;
    MapCoordinates c = MapCoordinatesOf(*this, position, u, v);
    return QuadLerp(normalMap[IndexOf(c.bottomLeft)], normalMap[IndexOf(c.bottomRight)], normalMap[IndexOf(c.topRight)],
                    normalMap[IndexOf(c.topLeft)], u, v);
}

namespace {

// Only an address to ask for, so a rough sample is enough; any value (not a number and the
// infinities of a flat axis included) lands within the maps.
[[gnu::always_inline]] inline void PrefetchSamplesAt(const GroundMaps& maps, const glm::vec3& p) {
    const glm::vec3 minimum = maps.bounds.center - maps.bounds.extents;
    const float lastColumn = static_cast<float>(maps.width - 1);
    const float lastRow = static_cast<float>(maps.height - 1);
    const float toColumn = lastColumn / (2.0f * maps.bounds.extents.x);
    const float toRow = lastRow / (2.0f * maps.bounds.extents.z);
    const auto within = [](float f, float last) { return f >= 0.0f ? (f < last ? f : last) : 0.0f; };
    const auto column = static_cast<std::ptrdiff_t>(within((p.x - minimum.x) * toColumn, lastColumn));
    const auto row = static_cast<std::ptrdiff_t>(within((p.z - minimum.z) * toRow, lastRow));
    const std::ptrdiff_t bottom = column + row * maps.width;
    const std::ptrdiff_t top = row + 1 < maps.height ? bottom + maps.width : bottom;
    const auto* heights = static_cast<const std::byte*>(maps.heightMap.GetUnsafePtr());
    const auto* normals = static_cast<const std::byte*>(maps.normalMap.GetUnsafePtr());
    const std::ptrdiff_t heightStride = maps.heightMap.Stride();
    const std::ptrdiff_t normalStride = maps.normalMap.Stride();
    __builtin_prefetch(heights + bottom * heightStride);
    __builtin_prefetch(normals + bottom * normalStride);
    __builtin_prefetch(heights + top * heightStride);
    __builtin_prefetch(normals + top * normalStride);
}

}  // namespace

void GroundMaps::PrefetchSamples(const engine::NativeArray<glm::vec3>& positions) const {
    if (flat_ || !HasSamples()) return;
    for (int i = 0; i < positions.Length(); ++i) PrefetchSamplesAt(*this, positions[i]);
}

void GroundMaps::PrefetchSamples(const glm::vec3& position) const {
    if (!flat_ && HasSamples()) PrefetchSamplesAt(*this, position);
}

float GroundMaps::GetHeightAndNormal(const glm::vec3& position, glm::vec3& normal) const {
    if (flat_) {
        normal = FLAT_NORMAL;
        return FLAT_HEIGHT;
    }
    if (!HasSamples()) {
        normal = glm::vec3(0.0f);
        return 0.0f;
    }
    float u = 0.0f;
    float v = 0.0f;
    MapCoordinates c = MapCoordinatesOf(*this, position, u, v);
    const int32_t bottomLeft = IndexOf(c.bottomLeft);
    const int32_t bottomRight = IndexOf(c.bottomRight);
    const int32_t topRight = IndexOf(c.topRight);
    const int32_t topLeft = IndexOf(c.topLeft);
    normal = QuadLerp(normalMap[bottomLeft], normalMap[bottomRight], normalMap[topRight], normalMap[topLeft], u, v);
    return QuadLerp(heightMap[bottomLeft], heightMap[bottomRight], heightMap[topRight], heightMap[topLeft], u, v);
}

}  // namespace brenmoor
