#include "offline/tutorial/screens/TutorialTemplates.h"

#include <cstdint>
#include <functional>
#include <string>

#include "backend/services/IValidationService.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/PlayerItems.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "offline/tutorial/screens/TutorialEndScreenButtons.h"
#include "offline/tutorial/screens/TutorialMenuSteps.h"
#include "offline/tutorial/screens/TutorialRewardsMenu.h"
#include "offline/tutorial/screens/TutorialWidgets.h"
#include "offline/tutorial/script/TutorialScriptManager.h"
#include "offline/tutorial/script/TutorialScriptServices.h"
#include "ui/menus/MenuBase.h"
#include "ui/standins/NameInputField.h"
#include "ui/rewards/RewardTemplates.h"
#include "ui/rewards/RewardsPanel.h"

namespace brenmoor {

namespace {
constexpr const char* BLACK_SCREEN_MENU = "Prefabs/BlackScreenMenu";
using StepName = TutorialAnalyticsStepName;
constexpr int32_t LEVEL_TUTORIAL_ID = 12001;

engine::GameObject* AddButton(engine::GameObject& parent, const char* name, std::function<void()> onClick) {
    engine::GameObject* object = engine::GameObject::Create(name, &parent.transform());
    object->AddComponent<engine::Text>()->text = name;
    object->AddComponent<engine::Button>()->onClick.Add(std::move(onClick));
    return object;
}

// The overlay's root: the script manager over a canvas that dims the menus beneath.
TutorialPrefabScriptManager* AddOverlay(engine::GameObject& root) {
    auto* manager = root.AddComponent<TutorialPrefabScriptManager>();
    root.AddComponent<engine::Canvas>();
    root.AddComponent<TutorialDisableMenu>()->layers = {UILayerName::Main, UILayerName::Bottom};
    return manager;
}

template <typename Step>
Step* AddTemplateStep(engine::GameObject& root, const char* name, StepName start, StepName end) {
    auto* step = engine::GameObject::Create(name, &root.transform())->AddComponent<Step>();
    step->analyticsStartEventName = start;
    step->analyticsEndEventName = end;
    return step;
}

void BuildNameSnakeTutorial(engine::GameObject& root) {
    AddOverlay(root);
    engine::GameObject& stepObject =
        AddTemplateStep<TutorialNameSnakeStep>(root, "NameSnake", StepName::Tutorial_7_1_NameSnakeStart,
                                       StepName::Tutorial_7_1_NameSnakeEnd)
            ->gameObject();
    engine::GameObject* field = engine::GameObject::Create("NameInput", &stepObject.transform());
    auto* input = field->AddComponent<NameInputField>();
    input->invalidNamePanel = engine::GameObject::Create("InvalidName", &stepObject.transform());
    input->invalidNamePanel->SetActive(false);
    // The name goes to the local user's profile, and through it to the backend.
    input->changeName = [](const std::string& name) {
        TutorialScriptServices& services = TutorialScriptServices::current();
        if (services.localUser == nullptr) return;
        if (PlayerProfileItem* profile = services.localUser->playerProfileItem())
            profile->ChangeName(name, services.validationService);
    };
    engine::GameObject* step = &stepObject;
    AddButton(stepObject, "Dice", [step] {
        if (auto* s = step->GetComponent<TutorialNameSnakeStep>()) s->Randomize();
    });
    AddButton(stepObject, "Confirm", [step] {
        if (auto* s = step->GetComponent<TutorialNameSnakeStep>()) s->Save();
    });
}

void BuildNotificationsTutorial(engine::GameObject& root) {
    AddOverlay(root);
    auto* prompt = AddTemplateStep<TutorialChestNotifications>(root, "NotificationPrompt", StepName::Tutorial_9_1_NotificationPrompt,
                                                       StepName::Tutorial_9_2_NotificationResponse);
    engine::GameObject* step = &prompt->gameObject();
    AddButton(*step, "Yes", [step] {
        if (auto* s = step->GetComponent<TutorialChestNotifications>()) s->SetNotificationPermission(true);
    });
    AddButton(*step, "No", [step] {
        if (auto* s = step->GetComponent<TutorialChestNotifications>()) s->SetNotificationPermission(false);
    });
}

void BuildWhatsNextTutorial(engine::GameObject& root) {
    TutorialPrefabScriptManager* manager = AddOverlay(root);
    auto* screen =
        AddTemplateStep<TutorialEndScreen>(root, "WhatsNext", StepName::Tutorial_10_1_WhatsNext, StepName::Tutorial_10_2_WhatsNextRepsonse);
    engine::GameObject* step = &screen->gameObject();
    screen->startGameButton = step->AddComponent<TutorialStartGameButton>();
    screen->startGameButton->gameMode = GameMode::EndlessMode;
    screen->startGameButton->tutorialScriptManager = manager;
    screen->customizeSnakeButton = step->AddComponent<TutorialCustomizeSnakeButton>();
    screen->customizeSnakeButton->tutorialScriptManager = manager;
    screen->tutorialCancelVoucher = step->AddComponent<TutorialCancelVoucher>();
    AddButton(*step, "PlayNow", [step] {
        if (auto* s = step->GetComponent<TutorialEndScreen>()) s->StartGame();
    });
    AddButton(*step, "Customize", [step] {
        if (auto* s = step->GetComponent<TutorialEndScreen>()) s->CustomizeSnake();
    });
    AddButton(*step, "Close", [step] {
        if (auto* s = step->GetComponent<TutorialEndScreen>()) s->Close();
    });
}
}  // namespace

void RegisterTutorialTemplates() {
    engine::Templates& templates = engine::Templates::Get();
    RewardTemplates::Register();
    templates.Register(BLACK_SCREEN_MENU, [](engine::GameObject& root) {
        root.AddComponent<MenuBase>();
        root.AddComponent<engine::Canvas>();
        engine::GameObject::Create("Black", &root.transform())->AddComponent<engine::Image>()->color = {0, 0, 0, 1};
    });
    templates.Register(TutorialRewardsMenu::PREFAB_PATH, [](engine::GameObject& root) {
        root.AddComponent<MenuBase>();
        root.AddComponent<engine::Canvas>();
        auto* menu = root.AddComponent<TutorialRewardsMenu>();
        // The level tutorial's reward is the one the step events name.
        menu->analyticsEvents = {{LEVEL_TUTORIAL_ID, StepName::Tutorial_7_2_RewardsPopUp}};
        menu->rewardsPanel = RewardTemplates::BuildPanel(root, {0.0f, 20.0f}, {940.0f, 250.0f});
        engine::GameObject* collect = engine::GameObject::Create("CollectButton", &root.transform());
        collect->AddComponent<engine::Text>()->text = "Collect";
        collect->AddComponent<engine::Button>()->onClick.Add([menu] { menu->OnNextButtonClicked(); });
        menu->collectButton = collect;
    });
    templates.Register(TutorialTemplateAddresses::NAME_SNAKE, BuildNameSnakeTutorial);
    templates.Register(TutorialTemplateAddresses::NOTIFICATIONS, BuildNotificationsTutorial);
    templates.Register(TutorialTemplateAddresses::WHATS_NEXT, BuildWhatsNextTutorial);
}

}  // namespace brenmoor
