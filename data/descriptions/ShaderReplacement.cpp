/*
 * Copies name, kind, blending and depth writing between a material and a ShaderRef, so a reference
 * taken earlier can restore them.
 */
#include "data/descriptions/ShaderReplacement.h"

namespace brenmoor {

ShaderRef ShaderRef::Of(const engine::Material& material) {
    return ShaderRef{material.shaderName, material.shader, material.blend, material.depthWrite};
}

void ShaderRef::ApplyTo(engine::Material& material) const {
    material.shaderName = name;
    material.shader = kind;
    material.blend = blend;
    material.depthWrite = depthWrite;
}

}  // namespace brenmoor
