#pragma once
// The local notification library. It knows nothing of the game: a factory the game supplies
// makes the notifications, a configuration gives the grace period, the platform channel and
// icons and which channels are switched off, and deep-link handlers act on the launch data of
// the notification that opened the application. Each time the application leaves the
// foreground the whole set is built anew and handed to the platform; returning clears it.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/app/ManagerJournal.h"
#include "core/time/DateTime.h"
#include "data/saves/JsonValue.h"
#include "engine/Event.h"

namespace brenmoor {

struct SentPlatformNotification;

class INotification {
public:
    virtual ~INotification() = default;
    virtual std::string id() const = 0;
    virtual int32_t channel() const = 0;
    virtual bool throttled() const = 0;
    virtual int32_t priority() const = 0;
    virtual DateTime when() const = 0;
    virtual std::string title() const = 0;
    virtual std::string content() const = 0;
};

class INotificationDescription {
public:
    virtual ~INotificationDescription() = default;
    virtual std::string notificationName() const = 0;
    virtual int32_t notificationChannel() const = 0;
    virtual bool isThrottled() const = 0;
    virtual int32_t notificationPriority() const = 0;
};

class INotificationFactory {
public:
    virtual ~INotificationFactory() = default;
    // In order; entries may be null.
    virtual std::vector<std::unique_ptr<INotification>> CreateNotifications() = 0;
};

class INotificationConfiguration {
public:
    virtual ~INotificationConfiguration() = default;
    virtual int32_t gracePeriod() const = 0;
    virtual std::string serviceChannel() const = 0;
    virtual std::string smallIcon() const = 0;
    virtual std::string largeIcon() const = 0;
    virtual bool IsChannelEnabled(int32_t channel) const = 0;
};

// The notification that opened the application (or none).
class PlatformNotification {
public:
    PlatformNotification() = default;
    explicit PlatformNotification(const std::optional<SentPlatformNotification>& record);
    // A record of the given id and launch data (tests and tools).
    static PlatformNotification FromData(int32_t id, std::optional<std::string> data);

    std::string id = "-1";
    bool hasValue = false;
    // The launch data the notification carried; none when it carried none.
    std::optional<std::string> data;

    // The launch data as a JSON object; none without data or when it is not an object.
    const std::map<std::string, JsonValue>* parameters() const;
    // The text under "notificationName"; none when there is none.
    const std::optional<std::string>& name() const;
    bool isLocalNotification() const { return !name().has_value(); }
    // A parameter's text (strings as they are, other values in their JSON form); none when absent.
    std::optional<std::string> ParameterText(const std::string& key) const;
    bool Equals(const PlatformNotification& other) const { return hasValue == other.hasValue && id == other.id; }

private:
    mutable bool parsed_ = false;
    mutable std::optional<std::map<std::string, JsonValue>> m_Parameters;
    mutable std::optional<std::string> m_Name;
};

class IDeeplinkHandler {
public:
    virtual ~IDeeplinkHandler() = default;
    // True when the handler took the notification.
    virtual bool TryHandle(const PlatformNotification& notification) = 0;
};

class IPlatformNotificationManager {
public:
    virtual ~IPlatformNotificationManager() = default;
    virtual PlatformNotification lastRespondedNotification() = 0;
    virtual void Schedule(const INotification& notification) = 0;
    virtual void CancelAll() = 0;
};

class INotificationService {
public:
    virtual ~INotificationService() = default;
    virtual void ScheduleNotifications() = 0;
    virtual void ClearNotifications() = 0;
};

class INotificationDeeplinkManager {
public:
    virtual ~INotificationDeeplinkManager() = default;
    engine::Event<const PlatformNotification&> LaunchNotificationReceivedEvent;
    virtual void TryHandleLaunchNotification() = 0;
};

class INotificationManager {
public:
    virtual ~INotificationManager() = default;
    virtual engine::Event<const PlatformNotification&>& LaunchNotificationReceivedEvent() = 0;
    virtual void ScheduleNotifications() = 0;
    virtual void TryHandleLaunchNotification() = 0;
    virtual void ClearNotifications() = 0;
};

// One notification made from a description: its id is "{name}.{file time of when}", so one
// description gives the same id for the same moment.
template <class T>
class Notification final : public INotification {
public:
    Notification(const T* description, std::string title, std::string content, DateTime when,
                 std::map<std::string, std::string> parameters = {})
        : title_(std::move(title)),
          content_(std::move(content)),
          when_(when),
          parameters(std::move(parameters)),
          description(description) {}

    std::string id() const override {
        return description->notificationName() + "." + std::to_string(ToFileTimeUtc(when_));
    }
    int32_t channel() const override { return description->notificationChannel(); }
    bool throttled() const override { return description->isThrottled(); }
    int32_t priority() const override { return description->notificationPriority(); }
    DateTime when() const override { return when_; }
    std::string title() const override { return title_; }
    std::string content() const override { return content_; }

