#include "ui/widgets/DiscSprite.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

#include "engine/render/Bitmap.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"

namespace brenmoor {

std::shared_ptr<engine::Sprite> DiscSprite(glm::vec4 fill, glm::vec4 ring, float ringWidth, int size) {
    size = std::max(size, 4);
    engine::Bitmap pixels(size, size);
    const float radius = static_cast<float>(size) * 0.5f;
    const float inner = radius * (1.0f - std::clamp(ringWidth, 0.0f, 1.0f));
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - radius;
            const float dy = static_cast<float>(y) + 0.5f - radius;
            const float d = std::sqrt(dx * dx + dy * dy);
            // One pixel of the picture blends each edge.
            const float cover = std::clamp(radius - d, 0.0f, 1.0f);
            const float ringShare = ringWidth > 0.0f ? std::clamp(d - inner + 0.5f, 0.0f, 1.0f) : 0.0f;
            glm::vec4 color = glm::mix(fill, ring, ringShare);
            color.a *= cover;
            pixels.Set(x, y, engine::Bitmap::ToBytes(color));
        }
    }
    return engine::Sprite::FromTexture(engine::Texture::FromBitmap(std::move(pixels)));
}

}  // namespace brenmoor
