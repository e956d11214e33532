#pragma once
// Material effects of 3D objects and textured surfaces shown in menus. Each works on its own
// copies of the materials and lets them go with itself:
//   UVAnimation        drives a vector property of the material with summed speed curves;
//   ScrollingTexture   scrolls the main texture at constant speeds;
//   Mask3DObjects      clips the 3D objects below a UI mask by the mask's stencil;
//   ApplySnakeSkinColors  colours a menu snake model with the local player's head and tail.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/anim/AnimationCurve.h"

namespace brenmoor {

namespace engine {
class Material;
class Renderer;
}  // namespace engine
class SnakeSkinLoader;

class UVAnimation : public engine::Component {
public:
    std::vector<engine::AnimationCurve> speedUAnimationCurves;
    std::vector<engine::AnimationCurve> speedVAnimationCurves;
    std::vector<float> loopDurations;  // seconds
    engine::Renderer* rendererToAnimate = nullptr;
    std::string shaderUVPropertyName;

    const glm::vec4& uvOffset() const { return uvOffset_; }
    const std::shared_ptr<engine::Material>& material() const { return material_; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    std::shared_ptr<engine::Material> material_;
    glm::vec4 uvOffset_{0.0f};
};

class ScrollingTexture : public engine::Component {
public:
    float scrollSpeedY = 0.9f;
    float scrollSpeedX = 0.9f;

    const std::shared_ptr<engine::Material>& material() const { return material_; }
    // The offset at `seconds` of game time: the fractional parts, keeping their signs.
    glm::vec2 OffsetAt(float seconds) const;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    std::shared_ptr<engine::Material> material_;
};

class Mask3DObjects : public engine::Component {
public:
    static constexpr const char* SUPPORT_TAG = "Support3DObjectsMask";
    static constexpr int MASKED_RENDER_QUEUE = 2501;
    // Draw only where the stencil equals the reference.
    static constexpr float STENCIL_COMPARISON_EQUAL = 3.0f;

    void OnEnable() override;
    void OnDestroy() override;
    // The copies made, by the shared material they copy.
    std::size_t copyCount() const { return copies_.size(); }

private:
    engine::Routine ApplyAtEndOfFrame();
    void Apply();

    std::map<const engine::Material*, std::shared_ptr<engine::Material>> copies_;
};

class ApplySnakeSkinColors : public engine::Component {
public:
    std::vector<engine::Renderer*> headRenderers;
    std::vector<engine::Renderer*> tailRenderers;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    const std::vector<std::shared_ptr<engine::Material>>& headMaterials() const { return headMaterials_; }
    const std::vector<std::shared_ptr<engine::Material>>& tailMaterials() const { return tailMaterials_; }

private:
    engine::Routine ApplyWhenReady();

    std::vector<std::shared_ptr<engine::Material>> headMaterials_;
    std::vector<std::shared_ptr<engine::Material>> tailMaterials_;
};

}  // namespace brenmoor
