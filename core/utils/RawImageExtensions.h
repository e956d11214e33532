#pragma once
// Fitting a picture into its parent rectangle without distortion.

#include <glm/vec2.hpp>

namespace brenmoor {

class RawImageExtensions {
public:
    // The size of a texture of aspect r = width / height inside a W by H parent:
    // W by W / r when W < r × H or H is 0, otherwise r × H by H.
    static glm::vec2 GetSizeToParent(float textureWidth, float textureHeight, float parentWidth, float parentHeight) {
        float r = textureWidth / textureHeight;
        if (parentWidth < r * parentHeight || parentHeight == 0.0f) return {parentWidth, parentWidth / r};
        return {r * parentHeight, parentHeight};
    }
};

}  // namespace brenmoor
