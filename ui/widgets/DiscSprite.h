#pragma once
// Round stand-in pictures for buttons and lights that have no drawn sprite: a disc whose
// colour is in its pixels, so that a button may tint it with its own white normal colour
// and grey disabled colour as any sprite.

#include <memory>

#include <glm/vec4.hpp>

namespace brenmoor::engine {
struct Sprite;
}

namespace brenmoor {

/// A disc filling the picture, `fill` inside and, when `ringWidth` (a fraction of the
/// radius) is above zero, a `ring` of that width at its rim; `size` pixels square, its
/// edges blended over one of them. Each distinct disc is drawn once and its sprite shared by
/// every caller that asks for it again: neither the sprite nor its texture is to be changed.
std::shared_ptr<engine::Sprite> DiscSprite(glm::vec4 fill, glm::vec4 ring = glm::vec4(0.0f), float ringWidth = 0.0f,
                                           int size = 128);

}  // namespace brenmoor
