/*
 * Sorts the colour keys and the alpha keys by time once, at construction, and samples both lists
 * through one shared piecewise linear lookup. Evaluate relies on that order. The two lists are
 * independent and may differ in length and times.
 */
#include "engine/anim/Gradient.h"

#include <algorithm>

#include <glm/common.hpp>

namespace brenmoor::engine {

Gradient::Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys)
    : colorKeys_(std::move(colorKeys)), alphaKeys_(std::move(alphaKeys)) {
    // Stable, so keys with equal times keep their given order. With two keys at 0.5, exactly 0.5
    // yields the first and anything above blends from the second.
    std::stable_sort(colorKeys_.begin(), colorKeys_.end(),
                     [](const auto& a, const auto& b) { return a.time < b.time; });
    std::stable_sort(alphaKeys_.begin(), alphaKeys_.end(),
                     [](const auto& a, const auto& b) { return a.time < b.time; });
}

Gradient Gradient::Between(const glm::vec4& from, const glm::vec4& to) {
    return Gradient({{glm::vec3(from), 0.0f}, {glm::vec3(to), 1.0f}}, {{from.a, 0.0f}, {to.a, 1.0f}});
}

namespace {
// Needs a sorted list with at least one key, as front() is undefined on an empty vector; Evaluate
// checks for that.
template <typename Key, typename Get>
auto Blend(const std::vector<Key>& keys, float time, Get get) -> decltype(get(keys.front())) {
    if (time <= keys.front().time) return get(keys.front());
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (time <= keys[i].time) {
            const float span = keys[i].time - keys[i - 1].time;
            // Keys at 0.2 and 0.6 with time 0.3 give 0.1 / 0.4 = 0.25.
            const float f = span > 0.0f ? (time - keys[i - 1].time) / span : 1.0f;
            return glm::mix(get(keys[i - 1]), get(keys[i]), f);
        }
    }
    return get(keys.back());
}
}  // namespace

glm::vec4 Gradient::Evaluate(float time) const {
    glm::vec3 rgb(1.0f);
    float alpha = 1.0f;
    if (!colorKeys_.empty()) rgb = Blend(colorKeys_, time, [](const GradientColorKey& k) { return k.color; });
    if (!alphaKeys_.empty()) alpha = Blend(alphaKeys_, time, [](const GradientAlphaKey& k) { return k.alpha; });
    return {rgb, alpha};
}

}  // namespace brenmoor::engine
