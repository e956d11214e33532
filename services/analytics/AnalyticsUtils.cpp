/*
 * Sends events through the suite and keeps a bounded in-memory list of their text forms. Typed
 * events go through SendAndRecord, while events named by text go through SendEvent, which first
 * turns names and keys into enumeration members. Both paths end in Remember, which adds to the one
 * list that sentEvents exposes. An entry shows that an event was handed over, not that it passed
 * the suite's filter or reached a platform.
 */
#include "services/analytics/AnalyticsUtils.h"

#include "core/utils/ConnectionUtils.h"
#include "core/utils/NativeUtilities.h"
#include "engine/Log.h"
#include "engine/reflection/EnumInfo.h"
#include "services/analytics/AnalyticsEvent.h"

namespace brenmoor {
namespace {
// Built on first use, so code running during static initialization of another source can already
// record events.
std::vector<SentAnalyticsEvent>& Sent() {
    static std::vector<SentAnalyticsEvent> sent;
    return sent;
}

void Remember(SentAnalyticsEvent event) {
    std::vector<SentAnalyticsEvent>& sent = Sent();
    // At the limit the oldest entry makes room: with 512 kept, the next event removes the first
    // and the size stays 512.
    if (sent.size() >= AnalyticsUtils::MaxKept) sent.erase(sent.begin());
    sent.push_back(std::move(event));
}

// Builds a separate typed event, so the parameters the suite and platforms add never show up in
// the caller's named event. An unknown event name sends nothing; an unknown key loses just that
// parameter.
void Forward(const NamedAnalyticsEvent& sent) {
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
}  // namespace

DeltaDnaAnalyticsEvent AnalyticsUtils::CreateErrorAnalyticsEvent(const std::string& analyticsErrorMessage) {
    DeltaDnaAnalyticsEvent event(AnalyticsEventName::error);
    event.AddParam(AnalyticsEventParameter::errorMessage, analyticsErrorMessage);
    return event;
}

void AnalyticsUtils::SendErrorAnalyticsEvent(const std::string& analyticsErrorMessage) {
    DeltaDnaAnalyticsEvent event = CreateErrorAnalyticsEvent(analyticsErrorMessage);
    SendAndRecord(event);
}

void AnalyticsUtils::SendConnectionErrorAnalyticsEvent(const std::string& errorMessageCode, const std::string* matchType,
                                                       const std::string* networkClientStatus) {
    const ConnectionType connection = ConnectionUtils::GetConnectionType();
    // Without any reachability the device itself is the cause, whatever the caller saw.
    DeltaDnaAnalyticsEvent event =
        CreateErrorAnalyticsEvent(connection == ConnectionType::None ? "NoNetworkConnection" : errorMessageCode);
    event.AddParam(AnalyticsEventParameter::connectionType, connection);
    // Null means there is nothing to report, so the parameter is left out rather than sent empty.
    if (matchType) event.AddParam(AnalyticsEventParameter::matchType, *matchType);
    if (networkClientStatus) event.AddParam(AnalyticsEventParameter::networkClientStatus, *networkClientStatus);
    event.AddParam(AnalyticsEventParameter::networkOperatorName, NativeUtilities::GetNetworkOperatorName());
    event.AddParam(AnalyticsEventParameter::networkSignalLevel, AnalyticsEvent::Value(NativeUtilities::GetSignalLevel()));
    SendAndRecord(event);
}

void AnalyticsUtils::SendUIInteractionAnalyticsEvent(UIName uiName, UIAction uiAction, UIType uiType) {
    AnalyticsEvent event(AnalyticsEventName::uiInteraction);
    event.AddParam(AnalyticsEventParameter::UIName, uiName);
    event.AddParam(AnalyticsEventParameter::UIAction, uiAction);
    event.AddParam(AnalyticsEventParameter::UIType, uiType);
    SendAndRecord(event);
}

void AnalyticsUtils::SendAndRecord(AnalyticsEvent& event) {
    // The text is taken before the send, because sending adds the client version and whatever the
    // handlers and platforms append. The kept copy thus holds just the sender's parameters, minus
    // those without a text form.
    SentAnalyticsEvent text{std::string(engine::EnumName(event.eventName)), {}};
    for (const auto& [key, value] : event.parameters())
        if (std::optional<std::string> shown = AnalyticsEvent::DefaultText(value))
            text.parameters[std::string(engine::EnumName(key))] = std::move(*shown);
    event.Send();
    Remember(std::move(text));
}

// Adding a, then b, then a again leaves the order a, b with the newer value for a.
void NamedAnalyticsEvent::Add(const std::string& key, AnalyticsEvent::Value value) {
    for (auto& [present, kept] : parameters)
        if (present == key) {
            kept = std::move(value);
            return;
        }
    parameters.emplace_back(key, std::move(value));
}

void AnalyticsUtils::SendEvent(NamedAnalyticsEvent event) {
    // Even an event whose name is unknown, and so was not sent, is recorded below.
    Forward(event);
    // Every key the sender gave is kept for reading, the ones the suite drops included.
    SentAnalyticsEvent text{event.name, {}};
    for (const auto& [key, value] : event.parameters)
        if (std::optional<std::string> shown = AnalyticsEvent::DefaultText(value)) text.parameters[key] = std::move(*shown);
    Remember(std::move(text));
}
void AnalyticsUtils::Record(SentAnalyticsEvent event) { Remember(std::move(event)); }

// This is the live list, not a copy: later events and ClearSentEvents change it, and iterators
// into it do not survive them.
const std::vector<SentAnalyticsEvent>& AnalyticsUtils::sentEvents() { return Sent(); }
void AnalyticsUtils::ClearSentEvents() { Sent().clear(); }

}  // namespace brenmoor
