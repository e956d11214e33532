#pragma once
// The plain shapes the game's geometry works with: an axis-aligned box and a
// rectangle of the ground plane. Components are single-precision floats.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/reflection/Reflection.h"

namespace brenmoor {

// Axis-aligned 3D box given by its centre and half-extents.
struct Bounds {
    glm::vec3 center{0.0f};
    glm::vec3 extents{0.0f};

    Bounds() = default;
    Bounds(const glm::vec3& center_, const glm::vec3& size) : center(center_), extents(size * 0.5f) {}

    glm::vec3 min() const { return center - extents; }
    glm::vec3 max() const { return center + extents; }
    glm::vec3 size() const { return extents * 2.0f; }
    void SetSize(const glm::vec3& size) { extents = size * 0.5f; }

    void SetMinMax(const glm::vec3& minimum, const glm::vec3& maximum) {
        extents = (maximum - minimum) * 0.5f;
        center = minimum + extents;
    }
    // Grows to the smallest box holding both (per axis the smaller minimum and the larger maximum).
    void Encapsulate(const Bounds& other);
    void Encapsulate(const glm::vec3& point);

    bool operator==(const Bounds& other) const = default;

    BRENMOOR_STRUCT(Bounds, center, extents)
};

// Rectangle of the ground plane: its second axis is the world z axis.
struct Rect {
    float x = 0.0f;  // xMin
    float y = 0.0f;  // yMin
    float width = 0.0f;
    float height = 0.0f;

    Rect() = default;
    Rect(float xMin, float yMin, float width_, float height_) : x(xMin), y(yMin), width(width_), height(height_) {}

    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    glm::vec2 min() const { return {x, y}; }
    glm::vec2 max() const { return {x + width, y + height}; }
    glm::vec2 center() const { return {x + width / 2.0f, y + height / 2.0f}; }

    bool operator==(const Rect& other) const = default;
};

}  // namespace brenmoor
