#pragma once
// A polyline drawn as a camera-facing ribbon: width and colour blend from the
// first point to the last by the distance along the line.

#include <memory>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Gradient.h"
#include "engine/render/MeshRenderer.h"

namespace brenmoor::engine {

class LineRenderer : public Cloneable<LineRenderer, Renderer> {
public:
    LineRenderer();
    Kind rendererKind() const override { return Kind::Line; }

    std::vector<glm::vec3> positions;
    bool useWorldSpace = true;
    bool loop = false;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    glm::vec4 startColor{1.0f};
    glm::vec4 endColor{1.0f};
    /// When set, the width over the line (time 0..1 along its length) times widthMultiplier,
    /// in place of startWidth and endWidth.
    std::optional<AnimationCurve> widthCurve;
    float widthMultiplier = 1.0f;
    /// When set, the colour over the line in place of startColor and endColor.
    std::optional<Gradient> colorGradient;

    float WidthAt(float t) const;
    glm::vec4 ColorAt(float t) const;

    std::size_t positionCount() const { return positions.size(); }
    void SetPosition(std::size_t index, const glm::vec3& position);
    void SetPositions(std::vector<glm::vec3> points) { positions = std::move(points); }

    Bounds3 bounds() const override;
    /// The ribbon facing `cameraPosition`, in world space (vertex colours, quads of two triangles).
    void BuildMesh(Mesh& out, const glm::vec3& cameraPosition) const;
};

}  // namespace brenmoor::engine
