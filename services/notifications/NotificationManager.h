#pragma once
// Placeholder of the local notifications: schedules and clears nothing yet.
#include <map>
#include <memory>
#include <string>
#include <vector>
#include "core/app/DeeplinkManager.h"
#include "core/app/ManagerJournal.h"

namespace brenmoor {

class NotificationConfiguration;
class NotificationFactory;
class GameActionQueue;
class TutorialManager;

class INotificationDeepLinkHandler {
public:
    virtual ~INotificationDeepLinkHandler() = default;
    // Takes the notification that opened the application when it is of this handler's kind.
    virtual bool TryHandle(const std::string& notificationName, const std::map<std::string, std::string>& data) {
        (void)notificationName;
        (void)data;
        return false;
    }
};

class NotificationNewsDeepLinkHandler final : public INotificationDeepLinkHandler {
public:
    explicit NotificationNewsDeepLinkHandler(GameActionQueue* queue) : queue_(queue) {}

private:
    GameActionQueue* queue_;
};

// A friend's lobby invite: offers the lobby-invite confirmation when it can be shown now.
class NotificatioLobbyInviteDeepLinkHandler final : public INotificationDeepLinkHandler {
public:
    static constexpr const char* NOTIFICATION_NAME = "FriendLobbyInviteNotification";

    NotificatioLobbyInviteDeepLinkHandler(GameActionQueue* queue, TutorialManager* tutorialManager,
                                          std::unique_ptr<ILobbyInvitePrompt> prompt = nullptr)
        : queue_(queue), tutorialManager_(tutorialManager), prompt_(std::move(prompt)) {}

    bool TryHandle(const std::string& notificationName, const std::map<std::string, std::string>& data) override {
        if (notificationName != NOTIFICATION_NAME) return false;
        auto code = data.find("lobbyCode");
        auto name = data.find("friendName");
        auto mode = data.find("matchType");
        if (code == data.end() || name == data.end() || mode == data.end()) return true;
        if (prompt_ != nullptr && prompt_->CanShow(queue_, tutorialManager_))
            prompt_->Show(code->second, name->second, mode->second);
        return true;
    }

private:
    GameActionQueue* queue_;
    TutorialManager* tutorialManager_;
    std::unique_ptr<ILobbyInvitePrompt> prompt_;
};

class INotificationManager {
public:
    virtual ~INotificationManager() = default;
    virtual void ScheduleNotifications() = 0;
    virtual void ClearNotifications() = 0;
    virtual void TryHandleLaunchNotification() = 0;
};

class NotificationManager final : public INotificationManager {
public:
    NotificationManager(NotificationConfiguration* configuration, NotificationFactory* factory,
                        std::vector<std::unique_ptr<INotificationDeepLinkHandler>> handlers)
        : configuration_(configuration), factory_(factory), handlers_(std::move(handlers)) {}
    void ScheduleNotifications() override {}
    void ClearNotifications() override {}
    void TryHandleLaunchNotification() override {}
    // Hands a notification the player opened to the first handler of its kind.
    bool HandleNotification(const std::string& notificationName, const std::map<std::string, std::string>& data) {
        for (auto& handler : handlers_)
            if (handler && handler->TryHandle(notificationName, data)) return true;
        return false;
    }
    size_t handlerCount() const { return handlers_.size(); }

private:
    NotificationConfiguration* configuration_;
    NotificationFactory* factory_;
    std::vector<std::unique_ptr<INotificationDeepLinkHandler>> handlers_;

    ManagerJournal::Entry journal_{"NotificationManager"};
};

}  // namespace brenmoor
