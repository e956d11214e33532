#pragma once
// Shared small types of the renderer: the shader set, blending, clear flags,
// layers and the per-frame statistics.

#include <cstdint>

#include <glm/vec4.hpp>

namespace brenmoor::engine {

/// The engine's own shader set; every backend implements each of them. The
/// vertex colour is the mesh's (white when it has none) times the instance's tint.
enum class ShaderKind : std::uint8_t {
    Unlit,        // colour × vertex colour × texture
    Lit,          // colour × vertex colour × texture × (ambient + one directional light)
    VertexColor,  // colour × vertex colour
    Sprite,       // colour × vertex colour × texture, alpha-blended by default
    SdfText,  // colour × vertex colour; alpha × coverage from the atlas's alpha (a distance, edge at the threshold)
};

enum class BlendMode : std::uint8_t {
    Opaque,    // writes colour as is
    Alpha,     // src·a + dst·(1 − a)
    Additive,  // src·a + dst
};

enum class Topology : std::uint8_t { Triangles, Lines };

enum class TextureFilter : std::uint8_t { Nearest, Linear };

enum class CameraClear : std::uint8_t { SolidColor, DepthOnly, Nothing };

/// A layer is 0..31; a culling mask has one bit per layer.
using LayerMask = std::uint32_t;
inline constexpr LayerMask kEverythingMask = 0xFFFFFFFFu;
inline constexpr LayerMask LayerBit(int layer) {
    return layer >= 0 && layer < 32 ? (LayerMask{1} << layer) : LayerMask{0};
}

/// Render queues: opaque geometry first, then transparent back to front, then overlay.
inline constexpr int kQueueOpaque = 2000;
inline constexpr int kQueueTransparent = 3000;
inline constexpr int kQueueOverlay = 4000;

/// Counted by the backend between BeginFrame and EndFrame.
struct RenderStats {
    std::uint32_t drawCalls = 0;  // one per backend draw submission (an instanced draw is one)
    std::uint64_t instances = 0;  // meshes drawn, instances included
    std::uint64_t triangles = 0;
    std::uint32_t passes = 0;
};

namespace Colors {
inline constexpr glm::vec4 White{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr glm::vec4 Black{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr glm::vec4 Clear{0.0f, 0.0f, 0.0f, 0.0f};
}  // namespace Colors

}  // namespace brenmoor::engine
