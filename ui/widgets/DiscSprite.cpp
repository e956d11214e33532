#include "ui/widgets/DiscSprite.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <utility>
#include <vector>

#include <glm/common.hpp>

#include "engine/render/Bitmap.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"

namespace brenmoor {

namespace {

// One pixel's colour from its distance to the centre; kept out of line so that every pixel,
// the centre one included, is worked out by the very same instructions.
struct Shade {
    glm::vec4 color;
    bool inside;  // wholly covered and clear of the ring
};
[[gnu::noinline]] Shade ShadeAt(float d, float radius, float inner, glm::vec4 fill, glm::vec4 ring, float ringWidth) {
    // One pixel of the picture blends each edge.
    const float cover = std::clamp(radius - d, 0.0f, 1.0f);
    const float ringShare = ringWidth > 0.0f ? std::clamp(d - inner + 0.5f, 0.0f, 1.0f) : 0.0f;
    glm::vec4 color = glm::mix(fill, ring, ringShare);
    color.a *= cover;
    return {color, cover == 1.0f && ringShare == 0.0f};
}

engine::Bitmap DrawDisc(glm::vec4 fill, glm::vec4 ring, float ringWidth, int size) {
    const float radius = static_cast<float>(size) * 0.5f;
    const float inner = radius * (1.0f - std::clamp(ringWidth, 0.0f, 1.0f));
    const auto distance = [radius](int x, int y) {
        const float dx = static_cast<float>(x) + 0.5f - radius;
        const float dy = static_cast<float>(y) + 0.5f - radius;
        return std::sqrt(dx * dx + dy * dy);
    };
    // A pixel's offsets from the centre are whole or half numbers, so its mirror images across
    // the middle lines and the diagonal have exactly the same distance: one eighth is worked
    // out and copied to the other seven.
    const int half = (size + 1) / 2;
    const int last = size - 1;
    // The inside of the disc is one colour, the centre pixel's: the picture starts filled with
    // it, and each row of the eighth is worked out only from the rim inwards until a pixel is
    // inside. Along such a row the distance only shrinks, so every pixel after it is inside too.
    const Shade centre = ShadeAt(distance(half - 1, half - 1), radius, inner, fill, ring, ringWidth);
    engine::Bitmap pixels = centre.inside ? engine::Bitmap(size, size, centre.color) : engine::Bitmap(size, size);
    std::uint8_t* bytes = pixels.pixels().data();
    const auto row = static_cast<std::size_t>(size);
    const auto put = [&](int x, int y, const std::array<std::uint8_t, 4>& value) {
        std::memcpy(bytes + (static_cast<std::size_t>(y) * row + static_cast<std::size_t>(x)) * 4u, value.data(), 4);
    };
    // Most of the rim's pixels (all outside) work out the very same colour: its bytes are
    // converted once while the colour repeats.
    glm::vec4 lastColor(0.0f);
    std::array<std::uint8_t, 4> lastBytes{};
    bool haveLast = false;
    for (int y = 0; y < half; ++y) {
        for (int x = y; x < half; ++x) {
            const Shade shade = ShadeAt(distance(x, y), radius, inner, fill, ring, ringWidth);
            if (shade.inside && centre.inside) break;
            if (!haveLast || std::memcmp(&shade.color, &lastColor, sizeof(shade.color)) != 0) {
                const glm::u8vec4 converted = engine::Bitmap::ToBytes(shade.color);
                lastBytes = {converted.r, converted.g, converted.b, converted.a};
                lastColor = shade.color;
                haveLast = true;
            }
            for (const auto& [px, py] : {std::pair{x, y}, std::pair{y, x}}) {
                put(px, py, lastBytes);
                put(last - px, py, lastBytes);
                put(px, last - py, lastBytes);
                put(last - px, last - py, lastBytes);
            }
        }
    }
    return pixels;
}

// Bitwise, so that a disc is shared only by calls that would draw the very same pixels.
struct DiscKey {
    glm::vec4 fill;
    glm::vec4 ring;
    float ringWidth;
    int size;
    bool operator==(const DiscKey& other) const { return std::memcmp(this, &other, sizeof(DiscKey)) == 0; }
};
static_assert(sizeof(DiscKey) == 10 * 4, "no padding in the key");

// The discs drawn so far, each with its one sprite: screens build the same few buttons again
// (each match's controls), and the pictures are never changed once drawn.
struct DrawnDisc {
    DiscKey key;
    std::shared_ptr<engine::Sprite> sprite;
};
constexpr std::size_t kMaxDrawnDiscs = 32;

}  // namespace

std::shared_ptr<engine::Sprite> DiscSprite(glm::vec4 fill, glm::vec4 ring, float ringWidth, int size) {
    size = std::max(size, 4);
    const DiscKey key{fill, ring, ringWidth, size};
    static std::mutex mutex;
    static std::vector<DrawnDisc> drawn;
    {
        std::lock_guard lock(mutex);
        for (const DrawnDisc& disc : drawn)
            if (disc.key == key) return disc.sprite;
    }
    auto sprite = engine::Sprite::FromTexture(engine::Texture::FromBitmap(DrawDisc(fill, ring, ringWidth, size)));
    std::lock_guard lock(mutex);
    // Another thread may have drawn the same disc meanwhile: the first one kept is handed out.
    for (const DrawnDisc& disc : drawn)
        if (disc.key == key) return disc.sprite;
    if (drawn.size() < kMaxDrawnDiscs) drawn.push_back({key, sprite});
    return sprite;
}

}  // namespace brenmoor
