/*
 * Draws a game mode's logo in code and places it in a menu. GameModeLogoSprite paints the disc
 * pixel by pixel: for each sample point it asks InModeRing and InModeGlyph which colour applies,
 * then averages the samples. The finished sprite is shared through a cache that does not keep it
 * alive. Both CreateGameModeLogo overloads first clear the container; the one taking a description
 * falls back to the drawn logo when no icon prefab is named.
 */
#include "menus/lobby/GameModeLogo.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "data/descriptions/GameModeDescription.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/reflection/EnumInfo.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/menus/DialogLook.h"

namespace brenmoor {

namespace {

// In the disc's own coordinates: x right, y up, radius 1.
bool InModeRing(glm::vec2 p, float inner, float outer) {
    // Both bounds are inclusive, so an inner radius of 0 gives a filled disc; the dots and the
    // whole logo are tested that way.
    const float r = std::sqrt(p.x * p.x + p.y * p.y);
    return r >= inner && r <= outer;
}

// The glyph colour also paints the disc's rim. Alpha is not multiplied into either colour here.
struct ModeLook {
    glm::vec4 disc;
    glm::vec4 glyph;
};

ModeLook ModeLookOf(GameMode mode) {
    switch (mode) {
        case GameMode::EndlessMode: return {{0.2f, 0.62f, 0.34f, 1.0f}, {0.93f, 1.0f, 0.9f, 1.0f}};
        case GameMode::DeathMatch: return {{0.78f, 0.2f, 0.18f, 1.0f}, {1.0f, 0.92f, 0.85f, 1.0f}};
        case GameMode::DaruzIdezaz: return {{0.36f, 0.3f, 0.8f, 1.0f}, {0.95f, 0.9f, 1.0f, 1.0f}};
        // Tutorial leaves the switch and takes the neutral grey look below.
        case GameMode::Tutorial: break;
    }
    return {{0.4f, 0.45f, 0.55f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}};
}

bool InModeGlyph(GameMode mode, glm::vec2 p) {
    switch (mode) {
        case GameMode::EndlessMode: {
            // A loop of two rings side by side, the snake that never ends.
            const glm::vec2 left = p - glm::vec2(-0.3f, 0.0f), right = p - glm::vec2(0.3f, 0.0f);
            // Each ring's outer radius equals its centre's distance from the origin, so the two
            // touch at (0, 0) and read as one loop.
            return InModeRing(left, 0.17f, 0.3f) || InModeRing(right, 0.17f, 0.3f);
        }
        case GameMode::DeathMatch: {
            // A crosshair: a ring, four ticks through it and a centre dot.
            const bool ticks = (std::abs(p.x) <= 0.06f && std::abs(p.y) >= 0.22f && std::abs(p.y) <= 0.68f) ||
                               (std::abs(p.y) <= 0.06f && std::abs(p.x) >= 0.22f && std::abs(p.x) <= 0.68f);
            return InModeRing(p, 0.4f, 0.5f) || ticks || InModeRing(p, 0.0f, 0.08f);
        }
        case GameMode::DaruzIdezaz: {
            // The closing zone: a dashed outer ring round the safe centre.
            const float angle = std::atan2(p.y, p.x);
            // atan2 gives -pi to pi, and adding 3.2 keeps the value positive, since fmod of a
            // negative would count as a dash throughout. The period is pi/4, so there are eight
            // dashes of 0.5 radians. At angle 0 the remainder is about 0.058, a dash; at 0.5 it is
            // about 0.558, a gap.
            const bool dash = std::fmod(angle + 3.2f, 0.785398f) < 0.5f;
            return (InModeRing(p, 0.52f, 0.64f) && dash) || InModeRing(p, 0.0f, 0.26f);
        }
        case GameMode::Tutorial: break;
    }
    return InModeRing(p, 0.3f, 0.45f);
}

}  // namespace

std::shared_ptr<engine::Sprite> GameModeLogoSprite(GameMode mode, int size) {
    static std::map<std::pair<GameMode, int>, std::weak_ptr<engine::Sprite>> made;
    // Clamped before the lookup, so sizes 3 and 8 share one entry, and half below is never zero
    // when it divides.
    size = std::max(size, 8);
    // The entry is weak: once no one holds the sprite, lock gives null and it is drawn again.
    if (auto sprite = made[{mode, size}].lock()) return sprite;
    const ModeLook look = ModeLookOf(mode);
    engine::Bitmap pixels(size, size);
    constexpr int kSamples = 4;  // a pixel's samples on each axis smooth the edges
    // Maps pixels to the disc's -1 to 1. At size 96 half is 48, so the first sample of pixel (0,
    // 0) lies at about (-0.997, 0.997), outside the disc.
    const float half = static_cast<float>(size) * 0.5f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            glm::vec4 sum(0.0f);
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    // Bitmap rows run down; the glyphs' y runs up.
                    const glm::vec2 p((static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / kSamples - half) / half,
                                      (half - static_cast<float>(y) - (static_cast<float>(sy) + 0.5f) / kSamples) / half);
                    if (!InModeRing(p, 0.0f, 1.0f)) continue;
                    glm::vec4 color = InModeRing(p, 0.0f, 0.9f) ? look.disc : look.glyph;
                    if (InModeGlyph(mode, p)) color = look.glyph;
                    // Colour is summed weighted by alpha, so samples outside the disc don't darken
                    // the edge.
                    sum += glm::vec4(glm::vec3(color) * color.a, color.a);
                }
            }
            // Skipped samples still count in the divisor, which turns coverage into alpha: 8 of 16
            // opaque samples give 0.5. The next step divides the colour by that alpha again, and
            // leaves empty pixels fully clear.
            sum /= static_cast<float>(kSamples * kSamples);
            const glm::vec4 color = sum.a > 0.0f ? glm::vec4(glm::vec3(sum) / sum.a, sum.a) : glm::vec4(0.0f);
            pixels.Set(x, y, engine::Bitmap::ToBytes(color));
        }
    }
    auto texture = engine::Texture::FromBitmap(std::move(pixels));
    texture->name = "GameModeLogo/" + std::string(engine::EnumName(mode));
    auto sprite = engine::Sprite::FromTexture(std::move(texture));
    made[{mode, size}] = sprite;
    return sprite;
}

