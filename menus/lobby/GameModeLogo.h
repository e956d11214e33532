#pragma once
// The logo of a game mode on the lobby menus: the mode's own icon when its description names
// one, otherwise a drawn stand-in, a disc in the mode's colour with its glyph (Endless a loop,
// DeathMatch a crosshair, DaruzIdezaz a closing ring round its safe centre) beside the mode's
// localised name.
#include <memory>

#include "core/events/GameMode.h"
#include "engine/Component.h"

namespace brenmoor {

namespace engine {
class GameObject;
class Transform;
struct Sprite;
}  // namespace engine
class GameModeDescription;

// The logo of one mode on a template.
class GameModeLogo final : public engine::Component {
public:
    GameMode gameMode = GameMode::EndlessMode;
};

// The stand-in's disc, `size` pixels square; made once per mode and size.
std::shared_ptr<engine::Sprite> GameModeLogoSprite(GameMode mode, int size = 96);

// Replaces what `container` holds with the logo of the mode (its shipped icon, else the
// stand-in filling the container's height); answers the stand-in, or null for a shipped icon.
engine::GameObject* CreateGameModeLogo(const GameModeDescription& description, engine::Transform& container);
// The stand-in of a mode that has no description at hand.
engine::GameObject* CreateGameModeLogo(GameMode mode, engine::Transform& container);

}  // namespace brenmoor
