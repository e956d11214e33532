// The round stand-in pictures: each pixel as the disc's formula gives it, whatever the size,
// and one sprite shared by every call that asks for the same disc.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include <glm/common.hpp>

#include "engine/render/Bitmap.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "ui/widgets/DiscSprite.h"

namespace brenmoor {
namespace disc_sprite_test {
namespace {

// The disc drawn pixel by pixel, every pixel on its own.
engine::Bitmap ExpectedDisc(glm::vec4 fill, glm::vec4 ring, float ringWidth, int size) {
    size = std::max(size, 4);
    engine::Bitmap pixels(size, size);
    const float radius = static_cast<float>(size) * 0.5f;
    const float inner = radius * (1.0f - std::clamp(ringWidth, 0.0f, 1.0f));
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - radius;
            const float dy = static_cast<float>(y) + 0.5f - radius;
            const float d = std::sqrt(dx * dx + dy * dy);
            const float cover = std::clamp(radius - d, 0.0f, 1.0f);
            const float ringShare = ringWidth > 0.0f ? std::clamp(d - inner + 0.5f, 0.0f, 1.0f) : 0.0f;
            glm::vec4 color = glm::mix(fill, ring, ringShare);
            color.a *= cover;
            pixels.Set(x, y, engine::Bitmap::ToBytes(color));
        }
    }
    return pixels;
}

struct DiscCase {
    glm::vec4 fill;
    glm::vec4 ring;
    float ringWidth;
    int size;
};

TEST(DiscSprite, EveryPixelFollowsTheFormulaAndTheSameDiscIsShared) {
    const DiscCase cases[] = {
        {{1.0f, 0.72f, 0.16f, 0.85f}, {1.0f, 0.92f, 0.6f, 0.95f}, 0.08f, 128},
        {{1.0f, 1.0f, 1.0f, 1.0f}, {0.0f, 0.0f, 0.0f, 0.0f}, 0.0f, 32},
        {{0.2f, 0.4f, 0.9f, 1.0f}, {0.9f, 0.1f, 0.1f, 1.0f}, 0.3f, 7},  // an odd size: a middle row
        {{0.5f, 0.5f, 0.5f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}, 0.5f, 1},  // raised to the smallest, 4
    };
    for (const DiscCase& c : cases) {
        SCOPED_TRACE(c.size);
        const engine::Bitmap expected = ExpectedDisc(c.fill, c.ring, c.ringWidth, c.size);
        const std::shared_ptr<engine::Sprite> first = DiscSprite(c.fill, c.ring, c.ringWidth, c.size);
        ASSERT_TRUE(first && first->texture);
        EXPECT_EQ(first->texture->bitmap().width(), expected.width());
        EXPECT_EQ(first->texture->bitmap().pixels(), expected.pixels());

        // Asked again: the very same sprite, not drawn again.
        EXPECT_EQ(DiscSprite(c.fill, c.ring, c.ringWidth, c.size), first);
    }
    // Any parameter that differs is another disc, also a ring colour the ring width hides.
    const std::shared_ptr<engine::Sprite> white = DiscSprite(glm::vec4(1.0f), glm::vec4(0.0f), 0.0f, 32);
    EXPECT_NE(DiscSprite(glm::vec4(1.0f), glm::vec4(0.0f), 0.0f, 64), white);
    EXPECT_NE(DiscSprite(glm::vec4(1.0f, 1.0f, 1.0f, 0.5f), glm::vec4(0.0f), 0.0f, 32), white);
    EXPECT_NE(DiscSprite(glm::vec4(1.0f), glm::vec4(0.0f, 0.0f, 0.0f, 1.0f), 0.0f, 32), white);
    EXPECT_NE(DiscSprite(glm::vec4(1.0f), glm::vec4(0.0f), 0.1f, 32), white);
}

}  // namespace
}  // namespace disc_sprite_test
}  // namespace brenmoor
