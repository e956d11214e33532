/*
 * Keeps a mesh's version and bounds in step with its public arrays, checks those arrays, and
 * builds three ready-made shapes. Nothing watches the arrays, so whoever fills them calls
 * MarkChanged afterwards, as each shape does last; until then the bounds and half diagonal
 * describe the old positions.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace brenmoor::engine {

// The counter is atomic, so meshes made on different threads still get different ids; the first is
// 1.
std::uint64_t Mesh::NextId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

void Mesh::MarkChanged() {
    // Raised before the early return, so emptying a mesh counts as a change too.
    ++version_;
    if (positions.empty()) {
        bounds_ = {};
        halfDiagonal_ = 0.0f;
        return;
    }
    glm::vec3 lo = positions.front();
    glm::vec3 hi = lo;
    for (const glm::vec3& p : positions) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    bounds_.center = (lo + hi) * 0.5f;
    bounds_.size = hi - lo;
    // Kept here so that view tests need no square root for it: a size of (2, 2, 1) has a diagonal
    // of 3 and gives 1.5.
    halfDiagonal_ = 0.5f * glm::length(bounds_.size);
}

// An empty optional array counts as absent. With 4 positions, six triangle indices from 0 to 3
// pass, while an index of 4 or a list of five fails.
bool Mesh::IsValid() const {
    const std::size_t n = positions.size();
    if (!normals.empty() && normals.size() != n) return false;
    if (!uvs.empty() && uvs.size() != n) return false;
    if (!colors.empty() && colors.size() != n) return false;
    const std::size_t per = topology == Topology::Triangles ? 3 : 2;
    if (indices.size() % per != 0) return false;
    return std::all_of(indices.begin(), indices.end(), [n](std::uint32_t i) { return i < n; });
}

std::shared_ptr<Mesh> Mesh::Quad(float size) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "Quad";
    float h = size * 0.5f;
    mesh->positions = {{-h, -h, 0.0f}, {h, -h, 0.0f}, {h, h, 0.0f}, {-h, h, 0.0f}};
    mesh->normals.assign(4, glm::vec3(0.0f, 0.0f, -1.0f));
    mesh->uvs = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
    mesh->indices = {0, 1, 2, 0, 2, 3};
    mesh->MarkChanged();
    return mesh;
}

std::shared_ptr<Mesh> Mesh::Cube(float size) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "Cube";
    const float h = size * 0.5f;
    // Each face: its normal and two axes spanning it, u x v = n, so that every face turns
    // counter-clockwise towards the outside (a renderer may skip the back faces of a closed
    // shape) and its texture reads the right way round from there.
    const glm::vec3 faces[6][3] = {
        {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}}, {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},   {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
        {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {-1, 0, 0}, {0, 0, -1}},
    };
    for (const auto& face : faces) {
        const glm::vec3 n = face[0], u = face[1], v = face[2];
        const auto base = static_cast<std::uint32_t>(mesh->positions.size());
        const glm::vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (const glm::vec2& c : corners) {
            // One axis comes from n and the other two from the corner signs, so each coordinate is
            // plus or minus h. Corners are not shared between faces, as each face needs its own
            // normal: 24 vertices in all.
            mesh->positions.push_back((n + u * c.x + v * c.y) * h);
            mesh->normals.push_back(n);
            mesh->uvs.push_back((c + 1.0f) * 0.5f);
        }
        for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) mesh->indices.push_back(base + i);
    }
    mesh->MarkChanged();
    return mesh;
}

std::shared_ptr<Mesh> Mesh::Sphere(float radius, int segments, int rings) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "Sphere";
    // Fewer than 3 segments or 2 rings would enclose no volume, and zero would divide by zero
    // below.
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    const float pi = 3.14159265358979323846f;
    for (int r = 0; r <= rings; ++r) {
        const float v = static_cast<float>(r) / static_cast<float>(rings);
        const float theta = v * pi;
        // The last column repeats the first one's place with u at 1 instead of 0, so the texture
        // does not run backwards across the seam.
        for (int s = 0; s <= segments; ++s) {
            const float u = static_cast<float>(s) / static_cast<float>(segments);
            const float phi = u * 2.0f * pi;
            // Unit length, so it serves as the normal as well; the minus sign starts the rings at
            // the bottom pole, where v is 0.
            glm::vec3 n{std::sin(theta) * std::cos(phi), -std::cos(theta), std::sin(theta) * std::sin(phi)};
            mesh->positions.push_back(n * radius);
            mesh->normals.push_back(n);
            mesh->uvs.push_back({u, v});
        }
    }
    const auto row = static_cast<std::uint32_t>(segments + 1);
    for (std::uint32_t r = 0; r < static_cast<std::uint32_t>(rings); ++r) {
        for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
            std::uint32_t a = r * row + s, b = a + 1, c = a + row, d = c + 1;
            // Both triangles turn counter-clockwise seen from outside. With 16 segments a row
            // holds 17 vertices, so r 1 and s 2 give a 19, b 20, c 36 and d 37.
            mesh->indices.insert(mesh->indices.end(), {a, c, b, b, c, d});
        }
    }
    mesh->MarkChanged();
    return mesh;
}

}  // namespace brenmoor::engine
