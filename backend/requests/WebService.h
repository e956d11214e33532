#pragma once
// The transport of one backend service: a request's parameters become the JSON body of a POST
// to the service's base address followed by the function name, and the answer is parsed into
// the request's result node class. A failed connection is a node whose error is
// "Cannot connect to destination host", never an exception.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "backend/nodes/ServerResultNode.h"
#include "backend/services/IWebService.h"
#include "data/saves/JsonValue.h"
#include "engine/http/HttpClient.h"
#include "engine/reflection/Reflection.h"

namespace brenmoor {

// Header names and values in the order they are sent.
using WebServiceHeaders = std::vector<std::pair<std::string, std::string>>;

class WebService : public virtual IWebService {
public:
    // Time-out when the configuration has none.
    static constexpr int DefaultTimeoutSeconds = 30;

    WebService(std::string name, std::string url, std::string apiKey);
    ~WebService() override;
    WebService(const WebService&) = delete;
    WebService& operator=(const WebService&) = delete;

    const std::string& registeredName() const override { return name_; }
    const std::string& baseUrl() const override { return url_; }
    int timeoutSeconds() const { return timeout_; }

    // `url` followed directly by the endpoint.
    std::string GetUrl(const std::string& endpoint) const { return url_ + endpoint; }

    // Posts the parameters as JSON; the callback gets the answer as a T (never null: a default
    // T with an error text when the answer is missing, an error status, not a JSON object or
    // of a foreign class). It runs on the main thread, and not at all once this transport is
    // gone.
    template <class T>
    void Post(const std::string& endpoint, const JsonValue::Object& parameters, WebServiceHeaders headers,
              std::function<void(std::unique_ptr<T>)> callback) {
        PostJson(endpoint, SerializeParameters(parameters), std::move(headers), engine::ClassOf<T>(),
                 [callback = std::move(callback)](std::unique_ptr<ServerResultNode> node) {
                     if (!callback) return;
                     auto* typed = dynamic_cast<T*>(node.get());
                     if (typed == nullptr) return;  // the parser only makes Ts
                     node.release();
                     callback(std::unique_ptr<T>(typed));
                 });
    }
    // The same with a plain record (BRENMOOR_STRUCT) as the parameters.
    template <class R>
    void PostRecord(const std::string& endpoint, const R& record, WebServiceHeaders headers,
                    std::function<void(std::unique_ptr<ServerResultNode>)> callback,
                    const engine::ClassInfo& resultClass) {
        PostJson(endpoint, SerializeRecord(&record, engine::ClassOf<R>()), std::move(headers), resultClass,
                 std::move(callback));
    }

    // The untyped send: `resultClass` is ServerResultNode or a class derived from it.
    virtual void PostJson(const std::string& endpoint, std::string parametersJson, WebServiceHeaders headers,
                          const engine::ClassInfo& resultClass,
                          std::function<void(std::unique_ptr<ServerResultNode>)> callback);

    // The answer's node: a `resultClass` (or the registered subclass "_t" names) from a 2xx
    // body; an empty body gives a default node. Every answer the client cannot read counts as
    // no answer, like failures and error statuses: a default node with CannotConnectError. So
    // do a body that is no JSON object (a captive portal's or a proxy's page) and a JSON object
    // of a foreign class or with a value of the wrong kind; these two name why in `errorDetail`
    // (UnexpectedResultClassError, InvalidResponseError).
    static std::unique_ptr<ServerResultNode> ParseResult(const engine::HttpResponse& response,
                                                         const engine::ClassInfo& resultClass);
    // A default node of the class with `error` set.
    static std::unique_ptr<ServerResultNode> ErrorNode(const engine::ClassInfo& resultClass, std::string error);

    // The HTTP client every transport sends through; made on first use (completions handed to
    // the main thread by the thread dispatcher, https only).
    static engine::IHttpClient& HttpClient();
    // The same client, held by the caller for as long as it needs it.
    static std::shared_ptr<engine::IHttpClient> SharedHttpClient();
    // Replaces it (tests use a client that may reach loopback over plain http); null restores
    // the default on next use.
    static void SetHttpClient(std::shared_ptr<engine::IHttpClient> client);

    // Why an answer could not be read (the `errorDetail` of its CannotConnectError node).
    static constexpr const char* InvalidResponseError = "Invalid response";
    static constexpr const char* UnexpectedResultClassError = "Unexpected result class";

protected:
    // The node of an answer that cannot be read: no answer, with the reason as its detail.
    static std::unique_ptr<ServerResultNode> UnreadableNode(const engine::ClassInfo& resultClass, const char* why);

    static std::string SerializeParameters(const JsonValue::Object& parameters);
    static std::string SerializeRecord(const void* record, const engine::ClassInfo& cls);

    std::string url_;
    std::string apiKey_;
    int timeout_ = DefaultTimeoutSeconds;
    std::string name_;

private:
    // Cleared when the transport goes, so that late answers find nobody.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::shared_ptr<engine::IHttpClient> client_;
};

class SessionWebService : public WebService {
public:
    static constexpr const char* SESSION_TOKEN_HEADER_NAME = "X-Session-Token";

    SessionWebService(std::string name, std::string url, std::string apiKey)
        : WebService(std::move(name), std::move(url), std::move(apiKey)) {}

    void PostJson(const std::string& endpoint, std::string parametersJson, WebServiceHeaders headers,
                  const engine::ClassInfo& resultClass,
                  std::function<void(std::unique_ptr<ServerResultNode>)> callback) override;

    // Adds "X-Session-Token" unless the headers hold one or the token is empty.
    void TryAddSessionToken(WebServiceHeaders& headers);
    // The cached token, read once from protected storage when empty.
    const std::string& sessionToken();

private:
    std::string _sessionToken;
};

}  // namespace brenmoor
