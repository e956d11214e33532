#pragma once
// The game's notification settings: one hour of grace between throttled reminders, the
// platform channel and icons, and the channels the player switched off in the settings (the
// local user's settings item).
#include <cstdint>
#include <string>

#include "core/app/IMainController.h"
#include "core/app/ManagerJournal.h"
#include "engine/Event.h"
#include "services/notifications/NotificationManager.h"

namespace brenmoor {

class UserSettingsItem;

class NotificationConfiguration final : public INotificationConfiguration {
public:
    static constexpr int32_t GRACE_PERIOD = 3600;
    static constexpr const char* SMALL_ICON = "small_icon_notification";
    static constexpr const char* LARGE_ICON = "large_icon_notification";
    static constexpr const char* APPLICATION_NAME = "Tandrill";
    static constexpr const char* SERVICE_CHANNEL = "Tandrill_DefaultChannel";

    explicit NotificationConfiguration(IMainController& mainController);
    NotificationConfiguration(const NotificationConfiguration&) = delete;
    NotificationConfiguration& operator=(const NotificationConfiguration&) = delete;

    int32_t gracePeriod() const override { return GRACE_PERIOD; }
    std::string serviceChannel() const override { return SERVICE_CHANNEL; }
    std::string smallIcon() const override { return SMALL_ICON; }
    std::string largeIcon() const override { return LARGE_ICON; }
    // Every bit of the channel is set in the user's settings; off before the user is ready.
    bool IsChannelEnabled(int32_t channel) const override;
    void Destroy();

    UserSettingsItem* settingsItem() const { return settingsItem_; }
    BrenmoorLocalUser* localUser() const { return localUser_; }

private:
    void OnUserReady(BrenmoorLocalUser* user);

    IMainController* mainController_;
    BrenmoorLocalUser* localUser_ = nullptr;
    UserSettingsItem* settingsItem_ = nullptr;
    engine::Subscription userReady_;

    ManagerJournal::Entry journal_{"NotificationConfiguration"};
};

}  // namespace brenmoor
