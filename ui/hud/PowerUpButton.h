#pragma once
// The buttons of the held power-up: the plain one, the timed one whose fill runs down while
// the power-up is active, and the counted one with a dot per use left. Each shows its
// power-up until the power-up goes away.
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"

namespace brenmoor {

namespace engine {
class Button;
class Image;
}  // namespace engine
class PowerUpModel;
class TimedPowerUpModel;
class CountPowerUpModel;

class PowerUpButton : public engine::Component {
public:
    engine::Button* button = nullptr;
    // An outside switch that blocks the button (the tutorial sets it).
    bool canBeUsed = true;

    PowerUpModel* powerUp() const { return powerUp_; }
    void Show(PowerUpModel* powerUp);
    virtual void Refresh();
    void Update() override;
    void OnDestroy() override;

private:
    void Forget();
    PowerUpModel* powerUp_ = nullptr;
    engine::Subscription destroyed_;
};

class TimedPowerUpButton : public PowerUpButton {
public:
    engine::Image* filledImage = nullptr;

    TimedPowerUpModel* timedPowerUp() const;
    void Refresh() override;
};

class CountPowerUpButton : public PowerUpButton {
public:
    std::vector<engine::Button*> dots;

    CountPowerUpModel* countPowerUp() const;
    void Refresh() override;
};

}  // namespace brenmoor
