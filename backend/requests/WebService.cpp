/*
 * Sends JSON bodies through one process-wide HTTP client and turns each response into a result
 * node that is never null. PostJson hands the request to the shared client; the completion first
 * checks that the transport still exists, then lets ParseResult build a parsed node or an error
 * node. The session variant adds its token header and goes through the same send. A mutex guards
 * the client slot, while a send holds its own reference, so replacing the client does not pull it
 * away from a call in progress.
 */
#include "backend/requests/WebService.h"

#include <exception>
#include <mutex>

#include "core/app/ThreadDispatcher.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/saves/Json.h"
#include "data/saves/JsonMapping.h"
#include "data/saves/JsonNode.h"
#include "data/saves/prefs/AccountPrefs.h"
#include "engine/Log.h"
#include "engine/http/CurlHttpClient.h"

namespace brenmoor {
namespace {

std::mutex& ClientMutex() {
    static std::mutex mutex;
    return mutex;
}
std::shared_ptr<engine::IHttpClient>& ClientSlot() {
    static std::shared_ptr<engine::IHttpClient> slot;
    return slot;
}

// Creation happens under the lock, so two threads asking first get the same client. The returned
// copy keeps that client alive after the lock is released.
std::shared_ptr<engine::IHttpClient> SharedClient() {
    std::lock_guard<std::mutex> lock(ClientMutex());
    if (!ClientSlot()) {
        engine::HttpClientSettings settings;
        settings.dispatcher = [](std::function<void()> call) {
            ThreadDispatcher::DispatchOnMainThread(std::move(call));
        };
        ClientSlot() = std::make_shared<engine::CurlHttpClient>(std::move(settings));
    }
    return ClientSlot();
}

// The configured time-out of backend requests: the "timeout" of the one web-request settings
// description, when the database holds one.
int ConfiguredTimeoutSeconds() {
    // Runs in the constructor of each transport, so a database loaded later leaves the time-out of
    // existing transports unchanged. This check comes before instance() is touched.
    if (!DescriptionDatabase::HasInstance()) return WebService::DefaultTimeoutSeconds;
    const engine::ClassInfo* settingsClass = engine::ClassRegistry::FindByShortName("WebRequestSettingsDescription");
    if (settingsClass == nullptr) return WebService::DefaultTimeoutSeconds;
    DescriptionDatabase& database = DescriptionDatabase::instance();
    for (const DescriptionDatabase::TypeBucket& bucket : database.LinksByType()) {
        // IsA also accepts buckets of derived settings classes; only the first link of the first
        // matching bucket is used.
        if (bucket.type == nullptr || !bucket.type->IsA(*settingsClass) || bucket.links.empty()) continue;
        Description* description = database.TryLoadDescription(*bucket.links.front(), *settingsClass);
        // A match that cannot be loaded, or that lacks a usable field, ends the search with the
        // default; later buckets are not tried.
        if (description == nullptr) break;
        const engine::ClassInfo& cls = description->GetClassInfo();
        const engine::FieldInfo* field = cls.FindField("timeout");
        void* self = cls.AsSelf(*description);
        // The type check has to come before the cast below, which reads the field's raw memory as
        // an int32_t.
        if (field == nullptr || self == nullptr || !field->type->Is<int32_t>()) break;
        const int32_t timeout = *static_cast<const int32_t*>(field->In(self));
        // Zero and negative values count as not configured: 45 stays 45, while 0 gives the default
        // of 30.
        return timeout > 0 ? timeout : WebService::DefaultTimeoutSeconds;
    }
    return WebService::DefaultTimeoutSeconds;
}

// These four characters are all the whitespace JSON knows, so " \r\n" counts as empty, as does a
// body of length zero.
bool IsEmptyBody(const std::string& body) {
    for (char c : body)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') return false;
    return true;
}

}  // namespace

WebService::WebService(std::string name, std::string url, std::string apiKey)
    : url_(std::move(url)), apiKey_(std::move(apiKey)), timeout_(ConfiguredTimeoutSeconds()), name_(std::move(name)) {}

// The flag object lives until the members are destroyed, after this body. Clearing it first also
// turns away an answer that can still lock it at that point.
WebService::~WebService() { *alive_ = false; }

engine::IHttpClient& WebService::HttpClient() { return *SharedClient(); }

std::shared_ptr<engine::IHttpClient> WebService::SharedHttpClient() { return SharedClient(); }

void WebService::SetHttpClient(std::shared_ptr<engine::IHttpClient> client) {
    std::shared_ptr<engine::IHttpClient> previous;
    {
        std::lock_guard<std::mutex> lock(ClientMutex());
        previous = std::move(ClientSlot());
        ClientSlot() = std::move(client);
    }
    // The previous client (and its worker) goes outside the lock.
}

std::string WebService::SerializeParameters(const JsonValue::Object& parameters) {
    return Json::Serialize(JsonValue(parameters));
}

std::string WebService::SerializeRecord(const void* record, const engine::ClassInfo& cls) {
    return Json::Serialize(JsonMapping::SerializeFields(record, cls));
}

std::unique_ptr<ServerResultNode> WebService::ErrorNode(const engine::ClassInfo& resultClass, std::string error) {
    std::unique_ptr<engine::Reflected> made = resultClass.Create();
    // The cast gives null when the class made nothing or something that is no ServerResultNode;
    // the plain node below then takes its place, so callers get a node either way.
    auto* node = dynamic_cast<ServerResultNode*>(made.get());
    std::unique_ptr<ServerResultNode> out;
    if (node != nullptr) {
        // Ownership moves only after the cast has succeeded; on the other path `made` still frees
        // the object.
        made.release();
        out.reset(node);
    } else {
        out = std::make_unique<ServerResultNode>();
    }
    out->error = std::move(error);
    return out;
}

std::unique_ptr<ServerResultNode> WebService::ParseResult(const engine::HttpResponse& response,
                                                          const engine::ClassInfo& resultClass) {
    if (response.outcome != engine::HttpOutcome::Success)
        return ErrorNode(resultClass, ServerResultNode::CannotConnectError);
    if (IsEmptyBody(response.body)) {
        std::unique_ptr<ServerResultNode> empty = ErrorNode(resultClass, std::string());
        // An empty text would still be a set error. Resetting it makes an empty 2xx body a node
        // without any error, which is a success.
        empty->error.reset();
        return empty;
    }
    JsonValue parsed = Json::Deserialize(response.body);
    // A page of a proxy or a captive portal, or a cut answer, never came from the backend: the
    // request is sent again as after a failed connection, and must not pass for a success.
    if (!parsed.IsObject()) return ErrorNode(resultClass, ServerResultNode::CannotConnectError);
    // "_t" may only pick the expected class or one derived from it.
    if (const engine::ClassInfo* named = JsonMapping::NamedClass(parsed.AsObject());
        named != nullptr && !named->IsA(resultClass))
        return UnreadableNode(resultClass, UnexpectedResultClassError);
    try {
        std::unique_ptr<engine::Reflected> made = JsonNode::CreateJSONNode(parsed.AsObject(), resultClass);
        // A null from the factory and an object of an unrelated class both come out of the cast as
        // null, so one test covers them.
        auto* node = dynamic_cast<ServerResultNode*>(made.get());
        if (node == nullptr) return UnreadableNode(resultClass, UnexpectedResultClassError);
        made.release();
        return std::unique_ptr<ServerResultNode>(node);
    } catch (const std::exception&) {
        // A value of the wrong kind (or any other broken part) makes the whole answer unusable.
        return UnreadableNode(resultClass, InvalidResponseError);
    }
}

std::unique_ptr<ServerResultNode> WebService::UnreadableNode(const engine::ClassInfo& resultClass, const char* why) {
    // An answer the client cannot read says nothing of what the backend did: it is no answer,
    // so the request is resent (and, restored, kept) as after a failed connection, never taken
    // for the backend refusing it. Why it could not be read goes along for the breadcrumb.
    std::unique_ptr<ServerResultNode> node = ErrorNode(resultClass, ServerResultNode::CannotConnectError);
    node->errorDetail = std::string(why);
    return node;
}

void WebService::PostJson(const std::string& endpoint, std::string parametersJson, WebServiceHeaders headers,
                          const engine::ClassInfo& resultClass,
                          std::function<void(std::unique_ptr<ServerResultNode>)> callback) {
    engine::HttpRequest request;
    request.method = "POST";
    request.url = GetUrl(endpoint);
    request.headers = std::move(headers);
    // The caller's headers stay in front, so a session token added by SessionWebService precedes
    // these two.
    request.headers.emplace_back("Content-Type", "application/json");
    request.headers.emplace_back("X-API-Key", apiKey_);
    request.body = std::move(parametersJson);
    request.timeoutSeconds = timeout_;
    std::shared_ptr<engine::IHttpClient> client = SharedClient();
    // The completion captures the flag weakly instead of `this`, since the transport may go while
    // the request is under way. The class is kept by address, so the ClassInfo passed in must
    // outlive the answer.
    client->Send(std::move(request), [alive = std::weak_ptr<bool>(alive_), cls = &resultClass,
                                      callback = std::move(callback)](engine::HttpResponse response) {
        // The lock fails once the transport's members are gone, and the flag is false while it is
        // being destroyed; in both cases the answer is dropped before it is parsed.
        std::shared_ptr<bool> living = alive.lock();
        if (!living || !*living) return;
        std::unique_ptr<ServerResultNode> node = ParseResult(response, *cls);
        if (callback) callback(std::move(node));
    });
}

void SessionWebService::PostJson(const std::string& endpoint, std::string parametersJson, WebServiceHeaders headers,
                                 const engine::ClassInfo& resultClass,
                                 std::function<void(std::unique_ptr<ServerResultNode>)> callback) {
    // This has to happen before the headers are moved into the base send.
    TryAddSessionToken(headers);
    WebService::PostJson(endpoint, std::move(parametersJson), std::move(headers), resultClass, std::move(callback));
}

void SessionWebService::TryAddSessionToken(WebServiceHeaders& headers) {
    // A token supplied by the caller wins over the cached one. Names are compared exactly,
    // including case.
    for (const auto& [name, value] : headers)
        if (name == SESSION_TOKEN_HEADER_NAME) return;
    const std::string& token = sessionToken();
    if (!token.empty()) headers.emplace_back(SESSION_TOKEN_HEADER_NAME, token);
}

const std::string& SessionWebService::sessionToken() {
    // Empty doubles as "not read yet": while no token is stored, each call looks again, so one
    // stored later is picked up by the next request. Once filled, the cache is kept for the life
    // of the service.
    if (_sessionToken.empty()) _sessionToken = AccountPrefs::GetSessionToken().value_or(std::string());
    return _sessionToken;
}

}  // namespace brenmoor
