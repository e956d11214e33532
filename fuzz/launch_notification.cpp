// The launch data of a notification is written by whoever sent it: reading it as parameters,
// a name and parameter texts must never fail, and a name is only ever a string.
#include <cstddef>
#include <cstdint>
#include <string>

#include "services/notifications/NotificationManager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const brenmoor::PlatformNotification notification = brenmoor::PlatformNotification::FromData(1, text);
    const auto* parameters = notification.parameters();
    if (notification.name().has_value() && parameters == nullptr) __builtin_trap();
    if (parameters != nullptr)
        for (const auto& [key, value] : *parameters) {
            (void)value;
            (void)notification.ParameterText(key);
        }
    (void)notification.isLocalNotification();
    return 0;
}
