#pragma once
// The fixed error dialogs (outside the menu chain, surviving scene loads) and the small
// chained dialogs of the same family. Their templates are registered in code
// (RegisterErrorMenuTemplates); what they do beyond the UI (restart, support mail, analytics,
// resuming the request queue) goes through the hooks the application installs.
#include <functional>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Event.h"
#include "ui/menus/MenuBase.h"

namespace brenmoor::engine {
class Button;
class GameObject;
class Text;
}  // namespace brenmoor::engine

namespace brenmoor {

class ServerResultNode;

// What the dialogs ask of the application; unset hooks are skipped.
struct ErrorMenuServices {
    std::function<void()> restartApp;
    // Opens the support mail composer with this subject and body.
    std::function<void(const std::string& subject, const std::string& body)> openSupportMail;
    std::function<void(const std::string& message)> sendErrorAnalyticsEvent;
    // Resumes the request manager when it is stopped.
    std::function<void()> tryResumeRequests;
    // Subscribes to the request manager's request-completed event.
    std::function<engine::Subscription(std::function<void()>)> subscribeRequestCompleted;

    static ErrorMenuServices& Get();
};

// Registers every dialog template of this file in the current engine's registry.
void RegisterErrorMenuTemplates();

class AdErrorMenu : public engine::Component {
public:
    static constexpr const char* PREFAB_PATH = "Prefabs/Error/AdErrorMenu";
    engine::Button* okButton = nullptr;
    static AdErrorMenu* Create(const std::string& error, std::function<void()> callback);
};

class GenericErrorMenu : public engine::Component {
public:
    static constexpr const char* PREFAB_PATH = "Prefabs/Error/GenericErrorMenu";
    engine::Button* okButton = nullptr;
    engine::Text* text = nullptr;
    static GenericErrorMenu* Create(const std::string& error, std::function<void()> callback);
};

class ServerErrorMenu : public engine::Component {
public:
    static constexpr const char* PREFAB_PATH = "Prefabs/Error/ServerErrorMenu";
    static constexpr const char* OLD_VERSION_PREFAB_PATH = "Prefabs/Error/LobbyOldVersionErrorMenu";
    engine::Text* errorText = nullptr;
    engine::Button* okButton = nullptr;
    // errorText shows the localised text of the identifier `error`.
    static ServerErrorMenu* Create(const std::string& error, std::function<void()> callback);
    static ServerErrorMenu* Create(std::string_view templateName, const std::string& error,
                                   std::function<void()> callback);
};

class ServerErrorReloadMenu : public engine::Component {
public:
    static constexpr const char* PREFAB_PATH = "Prefabs/Error/ServerErrorReloadMenu";
    engine::Text* errorText = nullptr;
    static ServerErrorReloadMenu* Create();
    // errorText: "service.endpoint", then the result's error and detail on their own lines.
    static ServerErrorReloadMenu* Create(const std::string& webServiceName, const std::string& endpointName,
                                         const ServerResultNode* result);
    void OnReloadClick();
    // How many were opened, for the start-up's checks.
    static int openCount() { return openCount_; }
    static void ResetForTesting() { openCount_ = 0; }

private:
    static inline int openCount_ = 0;
};

class ServerMaintenanceMenu : public engine::Component {
public:
    static constexpr const char* PREFAB_PATH = "Prefabs/Error/ServerMaintenanceMenu";
    engine::Text* messageText = nullptr;
    static ServerMaintenanceMenu* Create(const ServerResultNode& result);
    // Back from the background: close and restart.
    void OnApplicationPause(bool paused) override;
};

class SessionInvalidMenu : public engine::Component {
public:
    static constexpr const char* PREFAB_PATH = "Prefabs/Error/SessionInvalidMenu";
    static SessionInvalidMenu* Create();
    void OnReloadClick();
};

class UpdateGameMenu : public engine::Component {
public:
    static constexpr const char* PREFAB = "Prefabs/Error/UpdateGameMenu";
    static UpdateGameMenu* Create();
    // Opens the store page; the menu stays open.
    void OnOpenStoreClick();
};

class SaveDataCorruptionMenu : public engine::Component {
public:
    static constexpr const char* PREFAB_PATH = "Prefabs/Error/SaveDataCorruptionMenu";
    static constexpr const char* SUPPORT_SUBJECT = "Issue (Save Data Corrupted)";
    static SaveDataCorruptionMenu* Create(const std::string& error);
    // Opens the support mail; the menu stays open.
    void OnContactSupportButtonClicked();
    // How many were opened and with which error, for the start-up's checks.
    static int openCount() { return openCount_; }
    static const std::string& lastError() { return lastError_; }
    static void ResetForTesting() {
        openCount_ = 0;
        lastError_.clear();
    }

private:
    static inline int openCount_ = 0;
    static inline std::string lastError_;
};

class OfflineReloadMenu : public engine::Component {
public:
    static constexpr const char* PREFAB = "Prefabs/OfflineReloadMenu";
    static constexpr float INITIAL_WAIT_DURATION = 2.0f;
    static constexpr float MAX_WAIT_DURATION = 60.0f;
    engine::GameObject* enabledTryButton = nullptr;
    engine::GameObject* disabledTryButton = nullptr;
    engine::Text* waitDurationText = nullptr;

    // Opens the dialog unless one exists; answers the open one.
    static OfflineReloadMenu* TryCreate();
    void OnTryAgainClick();
    void OnRequestCompleted();
    float waitDuration() const { return waitDuration_; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    float previousTryTime_ = 0.0f;
    float waitDuration_ = 0.0f;
    float previousTimeScale_ = 1.0f;
    bool closing_ = false;
    engine::Subscription requestCompleted_;
};

class ConnectionErrorMenu : public engine::Component {
public:
    static constexpr const char* PREFAB = "Prefabs/ConnectionErrorMenu";
    static constexpr const char* BACKGROUND_DISCONNECTION_ERROR_MESSAGE = "BackgroundDisconnectionErrorMessage";
    static constexpr const char* SERVER_DISCONNECTION_ERROR_MESSAGE = "ServerDisconnectionErrorMessage";
    static constexpr const char* FAIL_TO_CONNECT_ERROR_MESSAGE = "FailToConnectErrorMessage";
    engine::Text* titleText = nullptr;
    engine::Text* messageText = nullptr;
    static MenuBase* Create(const std::string& message, MenuBase* prevMenu, const std::string& customTitle);
};

class CancelAdMenu : public engine::Component {
public:
    static constexpr const char* PREFAB = "Prefabs/CancelAdMenu";
    engine::GameObject* container = nullptr;
    engine::GameObject* backButton = nullptr;
    float delay = 5.0f;
    static MenuBase* Create(MenuBase* prevMenu, std::function<void()> callback);
    void Show(std::function<void()> callback);
    void Cancel();
    void Update() override;

private:
    std::function<void()> callback_;
    double shownAt_ = -1.0;
};

}  // namespace brenmoor
