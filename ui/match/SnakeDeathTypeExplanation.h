#pragma once
// How the local snake died: the icon and one line of the death type's tip, shown on the player
// canvas during the death sequence and on the death and game-over menus. The help button opens
// the tip's full menu through the handler the menus install.

#include <functional>
#include <optional>
#include <string>

#include "core/events/GameEventEnums.h"
#include "engine/Component.h"

namespace brenmoor {

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine
class DeathTipDescription;

class SnakeDeathTypeExplanation : public engine::Component {
public:
    // ---- template (each may be none)
    engine::GameObject* content = nullptr;
    engine::GameObject* helpButton = nullptr;
    engine::Text* description = nullptr;
    engine::Image* icon = nullptr;

    // Opens the tip menu of a death type (the menus install it).
    static std::function<void(SnakeDeathType)>& HelpHandler();

    void Awake() override;
    void OnEnable() override;
    // Shows the explanation of that death; without a tip for it nothing changes and false.
    bool TryShow(SnakeDeathType deathType);
    void Hide();
    void OnHelpButtonClicked();

    // The last death asked for, until Hide.
    const std::optional<SnakeDeathType>& shown() const { return shown_; }
    const DeathTipDescription* deathTipDescription() const { return deathTipDescription_; }
    // The icon's sprite last asked for.
    const std::string& iconSprite() const { return iconSprite_; }

private:
    void Localize();
    engine::GameObject& Content();

    std::optional<SnakeDeathType> shown_;
    const DeathTipDescription* deathTipDescription_ = nullptr;
    std::string iconSprite_;
};

}  // namespace brenmoor
