#pragma once
// The steps of the menu tutorials: a lifted element whose tap passes through, the
// notification prompt, naming the snake and the closing choice.
#include <optional>

#include "engine/Event.h"
#include "engine/ui/EventHandlers.h"
#include "offline/tutorial/script/ScriptStep.h"

namespace brenmoor {

namespace engine {
class Image;
}
class NameInputField;
class RandomNamesDescription;
class TutorialCancelVoucher;
class TutorialCustomizeSnakeButton;
class TutorialStartGameButton;

class HighlightAreaStep : public ScriptStep {
public:
    void OnEnable() override;
};

// Passes a tap on the highlighted area through to the element beneath and ends the step.
class HighlightAreaPointerHandler : public engine::Component, public engine::IPointerClickHandler {
public:
    engine::Image* background = nullptr;
    void OnPointerClick(engine::PointerEventData& event) override;
};

class TutorialChestNotifications : public ScriptStep {
public:
    enum class Response : int { YES = 0, NO = 1 };
    std::optional<Response> response;

    // The prompt's two buttons.
    void SetNotificationPermission(bool allow);
    void ToggleNotifications(bool allow);
    TutorialStepAnalyticsEvent CreateEndAnalyticsEvent(TutorialAnalyticsStepName name) override;
};

class TutorialNameSnakeStep : public ScriptStep {
public:
    static constexpr int RANDOM_NAMES_DESCRIPTION_ID = 10017;
    static constexpr int MAX_NAME_DRAWS = 1000;

    NameInputField* nameInput = nullptr;
    const RandomNamesDescription* randomNames = nullptr;

    void Awake() override;
    void Start() override;
    // The dice button.
    void Randomize();
    // The confirm button.
    void Save();
    std::string GenerateName();
    TutorialStepAnalyticsEvent CreateEndAnalyticsEvent(TutorialAnalyticsStepName name) override;
};

class TutorialEndScreen : public ScriptStep {
public:
    enum class Response : int { Customize = 0, PlayNow = 1 };
    std::optional<Response> response;
    TutorialCustomizeSnakeButton* customizeSnakeButton = nullptr;
    TutorialCancelVoucher* tutorialCancelVoucher = nullptr;
    TutorialStartGameButton* startGameButton = nullptr;

    void Start() override;
    void StartGame();
    void CustomizeSnake();
    void Close();
    TutorialStepAnalyticsEvent CreateEndAnalyticsEvent(TutorialAnalyticsStepName name) override;
};

}  // namespace brenmoor
