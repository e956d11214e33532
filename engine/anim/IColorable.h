#pragma once
// Something with a colour that animation clips and tweens can drive (UI
// graphics, canvas groups through their alpha, particle tints).

#include <glm/vec4.hpp>

namespace brenmoor::engine {

class IColorable {
public:
    virtual ~IColorable() = default;
    virtual glm::vec4 GetColor() const = 0;
    virtual void SetColor(const glm::vec4& color) = 0;
};

}  // namespace brenmoor::engine
