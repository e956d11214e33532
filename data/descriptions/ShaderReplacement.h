#pragma once
// A shader as materials and configuration records name it, and the pairs of shaders that are
// swapped while something fades (a snake's death, obstacles between camera and snake).
#include <string>

#include "data/descriptions/Description.h"
#include "engine/reflection/EnumInfo.h"
#include "engine/render/Material.h"

namespace brenmoor::engine {
BRENMOOR_ENUM(ShaderKind, Unlit, Lit, VertexColor, Sprite, SdfText)
BRENMOOR_ENUM(BlendMode, Opaque, Alpha, Additive)
}  // namespace brenmoor::engine

namespace brenmoor {

// A shader a material can be given: its asset name, kind and blending.
struct ShaderRef {
    std::string name;
    engine::ShaderKind kind = engine::ShaderKind::Lit;
    engine::BlendMode blend = engine::BlendMode::Opaque;
    bool depthWrite = true;

    // The shader of a material as it stands.
    static ShaderRef Of(const engine::Material& material);
    void ApplyTo(engine::Material& material) const;

    bool operator==(const ShaderRef&) const = default;
    BRENMOOR_STRUCT(ShaderRef, name, kind, blend, depthWrite)
};

// While a fade plays, materials drawn with `shader` are drawn with `replacementShader`.
struct ShaderReplacement {
    ShaderRef shader;
    ShaderRef replacementShader;

    bool operator==(const ShaderReplacement&) const = default;
    BRENMOOR_STRUCT(ShaderReplacement, shader, replacementShader)
};

}  // namespace brenmoor
