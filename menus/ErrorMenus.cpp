#include "menus/ErrorMenus.h"

#include <algorithm>
#include <cmath>

#include "backend/nodes/ServerResultNode.h"
#include "core/utils/AndroidUtils.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/localization/Localization.h"
#include "ui/localization/LocalizeText.h"
#include "ui/menus/DialogLook.h"
#include "ui/menus/StandardMenus.h"

namespace brenmoor {
namespace {

std::string ErrorLocalized(std::string_view identifier) {
    ILocalization* localization = ILocalization::instance();
    return localization ? localization->Get(identifier) : std::string(identifier);
}

void Close(engine::Component& dialog) {
    if (auto* menu = dialog.gameObject().GetComponent<MenuBase>()) menu->OnBackClick();
}

void Restart() {
    if (auto& restart = ErrorMenuServices::Get().restartApp) restart();
}

// The root of a dialog template: the menu, its scaled canvas, the backdrop and the card.
template <typename Dialog>
Dialog* ErrorRoot(engine::GameObject& root, bool fixed) {
    MenuBase* menu = root.AddComponent<MenuBase>();
    engine::Canvas* canvas = dialog_look::ScaledCanvas(root);
    // A fixed dialog starts with its own canvas values until a camera is set.
    if (fixed) canvas->sortingOrder = menu->sortingOrder;
    dialog_look::Card(root);
    return root.AddComponent<Dialog>();
}

engine::Button* AddErrorButton(engine::GameObject& root, const char* name, std::function<void()> onClick,
                               bool primary = true) {
    return dialog_look::Button(root, name, name, std::move(onClick), primary)->GetComponent<engine::Button>();
}

// The OK dialogs: a title, the message the code or the template gives, and OK, which closes the
// dialog; the callback is added by Create.
template <typename Dialog>
void RegisterOk(const char* address, const char* title, const char* message) {
    engine::Templates::Get().Register(address, [title, message](engine::GameObject& root) {
        auto* dialog = ErrorRoot<Dialog>(root, true);
        dialog_look::Title(root, "TitleText", title);
        dialog->okButton = AddErrorButton(root, "OkButton", [dialog] { Close(*dialog); });
        dialog_look::ButtonRow({&dialog->okButton->gameObject()});
        if constexpr (requires { dialog->text; }) dialog->text = dialog_look::Message(root, "Text", "");
        if constexpr (requires { dialog->errorText; })
            dialog->errorText = dialog_look::Message(root, "ErrorText", "");
        // A dialog whose code writes no message shows the template's own.
        if constexpr (!requires { dialog->text; } && !requires { dialog->errorText; })
            dialog_look::Message(root, "MessageText", message);
        else
            static_cast<void>(message);
    });
}

// A dialog of a title, a fixed message and one button.
template <typename Dialog, typename Click>
Dialog* MessageDialog(engine::GameObject& root, const char* title, const char* message, const char* button,
                      Click click) {
    auto* dialog = ErrorRoot<Dialog>(root, true);
    dialog_look::Title(root, "TitleText", title);
    dialog_look::Message(root, "MessageText", message);
    dialog_look::ButtonRow({&AddErrorButton(root, button, [dialog, click] { click(*dialog); })->gameObject()});
    return dialog;
}

void AddCallback(engine::Button* button, std::function<void()> callback) {
    if (button != nullptr && callback) button->onClick.Add(std::move(callback));
}

}  // namespace

ErrorMenuServices& ErrorMenuServices::Get() {
    static ErrorMenuServices services;
    return services;
}

void RegisterErrorMenuTemplates() {
    auto& templates = engine::Templates::Get();
    RegisterOk<AdErrorMenu>(AdErrorMenu::PREFAB_PATH, "AdErrorMenuTitle", "AdErrorMenuText");
    RegisterOk<GenericErrorMenu>(GenericErrorMenu::PREFAB_PATH, "GenericErrorMenuTitle", "");
    RegisterOk<ServerErrorMenu>(ServerErrorMenu::PREFAB_PATH, "ServerErrorMenuTitle", "");
    RegisterOk<ServerErrorMenu>(ServerErrorMenu::OLD_VERSION_PREFAB_PATH, "ServerErrorMenuTitle", "");
    templates.Register(ServerErrorReloadMenu::PREFAB_PATH, [](engine::GameObject& root) {
        auto* dialog = MessageDialog<ServerErrorReloadMenu>(root, "ServerErrorReloadMenuTitle",
                                                            "ServerErrorReloadMenuText", "ReloadButton",
                                                            [](ServerErrorReloadMenu& menu) { menu.OnReloadClick(); });
        // The failing call, small, under the message.
        engine::RectOf(root.transform().Find("MessageText")->gameObject()).anchoredPosition.y = 40.0f;
        dialog->errorText = dialog_look::Label(root, "ErrorText", "", {0.0f, -40.0f}, {680.0f, 70.0f}, 18.0f,
                                               {0.6f, 0.63f, 0.72f, 1.0f});
        dialog->errorText->horizontalOverflow = engine::HorizontalWrapMode::Wrap;
    });
    templates.Register(ServerMaintenanceMenu::PREFAB_PATH, [](engine::GameObject& root) {
        auto* dialog = ErrorRoot<ServerMaintenanceMenu>(root, true);
        dialog_look::Title(root, "TitleText", "ServerMaintenanceMenuTitle");
        // No button: coming back to the game restarts it. The message has the button row's room.
        dialog->messageText = dialog_look::Message(root, "MessageText", "", {760.0f, 500.0f}, -30.0f);
    });
    templates.Register(SessionInvalidMenu::PREFAB_PATH, [](engine::GameObject& root) {
        MessageDialog<SessionInvalidMenu>(root, "SessionInvalidMenuTitle", "SessionInvalidMenuText", "ReloadButton",
                                          [](SessionInvalidMenu& menu) { menu.OnReloadClick(); });
    });
    templates.Register(UpdateGameMenu::PREFAB, [](engine::GameObject& root) {
        MessageDialog<UpdateGameMenu>(root, "UpdateGameMenuTitle", "UpdateGameMenuText", "OpenStoreButton",
                                      [](UpdateGameMenu& menu) { menu.OnOpenStoreClick(); });
    });
    templates.Register(SaveDataCorruptionMenu::PREFAB_PATH, [](engine::GameObject& root) {
        MessageDialog<SaveDataCorruptionMenu>(root, "SaveDataCorruptionMenuTitle", "SaveDataCorruptionMenuText",
                                              "ContactSupportButton", [](SaveDataCorruptionMenu& menu) {
                                                  menu.OnContactSupportButtonClicked();
                                              });
    });
    templates.Register(OfflineReloadMenu::PREFAB, [](engine::GameObject& root) {
        auto* dialog = MessageDialog<OfflineReloadMenu>(root, "OfflineReloadMenuTitle", "OfflineReloadMenuText",
                                                        "TryAgainButton",
                                                        [](OfflineReloadMenu& menu) { menu.OnTryAgainClick(); });
        dialog->enabledTryButton = &root.transform().Find("TryAgainButton")->gameObject();
        // In the try button's place while a try runs: the seconds left.
        dialog->disabledTryButton = dialog_look::Child(root, "DisabledTryAgainButton");
        const engine::RectTransform& tryRect = engine::RectOf(*dialog->enabledTryButton);
        dialog_look::Place(dialog->disabledTryButton, tryRect.anchoredPosition, tryRect.sizeDelta);
        dialog_look::Fill(*dialog->disabledTryButton, dialog_look::kSecondaryColor);
        dialog->waitDurationText = dialog_look::Style(dialog->disabledTryButton->AddComponent<engine::Text>(), 26.0f,
                                                      dialog_look::kTitleColor);
        dialog->disabledTryButton->SetActive(false);
    });
    templates.Register(ConnectionErrorMenu::PREFAB, [](engine::GameObject& root) {
        auto* dialog = ErrorRoot<ConnectionErrorMenu>(root, false);
        dialog->titleText = dialog_look::Title(root, "TitleText", "ConnectionErrorMenuTitle");
        dialog->messageText = dialog_look::Message(root, "MessageText", "");
        MenuBase* menu = root.GetComponent<MenuBase>();
        dialog_look::ButtonRow({&AddErrorButton(root, "BackButton", [menu] { menu->OnBackClick(); })->gameObject()});
    });
    templates.Register(CancelAdMenu::PREFAB, [](engine::GameObject& root) {
        auto* dialog = ErrorRoot<CancelAdMenu>(root, false);
        dialog_look::Title(root, "TitleText", "CancelAdMenuTitle");
        dialog_look::Message(root, "MessageText", "CancelAdMenuText");
        dialog->container = dialog_look::Child(root, "Container");
        engine::RectOf(*dialog->container).StretchToParent();
        engine::Button* cancel = AddErrorButton(*dialog->container, "CancelButton", [dialog] { dialog->Cancel(); }, false);
        dialog->backButton = &cancel->gameObject();
        dialog_look::ButtonRow({dialog->backButton});
    });
    templates.Register(LoadingMenu::PREFAB, [](engine::GameObject& root) {
        root.AddComponent<MenuBase>();
        dialog_look::ScaledCanvas(root);
        engine::GameObject* backdrop = dialog_look::Child(root, "Backdrop");
        engine::RectOf(*backdrop).StretchToParent();
        dialog_look::Fill(*backdrop, dialog_look::kBackdropColor);
        dialog_look::Label(root, "Text", "LoadingMenuText", {0.0f, 0.0f}, {600.0f, 60.0f}, 30.0f,
                           dialog_look::kTitleColor);
    });
}

AdErrorMenu* AdErrorMenu::Create(const std::string& /*error*/, std::function<void()> callback) {
    auto* menu = FixedMenu::Create<AdErrorMenu>(PREFAB_PATH);
    if (menu) AddCallback(menu->okButton, std::move(callback));
    return menu;
}

GenericErrorMenu* GenericErrorMenu::Create(const std::string& error, std::function<void()> callback) {
    auto* menu = FixedMenu::Create<GenericErrorMenu>(PREFAB_PATH);
    if (menu == nullptr) return nullptr;
    if (menu->text) menu->text->text = error;
    AddCallback(menu->okButton, std::move(callback));
    return menu;
}

ServerErrorMenu* ServerErrorMenu::Create(const std::string& error, std::function<void()> callback) {
    return Create(PREFAB_PATH, error, std::move(callback));
}

ServerErrorMenu* ServerErrorMenu::Create(std::string_view templateName, const std::string& error,
                                         std::function<void()> callback) {
    auto* menu = FixedMenu::Create<ServerErrorMenu>(templateName);
    if (menu == nullptr) return nullptr;
    if (menu->errorText) menu->errorText->text = ErrorLocalized(error);
    AddCallback(menu->okButton, std::move(callback));
    return menu;
}

ServerErrorReloadMenu* ServerErrorReloadMenu::Create() {
    ++openCount_;
    auto* menu = FixedMenu::Create<ServerErrorReloadMenu>(PREFAB_PATH);
    if (menu && menu->errorText) menu->errorText->text.clear();
    return menu;
}

ServerErrorReloadMenu* ServerErrorReloadMenu::Create(const std::string& webServiceName, const std::string& endpointName,
                                                     const ServerResultNode* result) {
    ++openCount_;
    auto* menu = FixedMenu::Create<ServerErrorReloadMenu>(PREFAB_PATH);
    if (menu == nullptr || menu->errorText == nullptr) return menu;
    std::string text = webServiceName + "." + endpointName;
    if (result != nullptr) {
        const std::string error = result->error.value_or(std::string());
        const std::string detail = result->errorDetail.value_or(std::string());
        if (!error.empty()) text += "\n" + error;
        if (!detail.empty()) text += "\n" + detail;
    }
    menu->errorText->text = std::move(text);
    return menu;
}

void ServerErrorReloadMenu::OnReloadClick() {
    Close(*this);
    engine::Log::Info("ServerErrorReloadMenu.OnReloadClick: Reload button clicked, restarting app.");
    Restart();
}

ServerMaintenanceMenu* ServerMaintenanceMenu::Create(const ServerResultNode& result) {
    auto* menu = FixedMenu::Create<ServerMaintenanceMenu>(PREFAB_PATH);
    if (menu && menu->messageText)
        menu->messageText->text = result.errorDetail.value_or(std::string()).empty()
                                      ? ErrorLocalized("ServerMaintenanceMenuDefaultText")
                                      : *result.errorDetail;
    return menu;
}

void ServerMaintenanceMenu::OnApplicationPause(bool paused) {
    if (paused) return;
    Close(*this);
    Restart();
}

SessionInvalidMenu* SessionInvalidMenu::Create() { return FixedMenu::Create<SessionInvalidMenu>(PREFAB_PATH); }

void SessionInvalidMenu::OnReloadClick() {
    Close(*this);
    Restart();
}

UpdateGameMenu* UpdateGameMenu::Create() { return FixedMenu::Create<UpdateGameMenu>(PREFAB); }

void UpdateGameMenu::OnOpenStoreClick() { PlatformUtils::OpenAppPage(); }

SaveDataCorruptionMenu* SaveDataCorruptionMenu::Create(const std::string& error) {
    ++openCount_;
    lastError_ = error;
    auto* menu = FixedMenu::Create<SaveDataCorruptionMenu>(PREFAB_PATH);
    if (auto& send = ErrorMenuServices::Get().sendErrorAnalyticsEvent) send(error);
    return menu;
}

void SaveDataCorruptionMenu::OnContactSupportButtonClicked() {
    if (auto& open = ErrorMenuServices::Get().openSupportMail)
        open(SUPPORT_SUBJECT, ErrorLocalized(engine::EnumName(LocalizationIdentifier::CCSEmailSaveCorrupted)));
}

OfflineReloadMenu* OfflineReloadMenu::TryCreate() {
    for (MenuBase* open : MenuBase::OpenMenus()) {
        if (open->gameObject().IsPendingDestroy()) continue;
        if (auto* existing = open->gameObject().GetComponent<OfflineReloadMenu>()) return existing;
    }
    return FixedMenu::Create<OfflineReloadMenu>(PREFAB);
}

void OfflineReloadMenu::OnEnable() {
    if (auto& subscribe = ErrorMenuServices::Get().subscribeRequestCompleted)
        requestCompleted_ = subscribe([this] { OnRequestCompleted(); });
    previousTimeScale_ = engine::Time::timeScale();
    engine::Time::SetTimeScale(0.0f);
}

void OfflineReloadMenu::OnDisable() {
    engine::Time::SetTimeScale(previousTimeScale_);
    requestCompleted_.Unsubscribe();
}

void OfflineReloadMenu::OnRequestCompleted() {
    if (closing_) return;
    closing_ = true;
    Close(*this);
}

void OfflineReloadMenu::OnTryAgainClick() {
    // The button is hidden while a try is running, so one click resumes the queue once.
    if (disabledTryButton != nullptr && disabledTryButton->activeInHierarchy()) return;
    if (auto& resume = ErrorMenuServices::Get().tryResumeRequests) resume();
    previousTryTime_ = engine::Time::realtimeSinceStartup();
    waitDuration_ = waitDuration_ == 0.0f ? INITIAL_WAIT_DURATION : std::min(waitDuration_ * 2.0f, MAX_WAIT_DURATION);
    if (disabledTryButton) disabledTryButton->SetActive(true);
    if (enabledTryButton) enabledTryButton->SetActive(false);
}

void OfflineReloadMenu::Update() {
    if (disabledTryButton == nullptr || !disabledTryButton->activeInHierarchy()) return;
    const float elapsed = engine::Time::realtimeSinceStartup() - previousTryTime_;
    if (waitDuration_ < elapsed) {
        disabledTryButton->SetActive(false);
        if (enabledTryButton) enabledTryButton->SetActive(true);
    } else if (waitDurationText != nullptr) {
        waitDurationText->text = std::to_string(static_cast<int>(std::floor(waitDuration_ - elapsed)));
    }
}

MenuBase* ConnectionErrorMenu::Create(const std::string& message, MenuBase* prevMenu, const std::string& customTitle) {
    MenuBase* menu = MenuBase::Create(PREFAB, prevMenu, true);
    if (auto* dialog = menu->gameObject().GetComponent<ConnectionErrorMenu>()) {
        if (!customTitle.empty() && dialog->titleText) {
            dialog->titleText->text = ErrorLocalized(customTitle);
            // The title follows a language change as the template's own title does.
            if (auto* localize = dialog->titleText->gameObject().GetComponent<LocalizeText>())
                localize->localizationIdentifier = customTitle;
        }
        if (dialog->messageText) dialog->messageText->text = ErrorLocalized(message);
    }
    return menu;
}

MenuBase* CancelAdMenu::Create(MenuBase* prevMenu, std::function<void()> callback) {
    MenuBase* menu = MenuBase::Create(PREFAB, prevMenu, false);
    if (auto* dialog = menu->gameObject().GetComponent<CancelAdMenu>()) dialog->Show(std::move(callback));
    return menu;
}

void CancelAdMenu::Show(std::function<void()> callback) {
    callback_ = std::move(callback);
    if (container) container->SetActive(false);
    shownAt_ = engine::Time::realtimeSinceStartup();
}

void CancelAdMenu::Update() {
    // Real time, so a paused game still offers the cancel button.
    if (shownAt_ < 0.0 || container == nullptr || container->activeSelf()) return;
    if (engine::Time::realtimeSinceStartup() - shownAt_ >= delay) container->SetActive(true);
}

void CancelAdMenu::Cancel() {
    if (callback_) callback_();
}

}  // namespace brenmoor
