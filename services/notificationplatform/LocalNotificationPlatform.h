#pragma once
// Our stand-in of the phone's local-notification service: channels registered, notifications
// sent (each given an integer id), cancelling all of them, and the record of the notification
// that last opened the application. Nothing reaches the operating system: what was asked is
// recorded, and tests and tools set what the device would answer. Main thread only.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/time/DateTime.h"

namespace brenmoor {

struct PlatformNotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    int32_t importance = 0;
};

// A notification as the platform shows it; the fire time is the device's local time.
struct PlatformLocalNotification {
    std::string title;
    std::string text;
    std::string smallIcon;
    std::string largeIcon;
    DateTime fireTime;
    // The launch data handed back when the player opens it; none for the game's own.
    std::optional<std::string> intentData;
};

struct SentPlatformNotification {
    int32_t id = 0;
    std::string channelId;
    PlatformLocalNotification notification;
};

class LocalNotificationPlatform {
public:
    static LocalNotificationPlatform& Get();
    // An empty record and no launch notification.
    static void Reset();

    void RegisterNotificationChannel(const PlatformNotificationChannel& channel);
    // Schedules the notification on a registered channel; answers its id (-1 on an unknown
    // channel, which the platform refuses).
    int32_t SendNotification(const PlatformLocalNotification& notification, const std::string& channelId);
    // Cancels every scheduled and shown notification of the application.
    void CancelAllNotifications();
    // The notification that last opened the application, when one did.
    std::optional<SentPlatformNotification> GetLastNotificationIntent() const { return lastIntent_; }

    // ---- the record, and what the device answers ----
    const std::vector<PlatformNotificationChannel>& channels() const { return channels_; }
    // What is scheduled now (emptied by a cancel).
    const std::vector<SentPlatformNotification>& scheduled() const { return scheduled_; }
    // Every notification sent since the reset.
    const std::vector<SentPlatformNotification>& sent() const { return sent_; }
    int cancelCount() const { return cancelCount_; }
    // The player opened the application from this notification.
    void SetLastNotificationIntent(std::optional<SentPlatformNotification> intent) { lastIntent_ = std::move(intent); }

private:
    std::vector<PlatformNotificationChannel> channels_;
    std::vector<SentPlatformNotification> scheduled_;
    std::vector<SentPlatformNotification> sent_;
    std::optional<SentPlatformNotification> lastIntent_;
    int32_t nextId_ = 1;
    int cancelCount_ = 0;
};

}  // namespace brenmoor
