#pragma once
// Placeholder of the notification analytics manager: it takes what the main controller hands it; its own behaviour comes with its subsystem.

namespace brenmoor {

class IGameDateTime;
class INotificationManager;

class NotificationAnalyticsManager {
public:
    NotificationAnalyticsManager(INotificationManager* notificationManager, IGameDateTime* gameDateTime) : notificationManager_(notificationManager), gameDateTime_(gameDateTime) {
    }
    NotificationAnalyticsManager(const NotificationAnalyticsManager&) = delete;
    NotificationAnalyticsManager& operator=(const NotificationAnalyticsManager&) = delete;

    void Destroy() {}

private:
    INotificationManager* notificationManager_;
    IGameDateTime* gameDateTime_;
};

}  // namespace brenmoor
