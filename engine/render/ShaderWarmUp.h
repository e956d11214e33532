#pragma once
// Shader variants prepared ahead of their first draw, so that the first frame needing one does
// not wait on the driver. Game code asks for variants; the renderer of the running display
// prepares what was asked before it draws its next frame.

#include <span>
#include <vector>

#include "engine/render/RenderTypes.h"

namespace brenmoor::engine {

/// One of the engine's shaders with the blending it is drawn with.
struct ShaderVariant {
    ShaderKind kind = ShaderKind::Unlit;
    BlendMode blend = BlendMode::Opaque;
    bool depthWrite = true;
    bool operator==(const ShaderVariant&) const = default;
};

class ShaderWarmUp {
public:
    /// Queues the variants (each once) for the renderer's next frame.
    static void Request(std::span<const ShaderVariant> variants);
    /// The variants asked for and not yet prepared, emptied (the renderer takes them).
    static std::vector<ShaderVariant> TakePending();
    /// Whether the variant was ever asked for in this run.
    static bool WasRequested(const ShaderVariant& variant);
    /// Forgets every request (engine restarts, tests).
    static void Reset();
};

}  // namespace brenmoor::engine
