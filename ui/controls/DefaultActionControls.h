#pragma once
// The in-match buttons that act on the local snake besides steering: the boost button, an
// optional double tap on the free screen area as a second way to boost, and the power-up
// button of the kind of power-up the snake holds. Boosting has two sources: a held button
// (it ends on release) and a double tap (it ends when the free area is released).
#include <optional>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "simulation/controls/IActionControls.h"

namespace brenmoor {

namespace engine {
class Button;
}
class PowerUpButton;
class PowerUpModel;
class SnakeModel;
class SnakeView;
class SpeedUpBackground;

// Marks the screen-wide input catcher of the match canvas.
class LastInputEventHandler : public engine::Component {};

class DefaultActionControls : public engine::Component, public IActionControls {
public:
    static constexpr float DOUBLE_TAP_SPEED_UP_MAX_TIME = 0.3f;

    engine::Event<bool> SpeedUpEvent;

    float doubleTapSpeedUpMaxTime = DOUBLE_TAP_SPEED_UP_MAX_TIME;
    engine::Button* speedUpButton = nullptr;
    PowerUpButton* defaultPowerUpButton = nullptr;
    PowerUpButton* timedPowerUpButton = nullptr;
    PowerUpButton* countPowerUpButton = nullptr;
    bool isSpeedingUpWithDoubleTap = false;
    float lastTimeTapBackground = 0.0f;
    float lastDeltaTime = 0.0f;
    std::optional<bool> canSpeedUp;

    bool isPowerUpUsed() const override { return isPowerUpUsed_; }
    void isPowerUpUsed(bool value) override { isPowerUpUsed_ = value; }
    bool isSpeedingUp() const override { return isSpeedingUp_; }
    // Every write raises SpeedUpEvent with the value.
    void SetSpeedingUp(bool value);
    void UsePowerUp() override;
    void OnPowerUpButtonClicked() { UsePowerUp(); }

    void SetSnake(SnakeView* snake);
    void AddPowerUp(PowerUpModel* powerUpModel);

    void OnSpeedingUpButtonDown();
    void OnSpeedingUpButtonUp();
    void OnSpeedUpBackgroundDown();
    void OnSpeedUpBackgroundUp();
    void EnablePowerUp();
    void DisablePowerUp();
    void Reset();

    SnakeView* snake() const { return snake_.Get(); }
    PowerUpButton* powerUpButton() const { return powerUpButton_; }
    SpeedUpBackground* speedUpBackground() const { return speedUpBackground_.Get(); }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    void OnHatched();
    void OnDeath();
    void UpdateCanSpeedUp();
    void StopListening();
    void SetActive(engine::Component* component, bool active);

    bool isPowerUpUsed_ = false;
    bool isSpeedingUp_ = false;
    engine::WeakRef<SnakeView> snake_;
    SnakeModel* snakeModel_ = nullptr;
    PowerUpButton* powerUpButton_ = nullptr;
    engine::WeakRef<SpeedUpBackground> speedUpBackground_;
    engine::Subscription hatched_;
    engine::Subscription death_;
    engine::Subscription length_;
    engine::Subscription ghost_;
};

}  // namespace brenmoor
