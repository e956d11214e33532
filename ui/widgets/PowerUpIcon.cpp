/*
 * Paints round power-up icons in code, for use where a description names no sprite or loading that
 * sprite throws. LookOf picks colours and shape tests from the power-up's name, DrawIcon samples
 * those tests for each pixel and turns the bitmap into a sprite, and a mutex-guarded cache keeps
 * the result for later calls. ShowPowerUpIcon chooses between the described sprite and the drawn
 * one; preparing icons ahead fills the cache under the same key it will ask for.
 */
#include "ui/widgets/PowerUpIcon.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <tuple>

#include <glm/common.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "core/utils/AssetReference.h"
#include "core/utils/ImageExtensions.h"
#include "data/descriptions/PowerUpDescriptions.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace brenmoor {

namespace {

// Shapes in the disc's own coordinates: x right, y up, the disc of radius 1 at the origin.
using Shape = std::function<bool(glm::vec2)>;

bool InCircle(glm::vec2 p, glm::vec2 centre, float radius) {
    const glm::vec2 d = p - centre;
    return d.x * d.x + d.y * d.y <= radius * radius;
}

// A horseshoe magnet opening upwards, `scale` of the full size.
bool InMagnet(glm::vec2 p, float scale) {
    // Dividing the point shrinks the shape: at scale 0.68 the outer radius of 0.54 comes out as
    // about 0.37.
    p /= scale;
    const float r = std::sqrt(p.x * p.x + p.y * p.y);
    const bool bend = p.y <= 0.0f && r >= 0.24f && r <= 0.54f;
    const bool arms = p.y > 0.0f && p.y <= 0.5f && std::abs(p.x) >= 0.24f && std::abs(p.x) <= 0.54f;
    return bend || arms;
}

bool InMagnetTips(glm::vec2 p, float scale) {
    p /= scale;
    return p.y > 0.28f && p.y <= 0.5f && std::abs(p.x) >= 0.24f && std::abs(p.x) <= 0.54f;
}

struct Look {
    glm::vec4 disc;
    glm::vec4 glyph;
    Shape shape;
    glm::vec4 detail{0.0f};
    Shape detailShape;
};

Look LookOf(const PowerUpDescription& powerUp) {
    const std::string& name = powerUp.fullName;
    if (name == "FireBall")
        // A flame: a round base under a point.
        return {{0.92f, 0.32f, 0.08f, 1.0f}, {1.0f, 0.86f, 0.25f, 1.0f}, [](glm::vec2 p) {
                    // The point is a triangle whose half-width falls from 0.4 at y -0.2 through
                    // 0.2 at y 0.26 to nothing at y 0.72.
                    const bool point = p.y >= -0.2f && p.y <= 0.72f && std::abs(p.x) <= 0.4f * (0.72f - p.y) / 0.92f;
                    return InCircle(p, {0.0f, -0.22f}, 0.4f) || point;
                },
                {1.0f, 0.98f, 0.8f, 1.0f}, [](glm::vec2 p) { return InCircle(p, {0.0f, -0.28f}, 0.18f); }};
    if (name == "Magnet")
        return {{0.82f, 0.14f, 0.2f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}, [](glm::vec2 p) { return InMagnet(p, 1.0f); },
                {0.55f, 0.58f, 0.66f, 1.0f}, [](glm::vec2 p) { return InMagnetTips(p, 1.0f); }};
    if (name == "MagnetBlast")
        // The magnet, smaller, inside the ring of its blast.
        return {{0.5f, 0.22f, 0.82f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f},
                [](glm::vec2 p) {
                    const float r = std::sqrt(p.x * p.x + p.y * p.y);
                    return InMagnet(p, 0.68f) || (r >= 0.66f && r <= 0.76f);
                },
                {0.62f, 0.6f, 0.7f, 1.0f}, [](glm::vec2 p) { return InMagnetTips(p, 0.68f); }};
    if (name == "Ghost")
        // A round head, a straight body with a wavy hem, two dark eyes.
        return {{0.3f, 0.52f, 0.78f, 1.0f}, {0.97f, 0.98f, 1.0f, 1.0f},
                [](glm::vec2 p) {
                    const bool head = InCircle(p, {0.0f, 0.1f}, 0.42f) && p.y >= 0.1f;
                    const bool body = std::abs(p.x) <= 0.42f && p.y < 0.1f && p.y >= -0.5f;
                    bool hem = false;
                    // Three circles of radius 0.14 on the bottom edge touch one another and span
                    // the body's whole width, -0.42 to 0.42; they are cut out of it below.
                    for (const float x : {-0.28f, 0.0f, 0.28f}) hem = hem || InCircle(p, {x, -0.5f}, 0.14f);
                    return head || (body && !hem);
                },
                {0.12f, 0.16f, 0.3f, 1.0f},
                [](glm::vec2 p) { return InCircle(p, {-0.15f, 0.16f}, 0.08f) || InCircle(p, {0.15f, 0.16f}, 0.08f); }};
    // Any other power-up: a ring in a colour of its id.
    const float hue = static_cast<float>((static_cast<unsigned>(powerUp.id) * 2654435761u) % 360u) / 360.0f;
    // Turns the hue into a fully saturated RGB colour. Id 0 has hue 0: the fractions 0, 2/3, 1/3
    // become 3, 1, 1 after scaling and taking the distance from 3, then 1, 0, 0 after the clamp,
    // which is red.
    const glm::vec3 k = glm::clamp(glm::abs(glm::fract(glm::vec3(hue) + glm::vec3(1.0f, 2.0f / 3.0f, 1.0f / 3.0f)) * 6.0f -
                                            glm::vec3(3.0f)) -
                                       glm::vec3(1.0f),
                                   0.0f, 1.0f);
    return {{k * 0.75f + glm::vec3(0.1f), 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}, [](glm::vec2 p) {
                const float r = std::sqrt(p.x * p.x + p.y * p.y);
                return r >= 0.3f && r <= 0.5f;
            },
            glm::vec4(0.0f), Shape()};
}

std::shared_ptr<engine::Sprite> DrawIcon(const PowerUpDescription& powerUp, int size) {
    const Look look = LookOf(powerUp);
    engine::Bitmap pixels(size, size);
    // Four by four samples a pixel smooth the edges.
    constexpr int kSamples = 4;
    // Half the size is both the disc's radius in pixels and its centre. At size 128 the first
    // sample lies at (0.125 - 64) / 64, about -0.998, across, and at about 0.998 up.
    const float half = static_cast<float>(size) * 0.5f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            glm::vec4 sum(0.0f);
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    // Bitmap rows run down; the shapes' y runs up.
                    const glm::vec2 p((static_cast<float>(x) + (sx + 0.5f) / kSamples - half) / half,
                                      (half - static_cast<float>(y) - (sy + 0.5f) / kSamples) / half);
                    if (!InCircle(p, glm::vec2(0.0f), 1.0f)) continue;
                    glm::vec4 color = InCircle(p, glm::vec2(0.0f), 0.92f) ? look.disc : glm::mix(look.disc, look.glyph, 0.6f);
                    if (look.shape && look.shape(p)) color = look.glyph;
                    if (look.detailShape && look.detailShape(p)) color = look.detail;
                    // Colour is weighted by alpha so that samples outside the disc, which add
                    // nothing, do not darken the edge. With 4 of 16 samples inside an opaque
                    // colour, the average holds a quarter of it and alpha 0.25; dividing by alpha
                    // below restores the full colour.
                    sum += glm::vec4(glm::vec3(color) * color.a, color.a);
                }
            }
            sum /= static_cast<float>(kSamples * kSamples);
            const glm::vec4 color = sum.a > 0.0f ? glm::vec4(glm::vec3(sum) / sum.a, sum.a) : glm::vec4(0.0f);
            pixels.Set(x, y, engine::Bitmap::ToBytes(color));
        }
    }
    auto texture = engine::Texture::FromBitmap(std::move(pixels));
    texture->name = "PowerUpIcon/" + powerUp.fullName;
    return engine::Sprite::FromTexture(std::move(texture));
}

