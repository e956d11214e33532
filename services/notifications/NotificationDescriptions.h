#pragma once
// The game's reminders, one configuration record each: a chest ready to open, a chest waiting
// to be unlocked, the weekly trophy challenge ending soon. A record's asset name is its
// notification's name, the key of its text and the first part of its id.
#include <cstdint>
#include <memory>
#include <string>

#include "data/descriptions/Description.h"
#include "data/items/AccountItems.h"
#include "data/items/RequirementEnums.h"
#include "services/notifications/NotificationManager.h"

namespace brenmoor {

class IGameDateTime;
class ILocalization;
class LocalUser;

class NotificationDescription : public Description, public INotificationDescription {
public:
    NotificationChannel channel = NotificationChannel::FreeChest;
    bool throttled = true;
    int32_t priority = 0;

    std::string notificationName() const override { return name; }
    int32_t notificationChannel() const override { return static_cast<int32_t>(channel); }
    bool isThrottled() const override { return throttled; }
    int32_t notificationPriority() const override { return priority; }

    // The notification for the user now, or none.
    virtual std::unique_ptr<INotification> CreateNotifications(const LocalUser& localUser, IGameDateTime& gameDateTime,
                                                               ILocalization& localization,
                                                               const std::string& appTitle) const = 0;
    BRENMOOR_REFLECT(NotificationDescription, Description, channel, throttled, priority)
};

// The first queued chest of the wanted kind and state, announced at its open time.
class ChestNotificationDescription : public NotificationDescription {
public:
    static constexpr const char* CHEST_TYPE_TOKEN = "chestType";
    bool persistedChest = false;
    ChestState state = ChestState::Locked;
    std::unique_ptr<INotification> CreateNotifications(const LocalUser& localUser, IGameDateTime& gameDateTime,
                                                       ILocalization& localization,
                                                       const std::string& appTitle) const override;
    BRENMOOR_REFLECT(ChestNotificationDescription, NotificationDescription, persistedChest, state)
};
BRENMOOR_REGISTER(ChestNotificationDescription)

// A reminder to start unlocking a chest, `delay` seconds after the application left.
class UnlockChestNotificationDescription : public NotificationDescription {
public:
    float delay = 0.0f;
    std::unique_ptr<INotification> CreateNotifications(const LocalUser& localUser, IGameDateTime& gameDateTime,
                                                       ILocalization& localization,
                                                       const std::string& appTitle) const override;
    BRENMOOR_REFLECT(UnlockChestNotificationDescription, NotificationDescription, delay)
};
BRENMOOR_REGISTER(UnlockChestNotificationDescription)

// `daysLeft` days before the weekly challenge ends.
class TrophyChallengeEndSoonNotificationDescription : public NotificationDescription {
public:
    int32_t daysLeft = 0;
    std::unique_ptr<INotification> CreateNotifications(const LocalUser& localUser, IGameDateTime& gameDateTime,
                                                       ILocalization& localization,
                                                       const std::string& appTitle) const override;
    BRENMOOR_REFLECT(TrophyChallengeEndSoonNotificationDescription, NotificationDescription, daysLeft)
};
BRENMOOR_REGISTER(TrophyChallengeEndSoonNotificationDescription)

// A record of the push service's templates; nothing in the client reads it.
class PushNotificationDescription : public Description {
public:
    int32_t duration = 0;
    std::string templateId;
    std::string contents;
    BRENMOOR_REFLECT(PushNotificationDescription, Description, duration, templateId, contents)
};
BRENMOOR_REGISTER(PushNotificationDescription)

}  // namespace brenmoor
