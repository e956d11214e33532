/*
 * Carries reminders out to the platform and launch notifications back in. On the way out,
 * NotificationService gathers the factory's notifications, thins them by channel, time and
 * priority, and passes the survivors to the platform manager, which sends them on its registered
 * channel. On the way in, NotificationDeeplinkManager reads the last opened notification, offers
 * it to the handlers and then announces it. NotificationManager owns the platform manager and
 * builds the other two around it. Scheduling happens once until ClearNotifications allows it
 * again.
 */
#include "services/notifications/NotificationManager.h"

#include <algorithm>
#include <cstdlib>

#include "data/saves/Json.h"
#include "services/notificationplatform/LocalNotificationPlatform.h"

namespace brenmoor {

// ---------------------------------------------------------------- the launch notification

PlatformNotification::PlatformNotification(const std::optional<SentPlatformNotification>& record) {
    if (!record) return;
    hasValue = true;
    id = std::to_string(record->id);
    data = record->notification.intentData;
}

PlatformNotification PlatformNotification::FromData(int32_t id, std::optional<std::string> data) {
    PlatformNotification notification;
    notification.hasValue = true;
    notification.id = std::to_string(id);
    notification.data = std::move(data);
    return notification;
}

// Parses the launch data on first use and caches the result, although the method is const. The
// flag is set before parsing, so data that is missing or not an object is not tried again. The
// pointer refers into this object and must not outlive it.
const std::map<std::string, JsonValue>* PlatformNotification::parameters() const {
    if (!parsed_) {
        parsed_ = true;
        if (data) {
            JsonValue parsed = Json::Deserialize(*data);
            if (parsed.IsObject()) {
                // Created before the loop so that an empty object still gives an empty map; null
                // is kept for data that held no object at all.
                m_Parameters.emplace();
                for (const auto& [key, value] : parsed.AsObject()) (*m_Parameters)[key] = value;
                auto found = m_Parameters->find("notificationName");
                if (found != m_Parameters->end() && found->second.IsString()) m_Name = found->second.AsString();
            }
        }
    }
    return m_Parameters ? &*m_Parameters : nullptr;
}

const std::optional<std::string>& PlatformNotification::name() const {
    // Called for its side effect: m_Name is filled only by the parse.
    parameters();
    return m_Name;
}

// An absent key and a JSON null both give nothing. A string comes back without quotes, and other
// values as JSON text, so `true` becomes "true".
std::optional<std::string> PlatformNotification::ParameterText(const std::string& key) const {
    const std::map<std::string, JsonValue>* map = parameters();
    if (map == nullptr) return std::nullopt;
    auto found = map->find(key);
    if (found == map->end() || found->second.IsNull()) return std::nullopt;
    if (found->second.IsString()) return found->second.AsString();
    return Json::Serialize(found->second);
}

// ---------------------------------------------------------------- the service

NotificationService::NotificationService(INotificationConfiguration* configuration,
                                         IPlatformNotificationManager* platform, INotificationFactory* factory)
    : configuration_(configuration), platform_(platform), factory_(factory) {
    // Nothing an earlier run scheduled survives the start.
    ClearNotifications();
}

void NotificationService::ClearNotifications() {
    if (platform_ != nullptr) platform_->CancelAll();
    scheduled_ = false;
}

void NotificationService::ScheduleNotifications() {
    if (scheduled_) return;
    // A second call before ClearNotifications does nothing, which keeps the same reminders from
    // being sent twice.
    scheduled_ = true;
    // The set is finished before anything is sent, because a later notification can still push an
    // earlier one out of the list.
    std::vector<std::unique_ptr<INotification>> set = BuildSet();
    if (platform_ == nullptr) return;
    for (const auto& notification : set) platform_->Schedule(*notification);
}

std::vector<std::unique_ptr<INotification>> NotificationService::BuildSet() {
    std::vector<std::unique_ptr<INotification>> list;
    if (factory_ == nullptr) return list;
    for (auto& notification : factory_->CreateNotifications()) TrySchedule(list, std::move(notification));
    return list;
}

// Adds a notification unless its channel is off or a close, higher-ranked one is already listed.
// Only throttled notifications compete; others are neither rejected nor removed for being close.
// Without a configuration the channel check is skipped and the window is 0, so nothing counts as
// close.
void NotificationService::TrySchedule(std::vector<std::unique_ptr<INotification>>& list,
                                      std::unique_ptr<INotification> notification) {
    if (notification == nullptr) return;
    if (configuration_ != nullptr && !configuration_->IsChannelEnabled(notification->channel())) return;
    if (notification->throttled()) {
        const int64_t window = static_cast<int64_t>(configuration_ != nullptr ? configuration_->gracePeriod() : 0) *
                               TimeSpan::TicksPerSecond;
        const int64_t when = notification->when().Ticks();
        auto near = [&](const std::unique_ptr<INotification>& listed) {
            if (!listed->throttled()) return false;
            const int64_t apart = listed->when().Ticks() - when;
            // Strictly less: with a grace of 3600 seconds, reminders exactly one hour apart both
            // stay.
            return (apart < 0 ? -apart : apart) < window;
        };
        // Rejection is settled before anything is erased. Take a one-hour window, A listed at
        // 10:00 with priority 1 and B at 11:30 with priority 5. A newcomer at 10:45 with priority
        // 3 is close to both; B outranks it, so it is dropped and A stays. With priority 5 it
        // would replace both, since a tie goes to the newcomer.
        for (const auto& listed : list)
            if (near(listed) && listed->priority() > notification->priority()) return;
        list.erase(std::remove_if(list.begin(), list.end(), near), list.end());
    }
    list.push_back(std::move(notification));
}

// ---------------------------------------------------------------- the deep-link manager

NotificationDeeplinkManager::NotificationDeeplinkManager(IPlatformNotificationManager* platform,
                                                         std::vector<std::unique_ptr<IDeeplinkHandler>> deeplinkHandlers)
    : platform_(platform), deeplinkHandlers_(std::move(deeplinkHandlers)) {}

void NotificationDeeplinkManager::TryHandleLaunchNotification() {
    if (platform_ == nullptr) return;
    PlatformNotification notification = platform_->lastRespondedNotification();
    // Each launch notification is handled once per run.
    if (!notification.hasValue || notification.Equals(platformNotification_)) return;
    // Remembered before the handlers run, so a notification they all refuse is not offered again
    // by a later call that finds an equal one.
    platformNotification_ = notification;
    if (notification.parameters() == nullptr) return;
    // List order is precedence: the first handler to answer true ends the search. The event below
    // fires whether or not one did.
    for (const auto& handler : deeplinkHandlers_)
        if (handler && handler->TryHandle(notification)) break;
    LaunchNotificationReceivedEvent.Invoke(notification);
}

// ---------------------------------------------------------------- the platform side

AndroidNotificationManager::AndroidNotificationManager(INotificationConfiguration* configuration)
    : configuration_(configuration) {
    PlatformNotificationChannel channel;
    channel.id = configuration_ != nullptr ? configuration_->serviceChannel() : std::string();
    channel.name = CHANNEL_NAME;
    channel.description = CHANNEL_DESCRIPTION;
    channel.importance = CHANNEL_IMPORTANCE;
    // The platform refuses a send on a channel it does not know, so registration has to precede
    // the first Schedule.
    LocalNotificationPlatform::Get().RegisterNotificationChannel(channel);
    channelId_ = channel.id;
}

PlatformNotification AndroidNotificationManager::lastRespondedNotification() {
    return PlatformNotification(LocalNotificationPlatform::Get().GetLastNotificationIntent());
}

void AndroidNotificationManager::Schedule(const INotification& notification) {
    PlatformLocalNotification shown;
    shown.title = notification.title();
    shown.text = notification.content();
    if (configuration_ != nullptr) {
        shown.smallIcon = configuration_->smallIcon();
        shown.largeIcon = configuration_->largeIcon();
    }
    // The descriptions work in UTC, while the platform expects the device's local time.
    shown.fireTime = notification.when().ToLocalTime();
    // Keyed by the notification's own id, so scheduling the same id again replaces the stored
    // platform number.
    notificationIds_[notification.id()] = LocalNotificationPlatform::Get().SendNotification(shown, channelId_);
}

void AndroidNotificationManager::CancelAll() {
    LocalNotificationPlatform::Get().CancelAllNotifications();
    notificationIds_.clear();
}

std::unique_ptr<IPlatformNotificationManager> PlatformNotificationManagerFactory::Create(
    INotificationConfiguration* configuration) {
    return std::make_unique<AndroidNotificationManager>(configuration);
}

// ---------------------------------------------------------------- the manager

NotificationManager::NotificationManager(INotificationConfiguration* configuration, INotificationFactory* factory,
                                         std::vector<std::unique_ptr<IDeeplinkHandler>> deeplinkHandlers)
    : NotificationManager(configuration, PlatformNotificationManagerFactory::Create(configuration), factory,
                          std::move(deeplinkHandlers)) {}

NotificationManager::NotificationManager(INotificationConfiguration* configuration,
                                         std::unique_ptr<IPlatformNotificationManager> platform,
                                         INotificationFactory* factory,
                                         std::vector<std::unique_ptr<IDeeplinkHandler>> deeplinkHandlers)
    : platform_(std::move(platform)) {
    // The platform must already be in its member here: the service's constructor cancels through
    // this pointer at once, and both parts keep it without owning it.
    service_ = std::make_unique<NotificationService>(configuration, platform_.get(), factory);
    deeplinkManager_ = std::make_unique<NotificationDeeplinkManager>(platform_.get(), std::move(deeplinkHandlers));
}

NotificationManager::NotificationManager(std::unique_ptr<INotificationService> service,
                                         std::unique_ptr<INotificationDeeplinkManager> deeplinkManager)
    : service_(std::move(service)), deeplinkManager_(std::move(deeplinkManager)) {}

}  // namespace brenmoor
