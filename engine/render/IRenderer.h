#pragma once
// The drawing interface every backend implements (headless CPU, OpenGL).
//
// A frame: BeginFrame, then one or more passes (BeginPass … draws … EndPass),
// then EndFrame (the window backend presents). A pass draws into the screen or
// a render texture, with a view and projection and at most one directional
// light. Screen-space quads (sprites, UI, SDF text glyphs) are drawn with
// DrawScreenQuads in pixels, origin at the bottom left, on top of what the
// pass has drawn, in submission order.
//
// World space is left-handed with y up; cameras look along their +z.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/Bitmap.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/ShaderWarmUp.h"
#include "engine/render/Texture.h"

namespace brenmoor::engine {

/// Pixel rectangle, origin at the bottom left.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const PixelRect&) const = default;
};

struct DirectionalLightData {
    glm::vec3 direction{0.0f, -1.0f, 0.0f};  // the way the light travels, unit length
    glm::vec4 color{1.0f};                   // colour × intensity
};

struct RenderPass {
    RenderTexture* target = nullptr;    // null: the screen
    std::optional<PixelRect> viewport;  // none: the whole target
    CameraClear clear = CameraClear::SolidColor;
    glm::vec4 clearColor{0.0f, 0.0f, 0.0f, 1.0f};
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    std::optional<DirectionalLightData> light;
    glm::vec4 ambient{0.2f, 0.2f, 0.2f, 1.0f};
};

/// One corner of a screen-space quad.
struct QuadVertex {
    glm::vec2 position{0.0f};  // pixels, origin bottom left
    glm::vec2 uv{0.0f};        // texture coordinates, v = 0 at the texture's bottom row
    glm::vec4 color{1.0f};
};

/// Quads sharing one texture and shader, four corners each, counter-clockwise
/// from the bottom left (bl, br, tr, tl).
struct QuadBatch {
    const Texture* texture = nullptr;        // null: white
    ShaderKind shader = ShaderKind::Sprite;  // Sprite or SdfText
    BlendMode blend = BlendMode::Alpha;
    float sdfThreshold = 0.5f;
    float sdfSoftness = 0.0625f;
    std::optional<PixelRect> clip;  // scissor rectangle, for masks and scroll views
    std::vector<QuadVertex> vertices;

    /// Appends an axis-aligned quad from `min` to `max` with the uv rectangle `uvMin`..`uvMax`.
    void AddQuad(glm::vec2 min, glm::vec2 max, glm::vec4 color, glm::vec2 uvMin = {0.0f, 0.0f},
                 glm::vec2 uvMax = {1.0f, 1.0f});
    /// Appends a quad with four given corners (bl, br, tr, tl).
    void AddQuad(const QuadVertex& bl, const QuadVertex& br, const QuadVertex& tr, const QuadVertex& tl);
    std::size_t quadCount() const { return vertices.size() / 4; }
};

/// What a recording backend keeps of each draw: what tests ask of a frame, not the placements
/// (a record is written per draw, and a match frame has about a thousand).
struct DrawRecord {
    enum class Kind : std::uint8_t { Mesh, Instanced, ScreenQuads };
    glm::vec4 color{1.0f};
    std::uint64_t meshId = 0;
    std::uint64_t textureId = 0;
    std::size_t instances = 1;  // quads for ScreenQuads
    std::uint32_t pass = 0;
    Kind kind = Kind::Mesh;
    ShaderKind shader = ShaderKind::Unlit;
};

class IRenderer {
public:
    virtual ~IRenderer() = default;

    virtual std::string_view name() const = 0;
    /// The screen's size in pixels.
    virtual glm::ivec2 screenSize() const = 0;

    virtual void BeginFrame() = 0;
    virtual void BeginPass(const RenderPass& pass) = 0;
    virtual void DrawMesh(const Mesh& mesh, const Material& material, const glm::mat4& model) = 0;
    /// One draw of the same mesh at many placements; `colors` is empty or one
    /// per instance (multiplied with the material colour).
    virtual void DrawMeshInstanced(const Mesh& mesh, const Material& material, std::span<const glm::mat4> models,
                                   std::span<const glm::vec4> colors = {}) = 0;
    virtual void DrawScreenQuads(const QuadBatch& batch) = 0;
    virtual void EndPass() = 0;
    virtual void EndFrame() = 0;

    /// The screen's (or a render texture's) pixels as last drawn, top row first.
    virtual Bitmap ReadPixels(RenderTexture* target = nullptr) = 0;
    /// Counts of the last finished frame.
    virtual const RenderStats& stats() const = 0;
    /// Prepares a shader variant before its first draw; called outside passes, before a
    /// frame begins. Nothing to do for a backend without a driver to wait on.
    virtual void WarmUp(const ShaderVariant& /*variant*/) {}
};

}  // namespace brenmoor::engine
