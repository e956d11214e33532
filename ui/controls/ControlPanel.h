#pragma once
// The in-match steering panel: builds the movement control the player chose and the action
// controls on the chosen side, hands both to the local snake model, and re-publishes their
// events for the tutorial and the match telemetry. It owns the two control objects and
// rebuilds one only when its preference changed.
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "data/saves/PrefName.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"

namespace brenmoor {

namespace engine {
class Camera;
class GameObject;
}  // namespace engine
class DefaultActionControls;
class DirectionControls;
class DirectionIndicator;
class IMovementControls;
class PowerUpModel;
class SnakeView;

class ControlPanel : public engine::Component {
public:
    static ControlPanel* instance;

    engine::Event<glm::vec2> BeginDirectionChangeEvent;
    engine::Event<glm::vec3> DirectionChangeEvent;
    engine::Event<PowerUpModel&> PowerUpAddedEvent;
    engine::Event<PowerUpModel&> PowerUpUsedEvent;

    std::string actionReference;
    std::string flippedActionReference;
    std::string arrowControlReference;
    std::string joystickControlReference;
    std::string joystickControlFlippedReference;
    std::string touchControlReference;
    std::string Arrow3DControlReference;
    DirectionIndicator* directionIndicator = nullptr;
    engine::Camera* playerCamera = nullptr;
    DirectionControls* directionControls = nullptr;
    IMovementControls* movementControls = nullptr;
    bool actionFlipped = false;
    ControlType controlType = ControlType::Arrow3D;
    bool hideActions = false;

    // The template choices, as pure functions.
    std::string GetControlPrefab(ControlType type, bool controlsFlipped) const;
    std::string GetActionPrefab(bool isActionFlipped) const;

    void Initialize(engine::Camera* camera);
    void SetSnakeControl(SnakeView* snake);
    void SetUpControls();
    void SetUpActionControls();
    void HideActions();
    void ShowActions();
    void HideControls();
    void ShowControls();
    void HideIndicator();

    // Whether the held power-up is in use: the timed button's power-up when that button is
    // shown, else the action controls' request.
    bool isPowerUpUsed() const;
    DefaultActionControls* defaultActionControls() const { return defaultActionControls_.Get(); }
    SnakeView* snake() const { return snake_.Get(); }
    engine::Camera* camera() const { return playerCamera; }
    engine::GameObject* movementControlObject() const { return movementObject_.Get(); }
    engine::GameObject* actionControlObject() const { return actionObject_.Get(); }

    void OnEnable() override;
    void OnDestroy() override;

private:
    void TearDownSnake();
    void BindMovementControls();
    void BindActionControls();

    engine::WeakRef<engine::GameObject> movementObject_;
    engine::WeakRef<engine::GameObject> actionObject_;
    engine::WeakRef<DefaultActionControls> defaultActionControls_;
    engine::WeakRef<SnakeView> snake_;
    bool builtOnce_ = false;
    engine::Subscription beginDirection_;
    engine::Subscription direction_;
    engine::Subscription death_;
    engine::Subscription powerUpAdded_;
    engine::Subscription powerUpUsed_;
};

}  // namespace brenmoor
