#include "ui/controls/ControlPanel.h"

#include "data/saves/prefs/ControlsPrefs.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "presentation/snake/SnakeView.h"
#include "simulation/powerups/PowerUpModel.h"
#include "simulation/snake/SnakeModel.h"
#include "ui/controls/DefaultActionControls.h"
#include "ui/controls/DirectionControls.h"
#include "ui/controls/DirectionIndicator.h"
#include "ui/hud/PowerUpButton.h"

namespace brenmoor {

ControlPanel* ControlPanel::instance = nullptr;

namespace {

engine::GameObject* InstantiateUnder(const std::string& address, engine::Transform& parent) {
    if (address.empty()) return nullptr;
    return engine::Templates::Get().Instantiate(address, &parent);
}

// A rebuild may come from a handler of the old control itself: it goes at the end of the
// frame, inactive and out of the panel until then.
void Retire(engine::GameObject* old) {
    old->SetActive(false);
    old->transform().SetParent(nullptr);
    engine::Destroy(old);
}

}  // namespace

std::string ControlPanel::GetControlPrefab(ControlType type, bool controlsFlipped) const {
    switch (type) {
        case ControlType::Joystick: return controlsFlipped ? joystickControlFlippedReference : joystickControlReference;
        case ControlType::Touch: return touchControlReference;
        case ControlType::Arrow3D: return Arrow3DControlReference;
        case ControlType::Arrow: break;
    }
    return arrowControlReference;
}

std::string ControlPanel::GetActionPrefab(bool isActionFlipped) const {
    return isActionFlipped ? flippedActionReference : actionReference;
}

void ControlPanel::Initialize(engine::Camera* camera) {
    instance = this;
    playerCamera = camera;
    if (directionIndicator != nullptr) directionIndicator->Initialize(camera);
}

void ControlPanel::OnEnable() {
    if (builtOnce_) return;
    builtOnce_ = true;
    SetUpControls();
    SetUpActionControls();
}

void ControlPanel::OnDestroy() {
    if (instance == this) instance = nullptr;
    TearDownSnake();
    beginDirection_.Unsubscribe();
    direction_.Unsubscribe();
}

void ControlPanel::SetUpControls() {
    if (engine::GameObject* old = movementObject_.Get()) Retire(old);
    movementObject_.Reset();
    directionControls = nullptr;
    movementControls = nullptr;
    beginDirection_.Unsubscribe();
    direction_.Unsubscribe();
    controlType = ControlsPrefs::GetControlType();
    const bool flipped = ControlsPrefs::IsActionFlipped();
    engine::GameObject* object = InstantiateUnder(GetControlPrefab(controlType, flipped), transform());
    if (object == nullptr) return;
    // Behind the action controls.
    object->transform().SetAsFirstSibling();
    movementObject_ = object;
    directionControls = object->GetComponentInChildren<DirectionControls>(true);
    if (directionControls != nullptr) {
        beginDirection_ = directionControls->BeginDirectionChangeEvent.Subscribe(
            [this](glm::vec2 position) { BeginDirectionChangeEvent(position); });
        direction_ = directionControls->DirectionChangeEvent.Subscribe(
            [this](glm::vec3 direction) { DirectionChangeEvent(direction); });
    }
    movementControls = directionControls;
    if (snake_.Get() != nullptr) BindMovementControls();
}

void ControlPanel::BindMovementControls() {
    SnakeView* view = snake_.Get();
    if (view == nullptr) return;
    if (directionControls != nullptr) directionControls->Initialize(view, playerCamera);
    if (view->model() != nullptr) view->model()->SetMovementControls(movementControls);
}

void ControlPanel::SetUpActionControls() {
    if (engine::GameObject* old = actionObject_.Get()) Retire(old);
    actionObject_.Reset();
    defaultActionControls_.Reset();
    actionFlipped = ControlsPrefs::IsActionFlipped();
    engine::GameObject* object = InstantiateUnder(GetActionPrefab(actionFlipped), transform());
    if (object == nullptr) return;
    actionObject_ = object;
    defaultActionControls_ = object->GetComponentInChildren<DefaultActionControls>(true);
    if (snake_.Get() != nullptr) BindActionControls();
    if (hideActions) HideActions();
}

void ControlPanel::BindActionControls() {
    DefaultActionControls* controls = defaultActionControls_.Get();
    SnakeView* view = snake_.Get();
    if (controls == nullptr || view == nullptr) return;
    controls->SetSnake(view);
    if (view->model() != nullptr && view->model()->powerUpModel != nullptr)
        controls->AddPowerUp(view->model()->powerUpModel);
}

void ControlPanel::TearDownSnake() {
    death_.Unsubscribe();
    powerUpAdded_.Unsubscribe();
    powerUpUsed_.Unsubscribe();
    snake_.Reset();
}

void ControlPanel::SetSnakeControl(SnakeView* snake) {
    TearDownSnake();
    snake_ = snake;
    if (snake == nullptr) return;
    const bool storedFlipped = ControlsPrefs::IsActionFlipped();
    if (controlType == ControlsPrefs::GetControlType() && storedFlipped == actionFlipped && movementObject_.Get())
        BindMovementControls();
    else
        SetUpControls();
    if (storedFlipped == actionFlipped && actionObject_.Get())
        BindActionControls();
    else
        SetUpActionControls();
    if (directionIndicator != nullptr) {
        if (controlType == ControlType::Arrow3D) {
            directionIndicator->SetEnabled(false);
        } else {
            directionIndicator->SetEnabled(true);
            directionIndicator->SetSnake(snake);
        }
    }
    SnakeModel* model = snake->model();
    if (model == nullptr) return;
    powerUpAdded_ = model->PowerUpAddedEvent.Subscribe([this](PowerUpModel& powerUp) {
        if (DefaultActionControls* controls = defaultActionControls_.Get()) controls->AddPowerUp(&powerUp);
        PowerUpAddedEvent(powerUp);
    });
    powerUpUsed_ = model->PowerUpUsedEvent.Subscribe([this](PowerUpModel& powerUp) { PowerUpUsedEvent(powerUp); });
    death_ = model->DeadEvent.Subscribe([this](SnakeModel&) {
        death_.Unsubscribe();
        powerUpAdded_.Unsubscribe();
    });
}

void ControlPanel::HideActions() {
    hideActions = true;
    if (engine::GameObject* object = actionObject_.Get()) object->SetActive(false);
}

void ControlPanel::ShowActions() {
    hideActions = false;
    if (engine::GameObject* object = actionObject_.Get()) object->SetActive(true);
}

void ControlPanel::HideControls() {
    if (engine::GameObject* object = movementObject_.Get()) object->SetActive(false);
}

void ControlPanel::ShowControls() {
    if (engine::GameObject* object = movementObject_.Get()) object->SetActive(true);
}

void ControlPanel::HideIndicator() {
    if (directionIndicator != nullptr) directionIndicator->SetVisibility(false);
}

bool ControlPanel::isPowerUpUsed() const {
    DefaultActionControls* controls = defaultActionControls_.Get();
    if (controls == nullptr) return false;
    auto* timed = dynamic_cast<TimedPowerUpButton*>(controls->timedPowerUpButton);
    if (timed != nullptr && timed->gameObject().activeInHierarchy()) {
        const TimedPowerUpModel* model = timed->timedPowerUp();
        return model != nullptr && model->IsUsed();
    }
    return controls->isPowerUpUsed();
}

}  // namespace brenmoor
