/*
 * Keeps a call as an ordered parameter list that serves both as JSON body and as persisted form,
 * and posts it through a WebService. SendAs stamps the list, sends it and later places the parsed
 * node in `result`; it does not invoke the request's own callback. ToString and FromString carry
 * the parameters, function and service name only, so callback, flags and send time do not survive
 * that trip.
 */
#include "backend/requests/WebServiceRequest.h"

#include "core/app/RuntimePlatform.h"
#include "data/saves/Json.h"
#include "engine/platform/PlatformRuntime.h"
#include "engine/reflection/EnumInfo.h"

namespace brenmoor {

WebServiceRequest::WebServiceRequest() : self_(std::make_shared<WebServiceRequest*>(this)) {}

WebServiceRequest::WebServiceRequest(std::string name, std::string endpoint, DateTime now, Callback completion)
    : webServiceName(std::move(name)),
      endpointName(std::move(endpoint)),
      callback(std::move(completion)),
      self_(std::make_shared<WebServiceRequest*>(this)) {
    // A virtual call from a constructor reaches this class's SetParameter, not an override in a
    // derived class.
    SetParameter(NowKey, JsonValue(now.ToUnixMilliseconds()));
}

// Answers hold this cell weakly; nulling it also covers one that has already locked it.
WebServiceRequest::~WebServiceRequest() { *self_ = nullptr; }

std::string WebServiceRequest::ToString() const {
    JsonValue::Object form;
    form.emplace_back("parameters", JsonValue(parameters));
    form.emplace_back("function", JsonValue(endpointName));
    form.emplace_back("webservice", JsonValue(webServiceName));
    return Json::Serialize(JsonValue(std::move(form)));
}

void WebServiceRequest::FromString(std::string_view json) {
    JsonValue parsed = Json::Deserialize(json);
    // Cleared before the text is judged, so unusable input leaves an empty request and never a mix
    // with earlier values.
    parameters.clear();
    endpointName.clear();
    webServiceName.clear();
    if (!parsed.IsObject()) return;
    if (const JsonValue* found = parsed.Find("parameters"); found != nullptr && found->IsObject())
        parameters = found->AsObject();
    if (const JsonValue* found = parsed.Find("function"); found != nullptr && found->IsString())
        endpointName = found->AsString();
    if (const JsonValue* found = parsed.Find("webservice"); found != nullptr && found->IsString())
        webServiceName = found->AsString();
}

bool WebServiceRequest::Cancel() {
    // Cancelling twice still answers true. A request that is not cancelable keeps its callback,
    // and a post already sent is not withdrawn, so `result` may still be filled.
    if (isCanceled) return true;
    if (!isCancelable()) return false;
    callback = nullptr;
    isCanceled = true;
    return true;
}

void WebServiceRequest::RemoveCallback() { callback = nullptr; }

void WebServiceRequest::SetParameter(const std::string& name, JsonValue value) {
    for (auto& entry : parameters) {
        if (entry.first == name) {
            // Replacing in place keeps the key's position, so stamping a request again on a resend
            // does not reorder its body.
            entry.second = std::move(value);
            return;
        }
    }
    parameters.emplace_back(name, std::move(value));
}

const JsonValue* WebServiceRequest::GetParameter(std::string_view name) const {
    return JsonValue::FindIn(parameters, name);
}

void WebServiceRequest::Send(WebService&, DateTime) {}

void WebServiceRequest::SendAs(WebService& webService, DateTime now, const engine::ClassInfo& resultClass) {
    // A resent request must not look completed through the result of its earlier attempt.
    result.reset();
    sendTime = now;
    SetParameter(ClientVersionKey, JsonValue(engine::PlatformRuntime::Get().device.applicationVersion));
    // Overwritten on each send, while "now" keeps the creation time, so the body tells the two
    // apart.
    SetParameter(SendTimeKey, JsonValue(now.ToUnixMilliseconds()));
    SetParameter(PlatformKey, JsonValue(PlatformName()));
    // The body is serialized at this point; parameters changed afterwards do not affect the post
    // under way.
    webService.PostJson(endpointName, Json::Serialize(JsonValue(parameters)), WebServiceHeaders{}, resultClass,
                        [self = std::weak_ptr<WebServiceRequest*>(self_)](std::unique_ptr<ServerResultNode> node) {
                            std::shared_ptr<WebServiceRequest*> alive = self.lock();
                            if (!alive || *alive == nullptr) return;
                            (*alive)->result = std::move(node);
                        });
}

void WebServiceRequest::AddCommonParameters(int32_t balanceVersion) {
    // A value already present stays, so a restored request keeps the version it was made under.
    // Application version "1.4.2" with balance version 37 gives "1.4:37".
    if (HasParameter(BalanceVersionFullKey)) return;
    SetParameter(BalanceVersionFullKey, JsonValue(GetBalanceVersionMajor() + ":" + std::to_string(balanceVersion)));
}

std::string WebServiceRequest::GetBalanceVersionMajor() {
    return GetBalanceVersionMajor(engine::PlatformRuntime::Get().device.applicationVersion);
}

std::string WebServiceRequest::GetBalanceVersionMajor(std::string_view version) {
    const size_t firstDot = version.find('.');
    // Without a dot the count is npos and the whole text is taken. "3.12.1" gives "3.12", "7"
    // gives "7.0" and an empty version "0.0".
    std::string_view first = version.substr(0, firstDot);
    std::string_view second;
    if (firstDot != std::string_view::npos) {
        std::string_view rest = version.substr(firstDot + 1);
        second = rest.substr(0, rest.find('.'));
    }
    // A version of one part (or none) still names a major and minor version.
    return std::string(first.empty() ? "0" : first) + "." + std::string(second.empty() ? "0" : second);
}

std::string WebServiceRequest::PlatformName() { return std::string(engine::EnumName(CurrentRuntimePlatform)); }

int64_t WebServiceRequest::now() const {
    const JsonValue* value = GetParameter(NowKey);
    // 0 stands for a missing or non-integer value; signed and unsigned integers are both accepted.
    if (value == nullptr) return 0;
    if (value->IsInt()) return value->AsInt();
    if (value->GetKind() == JsonValue::Kind::UInt) return static_cast<int64_t>(value->AsUInt());
    return 0;
}

bool WebServiceRequest::isPendingRequest() const {
    const JsonValue* value = GetParameter(IsPendingRequestKey);
    // Only a real JSON boolean counts; a number 1 or the text "true" reads as false.
    return value != nullptr && value->IsBool() && value->AsBool();
}

std::optional<std::string> WebServiceRequest::method() const {
    const JsonValue* value = GetParameter(MethodKey);
    if (value == nullptr || !value->IsString()) return std::nullopt;
    return value->AsString();
}

}  // namespace brenmoor
