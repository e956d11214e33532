#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "data/descriptions/PowerUpDescriptions.h"
#include "engine/GameObject.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "simulation/powerups/PowerUpModel.h"
#include "simulation/time/INetworkTime.h"
#include "tests/support/EngineTestSupport.h"
#include "ui/hud/PowerUpButton.h"
#include "ui/widgets/PowerUpIcon.h"

namespace brenmoor {
namespace {

class PowerUpIconTest : public engine::testing::EngineTest {};

// The share of pixels whose colours differ clearly between two pictures of one size.
double DifferentShare(const engine::Bitmap& a, const engine::Bitmap& b) {
    int different = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const glm::u8vec4 p = a.At(x, y), q = b.At(x, y);
            if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) + std::abs(p.a - q.a) > 60) ++different;
        }
    return static_cast<double>(different) / (a.width() * a.height());
}

// Each shipped power-up, and one the icons do not know, gets a picture of its own; a power-up
// button shows the icon of what it holds.
TEST_F(PowerUpIconTest, EachPowerUpHasADistinctIconThatItsButtonShows) {
    FireBallPowerUpDescription fireBall;
    fireBall.fullName = "FireBall";
    MagnetPowerUpDescription magnet;
    magnet.fullName = "Magnet";
    MagnetBombPowerUpDescription blast;
    blast.fullName = "MagnetBlast";
    GhostPowerUpDescription ghost;
    ghost.fullName = "Ghost";
    MagnetPowerUpDescription unknown;
    unknown.fullName = "Unheard";
    unknown.id = 10399;
    const std::vector<const PowerUpDescription*> powerUps = {&fireBall, &magnet, &blast, &ghost, &unknown};
    std::vector<engine::Bitmap> pictures;
    for (const PowerUpDescription* powerUp : powerUps) {
        std::shared_ptr<engine::Sprite> sprite = PowerUpIconSprite(*powerUp, 64);
        ASSERT_NE(sprite, nullptr);
        ASSERT_NE(sprite->texture, nullptr);
        const engine::Bitmap& picture = sprite->texture->bitmap();
        ASSERT_EQ(picture.width(), 64);
        // A disc: opaque in the middle, clear in the corners.
        EXPECT_EQ(picture.At(32, 32).a, 255) << powerUp->fullName;
        EXPECT_EQ(picture.At(1, 1).a, 0) << powerUp->fullName;
        pictures.push_back(picture);
    }
    // Drawn once: the same power-up and size share one sprite; another size is its own.
    EXPECT_EQ(PowerUpIconSprite(ghost, 64), PowerUpIconSprite(ghost, 64));
    EXPECT_NE(PowerUpIconSprite(ghost, 64), PowerUpIconSprite(ghost, 32));
    EXPECT_EQ(PowerUpIconSprite(ghost, 32)->texture->width(), 32);
    for (std::size_t i = 0; i < pictures.size(); ++i)
        for (std::size_t j = i + 1; j < pictures.size(); ++j)
            EXPECT_GT(DifferentShare(pictures[i], pictures[j]), 0.1)
                << powerUps[i]->fullName << " and " << powerUps[j]->fullName << " look alike";

    FixedNetworkTime clock{false};
    TimedPowerUpModel held(ghost, clock);
    engine::GameObject* object = engine::GameObject::Create("PowerUpButton");
    auto* button = object->AddComponent<PowerUpButton>();
    button->button = object->AddComponent<engine::Button>();
    auto* image = object->AddComponent<engine::Image>();
    button->button->targetGraphic = image;
    button->Show(&held);
    ASSERT_NE(image->sprite, nullptr);
    ASSERT_NE(image->sprite->texture, nullptr);
    EXPECT_EQ(DifferentShare(image->sprite->texture->bitmap(), PowerUpIconSprite(ghost)->texture->bitmap()), 0.0);
    button->Show(nullptr);
}

}  // namespace
}  // namespace brenmoor
