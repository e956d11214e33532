#pragma once
// Winding and outward edge normals of a closed polygon of the ground plane.
// Used when obstacle outlines are set up, not per frame.

#include <span>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace brenmoor {

class ShapeUtils {
public:
    // Fewer than 3 vertices: std::invalid_argument. A polygon of zero area is not clockwise.
    static bool IsClockwise(std::span<const glm::vec2> vertices);
    // One outward unit normal per edge; normal i belongs to the edge from vertex i
    // to vertex i + 1, the last to the closing edge.
    static std::vector<glm::vec2> GetNormals(std::span<const glm::vec2> vertices);
    // The same for 3D points, using (x, z); normals come back with y = 0.
    static std::vector<glm::vec3> GetNormals(std::span<const glm::vec3> vertices);

    static bool IsClockwise(const std::vector<glm::vec2>& vertices) {
        return IsClockwise(std::span<const glm::vec2>(vertices));
    }
    static std::vector<glm::vec2> GetNormals(const std::vector<glm::vec2>& vertices) {
        return GetNormals(std::span<const glm::vec2>(vertices));
    }
    static std::vector<glm::vec3> GetNormals(const std::vector<glm::vec3>& vertices) {
        return GetNormals(std::span<const glm::vec3>(vertices));
    }
};

}  // namespace brenmoor
