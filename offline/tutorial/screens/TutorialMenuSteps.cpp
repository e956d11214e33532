/*
 * Runs the steps of the menu tutorials, each of which ends itself by calling Finish once the
 * player has acted. Answers are stored in the step before that call, so that its end analytics
 * event can report them. The highlight handler instead sits below a step, finishes it and hands
 * the tap on. Settings, permission prompts and launch links go through the shared script services,
 * which are checked before use.
 */
#include "offline/tutorial/screens/TutorialMenuSteps.h"

#include "backend/services/IValidationService.h"
#include "core/utils/AndroidUtils.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/descriptions/RandomNamesDescription.h"
#include "data/items/AccountItems.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/saves/Prefs.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Image.h"
#include "offline/tutorial/screens/TutorialEndScreenButtons.h"
#include "offline/tutorial/script/TutorialScriptServices.h"
#include "ui/menus/UICamera.h"
#include "social/NameInputField.h"

namespace brenmoor {

// ---- the lifted element

void HighlightAreaStep::OnEnable() {
    // Done at each enable, so the canvas uses the UI camera present at that moment. The search
    // includes inactive children.
    if (auto* canvas = gameObject().GetComponentInChildren<engine::Canvas>(true))
        canvas->worldCamera = UICamera::First();
}

// Finds what lies beneath the highlight by casting the same tap again with the highlight itself
// switched off.
void HighlightAreaPointerHandler::OnPointerClick(engine::PointerEventData& event) {
    auto* image = gameObject().GetComponent<engine::Image>();
    // While these two accept raycasts they would be hit themselves and could hide the element
    // below.
    if (image != nullptr) image->raycastTarget = false;
    if (background != nullptr) background->raycastTarget = false;
    engine::GameObject* target = nullptr;
    if (engine::EventSystem* events = engine::EventSystem::current()) {
        std::vector<engine::RaycastResult> hits;
        events->RaycastAll(event, hits);
        // A hit may be only a child, such as a button's text, so the click handler is looked up
        // from it through its parents. The first handler other than this object gets the tap.
        for (const engine::RaycastResult& hit : hits) {
            engine::GameObject* handler =
                engine::ExecuteEvents::GetEventHandler<engine::IPointerClickHandler>(hit.gameObject);
            if (handler != nullptr && handler != &gameObject()) {
                target = handler;
                break;
            }
        }
    }
    // With nothing clickable beneath, the step goes on and the player can tap again.
    if (target != nullptr) {
        // Finishing the step may destroy the target, so it is held weakly and looked up again
        // before the click. The step ends first, so whatever the click opens meets a tutorial that
        // has already moved on.
        engine::WeakRef<engine::GameObject> delivered(target);
        if (auto* step = gameObject().GetComponentInParent<ScriptStep>()) step->Finish();
        if (engine::GameObject* object = delivered.Get())
            engine::ExecuteEvents::Execute<engine::IPointerClickHandler>(
                object, [&event](engine::IPointerClickHandler& h) { h.OnPointerClick(event); });
    }
    if (image != nullptr) image->raycastTarget = true;
    if (background != nullptr) background->raycastTarget = true;
}

// ---- notifications

namespace {
constexpr int32_t NOTIFICATION_CHANNELS[] = {1, 2, 4, 8};  // free chest, chest, lobby invite, trophy rank

// The preference is stored even without a settings item. The service is called once, after all
// channels have been switched, so it receives the final state.
void SwitchChannels(bool allow) {
    Prefs::Set(PrefName::AllowNotifications, allow);
    TutorialScriptServices& services = TutorialScriptServices::current();
    UserSettingsItem* settings =
        services.localUser != nullptr ? services.localUser->FindItem<UserSettingsItem>() : nullptr;
    if (settings == nullptr) return;
    for (int32_t channel : NOTIFICATION_CHANNELS) settings->ToggleChannel(channel, allow);
    if (services.validationService != nullptr) services.validationService->UpdateUserSettings(*settings);
}

void AskPermission() {
    TutorialScriptServices& services = TutorialScriptServices::current();
    // A hook set in the services replaces the platform's own request.
    if (services.askPostNotificationsPermission)
        services.askPostNotificationsPermission();
    else
        AndroidUtils::TryAskPostNotificationsPermission();
}
}  // namespace

void TutorialChestNotifications::SetNotificationPermission(bool allow) {
    // Set before Finish, because the end event reads it.
    response = allow ? Response::YES : Response::NO;
    ToggleNotifications(allow);
    if (auto* step = gameObject().GetComponentInParent<ScriptStep>()) step->Finish();
}

void TutorialChestNotifications::ToggleNotifications(bool allow) {
    // The answer to the system prompt is not awaited: the channels are switched on whatever the
    // player chooses there. A refusal here asks for no permission at all.
    if (allow) AskPermission();
    SwitchChannels(allow);
}

TutorialStepAnalyticsEvent TutorialChestNotifications::CreateEndAnalyticsEvent(TutorialAnalyticsStepName name) {
    TutorialStepAnalyticsEvent event = ScriptStep::CreateEndAnalyticsEvent(name);
    // Left out when the step ended without an answer.
    if (response) event.AddParam("miscOption", *response == Response::YES ? "YES" : "NO");
    return event;
}

// ---- naming the snake

void TutorialNameSnakeStep::Awake() {
    // An input assigned beforehand is kept; otherwise one is searched for among the children,
    // inactive ones included.
    if (nameInput == nullptr) nameInput = gameObject().GetComponentInChildren<NameInputField>(true);
}

void TutorialNameSnakeStep::Start() {
    ScriptStep::Start();
    // The field starts with a proposed name, so the player can confirm without typing.
    Randomize();
}

// Draws until the input accepts a name, at most MAX_NAME_DRAWS times. If all 1000 draws are
// refused, the last one is returned although it is not valid. The result is empty without a names
// description, and without an input the first draw is taken.
std::string TutorialNameSnakeStep::GenerateName() {
    // Looked up once and then kept in the field for later draws.
    if (randomNames == nullptr)
        randomNames =
            DescriptionDatabase::instance().FindDescription<RandomNamesDescription>(RANDOM_NAMES_DESCRIPTION_ID);
    if (randomNames == nullptr) return {};
    std::string name;
    for (int draw = 0; draw < MAX_NAME_DRAWS; ++draw) {
        name = randomNames->GenerateRandomFullName();
        if (nameInput == nullptr || nameInput->IsNameValid(name)) return name;
    }
    return name;
}

void TutorialNameSnakeStep::Randomize() {
    if (nameInput != nullptr) nameInput->setText(GenerateName());
}

void TutorialNameSnakeStep::Save() {
    if (nameInput == nullptr) return;
    // OnEndEdit has to run before the panel is checked, and it is handed a newly drawn name along
    // with the call.
    nameInput->OnEndEdit(GenerateName());
    // A visible panel means the name was refused, and the step stays open for another try. An
    // input without a panel cannot show a refusal, so the step then finishes.
    if (nameInput->invalidNamePanel == nullptr || !nameInput->invalidNamePanel->activeSelf()) Finish();
}

TutorialStepAnalyticsEvent TutorialNameSnakeStep::CreateEndAnalyticsEvent(TutorialAnalyticsStepName name) {
    TutorialStepAnalyticsEvent event = ScriptStep::CreateEndAnalyticsEvent(name);
    // The parameter is present in each end event, empty when there is no input field.
    event.AddParam("playerName", nameInput != nullptr ? NameInputField::Trim(nameInput->text()) : std::string());
    return event;
}

// ---- the closing choice

void TutorialEndScreen::Start() {
    ScriptStep::Start();
    TutorialScriptServices& services = TutorialScriptServices::current();
    // The launch notification is tried whatever became of the deep link.
    if (services.tryHandleDeeplink) services.tryHandleDeeplink();
    if (services.tryHandleLaunchNotification) services.tryHandleLaunchNotification();
}

void TutorialEndScreen::StartGame() {
    // The stored response doubles as a guard: after the first choice, further taps on either
    // button do nothing.
    if (response) return;
    // The button must subscribe before Finish, since finishing this step can end the script and
    // raise the event it waits for.
    if (startGameButton != nullptr) startGameButton->StartGame();
    response = Response::PlayNow;
    Finish();
}

void TutorialEndScreen::CustomizeSnake() {
    if (response) return;
    // Only this choice cancels the voucher; starting a game leaves it alone.
    if (tutorialCancelVoucher != nullptr) tutorialCancelVoucher->CancelVoucher();
    if (customizeSnakeButton != nullptr) customizeSnakeButton->CustomizeSnake();
    response = Response::Customize;
    Finish();
}

// Closing records no response, so the end event carries no miscOption, and neither button is told
// to act.
void TutorialEndScreen::Close() { Interrupt(); }

TutorialStepAnalyticsEvent TutorialEndScreen::CreateEndAnalyticsEvent(TutorialAnalyticsStepName name) {
    TutorialStepAnalyticsEvent event = ScriptStep::CreateEndAnalyticsEvent(name);
    if (response) event.AddParam("miscOption", *response == Response::Customize ? "Customize" : "PlayNow");
    return event;
}

}  // namespace brenmoor
