/*
 * Turns button and free-area presses into boost and power-up state for one snake at a time.
 * SetSnake binds the snake and its model, and their events then drive which buttons show. Length
 * and ghost changes only leave a pending answer in canSpeedUp, which Update later paints onto the
 * boost button. Both ways of boosting end in SetSpeedingUp, with isSpeedingUpWithDoubleTap telling
 * them apart on release.
 */
#include "ui/controls/DefaultActionControls.h"

#include "data/saves/prefs/ControlsPrefs.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "presentation/snake/SnakeView.h"
#include "simulation/powerups/PowerUpModel.h"
#include "simulation/snake/SnakeModel.h"
#include "ui/hud/PowerUpButton.h"
#include "ui/hud/SpeedUpBackground.h"

namespace brenmoor {

void DefaultActionControls::SetActive(engine::Component* component, bool active) {
    if (component != nullptr) component->gameObject().SetActive(active);
}

void DefaultActionControls::Awake() { Reset(); }

void DefaultActionControls::Start() {
    auto* canvas = gameObject().GetComponentInParent<engine::Canvas>();
    if (canvas == nullptr) return;
    auto* catcher = canvas->gameObject().GetComponentInChildren<LastInputEventHandler>(true);
    if (catcher == nullptr) return;
    // The component sits on the catcher's object, not on this one, so it would outlive these
    // controls if OnDestroy did not remove it.
    auto* background = catcher->gameObject().AddComponent<SpeedUpBackground>();
    background->SetActionControls(this);
    speedUpBackground_ = background;
}

void DefaultActionControls::OnDestroy() {
    StopListening();
    hatched_.Unsubscribe();
    if (SpeedUpBackground* background = speedUpBackground_.Get()) engine::Destroy(background);
    speedUpBackground_.Reset();
}

void DefaultActionControls::SetSpeedingUp(bool value) {
    isSpeedingUp_ = value;
    SpeedUpEvent(value);
}

void DefaultActionControls::UsePowerUp() {
    // Set before the event so that listeners already see it. Reset leaves this flag alone.
    isPowerUpUsed_ = true;
    PowerUpUsedEvent();
}

void DefaultActionControls::Reset() {
    isSpeedingUpWithDoubleTap = false;
    SetSpeedingUp(false);
    SetActive(defaultPowerUpButton, false);
    SetActive(timedPowerUpButton, false);
    SetActive(countPowerUpButton, false);
    SetActive(speedUpButton, false);
}

void DefaultActionControls::StopListening() {
    death_.Unsubscribe();
    length_.Unsubscribe();
    ghost_.Unsubscribe();
}

void DefaultActionControls::SetSnake(SnakeView* snake) {
    StopListening();
    // StopListening leaves the hatch subscription in place, so a change of snake has to drop it
    // separately.
    hatched_.Unsubscribe();
    snake_ = snake;
    snakeModel_ = snake != nullptr ? snake->model() : nullptr;
    if (snakeModel_ != nullptr) snakeModel_->SetActionControls(this);
    // Has to come before the boost button is shown below, since Reset hides it. With a null snake
    // this is the last step, and all the buttons stay hidden.
    Reset();
    if (snake == nullptr || snakeModel_ == nullptr) return;
    SetActive(speedUpButton, snakeModel_->IsHatched(engine::Time::time()));
    hatched_ = snake->HatchedEvent.Subscribe([this](SnakeView&) { OnHatched(); });
    death_ = snakeModel_->DeadEvent.Subscribe([this](SnakeModel&) { OnDeath(); });
    length_ = snakeModel_->LengthModifiedEvent.Subscribe([this] { UpdateCanSpeedUp(); });
    ghost_ = snakeModel_->GhostModeActiveStateChangedEvent.Subscribe([this](bool) { UpdateCanSpeedUp(); });
}

// Handles one hatching, then stops listening. A power-up added earlier was kept hidden by
// AddPowerUp and appears here if the model still holds one.
void DefaultActionControls::OnHatched() {
    hatched_.Unsubscribe();
    SetActive(speedUpButton, true);
    if (powerUpButton_ != nullptr && snakeModel_ != nullptr && snakeModel_->powerUpModel != nullptr)
        SetActive(powerUpButton_, true);
}

void DefaultActionControls::OnDeath() {
    StopListening();
    Reset();
}

void DefaultActionControls::UpdateCanSpeedUp() {
    // Uses the frame time saved by the last Update. Several events before the next Update
    // overwrite each other, so only the latest answer reaches the button.
    if (snakeModel_ != nullptr) canSpeedUp = snakeModel_->CanSpeedUp(lastDeltaTime);
}

void DefaultActionControls::Update() {
    lastDeltaTime = engine::Time::deltaTime();
    if (snake_.Get() == nullptr || !canSpeedUp.has_value()) return;
    const bool value = *canSpeedUp;
    // Consumed once: the button is not touched again until another length or ghost event.
    canSpeedUp.reset();
    if (speedUpButton == nullptr) return;
    speedUpButton->interactable = value;
    engine::Graphic* graphic = speedUpButton->targetGraphic;
    if (graphic == nullptr) graphic = speedUpButton->gameObject().GetComponent<engine::Image>();
    if (graphic != nullptr)
        graphic->color = value ? speedUpButton->colors.normalColor : speedUpButton->colors.disabledColor;
}

void DefaultActionControls::AddPowerUp(PowerUpModel* powerUpModel) {
    PowerUpButton* button = defaultPowerUpButton;
    if (dynamic_cast<TimedPowerUpModel*>(powerUpModel) != nullptr)
        button = timedPowerUpButton;
    else if (dynamic_cast<CountPowerUpModel*>(powerUpModel) != nullptr)
        button = countPowerUpButton;
    // Remembered even when hidden or null, because OnHatched, EnablePowerUp and DisablePowerUp act
    // on this button.
    powerUpButton_ = button;
    if (button == nullptr) return;
    button->Show(powerUpModel);
    // Hidden after Show, so the button is already set up when OnHatched reveals it.
    if (snakeModel_ == nullptr || !snakeModel_->IsHatched(engine::Time::time())) SetActive(button, false);
}

void DefaultActionControls::OnSpeedingUpButtonDown() { SetSpeedingUp(true); }

void DefaultActionControls::OnSpeedingUpButtonUp() {
    // Letting go of the button does not end a boost that the double tap started; that one ends in
    // OnSpeedUpBackgroundUp.
    if (!isSpeedingUpWithDoubleTap) SetSpeedingUp(false);
}

void DefaultActionControls::OnSpeedUpBackgroundDown() {
    if (!ControlsPrefs::IsDoubleTapBoost()) return;
    const float now = engine::Time::time();
    // With the default 0.3 s, a tap at 5.0 is stored and a tap at 5.2 boosts. A second tap at 5.4
    // instead is too late and becomes the new first tap.
    if (now - lastTimeTapBackground < doubleTapSpeedUpMaxTime) {
        SetSpeedingUp(true);
        isSpeedingUpWithDoubleTap = true;
    } else {
        lastTimeTapBackground = now;
    }
}

void DefaultActionControls::OnSpeedUpBackgroundUp() {
    // The release of a single tap ends here, so it cannot stop a boost held by the button.
    if (!isSpeedingUpWithDoubleTap) return;
    isSpeedingUpWithDoubleTap = false;
    SetSpeedingUp(false);
}

void DefaultActionControls::EnablePowerUp() {
    if (powerUpButton_ != nullptr) powerUpButton_->canBeUsed = true;
}

void DefaultActionControls::DisablePowerUp() {
    if (powerUpButton_ != nullptr) powerUpButton_->canBeUsed = false;
}

// A pause ends either kind of boost; a double-tap boost left marked would make the next
// button boost outlast its release.
void DefaultActionControls::OnApplicationPause(bool /*paused*/) {
    isSpeedingUpWithDoubleTap = false;
    SetSpeedingUp(false);
}

}  // namespace brenmoor
