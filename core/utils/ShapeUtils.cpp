#include "core/utils/ShapeUtils.h"

#include <stdexcept>

#include "core/utils/MathUtils.h"

namespace brenmoor {

bool ShapeUtils::IsClockwise(std::span<const glm::vec2> vertices) {
    if (vertices.size() < 3)
        throw std::invalid_argument("To determine if a shape is clockwise, the algorithm needs at least 3 vertices.");
    float sum = 0.0f;
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const glm::vec2& a = vertices[i];
        const glm::vec2& b = vertices[(i + 1) % vertices.size()];
        sum += (b.x - a.x) * (a.y + b.y);
    }
    return sum > 0.0f;
}

std::vector<glm::vec2> ShapeUtils::GetNormals(std::span<const glm::vec2> vertices) {
    bool clockwise = IsClockwise(vertices);
    std::size_t n = vertices.size();
    std::vector<glm::vec2> normals;
    normals.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        glm::vec2 e = MathUtils::Normalized(vertices[(i + 1) % n] - vertices[i]);
        normals.push_back(clockwise ? glm::vec2(-e.y, e.x) : glm::vec2(e.y, -e.x));
    }
    return normals;
}

std::vector<glm::vec3> ShapeUtils::GetNormals(std::span<const glm::vec3> vertices) {
    std::vector<glm::vec2> flat;
    flat.reserve(vertices.size());
    for (const glm::vec3& v : vertices) flat.emplace_back(v.x, v.z);
    std::vector<glm::vec2> normals2 = GetNormals(flat);
    std::vector<glm::vec3> normals;
    normals.reserve(normals2.size());
    for (const glm::vec2& n : normals2) normals.emplace_back(n.x, 0.0f, n.y);
    return normals;
}

}  // namespace brenmoor
