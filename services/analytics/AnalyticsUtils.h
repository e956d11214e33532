#pragma once
// Analytics events that senders outside the analytics subsystem name by text. Each goes
// through the analytics suite as a real event (a name or key that is no member of the
// enumerations is dropped, with a warning); the most recent ones are also kept for reading.
#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace brenmoor {

struct SentAnalyticsEvent {
    std::string name;
    std::map<std::string, std::string> parameters;
};

class AnalyticsUtils {
public:
    // An "error" event: the error message (NoNetworkConnection when the device cannot reach
    // the internet), the connection type, the match's mode when given, the client's last
    // connected status when given, the network operator and the signal level.
    static void SendConnectionErrorAnalyticsEvent(const std::string& errorMessageCode,
                                                  const std::string* gameMode = nullptr,
                                                  const std::string* lastConnectedStatus = nullptr);
    // An "error" event carrying the message.
    static void SendErrorAnalyticsEvent(const std::string& analyticsErrorMessage);
    // Any other event, as its sender named it.
    static void SendEvent(SentAnalyticsEvent event);
    // Keeps the text form of an event its sender sent itself as a typed event.
    static void Record(SentAnalyticsEvent event);
    // The most recent events handed over (at most MaxKept), oldest first.
    static constexpr std::size_t MaxKept = 512;
    static const std::vector<SentAnalyticsEvent>& sentEvents();
    static void ClearSentEvents();
};

}  // namespace brenmoor
