#pragma once
// A battle pass level's experience bar: the level's number, the fill of the experience
// collected towards it, and a trigger that shows a tooltip object (hidden without one).
#include <cstdint>
#include <string>

#include "engine/Component.h"

namespace brenmoor {

namespace engine {
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

struct BattlePassLevelDescription;

// Shows or hides its tooltip object when pressed.
class BattlePassTooltipTrigger : public engine::Component {
public:
    engine::GameObject* tooltip = nullptr;
    void Toggle();
};

class BattlePassExperienceBar : public engine::Component {
public:
    engine::Text* level = nullptr;
    engine::RectTransform* experience = nullptr;
    BattlePassTooltipTrigger* tooltipTrigger = nullptr;

    void Initialize(const BattlePassLevelDescription& levelDescription, int32_t exp, engine::GameObject* tooltip);
};

// The progress text of a level: at most the level's need as the current experience.
std::string BattlePassProgressText(int32_t exp, int32_t need);

}  // namespace brenmoor
