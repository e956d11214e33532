#include "services/analytics/AnalyticsUtils.h"

#include "core/utils/ConnectionUtils.h"
#include "core/utils/NativeUtilities.h"
#include "engine/Log.h"
#include "engine/reflection/EnumInfo.h"
#include "services/analytics/AnalyticsEvent.h"

namespace brenmoor {
namespace {
std::vector<SentAnalyticsEvent>& Sent() {
    static std::vector<SentAnalyticsEvent> sent;
    return sent;
}

void Forward(const SentAnalyticsEvent& sent) {
    const std::optional<AnalyticsEventName> name = engine::EnumFromName<AnalyticsEventName>(sent.name);
    if (!name) {
        engine::Log::Warning("[AnalyticsUtils.SendEvent] No analytics event is named " + sent.name, "analytics");
        return;
    }
    AnalyticsEvent event(*name);
    for (const auto& [key, value] : sent.parameters) {
        const std::optional<AnalyticsEventParameter> parameter = engine::EnumFromName<AnalyticsEventParameter>(key);
        if (!parameter) {
            engine::Log::Debug("[AnalyticsUtils.SendEvent] " + sent.name + " drops the unknown key " + key, "analytics");
            continue;
        }
        event.AddParam(*parameter, value);
    }
    event.Send();
}

void Remember(SentAnalyticsEvent event) {
    std::vector<SentAnalyticsEvent>& sent = Sent();
    if (sent.size() >= AnalyticsUtils::MaxKept) sent.erase(sent.begin());
    sent.push_back(std::move(event));
}

void Keep(SentAnalyticsEvent event) {
    Forward(event);
    Remember(std::move(event));
}
}  // namespace

void AnalyticsUtils::SendConnectionErrorAnalyticsEvent(const std::string& errorMessageCode, const std::string* gameMode,
                                                       const std::string* lastConnectedStatus) {
    SentAnalyticsEvent event{"error", {}};
    const ConnectionType connection = ConnectionUtils::GetConnectionType();
    event.parameters["errorMessage"] = connection == ConnectionType::None ? "NoNetworkConnection" : errorMessageCode;
    event.parameters["connectionType"] = std::string(engine::EnumName(connection));
    if (gameMode) event.parameters["gameMode"] = *gameMode;
    if (lastConnectedStatus) event.parameters["lastConnectedStatus"] = *lastConnectedStatus;
    event.parameters["networkOperatorName"] = NativeUtilities::GetNetworkOperatorName();
    event.parameters["networkSignalLevel"] = std::to_string(NativeUtilities::GetSignalLevel());
    Keep(std::move(event));
}

void AnalyticsUtils::SendErrorAnalyticsEvent(const std::string& analyticsErrorMessage) {
    Keep({"error", {{"errorMessage", analyticsErrorMessage}}});
}

void AnalyticsUtils::SendEvent(SentAnalyticsEvent event) { Keep(std::move(event)); }
void AnalyticsUtils::Record(SentAnalyticsEvent event) { Remember(std::move(event)); }

const std::vector<SentAnalyticsEvent>& AnalyticsUtils::sentEvents() { return Sent(); }
void AnalyticsUtils::ClearSentEvents() { Sent().clear(); }

}  // namespace brenmoor
