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
#include "engine/ui/Text.h"
#include "ui/localization/Localization.h"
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

engine::GameObject* ErrorChild(engine::GameObject& root, const char* name) {
    return engine::GameObject::Create(name, &root.transform());
}

engine::Text* AddErrorText(engine::GameObject& root, const char* name) {
    return ErrorChild(root, name)->AddComponent<engine::Text>();
}

engine::Button* AddErrorButton(engine::GameObject& root, const char* name, std::function<void()> onClick) {
    engine::GameObject* object = ErrorChild(root, name);
    object->AddComponent<engine::Text>()->text = name;
    auto* button = object->AddComponent<engine::Button>();
    if (onClick) button->onClick.Add(std::move(onClick));
    return button;
}

// The root of a dialog template: the menu and a canvas.
template <typename Dialog>
Dialog* ErrorRoot(engine::GameObject& root, bool fixed) {
    MenuBase* menu = root.AddComponent<MenuBase>();
    if (fixed) {
        // A fixed dialog starts with its own canvas values until a camera is set.
        root.AddComponent<engine::Canvas>()->sortingOrder = menu->sortingOrder;
    } else {
        root.AddComponent<engine::Canvas>();
    }
    return root.AddComponent<Dialog>();
}

// The OK buttons close the dialog; the callback is added by Create.
template <typename Dialog>
void RegisterOk(const char* address) {
    engine::Templates::Get().Register(address, [](engine::GameObject& root) {
        auto* dialog = ErrorRoot<Dialog>(root, true);
        dialog->okButton = AddErrorButton(root, "OkButton", [dialog] { Close(*dialog); });
        if constexpr (requires { dialog->text; }) dialog->text = AddErrorText(root, "Text");
        if constexpr (requires { dialog->errorText; }) dialog->errorText = AddErrorText(root, "ErrorText");
    });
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
    RegisterOk<AdErrorMenu>(AdErrorMenu::PREFAB_PATH);
    RegisterOk<GenericErrorMenu>(GenericErrorMenu::PREFAB_PATH);
    RegisterOk<ServerErrorMenu>(ServerErrorMenu::PREFAB_PATH);
    RegisterOk<ServerErrorMenu>(ServerErrorMenu::OLD_VERSION_PREFAB_PATH);
    templates.Register(ServerErrorReloadMenu::PREFAB_PATH, [](engine::GameObject& root) {
        auto* dialog = ErrorRoot<ServerErrorReloadMenu>(root, true);
        dialog->errorText = AddErrorText(root, "ErrorText");
        AddErrorButton(root, "ReloadButton", [dialog] { dialog->OnReloadClick(); });
    });
    templates.Register(ServerMaintenanceMenu::PREFAB_PATH, [](engine::GameObject& root) {
        ErrorRoot<ServerMaintenanceMenu>(root, true)->messageText = AddErrorText(root, "MessageText");
    });
    templates.Register(SessionInvalidMenu::PREFAB_PATH, [](engine::GameObject& root) {
        auto* dialog = ErrorRoot<SessionInvalidMenu>(root, true);
        AddErrorButton(root, "ReloadButton", [dialog] { dialog->OnReloadClick(); });
    });
    templates.Register(UpdateGameMenu::PREFAB, [](engine::GameObject& root) {
        auto* dialog = ErrorRoot<UpdateGameMenu>(root, true);
        AddErrorButton(root, "OpenStoreButton", [dialog] { dialog->OnOpenStoreClick(); });
    });
    templates.Register(SaveDataCorruptionMenu::PREFAB_PATH, [](engine::GameObject& root) {
        auto* dialog = ErrorRoot<SaveDataCorruptionMenu>(root, true);
        AddErrorButton(root, "ContactSupportButton", [dialog] { dialog->OnContactSupportButtonClicked(); });
    });
    templates.Register(OfflineReloadMenu::PREFAB, [](engine::GameObject& root) {
        auto* dialog = ErrorRoot<OfflineReloadMenu>(root, true);
        dialog->enabledTryButton =
            &AddErrorButton(root, "TryAgainButton", [dialog] { dialog->OnTryAgainClick(); })->gameObject();
        dialog->disabledTryButton = ErrorChild(root, "DisabledTryAgainButton");
        dialog->waitDurationText = dialog->disabledTryButton->AddComponent<engine::Text>();
        dialog->disabledTryButton->SetActive(false);
    });
    templates.Register(ConnectionErrorMenu::PREFAB, [](engine::GameObject& root) {
        auto* dialog = ErrorRoot<ConnectionErrorMenu>(root, false);
        dialog->titleText = AddErrorText(root, "TitleText");
        dialog->messageText = AddErrorText(root, "MessageText");
        MenuBase* menu = root.GetComponent<MenuBase>();
        AddErrorButton(root, "BackButton", [menu] { menu->OnBackClick(); });
    });
    templates.Register(CancelAdMenu::PREFAB, [](engine::GameObject& root) {
        auto* dialog = ErrorRoot<CancelAdMenu>(root, false);
        dialog->container = ErrorChild(root, "Container");
        dialog->backButton =
            &AddErrorButton(*dialog->container, "CancelButton", [dialog] { dialog->Cancel(); })->gameObject();
    });
    templates.Register(LoadingMenu::PREFAB, [](engine::GameObject& root) { ErrorRoot<engine::Canvas>(root, false); });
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
        if (!customTitle.empty() && dialog->titleText) dialog->titleText->text = ErrorLocalized(customTitle);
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
