#pragma once
// A colour over a 0..1 parameter: colour keys and alpha keys, blended
// linearly between keys and held outside them.

#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace brenmoor::engine {

struct GradientColorKey {
    glm::vec3 color{1.0f};
    float time = 0.0f;
};

struct GradientAlphaKey {
    float alpha = 1.0f;
    float time = 0.0f;
};

class Gradient {
public:
    Gradient() = default;
    Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
    /// From one colour to another over 0..1.
    static Gradient Between(const glm::vec4& from, const glm::vec4& to);

    const std::vector<GradientColorKey>& colorKeys() const { return colorKeys_; }
    const std::vector<GradientAlphaKey>& alphaKeys() const { return alphaKeys_; }
    /// White and opaque without keys.
    glm::vec4 Evaluate(float time) const;

private:
    std::vector<GradientColorKey> colorKeys_;
    std::vector<GradientAlphaKey> alphaKeys_;
};

}  // namespace brenmoor::engine
