#pragma once
// Records each launch notification the player opened: a local or a push notification, its
// parameters that name analytics parameters, and how many hours after the last background.
#include "core/app/ManagerJournal.h"
#include "engine/Event.h"

namespace brenmoor {

class IGameDateTime;
class INotificationManager;
class PlatformNotification;

class NotificationAnalyticsManager {
public:
    NotificationAnalyticsManager(INotificationManager* notificationManager, IGameDateTime* gameDateTime);
    NotificationAnalyticsManager(const NotificationAnalyticsManager&) = delete;
    NotificationAnalyticsManager& operator=(const NotificationAnalyticsManager&) = delete;

    void Destroy();
    void OnLaunchNotificationReceived(const PlatformNotification& notification);

private:
    INotificationManager* notificationManager_;
    IGameDateTime* gameDateTime_;
    engine::Subscription launchNotification_;

    ManagerJournal::Entry journal_{"NotificationAnalyticsManager"};
};

}  // namespace brenmoor
