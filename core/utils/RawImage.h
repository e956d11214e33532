#pragma once
// An interface element that shows a whole texture (or the part of it in
// uvRect) stretched over its rectangle: profile pictures and downloaded art.

#include <memory>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace brenmoor {

class RawImage : public engine::Graphic {
public:
    std::shared_ptr<engine::Texture> texture;
    /// x, y, width, height in texture coordinates.
    glm::vec4 uvRect{0.0f, 0.0f, 1.0f, 1.0f};

    void Populate(std::vector<engine::UiQuad>& out) const override;
};

}  // namespace brenmoor