engine::GameObject* CreateGameModeLogo(GameMode mode, engine::Transform& container) {
    using namespace dialog_look;
    // The list is copied before the new logo is added, so the loop destroys only what was there
    // before.
    std::vector<engine::Transform*> earlier = container.children();
    for (engine::Transform* child : earlier) engine::Destroy(&child->gameObject());
    engine::GameObject* logo = engine::GameObject::Create("GameModeLogo", &container);
    engine::RectOf(*logo).StretchToParent();
    logo->AddComponent<GameModeLogo>()->gameMode = mode;
    // The disc at the left, as tall as the container; the name beside it.
    const float height = engine::RectOf(container.gameObject()).sizeDelta.y;
    // A container whose sizeDelta has no positive height gets a 64 unit disc. With a height of 44
    // the name starts at 56 and its font size is 22.
    const float side = height > 0.0f ? height : 64.0f;
    engine::GameObject* disc = Child(*logo, "Disc");
    engine::RectOf(*disc).Place({0.0f, 0.5f}, {0.0f, 0.0f}, {side, side}, {0.0f, 0.5f});
    auto* image = disc->AddComponent<engine::Image>();
    image->sprite = GameModeLogoSprite(mode);
    image->raycastTarget = false;
    image->preserveAspect = true;
    engine::GameObject* name = Child(*logo, "Name");
    engine::RectOf(*name).Place({0.0f, 0.5f}, {side + 12.0f, 0.0f}, {260.0f, side}, {0.0f, 0.5f});
    Localized(Style(name->AddComponent<engine::Text>(), side * 0.5f, kTitleColor, engine::TextAnchor::MiddleLeft),
              std::string(engine::EnumName(mode)));
    return logo;
}

engine::GameObject* CreateGameModeLogo(const GameModeDescription& description, engine::Transform& container) {
    if (description.iconPrefabReference.empty()) return CreateGameModeLogo(description.gameMode, container);
    std::vector<engine::Transform*> earlier = container.children();
    for (engine::Transform* child : earlier) engine::Destroy(&child->gameObject());
    description.CreateIcon(container);
    return nullptr;
}

}  // namespace brenmoor
