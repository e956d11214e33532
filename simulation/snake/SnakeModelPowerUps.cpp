// The held power-up, pellets eaten, fire-ball damage and death.
#include "data/descriptions/PelletDescription.h"
#include "engine/Time.h"
#include "simulation/controls/IActionControls.h"
#include "simulation/fireballs/FireBallModel.h"
#include "simulation/models/PelletModel.h"
#include "simulation/powerups/PowerUpModel.h"
#include "simulation/snake/SnakeModel.h"
#include "simulation/time/INetworkTime.h"

namespace brenmoor {

// A pick-up that was not collected only pays out its pellets, returns null and leaves the held
// power-up untouched. A collected one replaces whatever is held.
PowerUpModel* SnakeModel::AddPowerUp(const PowerUpDescription& powerUpDescription, bool collectedPowerup) {
    if (!collectedPowerup) {
        AddPelletCount(powerUpDescription.pelletCountGain);
        return nullptr;
    }
    // The old power-up announces its end while powerUpModel still points to it, so
    // OnPowerUpDestroyed accepts it and empties the slot. If Create then returns null, the snake
    // holds nothing.
    if (powerUpModel != nullptr) powerUpModel->FireDestroyedEvent();
    std::unique_ptr<PowerUpModel> created = PowerUpModel::Create(powerUpDescription, *networkTime);
    if (created == nullptr) return nullptr;
    PowerUpModel* model = created.get();
    // ownedPowerUps_ takes ownership and powerUpModel is a plain pointer to the same object, so
    // clearing the pointer does not destroy the power-up.
    ownedPowerUps_.push_back(std::move(created));
    powerUpModel = model;
    powerUpDestroyedSubscription_ = model->DestroyedEvent.Subscribe([this](PowerUpModel& p) { OnPowerUpDestroyed(p); });
    PowerUpAddedEvent(*model);
    return model;
}

void SnakeModel::OnPowerUpUsed() {
    float clientTime = engine::Time::time();
    if (!IsHatched(clientTime)) return;
    PowerUpModel* held = powerUpModel;
    if (held == nullptr) return;  // the controls report a use only while a power-up is held
    float serverTime = networkTime->GetServerTime(clientTime);
    // Cancelling is tested first: a power-up that reports both states is cancelled, not used
    // again.
    if (held->CanBeCancelled()) {
        held->Cancel(*this, serverTime);
        PowerUpCancelledEvent(*held);
    } else if (held->CanBeUsed()) {
        held->Use(*this, serverTime);
        PowerUpUsedEvent(*held);
    }
}

void SnakeModel::OnPowerUpDestroyed(PowerUpModel& powerUp) {
    // A late event from a power-up that has already been replaced must not clear its successor.
    if (&powerUp != powerUpModel) return;
    powerUpDestroyedSubscription_ = {};
    powerUpModel = nullptr;
}

void SnakeModel::ClearPowerUp() {
    powerUpDestroyedSubscription_ = {};
    powerUpModel = nullptr;
}

void SnakeModel::Die() {
    // This runs before isAlive changes, so handlers of the destroyed event still see a living
    // snake.
    if (powerUpModel != nullptr) powerUpModel->FireDestroyedEvent();
    powerUpUsedSubscription_ = {};
    isAlive = false;
    isSpeedingUp = false;
    DeadEvent(*this);
}

void SnakeModel::EatPellet(PelletModel& pellet) {
    SetPelletCount(_pelletCount + static_cast<float>(pellet.description().pelletCountGain));
    PelletEatenEvent(pellet);
}

bool SnakeModel::TakeDamage(const FireBallModel& fireBall, bool isHeadHit, float& damage) {
    const FireBallDescription& d = fireBall.description();
    return TakeDamage(isHeadHit ? d.pelletCountLossHead : d.pelletCountLossBody, damage);
}

}  // namespace brenmoor
