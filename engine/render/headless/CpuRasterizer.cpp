/*
 * Triangles go from clip-space vertices to blended 8-bit pixels: each is cut against the view
 * volume, split into a fan, moved to fixed-point window coordinates and tested pixel by pixel with
 * integer edge functions. Lines skip the cutting and step along their longer axis. Both paths
 * shade a fragment first and then hand it to the depth test and blending, limited to the viewport,
 * scissor and target rectangle in force at the time of the call. Window y counts upwards, and the
 * depth buffer is stored that way, while the picture keeps its top row first, so colour accesses
 * flip the row.
 */
#include "engine/render/headless/CpuRasterizer.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace brenmoor::engine {

namespace {
constexpr int kSubpixelBits = 8;
// Must equal 1 << kSubpixelBits: ToScreen scales by this value and RasterizeTriangle shifts by the
// bit count to get back to pixels.
constexpr float kSubpixel = 256.0f;

// Works before the divide by w, where attributes vary linearly, so a vertex made by clipping needs
// no perspective correction. The normal may come out shorter than unit length; Shade normalises
// it.
RasterVertex Lerp(const RasterVertex& a, const RasterVertex& b, float t) {
    RasterVertex r;
    r.clip = glm::mix(a.clip, b.clip, t);
    r.uv = glm::mix(a.uv, b.uv, t);
    r.color = glm::mix(a.color, b.color, t);
    r.normal = glm::mix(a.normal, b.normal, t);
    return r;
}

// Distance of a clip-space point inside the plane (positive: inside).
float PlaneDistance(const glm::vec4& p, int plane) {
    switch (plane) {
        case 0: return p.w + p.z;  // near
        case 1: return p.w - p.z;  // far
        case 2: return p.w + p.x;
        case 3: return p.w - p.x;
        case 4: return p.w + p.y;
        default: return p.w - p.y;
    }
}

float Saturate(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Rounds to nearest after clamping, so 0.5 becomes 128 and an additive sum above 1 stays at 255
// instead of wrapping.
std::uint8_t ToUnorm8(float v) { return static_cast<std::uint8_t>(std::lround(Saturate(v) * 255.0f)); }

bool TopLeft(long long ex, long long ey) {
    // Edge vector (ex, ey) of a counter-clockwise triangle (y up): a top edge
    // runs right to left horizontally, a left edge runs downwards.
    return (ey == 0 && ex < 0) || ey < 0;
}
}  // namespace

// width_ and height_ are declared before the buffers and so are initialised first; the buffers
// rely on the clamped sizes. Depth starts at 1, the far end, so the first fragment nearer than
// that passes.
CpuRasterizer::CpuRasterizer(int width, int height)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      color_(width_, height_),
      depth_(static_cast<std::size_t>(width_) * height_, 1.0f),
      viewport_{0, 0, width_, height_} {}

// Intersects viewport, target and scissor. This is what keeps buffer indices valid, since the
// viewport itself may reach outside the target. Rectangles that do not overlap give a width or
// height of 0, not a negative one.
PixelRect CpuRasterizer::Bounds() const {
    int x0 = std::max(viewport_.x, 0), y0 = std::max(viewport_.y, 0);
    int x1 = std::min(viewport_.x + viewport_.width, width_), y1 = std::min(viewport_.y + viewport_.height, height_);
    if (scissor_) {
        x0 = std::max(x0, scissor_->x);
        y0 = std::max(y0, scissor_->y);
        x1 = std::min(x1, scissor_->x + scissor_->width);
        y1 = std::min(y1, scissor_->y + scissor_->height);
    }
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// The scissor limits the clear too, because the area comes from Bounds().
void CpuRasterizer::Clear(const std::optional<glm::vec4>& color, bool depth) {
    const PixelRect r = Bounds();
    const glm::u8vec4 c = color ? Bitmap::ToBytes(*color) : glm::u8vec4(0);
    for (int y = r.y; y < r.y + r.height; ++y) {
        for (int x = r.x; x < r.x + r.width; ++x) {
            if (color) color_.Set(x, height_ - 1 - y, c);
            if (depth) depth_[static_cast<std::size_t>(y) * width_ + x] = 1.0f;
        }
    }
}

glm::vec4 CpuRasterizer::Sample(const Texture& texture, glm::vec2 uv) {
    const Bitmap& b = texture.bitmap();
    // White is neutral in the products in Shade, so an empty bitmap leaves the tint colour
    // unchanged.
    if (b.empty()) return glm::vec4(1.0f);
    const int w = b.width(), h = b.height();
    auto texel = [&](int x, int y) {
        // Clamping gives the edge behaviour: uv.x = 1 yields index w, which falls back to w - 1,
        // and the bilinear neighbours of border texels stay in range.
        x = std::clamp(x, 0, w - 1);
        y = std::clamp(y, 0, h - 1);
        glm::u8vec4 p = b.At(x, h - 1 - y);
        return glm::vec4(p) / 255.0f;
    };
    const float fx = uv.x * static_cast<float>(w), fy = uv.y * static_cast<float>(h);
    if (texture.filter() == TextureFilter::Nearest) {
        return texel(static_cast<int>(std::floor(fx)), static_cast<int>(std::floor(fy)));
    }
    // Texel centres lie at half coordinates, hence the shift. With w = 4 and uv.x = 0.5, fx is 2
    // and sx is 1.5, so texels 1 and 2 are mixed half and half.
    const float sx = fx - 0.5f, sy = fy - 0.5f;
    const float x0f = std::floor(sx), y0f = std::floor(sy);
    const float tx = sx - x0f, ty = sy - y0f;
    const int x0 = static_cast<int>(x0f), y0 = static_cast<int>(y0f);
    glm::vec4 bottom = glm::mix(texel(x0, y0), texel(x0 + 1, y0), tx);
    glm::vec4 top = glm::mix(texel(x0, y0 + 1), texel(x0 + 1, y0 + 1), tx);
    return glm::mix(bottom, top, ty);
}

glm::vec4 CpuRasterizer::Shade(const ShadeState& s, glm::vec2 uv, const glm::vec4& vertexColor,
                               const glm::vec3& normal) {
    const Texture& texture = s.texture != nullptr ? *s.texture : *Texture::White();
    switch (s.shader) {
        case ShaderKind::Unlit: return s.color * vertexColor * Sample(texture, uv);
        case ShaderKind::Lit: {
            glm::vec4 base = s.color * vertexColor * Sample(texture, uv);
            glm::vec3 light = glm::vec3(s.ambient);
            if (s.light) {
                // Interpolation shortens normals, so the length is restored here. A zero normal
                // stays zero and receives ambient light only, avoiding a division by zero.
                const float len = glm::length(normal);
                glm::vec3 n = len > 0.0f ? normal / len : glm::vec3(0.0f);
                // The direction points the way the light travels, so it is negated to face the
                // surface; surfaces turned away add nothing.
                light += glm::vec3(s.light->color) * std::max(0.0f, glm::dot(n, -s.light->direction));
            }
            return {glm::vec3(base) * light, base.a};
        }
        case ShaderKind::VertexColor: return s.color * vertexColor;
        case ShaderKind::Sprite: return s.color * vertexColor * Sample(texture, uv);
        case ShaderKind::SdfText: {
            const float d = Sample(texture, uv).a;
            const float lo = s.sdfThreshold - s.sdfSoftness, hi = s.sdfThreshold + s.sdfSoftness;
            // Zero softness makes lo equal hi, and the hard step then replaces the division. With
            // threshold 0.5 and softness 0.0625 the ramp runs from 0.4375 to 0.5625, and d = 0.5
            // gives t = 0.5 and coverage 0.5.
            const float t = hi > lo ? Saturate((d - lo) / (hi - lo)) : (d >= s.sdfThreshold ? 1.0f : 0.0f);
            const float coverage = t * t * (3.0f - 2.0f * t);
            glm::vec4 c = s.color * vertexColor;
            c.a *= coverage;
            return c;
        }
    }
    return s.color;
}

// Does no bounds check: callers must pass a pixel inside Bounds().
void CpuRasterizer::WriteFragment(int x, int y, float z, const glm::vec4& src, const ShadeState& s) {
    const std::size_t di = static_cast<std::size_t>(y) * width_ + x;
    // Strictly nearer wins, so at equal depth the fragment drawn first stays. Writing depth is a
    // separate switch and also happens with the test turned off.
    if (s.depthTest && !(z < depth_[di])) return;
    if (s.depthWrite) depth_[di] = z;
    const int row = height_ - 1 - y;
    glm::vec4 out = src;
    if (s.blend != BlendMode::Opaque) {
        const glm::vec4 dst = glm::vec4(color_.At(x, row)) / 255.0f;
        const float a = Saturate(src.a);
        if (s.blend == BlendMode::Alpha) {
            // Source alpha is not premultiplied. Red at alpha 0.5 over opaque blue gives (0.5, 0,
            // 0.5, 1).
            out = glm::vec4(glm::vec3(src) * a + glm::vec3(dst) * (1.0f - a), a + dst.a * (1.0f - a));
        } else {
            out = glm::vec4(glm::vec3(src) * a + glm::vec3(dst), a + dst.a);
        }
    }
    color_.Set(x, row, {ToUnorm8(out.r), ToUnorm8(out.g), ToUnorm8(out.b), ToUnorm8(out.a)});
}

// Needs a non-zero w, so it runs after clipping or after the w check in DrawLine. For a viewport
// at x = 0 with width 200, ndc.x = 0 lands at 100 pixels, stored as 25600.
CpuRasterizer::ScreenVertex CpuRasterizer::ToScreen(const RasterVertex& v) const {
    ScreenVertex s;
    s.invW = 1.0f / v.clip.w;
    const glm::vec3 ndc = glm::vec3(v.clip) * s.invW;
    const float sx = static_cast<float>(viewport_.x) + (ndc.x + 1.0f) * 0.5f * static_cast<float>(viewport_.width);
    const float sy = static_cast<float>(viewport_.y) + (ndc.y + 1.0f) * 0.5f * static_cast<float>(viewport_.height);
    s.x = std::llround(sx * kSubpixel);
    s.y = std::llround(sy * kSubpixel);
    s.z = (ndc.z + 1.0f) * 0.5f;
    s.v = v;
    return s;
}

void CpuRasterizer::DrawTriangle(const RasterVertex& a, const RasterVertex& b, const RasterVertex& c,
                                 const ShadeState& state) {
    // Sutherland–Hodgman against the six planes of the view volume.
    RasterVertex buffers[2][9];
    // Each plane adds at most one vertex to a convex polygon, so three vertices and six planes
    // need no more than the nine slots.
    int count = 3;
    buffers[0][0] = a;
    buffers[0][1] = b;
    buffers[0][2] = c;
    int src = 0;
    for (int plane = 0; plane < 6 && count > 0; ++plane) {
        int outCount = 0;
        const RasterVertex* in = buffers[src];
        RasterVertex* out = buffers[1 - src];
        for (int i = 0; i < count; ++i) {
            const RasterVertex& p = in[i];
            const RasterVertex& q = in[(i + 1) % count];
            const float dp = PlaneDistance(p.clip, plane), dq = PlaneDistance(q.clip, plane);
            if (dp >= 0.0f) out[outCount++] = p;
            // The edge crosses the plane only when the signs differ, so dp - dq cannot be zero
            // here. With dp = 1 and dq = -3 the cut lies at t = 0.25.
            if ((dp >= 0.0f) != (dq >= 0.0f) && outCount < 9) out[outCount++] = Lerp(p, q, dp / (dp - dq));
        }
        count = outCount;
        src = 1 - src;
    }
    if (count >= 3) RasterizeClipped(buffers[src], count, state);
}

// Clipping leaves a convex polygon, so a fan around vertex 0 covers it: five vertices make three
// triangles. The caller guarantees at least three.
void CpuRasterizer::RasterizeClipped(const RasterVertex* polygon, int count, const ShadeState& state) {
    const ScreenVertex first = ToScreen(polygon[0]);
    ScreenVertex prev = ToScreen(polygon[1]);
    for (int i = 2; i < count; ++i) {
        ScreenVertex next = ToScreen(polygon[i]);
        RasterizeTriangle(first, prev, next, state);
        prev = next;
    }
}

void CpuRasterizer::RasterizeTriangle(const ScreenVertex& a0, const ScreenVertex& b0, const ScreenVertex& c0,
                                      const ShadeState& state) {
    const ScreenVertex* v0 = &a0;
    const ScreenVertex* v1 = &b0;
    const ScreenVertex* v2 = &c0;
    // Twice the signed area in squared sub-pixel units. Swapping two vertices makes it positive,
    // so both windings are drawn and the edge tests below can assume counter-clockwise order.
    long long area = (v1->x - v0->x) * (v2->y - v0->y) - (v1->y - v0->y) * (v2->x - v0->x);
    if (area == 0) return;
    if (area < 0) {
        std::swap(v1, v2);
        area = -area;
    }
    const PixelRect clip = Bounds();
    if (clip.width == 0 || clip.height == 0) return;
    // The shift rounds towards negative infinity, unlike integer division, so -1 maps to pixel -1
    // and not to 0.
    auto floorPixel = [](long long f) { return static_cast<int>(f >> kSubpixelBits); };
    int minX = std::max(clip.x, floorPixel(std::min({v0->x, v1->x, v2->x})));
    int maxX = std::min(clip.x + clip.width - 1, floorPixel(std::max({v0->x, v1->x, v2->x})));
    int minY = std::max(clip.y, floorPixel(std::min({v0->y, v1->y, v2->y})));
    int maxY = std::min(clip.y + clip.height - 1, floorPixel(std::max({v0->y, v1->y, v2->y})));
    if (minX > maxX || minY > maxY) return;

    // Edge i is opposite vertex i; E_i(p) = cross(edge, p − start) ≥ 0 inside.
    const ScreenVertex* starts[3] = {v1, v2, v0};
    const ScreenVertex* ends[3] = {v2, v0, v1};
    long long ex[3], ey[3], bias[3];
    for (int i = 0; i < 3; ++i) {
        ex[i] = ends[i]->x - starts[i]->x;
        ey[i] = ends[i]->y - starts[i]->y;
        // A centre exactly on an edge has w = 0. The bias of -1 rejects it unless the edge is top
        // or left, so two triangles sharing an edge do not both draw that pixel.
        bias[i] = TopLeft(ex[i], ey[i]) ? 0 : -1;
    }
    const float invArea = 1.0f / static_cast<float>(area);
    const long long half = 1LL << (kSubpixelBits - 1);
    for (int y = minY; y <= maxY; ++y) {
        const long long py = (static_cast<long long>(y) << kSubpixelBits) + half;
        for (int x = minX; x <= maxX; ++x) {
            const long long px = (static_cast<long long>(x) << kSubpixelBits) + half;
            long long w[3];
            bool inside = true;
            for (int i = 0; i < 3; ++i) {
                w[i] = ex[i] * (py - starts[i]->y) - ey[i] * (px - starts[i]->x);
                if (w[i] + bias[i] < 0) {
                    inside = false;
                    break;
                }
            }
            if (!inside) continue;
            const float b0 = static_cast<float>(w[0]) * invArea;
            const float b1 = static_cast<float>(w[1]) * invArea;
            // The three edge values add up to the area, so the last weight follows from the other
            // two.
            const float b2 = 1.0f - b0 - b1;
            const float z = b0 * v0->z + b1 * v1->z + b2 * v2->z;
            if (z < 0.0f || z > 1.0f) continue;
            // Perspective-correct weights.
            const float p0 = b0 * v0->invW, p1 = b1 * v1->invW, p2 = b2 * v2->invW;
            // Weighting by 1/w and dividing by the sum undoes the perspective divide for the
            // varyings; depth above uses the plain screen weights.
            const float sum = p0 + p1 + p2;
            if (!(sum != 0.0f)) continue;
            const float q0 = p0 / sum, q1 = p1 / sum, q2 = p2 / sum;
            const glm::vec2 uv = v0->v.uv * q0 + v1->v.uv * q1 + v2->v.uv * q2;
            const glm::vec4 color = v0->v.color * q0 + v1->v.color * q1 + v2->v.color * q2;
            const glm::vec3 normal = v0->v.normal * q0 + v1->v.normal * q1 + v2->v.normal * q2;
            WriteFragment(x, y, z, Shade(state, uv, color, normal), state);
        }
    }
}

void CpuRasterizer::DrawLine(const RasterVertex& a, const RasterVertex& b, const ShadeState& state) {
    if (a.clip.w <= 0.0f || b.clip.w <= 0.0f) return;  // lines behind the camera are dropped whole
    const ScreenVertex sa = ToScreen(a), sb = ToScreen(b);
    const float x0 = static_cast<float>(sa.x) / kSubpixel, y0 = static_cast<float>(sa.y) / kSubpixel;
    const float x1 = static_cast<float>(sb.x) / kSubpixel, y1 = static_cast<float>(sb.y) / kSubpixel;
    // One step per pixel along the longer axis, sampled mid-step. From x = 2 to x = 6 there are 4
    // steps, which hit pixels 2 to 5 and leave out the end pixel. A zero-length line still draws
    // one pixel, at its start.
    const int steps = static_cast<int>(std::ceil(std::max(std::fabs(x1 - x0), std::fabs(y1 - y0))));
    const PixelRect clip = Bounds();
    for (int i = 0; i < std::max(steps, 1); ++i) {
        const float t = steps > 0 ? (static_cast<float>(i) + 0.5f) / static_cast<float>(steps) : 0.0f;
        const int x = static_cast<int>(std::floor(x0 + (x1 - x0) * t));
        const int y = static_cast<int>(std::floor(y0 + (y1 - y0) * t));
        // Lines are not clipped geometrically, so this per-pixel test is what keeps WriteFragment
        // inside the buffers.
        if (x < clip.x || y < clip.y || x >= clip.x + clip.width || y >= clip.y + clip.height) continue;
        const float z = sa.z + (sb.z - sa.z) * t;
        RasterVertex v = Lerp(a, b, t);
        WriteFragment(x, y, z, Shade(state, v.uv, v.color, v.normal), state);
    }
}

}  // namespace brenmoor::engine
