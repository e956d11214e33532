#pragma once
// The tutorial level's steps and companions about the controls: steering, boosting, the
// choice of controls and the side of the action buttons.
#include <glm/vec2.hpp>

#include "engine/Event.h"
#include "engine/Object.h"
#include "offline/tutorial/script/ScriptStep.h"

namespace brenmoor {

namespace engine {
class GameObject;
}
class ControlPanel;
class DefaultActionControls;

class TutorialBoostStep : public ScriptStep {
public:
    DefaultActionControls* defaultActionControls = nullptr;
    void Start() override;
    void OnDisable() override;

private:
    engine::Subscription boost_;
};

class TutorialCustomizeControlsStep : public ScriptStep {
public:
    // The step's control buttons: rebuild the movement controls from the stored type.
    void SetControls();
};

class TutorialWaitForMovementStep : public ScriptStep {
public:
    ControlPanel* controlPanel = nullptr;
    void Start() override;
    void OnDisable() override;

private:
    engine::Subscription direction_;
};

// Points at the boost button until the first boost event.
class TutorialBoostIndication : public engine::Component {
public:
    engine::GameObject* indicator = nullptr;
    const engine::GameObject* indicatorPrefab = nullptr;
    DefaultActionControls* defaultActionControls = nullptr;

    void Start() override;
    void OnDisable() override;

private:
    void RemoveIndicator();
    engine::Subscription boost_;
};

// Stores the side of the last steering press as the action buttons' side.
class TutorialFlipControlsTracker : public engine::Component {
public:
    glm::vec2 lastPosition{0.0f};
    ScriptStep* step = nullptr;
    ControlPanel* controlPanel = nullptr;
    bool tracked = false;

    void Start() override;
    void OnStepFinished(bool skipped);

private:
    engine::Subscription press_;
    engine::Subscription finished_;
};

}  // namespace brenmoor
