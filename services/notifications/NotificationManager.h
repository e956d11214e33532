#pragma once
// Placeholder of the local notifications: schedules and clears nothing yet.
#include <memory>
#include <vector>
#include "core/app/ManagerJournal.h"

namespace brenmoor {

class NotificationConfiguration;
class NotificationFactory;
class GameActionQueue;
class TutorialManager;

class INotificationDeepLinkHandler {
public:
    virtual ~INotificationDeepLinkHandler() = default;
};

class NotificationNewsDeepLinkHandler final : public INotificationDeepLinkHandler {
public:
    explicit NotificationNewsDeepLinkHandler(GameActionQueue* queue) : queue_(queue) {}

private:
    GameActionQueue* queue_;
};

class NotificatioLobbyInviteDeepLinkHandler final : public INotificationDeepLinkHandler {
public:
    NotificatioLobbyInviteDeepLinkHandler(GameActionQueue* queue, TutorialManager* tutorialManager)
        : queue_(queue), tutorialManager_(tutorialManager) {}

private:
    GameActionQueue* queue_;
    TutorialManager* tutorialManager_;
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
    size_t handlerCount() const { return handlers_.size(); }

private:
    NotificationConfiguration* configuration_;
    NotificationFactory* factory_;
    std::vector<std::unique_ptr<INotificationDeepLinkHandler>> handlers_;

    ManagerJournal::Entry journal_{"NotificationManager"};
};

}  // namespace brenmoor
