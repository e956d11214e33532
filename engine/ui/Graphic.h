#pragma once
// Base of everything an interface draws: a colour, whether pointer ray casts
// can hit it, and the quads it adds to its canvas's draw list. Graphics draw
// in hierarchy order (parents before children, siblings in order), so later
// ones are on top and are hit first.

#include <memory>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/Component.h"
#include "engine/anim/IColorable.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/RectTransform.h"

namespace brenmoor::engine {

class Material;

class Texture;

/// One quad of the interface in screen pixels.
struct UiQuad {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    glm::vec2 uvMin{0.0f};
    glm::vec2 uvMax{1.0f};
    glm::vec4 color{1.0f};
    const Texture* texture = nullptr;
    ShaderKind shader = ShaderKind::Sprite;
};

class Graphic : public Component, public IColorable {
public:
    glm::vec4 color{1.0f};
    bool raycastTarget = true;
    /// Multiplies the colour when drawn; selectables tint their target graphic through it.
    glm::vec4 tint{1.0f};
    glm::vec4 drawColor() const { return color * tint; }
    /// The material whose values the graphic's shader reads (stencil masks ...); none: the default.
    std::shared_ptr<Material> material;

    glm::vec4 GetColor() const override { return color; }
    void SetColor(const glm::vec4& c) override { color = c; }

    RectTransform& rectTransform() const;
    /// Adds this graphic's quads (screen pixels, its own colour; the canvas applies group alpha and clipping).
    virtual void Populate(std::vector<UiQuad>& out) const;
    /// Whether a screen point hits the graphic (inside its rectangle by default).
    virtual bool IsRaycastLocationValid(glm::vec2 screenPoint) const;

    void Awake() override;
};

}  // namespace brenmoor::engine
