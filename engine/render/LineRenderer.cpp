/*
 * Turns a line's points into a strip of quads built for one camera position. Bounds and mesh both
 * start from WorldPoints, so they agree on where the points lie and on the closing leg of a loop.
 * BuildMesh first measures the distance along those points, then asks WidthAt and ColorAt for
 * values at fractions of it. The caller owns the mesh, whose arrays are reused from one build to
 * the next.
 */
#include "engine/render/LineRenderer.h"

#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/render/TransformMatrix.h"

namespace brenmoor::engine {

LineRenderer::LineRenderer() { material = Material::Make(ShaderKind::VertexColor); }

// An index past the end is ignored; the list does not grow to fit it.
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
    // Repeating the first point makes the closing leg count towards the length, so the end width
    // and colour are reached back at the start. Two points are left open, as the leg would only
    // retrace their one segment.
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
    // The ribbon turns with the camera, so half the widest width is added on every side: points at
    // x 0 and 10 with a width of 2 give a size of (12, 2, 2).
    const float pad = widest * 0.5f;
    return {(lo + hi) * 0.5f, hi - lo + glm::vec3(pad * 2.0f)};
}

// Gives the full width, which BuildMesh halves for each side; widthMultiplier scales the curve
// only, not startWidth and endWidth.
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
    out.normals.clear();
    std::vector<glm::vec3> points = WorldPoints(*this);
    if (points.size() < 2) {
        out.positions.clear();
        out.uvs.clear();
        out.colors.clear();
        out.indices.clear();
    } else {
        float total = 0.0f;
        std::vector<float> along(points.size(), 0.0f);
        for (std::size_t i = 1; i < points.size(); ++i) {
            total += glm::length(points[i] - points[i - 1]);
            along[i] = total;
        }
        // Room for every segment's quad at once, over the ribbon last built here (mostly of the
        // same line, so nothing is made or filled again); a segment seen end-on gives no quad, and
        // the lists are cut back to what was written.
        const std::size_t segments = points.size() - 1;
        out.positions.resize(4 * segments);
        out.colors.resize(4 * segments);
        out.uvs.resize(4 * segments);
        out.indices.resize(6 * segments);
        std::size_t quads = 0;
        // A point shared by two drawn segments has one place along the line (when the line has a
        // length), so its width and colour are worked out once, as the first segment's end.
        bool startKnown = false;
        float knownWidth = 0.0f;
        glm::vec4 knownColor{0.0f};
        for (std::size_t i = 0; i < segments; ++i) {
            const glm::vec3 a = points[i], b = points[i + 1];
            const glm::vec3 dir = b - a;
            const bool shared = startKnown;
            startKnown = false;
            if (glm::dot(dir, dir) <= 0.0f) continue;
            // Crossing the segment with the direction to the camera gives an axis at right angles
            // to both, which turns the ribbon's flat side to the viewer.
            glm::vec3 side = glm::cross(dir, cameraPosition - (a + b) * 0.5f);
            const float sideLength = glm::length(side);
            if (!(sideLength > 0.0f)) continue;  // seen end-on
            side /= sideLength;
            // Points at distances 0, 3 and 10 give the second segment a ta of 0.3 and a tb of 1.
            const float ta = total > 0.0f ? along[i] / total : 0.0f;
            const float tb = total > 0.0f ? along[i + 1] / total : 1.0f;
            const float wa = shared ? knownWidth : WidthAt(ta) * 0.5f;
            const float wb = WidthAt(tb) * 0.5f;
            const glm::vec4 ca = shared ? knownColor : ColorAt(ta);
            const glm::vec4 cb = ColorAt(tb);
            if (total > 0.0f) {
                startKnown = true;
                knownWidth = wb;
                knownColor = cb;
            }
            // Counted by quads written, not by i, so skipped segments leave no gaps: the second
            // quad starts at vertex 4 and its indices are 4, 5, 6, 4, 6, 7.
            const auto base = static_cast<std::uint32_t>(4 * quads);
            glm::vec3* p = out.positions.data() + base;
            p[0] = a - side * wa;
            p[1] = a + side * wa;
            p[2] = b + side * wb;
            p[3] = b - side * wb;
            glm::vec4* c = out.colors.data() + base;
            c[0] = ca;
            c[1] = ca;
            c[2] = cb;
            c[3] = cb;
            glm::vec2* uv = out.uvs.data() + base;
            uv[0] = {ta, 0.0f};
            uv[1] = {ta, 1.0f};
            uv[2] = {tb, 1.0f};
            uv[3] = {tb, 0.0f};
            std::uint32_t* index = out.indices.data() + 6 * quads;
            index[0] = base;
            index[1] = base + 1;
            index[2] = base + 2;
            index[3] = base;
            index[4] = base + 2;
            index[5] = base + 3;
            ++quads;
        }
        out.positions.resize(4 * quads);
        out.colors.resize(4 * quads);
        out.uvs.resize(4 * quads);
        out.indices.resize(6 * quads);
    }
    // Needed on both paths: an emptied mesh must get a new version and bounds too.
    out.MarkChanged();
}

}  // namespace brenmoor::engine
