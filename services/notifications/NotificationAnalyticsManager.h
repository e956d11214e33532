#pragma once
// Placeholder of the notification analytics manager: it takes what the main controller hands it; its own behaviour
// comes with its subsystem.
#include "core/app/ManagerJournal.h"

namespace brenmoor {

class IGameDateTime;
class INotificationManager;

class NotificationAnalyticsManager {
public:
    NotificationAnalyticsManager(INotificationManager* notificationManager, IGameDateTime* gameDateTime)
        : notificationManager_(notificationManager), gameDateTime_(gameDateTime) {}
    NotificationAnalyticsManager(const NotificationAnalyticsManager&) = delete;
    NotificationAnalyticsManager& operator=(const NotificationAnalyticsManager&) = delete;

    void Destroy() { journal_.Destroyed(); }

private:
    INotificationManager* notificationManager_;
    IGameDateTime* gameDateTime_;

    ManagerJournal::Entry journal_{"NotificationAnalyticsManager"};
};

}  // namespace brenmoor
