/*
 * Declares three steps chained by plain pointers: the spawn step knows the use step, and the use
 * step knows the step that watches the effect. The links are optional, and data flows only forward
 * along them.
 */
#pragma once
// The tutorial level's power-up lesson: a critter to catch, its power-up to fire, and the
// wait until its effect has ended.
#include "engine/Event.h"
#include "offline/tutorial/script/ScriptStep.h"

namespace brenmoor {

namespace engine {
class GameObject;
}
class ControlPanel;
class DefaultActionControls;
class PowerUpCritterDescription;
class PowerUpDescription;
class PowerUpModel;
class TutorialPowerUpUsingStep;
class TutorialUsePowerUpStep;

class TutorialSpawnPowerUpStep : public ScriptStep {
public:
    float distance = 10.0f;
    // Without a description Start spawns nothing, and no pickup can match, so the step doesn't
    // finish through OnPowerUpAdded.
    const PowerUpCritterDescription* powerUpCritterDescription = nullptr;
    TutorialUsePowerUpStep* powerUpUseStep = nullptr;
    ControlPanel* controlPanel = nullptr;

    void Start() override;
    void OnDisable() override;
    void Interrupt() override;
    void OnPowerUpAdded(PowerUpModel& powerUp);

private:
    engine::Subscription added_;
};

class TutorialUsePowerUpStep : public ScriptStep {
public:
    ControlPanel* controlPanel = nullptr;
    // Overwritten by TutorialSpawnPowerUpStep::Start when that step links here and has a critter
    // description.
    const PowerUpDescription* powerUpDescription = nullptr;
    TutorialPowerUpUsingStep* powerUpUsingStep = nullptr;
    const engine::GameObject* indicatorPrefab = nullptr;
    // The instance made in Start; it is destroyed and reset to null in OnDisable.
    engine::GameObject* indicator = nullptr;
    DefaultActionControls* defaultActionControls = nullptr;

    void Start() override;
    void OnDisable() override;
    void OnPowerUpUsed(PowerUpModel& powerUp);

private:
    engine::Subscription used_;
};

class TutorialPowerUpUsingStep : public ScriptStep {
public:
    // Not owned. Null at Start means there is nothing to watch, and the step finishes at once.
    PowerUpModel* activePowerUpModel = nullptr;
    void Start() override;
    void OnDisable() override;

private:
    engine::Subscription destroyed_;
};

}  // namespace brenmoor
