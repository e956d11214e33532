#pragma once
// Analytics events sent from outside the analytics subsystem. Until the event relay lands,
// each event is kept with its parameters for the relay (and tests) to read.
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
    static const std::vector<SentAnalyticsEvent>& sentEvents();
    static void ClearSentEvents();
};

}  // namespace brenmoor
