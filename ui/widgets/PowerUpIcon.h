#pragma once
// The power-ups' own icons while no drawn sprite ships for them: a disc in the power-up's
// colour with its glyph (a flame, a magnet, a magnet with its blast ring, a ghost), each
// distinct at a glance on the HUD's button and in the selection list.
#include <memory>
#include <vector>

namespace brenmoor {

namespace engine {
class GameObject;
class Image;
class Transform;
struct Sprite;
}  // namespace engine
class PowerUpDescription;

/// The icon picture, `size` pixels square; a power-up without a glyph of its own gets a ring
/// in a colour of its id. Drawn once, then the same sprite is shared.
std::shared_ptr<engine::Sprite> PowerUpIconSprite(const PowerUpDescription& powerUp, int size = 128);

/// Draws ahead (while loading) the icons the power-ups without a described sprite show, so a
/// menu or the HUD showing one later does not draw it within a frame.
void PreparePowerUpIcons(const std::vector<const PowerUpDescription*>& powerUps);

/// Shows the power-up on the image: its described sprite when it names one, else the icon
/// above.
void ShowPowerUpIcon(engine::Image& image, const PowerUpDescription& powerUp);

/// A new image object filling `parent` that shows the power-up's icon.
engine::GameObject* CreatePowerUpIcon(const PowerUpDescription& powerUp, engine::Transform& parent);

}  // namespace brenmoor
