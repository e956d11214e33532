#pragma once
// Triangle rasterisation on the CPU into an RGBA8 picture and a depth buffer,
// with the engine's shader set. Rules follow the usual GPU ones so that the
// OpenGL backend gives nearly the same pixels: pixel centres at .5, 8 bits of
// sub-pixel precision, the top-left fill rule, perspective-correct varyings,
// depth interpolated in screen space, clipping against the view volume.

#include <optional>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/Bitmap.h"
#include "engine/render/IRenderer.h"

namespace brenmoor::engine {

struct RasterVertex {
    glm::vec4 clip{0.0f, 0.0f, 0.0f, 1.0f};
    glm::vec2 uv{0.0f};
    glm::vec4 color{1.0f};
    glm::vec3 normal{0.0f, 0.0f, -1.0f};  // world space (lit shader)
};

struct ShadeState {
    ShaderKind shader = ShaderKind::Unlit;
    glm::vec4 color{1.0f};
    const Texture* texture = nullptr;  // null: white
    BlendMode blend = BlendMode::Opaque;
    bool depthTest = true;
    bool depthWrite = true;
    float sdfThreshold = 0.5f;
    float sdfSoftness = 0.0625f;
    std::optional<DirectionalLightData> light;
    glm::vec4 ambient{0.0f};
};

class CpuRasterizer {
public:
    CpuRasterizer(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    void SetViewport(const PixelRect& viewport) { viewport_ = viewport; }
    void SetScissor(std::optional<PixelRect> scissor) { scissor_ = scissor; }
    /// Clears the viewport's area: colour when given, depth to 1 when asked.
    void Clear(const std::optional<glm::vec4>& color, bool depth);
    void DrawTriangle(const RasterVertex& a, const RasterVertex& b, const RasterVertex& c, const ShadeState& state);
    void DrawLine(const RasterVertex& a, const RasterVertex& b, const ShadeState& state);

    /// The picture, top row first.
    const Bitmap& color() const { return color_; }

    /// Texture lookup, v = 0 at the picture's bottom row, clamped to the edge.
    static glm::vec4 Sample(const Texture& texture, glm::vec2 uv);
    /// The fragment colour of the engine's shader set (before blending).
    static glm::vec4 Shade(const ShadeState& state, glm::vec2 uv, const glm::vec4& vertexColor,
                           const glm::vec3& normal);

private:
    struct ScreenVertex {
        long long x = 0;  // 24.8 fixed point
        long long y = 0;
        float z = 0.0f;  // window depth 0..1
        float invW = 1.0f;
        RasterVertex v;
    };
    void RasterizeClipped(const RasterVertex* polygon, int count, const ShadeState& state);
    void RasterizeTriangle(const ScreenVertex& a, const ScreenVertex& b, const ScreenVertex& c,
                           const ShadeState& state);
    void WriteFragment(int x, int y, float z, const glm::vec4& color, const ShadeState& state);
    ScreenVertex ToScreen(const RasterVertex& v) const;
    PixelRect Bounds() const;

    int width_;
    int height_;
    Bitmap color_;
    std::vector<float> depth_;
    PixelRect viewport_;
    std::optional<PixelRect> scissor_;
};

}  // namespace brenmoor::engine
