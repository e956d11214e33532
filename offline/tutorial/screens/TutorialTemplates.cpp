/*
 * Registers builder functions under template addresses; each builder receives an empty root object
 * and adds components, labels and buttons to it. The three tutorial overlays share one recipe:
 * AddOverlay puts the script manager and the menu dimming on the root, AddTemplateStep adds a
 * child with the step component and its card, and a button row forwards presses to that step. The
 * rewards menu is wired differently, with its panel and collect button stored in the component
 * that drives them. RegisterTutorialTemplates has to run before a menu is created from one of
 * these addresses.
 */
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
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "offline/tutorial/screens/TutorialEndScreenButtons.h"
#include "offline/tutorial/screens/TutorialMenuSteps.h"
#include "offline/tutorial/screens/TutorialRewardsMenu.h"
#include "offline/tutorial/screens/TutorialWidgets.h"
#include "offline/tutorial/script/TutorialScriptManager.h"
#include "offline/tutorial/script/TutorialScriptServices.h"
#include "engine/ui/RectTransform.h"
#include "ui/menus/DialogLook.h"
#include "ui/menus/MenuBase.h"
#include "social/NameInputField.h"
#include "ui/rewards/RewardTemplates.h"
#include "ui/rewards/RewardsPanel.h"

namespace brenmoor {

namespace {
constexpr const char* BLACK_SCREEN_MENU = "Prefabs/BlackScreenMenu";
using StepName = TutorialAnalyticsStepName;
// Compared with the shown tutorial's id when the collect button is clicked. A rewards menu opened
// for 12001 sends Tutorial_7_2_RewardsPopUp; one opened for another id sends no step event.
constexpr int32_t LEVEL_TUTORIAL_ID = 12001;
// Three buttons side by side on a card.
constexpr glm::vec2 kThreeButtons{220.0f, 68.0f};

// A button of the dialogs' look with its localised label, under the name its step's tests and
// analytics know it by.
engine::GameObject* AddButton(engine::GameObject& parent, const char* name, const std::string& key,
                              std::function<void()> onClick, bool primary = true,
                              glm::vec2 size = dialog_look::kButtonSize) {
    // The position stays at zero because every button made through this helper is handed to a
    // ButtonRow. The label is a localisation key, not display text.
    return dialog_look::Button(parent, name, key, std::move(onClick), primary, {0.0f, 0.0f}, size);
}

// The overlay's root: the script manager over a canvas that dims the menus beneath.
TutorialPrefabScriptManager* AddOverlay(engine::GameObject& root) {
    // The manager must sit on the same object as TutorialDisableMenu, whose Start looks it up
    // there to learn when to enable the layers again.
    auto* manager = root.AddComponent<TutorialPrefabScriptManager>();
    dialog_look::ScaledCanvas(root);
    // The layers are read in Start, not when the component is added, so they can be filled in on
    // this line. Changing the list after Start has no effect.
    root.AddComponent<TutorialDisableMenu>()->layers = {UILayerName::Main, UILayerName::Bottom};
    return manager;
}

// A step's screen: the card over the dimmed menus, with its title and message.
template <typename Step>
Step* AddTemplateStep(engine::GameObject& root, const char* name, StepName start, StepName end,
                      const char* titleKey, const char* messageKey) {
    // The step goes on a direct child of the root, because Script::Awake looks for steps on direct
    // children only and switches those objects off until their turn. A step nested deeper would
    // not be collected.
    engine::GameObject* object = engine::GameObject::Create(name, &root.transform());
    engine::RectOf(*object).StretchToParent();
    auto* step = object->AddComponent<Step>();
    // Both names have to be in place before the step starts: ScriptStep::Start reads the first one
    // at once, and a name left Undefined sends no event.
    step->analyticsStartEventName = start;
    step->analyticsEndEventName = end;
    dialog_look::Card(*object);
    dialog_look::Title(*object, "TitleText", titleKey);
    dialog_look::Message(*object, "MessageText", messageKey);
    return step;
}

// Builds the naming screen: an entry field, a warning label for a rejected name and two buttons.
// Dice asks the step for a random name and Confirm asks it to save.
void BuildNameSnakeTutorial(engine::GameObject& root) {
    AddOverlay(root);
    engine::GameObject& stepObject =
        AddTemplateStep<TutorialNameSnakeStep>(root, "NameSnake", StepName::Tutorial_7_1_NameSnakeStart,
                                               StepName::Tutorial_7_1_NameSnakeEnd, "TutorialNameSnakeTitle", "")
            ->gameObject();
    engine::GameObject* field =
        dialog_look::Place(engine::GameObject::Create("NameInput", &stepObject.transform()), {0.0f, 30.0f},
                           {420.0f, 64.0f});
    dialog_look::Fill(*field, dialog_look::kPanelColor)->raycastTarget = false;
    // The entry field first: the name field takes it when it is added.
    auto* entry = field->AddComponent<engine::InputField>();
    // The text component shares the field's object, and the entry is pointed at it here so that it
    // has somewhere to show what is typed.
    entry->textComponent = dialog_look::Style(field->AddComponent<engine::Text>(), 30.0f, dialog_look::kTitleColor);
    engine::GameObject* invalid = &dialog_look::Label(stepObject, "InvalidName", "TutorialNameSnakeInvalid",
                                                      {0.0f, -30.0f}, {600.0f, 36.0f}, 22.0f, {1.0f, 0.45f, 0.35f, 1.0f})
                                       ->gameObject();
    // The warning starts hidden, so that it does not greet the player before a name has been
    // tried. The name field receives it below as its invalidNamePanel.
    invalid->SetActive(false);
    // An accepted name goes to the local user's profile, and through it to the backend.
    field->AddComponent<NameInputField>()->invalidNamePanel = invalid;
    // The handlers copy this object pointer and look up the step component at each press. A press
    // that finds no such component does nothing. The other two overlays use the same pattern.
    engine::GameObject* step = &stepObject;
    dialog_look::ButtonRow({AddButton(
                                stepObject, "Dice", "TutorialNameSnakeDice",
                                [step] {
                                    if (auto* s = step->GetComponent<TutorialNameSnakeStep>()) s->Randomize();
                                },
                                false),
                            AddButton(stepObject, "Confirm", "OkButton", [step] {
                                if (auto* s = step->GetComponent<TutorialNameSnakeStep>()) s->Save();
                            })});
}

// Builds the question about notifications. Both answers reach the same step method and differ only
// in the flag, true for Yes and false for No; the final false in the No button merely selects the
// secondary look.
void BuildNotificationsTutorial(engine::GameObject& root) {
    AddOverlay(root);
    auto* prompt = AddTemplateStep<TutorialChestNotifications>(
        root, "NotificationPrompt", StepName::Tutorial_9_1_NotificationPrompt, StepName::Tutorial_9_2_NotificationResponse,
        "TutorialNotificationsTitle", "TutorialNotificationsText");
    engine::GameObject* step = &prompt->gameObject();
    dialog_look::ButtonRow({AddButton(*step, "Yes", "TutorialNotificationsYes",
                                      [step] {
                                          if (auto* s = step->GetComponent<TutorialChestNotifications>())
                                              s->SetNotificationPermission(true);
                                      }),
                            AddButton(
                                *step, "No", "TutorialNotificationsNo",
                                [step] {
                                    if (auto* s = step->GetComponent<TutorialChestNotifications>())
                                        s->SetNotificationPermission(false);
                                },
                                false)});
}

void BuildWhatsNextTutorial(engine::GameObject& root) {
    // The manager is kept here, unlike in the other two overlays, because the start and customize
    // helpers below need a pointer to it.
    TutorialPrefabScriptManager* manager = AddOverlay(root);
    auto* screen = AddTemplateStep<TutorialEndScreen>(root, "WhatsNext", StepName::Tutorial_10_1_WhatsNext,
                                                      StepName::Tutorial_10_2_WhatsNextRepsonse, "TutorialWhatsNextTitle",
                                                      "TutorialWhatsNextText");
    engine::GameObject* step = &screen->gameObject();
    // The helpers are components of the step's own object, so the raw pointers the screen keeps
    // refer to siblings on that object. The screen's buttons call the screen, not the helpers,
    // which leaves it in charge of when each helper is used.
    screen->startGameButton = step->AddComponent<TutorialStartGameButton>();
    screen->startGameButton->gameMode = GameMode::EndlessMode;
    screen->startGameButton->tutorialScriptManager = manager;
    screen->customizeSnakeButton = step->AddComponent<TutorialCustomizeSnakeButton>();
    screen->customizeSnakeButton->tutorialScriptManager = manager;
    screen->tutorialCancelVoucher = step->AddComponent<TutorialCancelVoucher>();
    // The narrower size is passed to all three: at 220 units each they take 660 before any gap
    // between them. A fourth button would need a new size.
    dialog_look::ButtonRow({AddButton(*step, "PlayNow", "TutorialWhatsNextPlayNow",
                                      [step] {
                                          if (auto* s = step->GetComponent<TutorialEndScreen>()) s->StartGame();
                                      },
                                      true, kThreeButtons),
                            AddButton(
                                *step, "Customize", "TutorialWhatsNextCustomize",
                                [step] {
                                    if (auto* s = step->GetComponent<TutorialEndScreen>()) s->CustomizeSnake();
                                },
                                false, kThreeButtons),
                            AddButton(
                                *step, "Close", "CloseButton",
                                [step] {
                                    if (auto* s = step->GetComponent<TutorialEndScreen>()) s->Close();
                                },
                                false, kThreeButtons)});
}
}  // namespace

// Binds each address to its builder. The strings must match those used to create the menus, since
// an address nobody registered cannot be built.
void RegisterTutorialTemplates() {
    engine::Templates& templates = engine::Templates::Get();
    RewardTemplates::Register();
    templates.Register(BLACK_SCREEN_MENU, [](engine::GameObject& root) {
        root.AddComponent<MenuBase>();
        root.AddComponent<engine::Canvas>();
        // An alpha of 1 makes the image opaque, so it covers what is beneath it instead of dimming
        // it.
        engine::GameObject::Create("Black", &root.transform())->AddComponent<engine::Image>()->color = {0, 0, 0, 1};
    });
    templates.Register(TutorialRewardsMenu::PREFAB_PATH, [](engine::GameObject& root) {
        // The rewards component later fetches MenuBase from its own object to find the previous
        // menu and to go back, so both belong on the root.
        root.AddComponent<MenuBase>();
        dialog_look::ScaledCanvas(root);
        // The panel and the button are assigned only after the component has been added. Until
        // then both pointers are null, which OnEnable and Show check for.
        auto* menu = root.AddComponent<TutorialRewardsMenu>();
        // The level tutorial's reward is the one the step events name.
        menu->analyticsEvents = {{LEVEL_TUTORIAL_ID, StepName::Tutorial_7_2_RewardsPopUp}};
        dialog_look::Card(root);
        dialog_look::Title(root, "TitleText", "TutorialRewardsMenuTitle");
        menu->rewardsPanel = RewardTemplates::BuildPanel(root, {0.0f, 10.0f}, {680.0f, 200.0f});
        // The handler holds the raw menu pointer. The button is built under the root that carries
        // the menu component, so the two belong to the same object tree.
        engine::GameObject* collect =
            dialog_look::Button(root, "CollectButton", "TutorialRewardsMenuCollect", [menu] { menu->OnNextButtonClicked(); });
        dialog_look::ButtonRow({collect});
        menu->collectButton = collect;
    });
    templates.Register(TutorialTemplateAddresses::NAME_SNAKE, BuildNameSnakeTutorial);
    templates.Register(TutorialTemplateAddresses::NOTIFICATIONS, BuildNotificationsTutorial);
    templates.Register(TutorialTemplateAddresses::WHATS_NEXT, BuildWhatsNextTutorial);
}

}  // namespace brenmoor
