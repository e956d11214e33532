#pragma once
// Geometry: positions with optional normals, texture coordinates and vertex
// colours, and indices (triangles or line pairs). Backends upload it when
// first drawn and again after the version changes.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/RenderTypes.h"

namespace brenmoor::engine {

struct Bounds3 {
    glm::vec3 center{0.0f};
    glm::vec3 size{0.0f};
    glm::vec3 min() const { return center - size * 0.5f; }
    glm::vec3 max() const { return center + size * 0.5f; }
};

class Mesh {
public:
    Mesh() = default;
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    std::string name;
    Topology topology = Topology::Triangles;
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;  // empty or one per position
    std::vector<glm::vec2> uvs;      // empty or one per position
    std::vector<glm::vec4> colors;   // empty or one per position
    std::vector<std::uint32_t> indices;

    /// Call after changing the arrays: backends upload again and the bounds are recomputed.
    void MarkChanged();
    std::uint64_t version() const { return version_; }
    std::uint64_t id() const { return id_; }
    const Bounds3& bounds() const { return bounds_; }
    /// Half the length of the bounds' diagonal (the radius of a sphere around them), kept with them.
    float halfDiagonal() const { return halfDiagonal_; }
    /// False when an array has the wrong length or an index is out of range.
    bool IsValid() const;

    // Ready-made shapes, centred on the origin.
    /// A unit quad in the xy plane facing −z (towards a camera that looks along +z), uv 0..1.
    static std::shared_ptr<Mesh> Quad(float size = 1.0f);
    static std::shared_ptr<Mesh> Cube(float size = 1.0f);
    static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 16, int rings = 8);

private:
    std::uint64_t version_ = 1;
    std::uint64_t id_ = NextId();
    Bounds3 bounds_;
    float halfDiagonal_ = 0.0f;
    static std::uint64_t NextId();
};

}  // namespace brenmoor::engine
