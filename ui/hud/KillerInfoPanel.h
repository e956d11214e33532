#pragma once
// The panel of the death and game-over menus that names who killed the local player: a
// suicide panel for a death by the player's own fault, the killer's panel otherwise, and
// nothing without a killer.
#include "engine/Component.h"

namespace brenmoor {

namespace engine {
class GameObject;
class Text;
class Transform;
}  // namespace engine
class PlayerModel;

class KillerInfoPanel : public engine::Component {
public:
    engine::GameObject* suicidePanel = nullptr;
    engine::GameObject* killerPanel = nullptr;
    engine::Text* killerText = nullptr;
    engine::Transform* killerFlagImage = nullptr;

    void Show(const PlayerModel* killer, const PlayerModel* localPlayer);
};

}  // namespace brenmoor
