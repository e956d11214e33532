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

engine::Bitmap DrawDisc(glm::vec4 fill, glm::vec4 ring, float ringWidth, int size) {
    engine::Bitmap pixels(size, size);
    std::uint8_t* bytes = pixels.pixels().data();
    const auto row = static_cast<std::size_t>(size);
    const auto put = [&](int x, int y, const std::array<std::uint8_t, 4>& value) {
        std::memcpy(bytes + (static_cast<std::size_t>(y) * row + static_cast<std::size_t>(x)) * 4u, value.data(), 4);
    };
    const float radius = static_cast<float>(size) * 0.5f;
    const float inner = radius * (1.0f - std::clamp(ringWidth, 0.0f, 1.0f));
    // Most pixels (all inside, all outside) work out the very same colour: its bytes are
    // converted once while the colour repeats.
    glm::vec4 lastColor(0.0f);
    std::array<std::uint8_t, 4> lastBytes{};
    bool haveLast = false;
    // A pixel's offsets from the centre are whole or half numbers, so its mirror images across
    // the middle lines and the diagonal have exactly the same distance: one eighth is worked
    // out and copied to the other seven.
    const int half = (size + 1) / 2;
    const int last = size - 1;
    for (int y = 0; y < half; ++y) {
        for (int x = y; x < half; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - radius;
            const float dy = static_cast<float>(y) + 0.5f - radius;
            const float d = std::sqrt(dx * dx + dy * dy);
            // One pixel of the picture blends each edge.
            const float cover = std::clamp(radius - d, 0.0f, 1.0f);
            const float ringShare = ringWidth > 0.0f ? std::clamp(d - inner + 0.5f, 0.0f, 1.0f) : 0.0f;
            glm::vec4 color = glm::mix(fill, ring, ringShare);
            color.a *= cover;
            if (!haveLast || std::memcmp(&color, &lastColor, sizeof(color)) != 0) {
                const glm::u8vec4 converted = engine::Bitmap::ToBytes(color);
                lastBytes = {converted.r, converted.g, converted.b, converted.a};
                lastColor = color;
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

// The discs drawn so far, by their parameters: screens build the same few buttons again
// (each match's controls), and drawing one pixel by pixel costs far more than a copy.
struct DrawnDisc {
    glm::vec4 fill;
    glm::vec4 ring;
    float ringWidth;
    int size;
    engine::Bitmap pixels;
};
constexpr std::size_t kMaxDrawnDiscs = 32;

}  // namespace

std::shared_ptr<engine::Sprite> DiscSprite(glm::vec4 fill, glm::vec4 ring, float ringWidth, int size) {
    size = std::max(size, 4);
    static std::mutex mutex;
    static std::vector<DrawnDisc> drawn;
    std::unique_lock lock(mutex);
    auto found = std::find_if(drawn.begin(), drawn.end(), [&](const DrawnDisc& d) {
        return d.fill == fill && d.ring == ring && d.ringWidth == ringWidth && d.size == size;
    });
    // Each sprite has a texture of its own, as when it was drawn for it.
    engine::Bitmap pixels;
    if (found != drawn.end()) {
        pixels = found->pixels;
    } else {
        lock.unlock();
        pixels = DrawDisc(fill, ring, ringWidth, size);
        lock.lock();
        if (drawn.size() < kMaxDrawnDiscs) drawn.push_back({fill, ring, ringWidth, size, pixels});
    }
    lock.unlock();
    return engine::Sprite::FromTexture(engine::Texture::FromBitmap(std::move(pixels)));
}

}  // namespace brenmoor
