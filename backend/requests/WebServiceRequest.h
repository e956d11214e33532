#pragma once
// One backend call: the parameters that become the JSON body (in insertion order), the
// carrying service's name, the function, the completion predicate and, once answered, the
// result node. Typed subclasses fix the result node class.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "backend/nodes/ServerResultNode.h"
#include "backend/requests/WebService.h"
#include "core/time/DateTime.h"
#include "data/saves/JsonValue.h"

namespace brenmoor {

// The handle a service call returns.
class IRequest {
public:
    virtual ~IRequest() = default;
    // The callback will not run; whether it was cancelled.
    virtual bool Cancel() = 0;
    // The call still runs, without callback.
    virtual void RemoveCallback() = 0;
};

class WebServiceRequest : public virtual IRequest {
public:
    // Answers true when the result was handled, false when it must count as failed.
    using Callback = std::function<bool(WebServiceRequest&)>;

    static constexpr const char* NowKey = "now";
    static constexpr const char* BalanceVersionFullKey = "balanceVersionFull";
    static constexpr const char* RequestIdKey = "requestId";
    static constexpr const char* ClientVersionKey = "clientVersion";
    static constexpr const char* SendTimeKey = "sendTime";
    static constexpr const char* PlatformKey = "platform";
    static constexpr const char* RetryKey = "retry";
    static constexpr const char* ReasonKey = "reason";
    static constexpr const char* IsPendingRequestKey = "isPendingRequest";
    static constexpr const char* BatchKey = "batch";
    static constexpr const char* MethodKey = "method";

    JsonValue::Object parameters;
    std::string webServiceName;
    std::string endpointName;
    Callback callback;
    std::unique_ptr<ServerResultNode> result;
    DateTime sendTime;
    bool isCanceled = false;
    bool ignoreError = false;
    bool ignoreConnectionError = false;

    // An empty request (restoring from the persisted form).
    WebServiceRequest();
    // Sets "now" from `now`.
    WebServiceRequest(std::string webServiceName, std::string endpointName, DateTime now, Callback callback);
    ~WebServiceRequest() override;
    WebServiceRequest(const WebServiceRequest&) = delete;
    WebServiceRequest& operator=(const WebServiceRequest&) = delete;

    bool isCompleted() const { return result != nullptr; }

    // The persisted form: {"parameters":{...},"function":...,"webservice":...}.
    virtual std::string ToString() const;
    bool Cancel() override;
    void RemoveCallback() override;
    virtual bool isSessionRequired() const { return true; }
    virtual bool isStorable() const { return false; }
    virtual bool isCancelable() const { return true; }
    // The plain class name a stored request is restored by.
    virtual const char* className() const { return "WebServiceRequest"; }
    // The class the answer is parsed into; none for the untyped base.
    virtual const engine::ClassInfo* resultClass() const { return nullptr; }
    // Adds the key, or replaces its value in place.
    virtual void SetParameter(const std::string& name, JsonValue value);
    // None when the key is absent.
    virtual const JsonValue* GetParameter(std::string_view name) const;
    virtual bool HasParameter(std::string_view name) const { return GetParameter(name) != nullptr; }
    // Clears the result, stamps the send parameters and posts through the service. The base
    // class has no result class and sends nothing.
    virtual void Send(WebService& webService, DateTime now);

    // Reads the persisted form; parts that are missing or of the wrong kind stay empty.
    void FromString(std::string_view json);
    JsonValue::Object& GetParameters() { return parameters; }
    const JsonValue::Object& GetParameters() const { return parameters; }

    // "balanceVersionFull" unless present: GetBalanceVersionMajor() + ":" + the version.
    void AddCommonParameters(int32_t balanceVersion);
    // The first two "."-separated parts of the application version; a missing part is "0".
    static std::string GetBalanceVersionMajor();
    static std::string GetBalanceVersionMajor(std::string_view applicationVersion);
    // The running platform's name ("Android" here).
    static std::string PlatformName();

    int64_t now() const;
    bool isPendingRequest() const;
    void isPendingRequest(bool value) { SetParameter(IsPendingRequestKey, JsonValue(value)); }
    void isRetry(bool value) { SetParameter(RetryKey, JsonValue(value)); }
    void reason(const std::string& value) { SetParameter(ReasonKey, JsonValue(value)); }
    std::optional<std::string> method() const;
    void method(const std::string& value) { SetParameter(MethodKey, JsonValue(value)); }

protected:
    // The generic send: `resultClass` is the class the answer is parsed into.
    void SendAs(WebService& webService, DateTime now, const engine::ClassInfo& resultClass);

private:
    // Shared with the answers on their way, so that one arriving after the request is gone
    // finds nobody.
    std::shared_ptr<WebServiceRequest*> self_;
};

template <class T>
class TypedWebServiceRequest : public WebServiceRequest {
public:
    using ResultType = T;
    TypedWebServiceRequest() = default;
    TypedWebServiceRequest(std::string webServiceName, std::string endpointName, DateTime now, Callback callback)
        : WebServiceRequest(std::move(webServiceName), std::move(endpointName), now, std::move(callback)) {}

    void Send(WebService& webService, DateTime now) override { SendAs(webService, now, engine::ClassOf<T>()); }
    const engine::ClassInfo* resultClass() const override { return &engine::ClassOf<T>(); }
    // The result as a T; null while unanswered or of another class.
    T* typedResult() const { return dynamic_cast<T*>(result.get()); }
};

}  // namespace brenmoor
