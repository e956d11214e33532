/*
 * Captures a material's shader and colour at construction, before any swap, so restoring works
 * however often the replacement or an alpha was applied.
 */
#include "presentation/obstacles/FadingMaterial.h"

namespace brenmoor {

FadingMaterial::FadingMaterial(std::shared_ptr<engine::Material> material_, ShaderRef replacementShader_,
                               int replacementRenderQueue_)
    : material(std::move(material_)),
      replacementShader(std::move(replacementShader_)),
      replacementRenderQueue(replacementRenderQueue_) {
    if (material) {
        shader = ShaderRef::Of(*material);
        // White only fills the field when there is no colour property; the same check guards the
        // writes below.
        color =
            MaterialProperties::HasProperty(*material, MaterialProperties::COLOR) ? material->color : glm::vec4(1.0f);
    }
}

void FadingMaterial::ApplyReplacementShader() {
    if (!material) return;
    replacementShader.ApplyTo(*material);
    material->renderQueue = replacementRenderQueue;
}

void FadingMaterial::RefreshAlpha(float alpha) {
    if (!material || !MaterialProperties::HasProperty(*material, MaterialProperties::COLOR)) return;
    // Builds on the remembered colour, so alpha replaces the previous value instead of multiplying
    // into it.
    material->color = glm::vec4(color.r, color.g, color.b, alpha);
}

void FadingMaterial::RestoreInitialMaterialState() {
    if (!material) return;
    shader.ApplyTo(*material);
    if (MaterialProperties::HasProperty(*material, MaterialProperties::COLOR)) material->color = color;
}

}  // namespace brenmoor
