#pragma once
// Counted tutorial tasks: eat so many apples, kill so many snakes. The label shows what is
// left; the step finishes when nothing is.
#include <cstdint>
#include <string>

#include "core/events/GameEventEnums.h"
#include "engine/Event.h"
#include "offline/tutorial/script/ScriptStep.h"

namespace brenmoor {

namespace engine {
class Text;
}
class PelletManager;
class PelletView;
class SnakeModel;

class ObjectiveCounterScriptStep : public ScriptStep {
public:
    int objectiveCount = 0;
    engine::Text* progressLabel = nullptr;
    float transitionDelay = 0.0f;
    // Localisation keys of the label: "value" is replaced by the number left.
    std::string localizationIdPlural;
    std::string localizationIdSingular;
    int counter = 0;

    void Start() override;
    void ResetCounter();
    void UpdateCounter();
    // The label's text for a value.
    std::string LabelText(int value) const;

private:
    void ShowLabel(int value);
};

class TutorialEatAppleTaskStep : public ObjectiveCounterScriptStep {
public:
    bool spawnPellets = false;
    PelletManager* pelletManager = nullptr;

    void Start() override;
    void OnDisable() override;

private:
    engine::Routine StartPelletsAtEndOfFrame();
    engine::Subscription death_;
    engine::Subscription pelletDestroyed_;
};

class TutorialKillSnakesTaskStep : public ObjectiveCounterScriptStep {
public:
    std::uint32_t playerRespawnLength = 0;
    int deathCounter = 0;
    int suicideCounter = 0;

    void Start() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;
    TutorialStepAnalyticsEvent CreateEndAnalyticsEvent(TutorialAnalyticsStepName name) override;
    void OnSnakeKilled(int deadId, int killerId);
    void OnPlayerDeath(SnakeModel* snake, std::uint8_t killerId);

private:
    engine::Subscription killed_;
    engine::Subscription death_;
};

}  // namespace brenmoor
