#pragma once
// Fitting a picture into its parent rectangle without distortion.

#include <glm/vec2.hpp>

namespace brenmoor {

class RawImage;

class RawImageExtensions {
public:
    // The size of a texture of aspect r = width / height inside a W by H parent:
    // W by W / r when W < r × H or H is 0, otherwise r × H by H.
    static glm::vec2 GetSizeToParent(float textureWidth, float textureHeight, float parentWidth, float parentHeight) {
        float r = textureWidth / textureHeight;
        if (parentWidth < r * parentHeight || parentHeight == 0.0f) return {parentWidth, parentWidth / r};
        return {r * parentHeight, parentHeight};
    }
    // Nothing unless the image's parent is an interface rectangle and the image
    // has a texture; otherwise the image's size becomes GetSizeToParent of its
    // texture in the parent's laid-out size, keeping its anchors.
    static void SizeToParent(RawImage* image);
};

}  // namespace brenmoor