// Drawing an icon takes milliseconds: each is drawn once and shared (nothing changes a sprite
// or its texture once made). Keyed by what the picture is made of, not by the record, which a
// database reload may replace.
struct IconCache {
    std::mutex mutex;
    std::map<std::tuple<std::string, std::int32_t, int>, std::shared_ptr<engine::Sprite>> icons;
};

IconCache& Icons() {
    static IconCache cache;
    return cache;
}

}  // namespace

std::shared_ptr<engine::Sprite> PowerUpIconSprite(const PowerUpDescription& powerUp, int size) {
    // Raised before the key is built, so sizes below 8 share the entry for 8.
    size = std::max(size, 8);
    IconCache& cache = Icons();
    // Held while drawing too, so two threads asking for the same icon cannot both draw it; a
    // request for another icon waits as well.
    const std::lock_guard lock(cache.mutex);
    // A new key inserts a null entry, which is then filled. Should drawing throw, the entry stays
    // null and the next call tries again.
    std::shared_ptr<engine::Sprite>& icon = cache.icons[{powerUp.fullName, powerUp.id, size}];
    if (icon == nullptr) icon = DrawIcon(powerUp, size);
    return icon;
}

void PreparePowerUpIcons(const std::vector<const PowerUpDescription*>& powerUps) {
    // Uses the default size, as ShowPowerUpIcon does; another size would be a different key and
    // leave the later call to draw.
    for (const PowerUpDescription* powerUp : powerUps)
        if (powerUp != nullptr && powerUp->spriteReference.empty()) PowerUpIconSprite(*powerUp);
}

void ShowPowerUpIcon(engine::Image& image, const PowerUpDescription& powerUp) {
    if (!powerUp.spriteReference.empty()) {
        try {
            AssetReference reference(powerUp.spriteReference);
            ImageExtensions::LoadSprite(&image, reference);
            return;
        } catch (const std::exception& error) {
            // After logging, control falls through to the drawn icon, so the image still gets a
            // picture.
            engine::Log::Error(std::string("[PowerUpIcon] ") + error.what());
        }
    }
    image.sprite = PowerUpIconSprite(powerUp);
}

engine::GameObject* CreatePowerUpIcon(const PowerUpDescription& powerUp, engine::Transform& parent) {
    engine::GameObject* object = engine::GameObject::Create("PowerUpIcon", &parent);
    engine::RectOf(*object).StretchToParent();
    auto* image = object->AddComponent<engine::Image>();
    image->raycastTarget = false;
    image->preserveAspect = true;
    ShowPowerUpIcon(*image, powerUp);
    return object;
}

}  // namespace brenmoor
