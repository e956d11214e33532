#pragma once
// A textured (or plain coloured) rectangle: simple, nine-sliced by the
// sprite's border, or filled horizontally or vertically by an amount.

#include <memory>

#include <glm/vec4.hpp>

#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"

namespace brenmoor::engine {

class Texture;

/// A region of a texture with a nine-slice border in texture pixels.
struct Sprite {
    std::shared_ptr<Texture> texture;
    glm::vec2 uvMin{0.0f};
    glm::vec2 uvMax{1.0f};
    glm::vec4 border{0.0f};  // left, bottom, right, top
    float pixelsPerUnit = 1.0f;
    /// The region's size in texture pixels.
    glm::vec2 pixelSize() const;
    static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture> texture);
};

class Image : public Graphic, public ILayoutElement {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical };

    std::shared_ptr<Sprite> sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;  // 0: from the left (bottom), 1: from the right (top)
    float fillAmount = 1.0f;
    bool preserveAspect = false;

    /// Sizes the rectangle to the sprite's size.
    void SetNativeSize();
    LayoutSizes GetLayoutSizes(int axis) const override;
    void Populate(std::vector<UiQuad>& out) const override;
};

}  // namespace brenmoor::engine
