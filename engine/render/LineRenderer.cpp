#include "engine/render/LineRenderer.h"

#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/render/TransformMatrix.h"

namespace brenmoor::engine {

LineRenderer::LineRenderer() { material = Material::Make(ShaderKind::VertexColor); }

void LineRenderer::SetPosition(std::size_t index, const glm::vec3& position) {
    if (index < positions.size()) positions[index] = position;
}

namespace {
std::vector<glm::vec3> WorldPoints(const LineRenderer& line) {
    std::vector<glm::vec3> points = line.positions;
    if (!line.useWorldSpace) {
        glm::mat4 m = LocalToWorldMatrix(line.transform());
        for (glm::vec3& p : points) p = glm::vec3(m * glm::vec4(p, 1.0f));
    }
    if (line.loop && points.size() > 2) points.push_back(points.front());
    return points;
}
}  // namespace

Bounds3 LineRenderer::bounds() const {
    std::vector<glm::vec3> points = WorldPoints(*this);
    if (points.empty()) return {};
    glm::vec3 lo = points.front(), hi = lo;
    for (const glm::vec3& p : points) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    float widest = std::max(startWidth, endWidth);
    if (widthCurve)
        for (const Keyframe& key : widthCurve->keys()) widest = std::max(widest, key.value * widthMultiplier);
    const float pad = widest * 0.5f;
    return {(lo + hi) * 0.5f, hi - lo + glm::vec3(pad * 2.0f)};
}

float LineRenderer::WidthAt(float t) const {
    if (widthCurve) return widthCurve->Evaluate(t) * widthMultiplier;
    return glm::mix(startWidth, endWidth, t);
}

glm::vec4 LineRenderer::ColorAt(float t) const {
    if (colorGradient) return colorGradient->Evaluate(t);
    return glm::mix(startColor, endColor, t);
}

void LineRenderer::BuildMesh(Mesh& out, const glm::vec3& cameraPosition) const {
    out.topology = Topology::Triangles;
    out.positions.clear();
    out.normals.clear();
    out.uvs.clear();
    out.colors.clear();
    out.indices.clear();
    std::vector<glm::vec3> points = WorldPoints(*this);
    if (points.size() >= 2) {
        float total = 0.0f;
        std::vector<float> along(points.size(), 0.0f);
        for (std::size_t i = 1; i < points.size(); ++i) {
            total += glm::length(points[i] - points[i - 1]);
            along[i] = total;
        }
        for (std::size_t i = 0; i + 1 < points.size(); ++i) {
            const glm::vec3 a = points[i], b = points[i + 1];
            const glm::vec3 dir = b - a;
            if (glm::dot(dir, dir) <= 0.0f) continue;
            glm::vec3 side = glm::cross(dir, cameraPosition - (a + b) * 0.5f);
            const float sideLength = glm::length(side);
            if (!(sideLength > 0.0f)) continue;  // seen end-on
            side /= sideLength;
            const float ta = total > 0.0f ? along[i] / total : 0.0f;
            const float tb = total > 0.0f ? along[i + 1] / total : 1.0f;
            const float wa = WidthAt(ta) * 0.5f;
            const float wb = WidthAt(tb) * 0.5f;
            const glm::vec4 ca = ColorAt(ta);
            const glm::vec4 cb = ColorAt(tb);
            const auto base = static_cast<std::uint32_t>(out.positions.size());
            out.positions.insert(out.positions.end(), {a - side * wa, a + side * wa, b + side * wb, b - side * wb});
            out.colors.insert(out.colors.end(), {ca, ca, cb, cb});
            out.uvs.insert(out.uvs.end(), {{ta, 0.0f}, {ta, 1.0f}, {tb, 1.0f}, {tb, 0.0f}});
            out.indices.insert(out.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        }
    }
    out.MarkChanged();
}

}  // namespace brenmoor::engine
