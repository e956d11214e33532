#pragma once
// A ground-plane position on the wire: two signed 16-bit integers relative to the centre
// of the level's bounds, in units of 100/32767 world units.
#include <cstdint>

#include <glm/vec3.hpp>

namespace brenmoor {

struct Point {
    // The single-precision value nearest 100/32767: one wire unit in world units.
    static constexpr float scale = 0.0030518509447574615f;

    int16_t x = 0;
    int16_t z = 0;

    constexpr Point() = default;
    constexpr Point(int16_t x_, int16_t z_) : x(x_), z(z_) {}

    // v.x / scale and v.z / scale, truncated toward zero and wrapped to 16 bits; a
    // quotient that is not finite gives 0. v.y is ignored.
    static Point FromVector3(const glm::vec3& v, float scale);
    static constexpr Point FromPoint(const Point& other) { return other; }

    glm::vec3 ToVector3(float scale) const {
        return {static_cast<float>(x) * scale, 0.0f, static_cast<float>(z) * scale};
    }

    // Component sums kept in 16 bits (two's-complement wrap).
    constexpr Point Add(const Point& other) const {
        return {static_cast<int16_t>(static_cast<uint16_t>(x) + static_cast<uint16_t>(other.x)),
                static_cast<int16_t>(static_cast<uint16_t>(z) + static_cast<uint16_t>(other.z))};
    }
    constexpr Point Add(int8_t dx, int8_t dz) const {
        return {static_cast<int16_t>(static_cast<uint16_t>(x) + static_cast<uint16_t>(static_cast<int16_t>(dx))),
                static_cast<int16_t>(static_cast<uint16_t>(z) + static_cast<uint16_t>(static_cast<int16_t>(dz)))};
    }

    constexpr bool operator==(const Point& other) const = default;
};

}  // namespace brenmoor
