/*
 * Turns an opened launch notification into one analytics event. The constructor subscribes to the
 * notification manager's launch event, and the callback picks the event name, copies the
 * recognised parameters, adds the age and sends. The age needs both a stored background time and a
 * clock; without either the event goes out without it.
 */
#include "services/notifications/NotificationAnalyticsManager.h"

#include "core/time/IGameDateTime.h"
#include "data/saves/Prefs.h"
#include "services/analytics/AnalyticsEvent.h"
#include "services/analytics/AnalyticsEventName.h"
#include "services/analytics/AnalyticsEventParameter.h"
#include "services/analytics/AnalyticsUtils.h"
#include "services/notifications/NotificationManager.h"

namespace brenmoor {

NotificationAnalyticsManager::NotificationAnalyticsManager(INotificationManager* notificationManager,
                                                           IGameDateTime* gameDateTime)
    : notificationManager_(notificationManager), gameDateTime_(gameDateTime) {
    // The callback holds `this`, so the subscription must end before the object does; Destroy ends
    // it. With no manager there is nothing to subscribe to.
    if (notificationManager_ != nullptr)
        launchNotification_ = notificationManager_->LaunchNotificationReceivedEvent().Subscribe(
            [this](const PlatformNotification& notification) { OnLaunchNotificationReceived(notification); });
}

void NotificationAnalyticsManager::OnLaunchNotificationReceived(const PlatformNotification& notification) {
    if (!notification.hasValue) return;
    AnalyticsEvent event(notification.isLocalNotification() ? AnalyticsEventName::notificationLocalOpened
                                                             : AnalyticsEventName::notificationPushOpened);
    if (const auto* parameters = notification.parameters())
        for (const auto& [key, value] : *parameters) {
            (void)value;
            // Only keys that name an analytics parameter travel; the rest are dropped.
            const std::optional<AnalyticsEventParameter> parameter = engine::EnumFromName<AnalyticsEventParameter>(key);
            if (!parameter) continue;
            // ParameterText gives nothing for a JSON null, so such a key is left out, while a
            // number or boolean travels as its JSON text.
            if (std::optional<std::string> text = notification.ParameterText(key)) event.AddParam(*parameter, *text);
        }
    if (std::optional<DateTime> background = Prefs::GetDateTime(PrefName::LastBackgroundTime);
        background && gameDateTime_ != nullptr) {
        // Hours as a number, not its text.
        const double hours = (gameDateTime_->NowUtc() - *background).TotalHours();
        // Fractions are kept: a background at 10:00 and an opening at 11:30 give 1.5.
        event.AddParam(AnalyticsEventParameter::notificationAge, AnalyticsEvent::Value(static_cast<float>(hours)));
    }
    AnalyticsUtils::SendAndRecord(event);
}

void NotificationAnalyticsManager::Destroy() {
    journal_.Destroyed();
    launchNotification_.Unsubscribe();
}

}  // namespace brenmoor
