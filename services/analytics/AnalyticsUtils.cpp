#include "services/analytics/AnalyticsUtils.h"

#include "core/utils/ConnectionUtils.h"
#include "core/utils/NativeUtilities.h"
#include "engine/reflection/EnumInfo.h"

namespace brenmoor {
namespace {
std::vector<SentAnalyticsEvent>& Sent() {
    static std::vector<SentAnalyticsEvent> sent;
    return sent;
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
    Sent().push_back(std::move(event));
}

void AnalyticsUtils::SendErrorAnalyticsEvent(const std::string& analyticsErrorMessage) {
    Sent().push_back({"error", {{"errorMessage", analyticsErrorMessage}}});
}

void AnalyticsUtils::SendEvent(SentAnalyticsEvent event) { Sent().push_back(std::move(event)); }

const std::vector<SentAnalyticsEvent>& AnalyticsUtils::sentEvents() { return Sent(); }
void AnalyticsUtils::ClearSentEvents() { Sent().clear(); }

}  // namespace brenmoor
