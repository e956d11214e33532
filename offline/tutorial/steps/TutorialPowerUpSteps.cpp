/*
 * Carries the power-up lesson through three steps that hand data forward. The spawn step places
 * the critter and gives its power-up description to the use step; the use step passes the fired
 * model to the last step, which waits for that model's DestroyedEvent. Each handover is written
 * before Finish is called, so the following step finds it in its Start. The power-up button is
 * disabled on pickup and enabled again when the use step starts.
 */
#include "offline/tutorial/steps/TutorialPowerUpSteps.h"

#include "data/descriptions/PowerUpDescriptions.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "match/controller/SnakeManager.h"
#include "offline/tutorial/script/ITutorialServer.h"
#include "offline/tutorial/script/TutorialScriptServices.h"
#include "presentation/snake/SnakeView.h"
#include "simulation/powerups/PowerUpModel.h"
#include "simulation/snake/SnakeModel.h"
#include "ui/controls/ControlPanel.h"
#include "ui/controls/DefaultActionControls.h"
#include "ui/hud/PowerUpButton.h"

namespace brenmoor {

void TutorialSpawnPowerUpStep::Start() {
    ScriptStep::Start();
    if (controlPanel == nullptr) controlPanel = ControlPanel::instance;
    // Subscribing comes before the spawn, so a pickup can't slip by between the two.
    if (controlPanel != nullptr)
        added_ = controlPanel->PowerUpAddedEvent.Subscribe([this](PowerUpModel& p) { OnPowerUpAdded(p); });
    if (powerUpCritterDescription == nullptr) return;
    if (ITutorialServer* server = TutorialScriptServices::current().TutorialServer()) {
        SnakeView* player = snakeManager != nullptr ? snakeManager->localPlayerSnake() : nullptr;
        server->SpawnPowerUpNearPlayer(player, distance, *powerUpCritterDescription);
    }
    if (powerUpUseStep != nullptr) powerUpUseStep->powerUpDescription = powerUpCritterDescription->powerUpDescription;
}

void TutorialSpawnPowerUpStep::OnPowerUpAdded(PowerUpModel& powerUp) {
    // Power-ups are compared by description id, not by pointer. A different one is ignored and the
    // subscription stays, so the step goes on waiting for the expected one.
    const PowerUpDescription* expected =
        powerUpCritterDescription != nullptr ? powerUpCritterDescription->powerUpDescription : nullptr;
    if (expected == nullptr || powerUp.description().id != expected->id) return;
    added_.Unsubscribe();
    // Keeps the player from firing the power-up before the use step has begun to listen; that step
    // calls EnablePowerUp.
    if (controlPanel != nullptr && controlPanel->defaultActionControls() != nullptr)
        controlPanel->defaultActionControls()->DisablePowerUp();
    Finish();
}

void TutorialSpawnPowerUpStep::OnDisable() { added_.Unsubscribe(); }

// Drops the subscription before the base class handles the interruption, so a late pickup can't
// finish an interrupted step.
void TutorialSpawnPowerUpStep::Interrupt() {
    added_.Unsubscribe();
    ScriptStep::Interrupt();
}

void TutorialUsePowerUpStep::Start() {
    ScriptStep::Start();
    if (controlPanel == nullptr) controlPanel = ControlPanel::instance;
    SnakeView* player = snakeManager != nullptr ? snakeManager->localPlayerSnake() : nullptr;
    SnakeModel* model = player != nullptr ? player->model() : nullptr;
    // If the snake holds no power-up at this point, it is given the expected one, since otherwise
    // the player would have nothing to fire and the step would wait for an event that can't come.
    if (model != nullptr && model->powerUpModel == nullptr && powerUpDescription != nullptr)
        model->AddPowerUp(*powerUpDescription, true);
    // A power-up that is already used won't necessarily raise the event again, so the step
    // finishes here without subscribing or showing the indicator.
    if (controlPanel != nullptr && controlPanel->isPowerUpUsed()) {
        Finish();
        return;
    }
    if (controlPanel == nullptr) return;
    used_ = controlPanel->PowerUpUsedEvent.Subscribe([this](PowerUpModel& p) { OnPowerUpUsed(p); });
    if (defaultActionControls == nullptr) defaultActionControls = controlPanel->defaultActionControls();
    if (defaultActionControls == nullptr) return;
    defaultActionControls->EnablePowerUp();
    if (indicatorPrefab != nullptr && defaultActionControls->timedPowerUpButton != nullptr)
        indicator =
            engine::Instantiate(*indicatorPrefab, &defaultActionControls->timedPowerUpButton->transform(), false);
}

void TutorialUsePowerUpStep::OnPowerUpUsed(PowerUpModel& powerUp) {
    used_.Unsubscribe();
    // Only the address is stored, so the model must outlive its stay in activePowerUpModel; the
    // last step clears the pointer when the model reports its destruction.
    if (powerUpUsingStep != nullptr) powerUpUsingStep->activePowerUpModel = &powerUp;
    Finish();
}

void TutorialUsePowerUpStep::OnDisable() {
    used_.Unsubscribe();
    if (indicator != nullptr) engine::Destroy(indicator);
    indicator = nullptr;
}

void TutorialPowerUpUsingStep::Start() {
    ScriptStep::Start();
    // Without a power-up to watch there is nothing to wait for.
    if (activePowerUpModel == nullptr) {
        Finish();
        return;
    }
    // The pointer is cleared before Finish, so nothing that runs because of the step's end can
    // reach the destroyed model through it.
    destroyed_ = activePowerUpModel->DestroyedEvent.Subscribe([this](PowerUpModel&) {
        destroyed_.Unsubscribe();
        activePowerUpModel = nullptr;
        Finish();
    });
}

void TutorialPowerUpUsingStep::OnDisable() { destroyed_.Unsubscribe(); }

}  // namespace brenmoor
