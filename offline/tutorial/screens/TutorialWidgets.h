#pragma once
// The small widgets of the tutorials: the level's death message and HUD switch, the element
// lifted into an overlay, the menu dimming, the buttons that start or skip a tutorial and the
// account prompt a template queues.
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "ui/menus/UILayer.h"

namespace brenmoor {

namespace engine {
class Canvas;
class Transform;
}  // namespace engine
class ScriptStep;
class TutorialDescription;
class TutorialScriptManager;

class TutorialDeathMessage : public engine::Component {
public:
    // Shows the message for that long.
    void Show(float seconds);

private:
    engine::Routine HideAfter(float seconds);
    engine::RoutineHandle hideRoutine_;
};

class TutorialHud : public engine::Component {
public:
    engine::Canvas* canvas = nullptr;
    void Awake() override;
    void Show();
    void Hide();
};

// Moves its subject into the overlay while its step runs.
class TransferGameObject : public engine::Component {
public:
    engine::Transform* subject = nullptr;
    ScriptStep* step = nullptr;
    engine::Transform* originalParent = nullptr;

    void Awake() override;
    void Restore(bool skipped);
};

// Dims the listed UI layers until the menu tutorial ends.
class TutorialDisableMenu : public engine::Component {
public:
    std::vector<UILayerName> layers;
    void Start() override;
};

class StartTutorialButton : public engine::Component {
public:
    const TutorialDescription* tutorial = nullptr;
    void Awake() override;
    void StartTutorial();
};

// No skip control is offered: the button removes itself as soon as it exists.
class SkipTutorialButton : public engine::Component {
public:
    TutorialScriptManager* tutorialScriptManager = nullptr;
    void Awake() override;
    void OnPointerClick();
};

class QueueForceAccountGameAction : public engine::Component {
public:
    bool hidePrevMenu = false;
    void Start() override;
};

}  // namespace brenmoor
