/*
 * Binds a button to one power-up and polls it on every update. Show stores the power-up and
 * subscribes to its destruction; Update then calls the virtual Refresh, where the timed and
 * counted buttons add their fill or dots to the base state. Forget is the shared way out for a new
 * Show and for either side's destruction.
 */
#include "ui/hud/PowerUpButton.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "simulation/powerups/PowerUpModel.h"
#include "ui/widgets/PowerUpIcon.h"

namespace brenmoor {

void PowerUpButton::Show(PowerUpModel* powerUp) {
    // The previous power-up's destruction must not hide a button that already shows another one.
    Forget();
    powerUp_ = powerUp;
    if (powerUp != nullptr) {
        destroyed_ = powerUp->DestroyedEvent.Subscribe([this](PowerUpModel&) {
            Forget();
            gameObject().SetActive(false);
        });
    }
    // A null power-up still shows the button, which Refresh then disables.
    gameObject().SetActive(true);
    if (powerUp != nullptr && button != nullptr) {
        auto* image = dynamic_cast<engine::Image*>(button->targetGraphic);
        if (image == nullptr) image = button->gameObject().GetComponent<engine::Image>();
        if (image != nullptr) ShowPowerUpIcon(*image, powerUp->description());
    }
    Refresh();
}

void PowerUpButton::Refresh() {
    if (button == nullptr) return;
    // A power-up that can be cancelled keeps the button pressable even when it cannot be used.
    const bool interactable = canBeUsed && powerUp_ != nullptr && (powerUp_->CanBeUsed() || powerUp_->CanBeCancelled());
    button->interactable = interactable;
    engine::Graphic* graphic = button->targetGraphic;
    if (graphic == nullptr) graphic = button->gameObject().GetComponent<engine::Image>();
    if (graphic != nullptr) graphic->color = interactable ? button->colors.normalColor : button->colors.disabledColor;
}

void PowerUpButton::Update() { Refresh(); }

void PowerUpButton::Forget() {
    destroyed_.Unsubscribe();
    powerUp_ = nullptr;
}

void PowerUpButton::OnDestroy() { Forget(); }

TimedPowerUpModel* TimedPowerUpButton::timedPowerUp() const { return dynamic_cast<TimedPowerUpModel*>(powerUp()); }

void TimedPowerUpButton::Refresh() {
    PowerUpButton::Refresh();
    if (filledImage == nullptr) return;
    const TimedPowerUpModel* timed = timedPowerUp();
    // Without a timed power-up the image stays full; a progress of 0.25 leaves a fill of 0.75.
    float progress = timed != nullptr ? timed->GetTimeProgress() : 0.0f;
    // A power-up without a duration is over as soon as it starts.
    progress = std::isnan(progress) ? 1.0f : std::clamp(progress, 0.0f, 1.0f);
    filledImage->fillAmount = 1.0f - progress;
}

CountPowerUpModel* CountPowerUpButton::countPowerUp() const { return dynamic_cast<CountPowerUpModel*>(powerUp()); }

void CountPowerUpButton::Refresh() {
    PowerUpButton::Refresh();
    const CountPowerUpModel* counted = countPowerUp();
    // With 2 uses left, dots 0 and 1 are lit and dot 2 is not; without a counted power-up none
    // are.
    const long long usesLeft = counted != nullptr ? counted->GetUseLeft() : 0;
    for (std::size_t i = 0; i < dots.size(); ++i)
        if (dots[i] != nullptr) dots[i]->interactable = static_cast<long long>(i) < usesLeft;
}

}  // namespace brenmoor