    // 100-nanosecond intervals since 1 January 1601 UTC.
    static int64_t ToFileTimeUtc(DateTime when) { return when.Ticks() - kFileTimeEpochTicks; }
    static constexpr int64_t kFileTimeEpochTicks = 504911232000000000LL;

private:
    std::string title_;
    std::string content_;
    DateTime when_;

public:
    // The data of the notification for its receiver.
    std::map<std::string, std::string> parameters;
    const T* description;
};

// A factory over a list of descriptions: each makes at most one notification.
template <class T>
class NotificationFactoryBase : public INotificationFactory {
public:
    virtual std::vector<const T*> descriptions() const = 0;
    virtual std::unique_ptr<INotification> CreateNotification(const T& description) = 0;
    std::vector<std::unique_ptr<INotification>> CreateNotifications() override {
        std::vector<std::unique_ptr<INotification>> made;
        for (const T* description : descriptions()) made.push_back(description ? CreateNotification(*description) : nullptr);
        return made;
    }
};

// Builds the set and hands it to the platform once per stay in the background.
class NotificationService final : public INotificationService {
public:
    NotificationService(INotificationConfiguration* configuration, IPlatformNotificationManager* platform,
                        INotificationFactory* factory);
    void ScheduleNotifications() override;
    void ClearNotifications() override;
    bool scheduled() const { return scheduled_; }
    // The set the factory's notifications give: skipped when null or switched off, and within
    // any grace period at most one throttled notification, the one of highest priority.
    std::vector<std::unique_ptr<INotification>> BuildSet();

private:
    void TrySchedule(std::vector<std::unique_ptr<INotification>>& list, std::unique_ptr<INotification> notification);

    INotificationConfiguration* configuration_;
    IPlatformNotificationManager* platform_;
    INotificationFactory* factory_;
    bool scheduled_ = false;
};

// Offers the launch notification to the handlers once per run.
class NotificationDeeplinkManager final : public INotificationDeeplinkManager {
public:
    NotificationDeeplinkManager(IPlatformNotificationManager* platform,
                                std::vector<std::unique_ptr<IDeeplinkHandler>> deeplinkHandlers);
    void TryHandleLaunchNotification() override;

private:
    IPlatformNotificationManager* platform_;
    std::vector<std::unique_ptr<IDeeplinkHandler>> deeplinkHandlers_;
    PlatformNotification platformNotification_;
};

// The platform side on our local-notification layer.
class AndroidNotificationManager final : public IPlatformNotificationManager {
public:
    static constexpr const char* CHANNEL_NAME = "Default Channel";
    static constexpr const char* CHANNEL_DESCRIPTION = "Generic notifications";
    static constexpr int32_t CHANNEL_IMPORTANCE = 3;

    explicit AndroidNotificationManager(INotificationConfiguration* configuration);
    PlatformNotification lastRespondedNotification() override;
    void Schedule(const INotification& notification) override;
    // Cancels everything on the platform and forgets the ids sent, so a notification of the
    // next set is scheduled even when an earlier set had the same id.
    void CancelAll() override;
    const std::map<std::string, int32_t>& notificationIds() const { return notificationIds_; }

private:
    INotificationConfiguration* configuration_;
    std::string channelId_;
    std::map<std::string, int32_t> notificationIds_;
};

class PlatformNotificationManagerFactory {
public:
    static std::unique_ptr<IPlatformNotificationManager> Create(INotificationConfiguration* configuration);
};

class NotificationManager final : public INotificationManager {
public:
    // Over the platform manager the factory makes.
    NotificationManager(INotificationConfiguration* configuration, INotificationFactory* factory,
                        std::vector<std::unique_ptr<IDeeplinkHandler>> deeplinkHandlers);
    NotificationManager(INotificationConfiguration* configuration, std::unique_ptr<IPlatformNotificationManager> platform,
                        INotificationFactory* factory, std::vector<std::unique_ptr<IDeeplinkHandler>> deeplinkHandlers);
    NotificationManager(std::unique_ptr<INotificationService> service,
                        std::unique_ptr<INotificationDeeplinkManager> deeplinkManager);

    engine::Event<const PlatformNotification&>& LaunchNotificationReceivedEvent() override {
        return deeplinkManager_->LaunchNotificationReceivedEvent;
    }
    void ScheduleNotifications() override { service_->ScheduleNotifications(); }
    void ClearNotifications() override { service_->ClearNotifications(); }
    void TryHandleLaunchNotification() override { deeplinkManager_->TryHandleLaunchNotification(); }

private:
    std::unique_ptr<IPlatformNotificationManager> platform_;
    std::unique_ptr<INotificationService> service_;
    std::unique_ptr<INotificationDeeplinkManager> deeplinkManager_;

    ManagerJournal::Entry journal_{"NotificationManager"};
};

}  // namespace brenmoor
