/*
 * Keeps one process-wide record in a function-local static that callers reach through Get. A
 * channel has to be registered before a send may name it. An accepted send lands in two lists, the
 * scheduled one, which a cancel empties, and the sent one, which survives it. Ids keep counting
 * across cancels.
 */
#include "services/notificationplatform/LocalNotificationPlatform.h"

#include <algorithm>

namespace brenmoor {

namespace {
LocalNotificationPlatform& Instance() {
    static LocalNotificationPlatform platform;
    return platform;
}
}  // namespace

LocalNotificationPlatform& LocalNotificationPlatform::Get() { return Instance(); }

// Assigns into the same object, so references taken from Get stay valid. Ids restart at 1, and the
// channels are gone, so sends answer -1 until one is registered again.
void LocalNotificationPlatform::Reset() { Instance() = LocalNotificationPlatform(); }

void LocalNotificationPlatform::RegisterNotificationChannel(const PlatformNotificationChannel& channel) {
    auto same = std::find_if(channels_.begin(), channels_.end(),
                             [&channel](const PlatformNotificationChannel& c) { return c.id == channel.id; });
    if (same != channels_.end())
        *same = channel;
    else
        channels_.push_back(channel);
}

int32_t LocalNotificationPlatform::SendNotification(const PlatformLocalNotification& notification,
                                                    const std::string& channelId) {
    const bool known = std::any_of(channels_.begin(), channels_.end(),
                                   [&channelId](const PlatformNotificationChannel& c) { return c.id == channelId; });
    if (!known) return -1;
    SentPlatformNotification sent{nextId_++, channelId, notification};
    // The copy has to come before the move below, which may leave the strings of `sent` empty.
    scheduled_.push_back(sent);
    sent_.push_back(std::move(sent));
    return sent_.back().id;
}

void LocalNotificationPlatform::CancelAllNotifications() {
    scheduled_.clear();
    ++cancelCount_;
}

}  // namespace brenmoor
