#pragma once
// Analytics events that senders outside the analytics subsystem name by text. Each goes
// through the analytics suite as a real event (a name or key that is no member of the
// enumerations is dropped, with a warning); the most recent ones are also kept for reading.
#include <cstddef>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "services/analytics/DeltaDnaAnalyticsEvent.h"
#include "services/analytics/UIInteraction.h"

namespace brenmoor {

// The text form of an event handed over, kept for reading.
struct SentAnalyticsEvent {
    std::string name;
    std::map<std::string, std::string> parameters;
};

// An event its sender names by text: each parameter keeps its type and the place it was
// first added, as a typed event's do.
struct NamedAnalyticsEvent {
    std::string name;
    std::vector<std::pair<std::string, AnalyticsEvent::Value>> parameters;

    // Sets the parameter, replacing an earlier value in its place.
    void Add(const std::string& key, AnalyticsEvent::Value value);
    void Add(const std::string& key, const std::string& text) { Add(key, AnalyticsEvent::Value(text)); }
    void Add(const std::string& key, const char* text) { Add(key, AnalyticsEvent::Value(std::string(text))); }
};

class AnalyticsUtils {
public:
    // An "error" event with the message, not sent.
    static DeltaDnaAnalyticsEvent CreateErrorAnalyticsEvent(const std::string& analyticsErrorMessage);
    // An "error" event carrying the message.
    static void SendErrorAnalyticsEvent(const std::string& analyticsErrorMessage);
    // An "error" event of a lost or failed connection, in this order: the error message's
    // member name (NoNetworkConnection whatever was given when the device cannot reach the
    // internet), the connection type, the match's game mode when there is a match, the
    // client's last status other than disconnected when there is a client, the network
    // operator ("N/A" when unknown) and the signal level (0 without reachability).
    static void SendConnectionErrorAnalyticsEvent(const std::string& errorMessageCode,
                                                  const std::string* matchType = nullptr,
                                                  const std::string* networkClientStatus = nullptr);
    // A "uiInteraction" event of a plain button: its name, action and screen type.
    static void SendUIInteractionAnalyticsEvent(UIName uiName, UIAction uiAction, UIType uiType);
    // Sends a typed event through the suite and keeps its text form.
    static void SendAndRecord(AnalyticsEvent& event);
    // Any other event, as its sender named it, its parameters in its order and types.
    static void SendEvent(NamedAnalyticsEvent event);
    // Keeps the text form of an event its sender sent itself as a typed event.
    static void Record(SentAnalyticsEvent event);
    // The most recent events handed over (at most MaxKept), oldest first.
    static constexpr std::size_t MaxKept = 512;
    static const std::vector<SentAnalyticsEvent>& sentEvents();
    static void ClearSentEvents();
};

}  // namespace brenmoor
