/*
 * Gives the game static access to Facebook login, permissions and Graph requests through a single
 * instance that holds an API wrapper and a cache. Requests and logins pass through Execute, which
 * runs them at once when the wrapper is initialized and otherwise queues them on initEvent;
 * without an instance it drops them and their callbacks do not run. Login results go through
 * OnLogin into the cache before loginEvent is raised, and the permission and profile queries also
 * store what they fetch. Session and permission checks then read that cache, so they are as fresh
 * as the last login or query.
 */
#include "social/facebook/FacebookAccess.h"

#include <algorithm>
#include <cctype>

#include "core/app/BuildSettings.h"
#include "core/app/CoroutineManager.h"
#include "core/app/GameConstants.h"
#include "engine/Log.h"

namespace brenmoor {

// The events belong to the class, not the instance, so code can subscribe before Install and the
// event objects outlast Shutdown.
engine::Event<> FacebookAccess::initEvent;
engine::Event<bool> FacebookAccess::loginEvent;
engine::Event<> FacebookAccess::logoutEvent;
// Does not own the object; the constructor sets it and the destructor clears it.
FacebookAccess* FacebookAccess::instance = nullptr;

namespace {

// Owns the instance made by Install and is built on first use. An instance constructed directly
// belongs to its creator, and Shutdown does not touch it.
std::unique_ptr<FacebookAccess>& Owned() {
    static std::unique_ptr<FacebookAccess> owned;
    return owned;
}

// Empty parts are kept and nothing is trimmed: "a,,b" gives three parts, and empty text gives one
// empty part rather than none.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : text) {
        if (c == separator) {
            parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    // The last part has no separator after it, so it is added here.
    parts.push_back(part);
    return parts;
}

}  // namespace

// While an instance exists, a further one takes neither argument and does not register itself;
// both arguments are destroyed with the call and the static methods keep using the first.
FacebookAccess::FacebookAccess(std::unique_ptr<IFacebookWrapper> api, std::unique_ptr<IFacebookCache> cache) {
    if (instance != nullptr) return;
    api_ = std::move(api);
    cache_ = std::move(cache);
    instance = this;
}

// The shared flag is cleared before anything else, so an initialization callback that still holds
// a copy sees that the object is gone and leaves it alone.
FacebookAccess::~FacebookAccess() {
    *alive_ = false;
    CoroutineManager::StopCoroutineAndSetToNull(delayedInit_);
    // An instance that never registered must not unhook the one that did.
    if (instance == this) instance = nullptr;
}

std::string FacebookAccess::GraphBaseUrl() { return BuildSettings::Get("FACEBOOK_GRAPH_URL", DEFAULT_GRAPH_URL); }

// A live FacebookWrapper is asked first because it keeps the address it was constructed with.
// Another IFacebookWrapper implementation, or no instance, falls back to the build setting.
std::string FacebookAccess::graphBaseUrl() {
    if (instance != nullptr)
        if (const auto* wrapper = dynamic_cast<const FacebookWrapper*>(instance->api_.get()))
            return wrapper->graphBaseUrl();
    return GraphBaseUrl();
}

void FacebookAccess::OnApplicationLoaded(FacebookWrapper::ClientSource client) {
    Install(std::make_unique<FacebookWrapper>(GameConstants::FACEBOOK_APP_ID, GraphBaseUrl(), std::move(client)),
            std::make_unique<FacebookCache>());
}

void FacebookAccess::Install(std::unique_ptr<IFacebookWrapper> api, std::unique_ptr<IFacebookCache> cache) {
    // Going on would build an instance without a wrapper, put it in place of the working one and
    // then call Initialize on it.
    if (instance != nullptr) return;
    Owned() = std::make_unique<FacebookAccess>(std::move(api), std::move(cache));
    // Initialization starts only after the constructor has set instance, because a completion that
    // comes at once runs queued actions and handlers that reach the object through that pointer.
    Owned()->Initialize();
}

// The destructor clears instance, so Install can be called again afterwards. Without an owned
// instance this does nothing.
void FacebookAccess::Shutdown() { Owned().reset(); }

bool FacebookAccess::isInitialized() { return instance != nullptr && instance->api_->isInitialized(); }

// Both halves must agree: the wrapper reports a session and the cache holds a login with a token.
// A wrapper session whose login was never cached counts as not signed in.
bool FacebookAccess::isSessionValid() {
    if (instance == nullptr || !instance->api_->isSessionValid()) return false;
    std::shared_ptr<const FacebookLoginNode> login = instance->cache_->GetLogin();
    return login != nullptr && !login->access_token.empty();
}

std::optional<std::string> FacebookAccess::appId() {
    if (instance == nullptr) return std::nullopt;
    return instance->api_->appId();
}

void FacebookAccess::Initialize() {
    // Set before the call, since the wrapper may complete inside Initialize; setting it afterwards
    // would overwrite the false written by OnInitComplete.
    isInitializing = true;
    // The callback may outlive this object, so it holds its own copy of the flag and tests it
    // before using this.
    api_->Initialize([this, alive = alive_] {
        if (*alive) OnInitComplete();
    });
}

void FacebookAccess::DelayedInit() {
    // The lambda captures nothing and takes its data as parameters: a coroutine copies parameters
    // into its frame, whereas captures would stay in the temporary closure, which is gone by the
    // time the wait ends.
    delayedInit_ = CoroutineManager::StartCoroutine([](FacebookAccess* self, std::shared_ptr<bool> alive) -> engine::Routine {
        co_await engine::WaitRealSeconds{static_cast<float>(DELAY_BEFORE_INITIALIZE)};
        if (!*alive) co_return;
        self->api_->Initialize([self, alive] {
            if (*alive) self->OnInitComplete();
        });
    }(this, alive_));
}

void FacebookAccess::OnInitComplete() {
    // Cleared before the event so that a handler calling Execute can start another attempt if the
    // wrapper is still not initialized.
    isInitializing = false;
    // Runs the actions queued by QueueInitEvent, ahead of the activation below.
    initEvent.Invoke();
    api_->ActivateApp();
}

// The action may run inside this call or much later, so it must own its data. The lambdas passed
// here capture copies and look up instance when they run.
void FacebookAccess::Execute(std::function<void()> action) {
    if (instance == nullptr) return;
    EnsureInitializedBeforeAction(std::move(action));
}

// Needs a non-null instance, which Execute has checked.
void FacebookAccess::EnsureInitializedBeforeAction(std::function<void()> action) {
    if (instance->api_->isInitialized()) {
        if (action) action();
        return;
    }
    // Queued before initialization starts: if the wrapper completes at once, an action subscribed
    // afterwards would miss the event.
    instance->QueueInitEvent(std::move(action));
    // Calls made while an attempt is under way only add to the queue, so they share that attempt.
    if (!instance->isInitializing) instance->Initialize();
}

void FacebookAccess::QueueInitEvent(std::function<void()> action) {
    // One-shot: the handler drops its own subscription before it runs the action.
    auto subscription = std::make_shared<engine::Subscription>();
    // The handler holds the subscription weakly, because a strong pointer would let the
    // subscription and its own handler keep each other alive.
    std::weak_ptr<engine::Subscription> weak = subscription;
    *subscription = initEvent.Subscribe([this, weak, action = std::move(action)] {
        // Copied to the stack first, since dropping the subscription can destroy the handler and
        // the captured action with it.
        std::function<void()> run = action;
        if (auto own = weak.lock()) {
            own->Unsubscribe();
            waiting_.erase(std::remove(waiting_.begin(), waiting_.end(), own), waiting_.end());
        }
        if (run) run();
    });
    // This list is the lasting owner of the subscription; without the entry the last strong
    // pointer would end with this method and the weak one could not be locked.
    waiting_.push_back(std::move(subscription));
}

void FacebookAccess::ActivateApp() {
    if (instance != nullptr) instance->api_->ActivateApp();
}

// One consent value drives both wrapper settings. A choice made before initialization is queued
// with its value and applied later.
void FacebookAccess::SetPersonalisedAdsConsent(bool consented) {
    Execute([consented] {
        instance->api_->SetAdvertiserIDCollectionEnabled(consented);
        instance->api_->SetAdvertiserTrackingEnabled(consented);
    });
}

// The name and parameters are copied into the action, so the caller's objects need not live until
// it runs.
void FacebookAccess::LogAppEvent(const std::string& eventName, const std::map<std::string, std::string>& parameters) {
    Execute([eventName, parameters] { instance->api_->LogAppEvent(eventName, parameters); });
}

// Names no permissions, which leaves the set to request up to the wrapper.
void FacebookAccess::Login(LoginCallback onResult) {
    Execute([onResult = std::move(onResult)] {
        instance->api_->LoginWithReadPermissions(
            [onResult](const SocialResult& result) { OnLogin(result, onResult); });
    });
}

// Keeps the order and any duplicates of the input.
std::vector<std::string> FacebookAccess::Names(const std::vector<FacebookPermissionType>& permissions) {
    std::vector<std::string> names;
    for (FacebookPermissionType permission : permissions) names.emplace_back(PermissionName(permission));
    return names;
}

void FacebookAccess::LoginWithReadPermissions(const std::vector<FacebookPermissionType>& permissions,
                                              LoginCallback onResult) {
    // The names are built now rather than when the action runs, because the caller's vector is
    // only a reference.
    Execute([names = Names(permissions), onResult = std::move(onResult)] {
        instance->api_->LoginWithReadPermissions(
            names, [onResult](const SocialResult& result) { OnLogin(result, onResult); });
    });
}

void FacebookAccess::LoginWithPublishPermissions(const std::vector<FacebookPermissionType>& permissions,
                                                 LoginCallback onResult) {
    Execute([names = Names(permissions), onResult = std::move(onResult)] {
        instance->api_->LoginWithPublishPermissions(
            names, [onResult](const SocialResult& result) { OnLogin(result, onResult); });
    });
}

// Runs for failed logins as well: loginEvent and onResult are told in either case, and validity is
// worked out after the cache is updated because isSessionValid reads the token from there.
void FacebookAccess::OnLogin(const SocialResult& result, const LoginCallback& onResult) {
    // A login that brought no token (a cancel while signed in) keeps the records it had.
    if (instance != nullptr && instance->api_->isSessionValid() && result.Text && !result.Text->empty()) {
        std::unique_ptr<FacebookLoginNode> login = ParseFacebookNode<FacebookLoginNode>(*result.Text);
        instance->cache_->SetLogin(*login);
        // Permissions arrive as one comma-separated text: "email,user_friends" becomes two granted
        // entries. Empty text is skipped, as Split would turn it into one entry without a name,
        // and the cached permissions then stay as they were.
        if (!login->permissions.empty())
            instance->cache_->SetPermissions(*CreateFacebookPermissionsNode(Split(login->permissions, ','), "granted"));
    }
    // Describes the session, not this attempt: after a cancel while signed in it can be true, and
    // onResult then gets true together with the error text.
    const bool valid = isSessionValid();
    loginEvent.Invoke(valid);
    if (onResult) onResult(valid, result.Error);
}

// Decides from the cached permissions without asking Facebook. An empty list only requires a valid
// session.
void FacebookAccess::EnsureReadPermissions(const std::vector<FacebookPermissionType>& permissions,
                                           LoginCallback onResult) {
    if (!isSessionValid() || !HasPermissions(permissions)) {
        LoginWithReadPermissions(permissions, std::move(onResult));
        return;
    }
    // Raised without a new login, so listeners hear the same signal as after OnLogin, here before
    // this method returns.
    loginEvent.Invoke(true);
    if (onResult) onResult(true, std::nullopt);
}

// Makes the same cached check as EnsureReadPermissions, but a missing permission leads to the
// publish login.
void FacebookAccess::EnsurePublishPermissions(const std::vector<FacebookPermissionType>& permissions,
                                              LoginCallback onResult) {
    if (!isSessionValid() || !HasPermissions(permissions)) {
        LoginWithPublishPermissions(permissions, std::move(onResult));
        return;
    }
    loginEvent.Invoke(true);
    if (onResult) onResult(true, std::nullopt);
}

// The shared pointer keeps the record alive for its holder even after Shutdown; null has to be
// expected, as there may be no instance.
std::shared_ptr<const FacebookLoginNode> FacebookAccess::GetLogin() {
    return instance != nullptr ? instance->cache_->GetLogin() : nullptr;
}

std::shared_ptr<const FacebookUserNode> FacebookAccess::GetUser() {
    return instance != nullptr ? instance->cache_->GetUser() : nullptr;
}

std::shared_ptr<const FacebookPermissionsNode> FacebookAccess::GetPermissions() {
    return instance != nullptr ? instance->cache_->GetPermissions() : nullptr;
}

bool FacebookAccess::HasBasicInfo() { return instance != nullptr && instance->cache_->HasUser(); }

// An entry counts only when its status is exactly "granted". One with the same name and another
// status is passed over and the search goes on. Without a cached list the answer is false.
bool FacebookAccess::HasPermission(FacebookPermissionType permission) {
    std::shared_ptr<const FacebookPermissionsNode> node = GetPermissions();
    if (!node || !node->data) return false;
    const std::string_view name = PermissionName(permission);
    for (const auto& entry : *node->data)
        if (entry && entry->permission.value_or("") == name && entry->status.value_or("") == "granted") return true;
    return false;
}

// True for an empty list, and false at the first permission not granted.
bool FacebookAccess::HasPermissions(const std::vector<FacebookPermissionType>& permissions) {
    for (FacebookPermissionType permission : permissions)
        if (!HasPermission(permission)) return false;
    return true;
}

// Leaves the question to the cache and tests no particular permission.
bool FacebookAccess::HasPermissions() { return instance != nullptr && instance->cache_->HasPermissions(); }

// Joins the names with commas, the form that Split takes apart; an empty list gives empty text.
std::string FacebookAccess::GetScope(const std::vector<FacebookPermissionType>& permissions) {
    std::string scope;
    for (const std::string& name : Names(permissions)) {
        if (!scope.empty()) scope += ",";
        scope += name;
    }
    return scope;
}

std::unique_ptr<FacebookPermissionsNode> FacebookAccess::CreateFacebookPermissionsNode(
    const std::vector<std::string>& names, const std::string& status) {
    auto node = std::make_unique<FacebookPermissionsNode>();
    // The list is optional, so it has to be created before entries are added. With no names the
    // node then carries an empty list instead of none.
    node->data.emplace();
    for (const std::string& name : names) {
        auto entry = std::make_unique<FacebookPermissionsDataNode>();
        entry->permission = name;
        entry->status = status;
        node->data->push_back(std::move(entry));
    }
    return node;
}

// Logs the operation and the kind of id expected, but not the refused text itself.
void FacebookAccess::Refuse(const char* operation, const std::string& what) {
    engine::Log::Warning(std::string("[FacebookAccess.") + operation + "] refused an id that is not a Facebook " +
                         what);
}

void FacebookAccess::QueryPermissions(TypeCallback onCompletion) {
    Query<FacebookPermissionsNode>("/me/permissions", HttpMethod::GET,
                                   [onCompletion = std::move(onCompletion)](FacebookResponseType type,
                                                                            std::shared_ptr<FacebookPermissionsNode> node) {
                                       // The reply may come after Shutdown, so instance is tested
                                       // again. The cache is filled before onCompletion runs,
                                       // which lets the callback ask HasPermission at once; a
                                       // failed query leaves the cache unchanged.
                                       if (type == FacebookResponseType::SUCCESS && node && instance != nullptr)
                                           instance->cache_->SetPermissions(*node);
                                       if (onCompletion) onCompletion(type);
                                   });
}

void FacebookAccess::QueryBasicInfo(TypeCallback onCompletion) {
    Query<FacebookUserNode>("/me?fields=id,first_name,last_name,gender,picture,birthday", HttpMethod::GET,
                            [onCompletion = std::move(onCompletion)](FacebookResponseType type,
                                                                     std::shared_ptr<FacebookUserNode> node) {
                                // Only a profile whose id can be used goes into the cache.
                                if (type == FacebookResponseType::SUCCESS && node && instance != nullptr) {
                                    // An unusable id turns a successful reply into ERROR, so the
                                    // caller is not told SUCCESS for a profile that was not
                                    // stored.
                                    if (IsFacebookUserId(node->id.value_or("")))
                                        instance->cache_->SetUser(*node);
                                    else
                                        type = FacebookResponseType::ERROR;
                                }
                                if (onCompletion) onCompletion(type);
                            });
}

// Sends a single request for up to limit friends and does not follow further pages.
void FacebookAccess::GetFriends(RecordCallback<FacebookFriendsNode> onCompletion, int limit) {
    Query<FacebookFriendsNode>("/me/friends?fields=id,first_name,last_name,picture&limit=" + std::to_string(limit),
                               HttpMethod::GET, std::move(onCompletion));
}

// Unlike QueryBasicInfo, this leaves the cached user alone. The id becomes part of the request
// path, so its form is checked first; a refused id gets its ERROR callback before this method
// returns.
void FacebookAccess::GetUser(const std::string& id, RecordCallback<FacebookUserNode> onCompletion) {
    if (!IsFacebookUserId(id)) {
        Refuse("GetUser", "user id");
        if (onCompletion) onCompletion(FacebookResponseType::ERROR, nullptr);
        return;
    }
    Query<FacebookUserNode>("/" + UrlEncode(id) + "?fields=id,first_name,last_name,picture", HttpMethod::GET,
                            std::move(onCompletion));
}

// The page id has to pass the same form check as a user id, and a refusal is answered at once with
// ERROR and a null record.
void FacebookAccess::GetLikeStatus(const std::string& appId, RecordCallback<FacebookLikesNode> completionHandler) {
    if (!IsFacebookUserId(appId)) {
        Refuse("GetLikeStatus", "page id");
        if (completionHandler) completionHandler(FacebookResponseType::ERROR, nullptr);
        return;
    }
    Query<FacebookLikesNode>("/me/likes/" + UrlEncode(appId), HttpMethod::GET, std::move(completionHandler));
}

void FacebookAccess::GetAchievements(RecordCallback<FacebookAchievementsNode> onCompletion) {
    Query<FacebookAchievementsNode>("/me/achievements?limit=1000&fields=data", HttpMethod::GET,
                                    std::move(onCompletion));
}

void FacebookAccess::PostAchievement(const std::string& achievementURL,
                                     std::function<void(FacebookResponseType, const std::any&)> onCompletion,
                                     std::any userObject) {
    // The form is a local whose address is passed on; Query copies it before returning, so a
    // queued request does not depend on this frame.
    FormData form{{"achievement", achievementURL}};
    Query(
        "/me/achievements", HttpMethod::POST,
        [onCompletion = std::move(onCompletion), userObject = std::move(userObject)](const SocialResult& result) {
            // The caller's object comes back unchanged beside the response type, so one callback
            // can tell several posts apart. The response text is not passed on.
            if (onCompletion) onCompletion(GetResponseType(result), userObject);
        },
        &form);
}

// The first callback argument needs both a SUCCESS response and the text "true" in whatever letter
// case: "True" passes, while other text gives false with the type still SUCCESS.
void FacebookAccess::PostScore(int score, std::function<void(bool, FacebookResponseType)> onCompletion) {
    FormData form{{"score", std::to_string(score)}};
    QueryText(
        "/me/scores", HttpMethod::POST,
        [onCompletion = std::move(onCompletion)](FacebookResponseType type, const std::optional<std::string>& text) {
            std::string lower = text.value_or("");
            // The character goes through unsigned char because std::tolower is undefined for
            // negative values.
            std::transform(lower.begin(), lower.end(), lower.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            if (onCompletion) onCompletion(type == FacebookResponseType::SUCCESS && lower == "true", type);
        },
        &form);
}

void FacebookAccess::GetRequests(RecordCallback<FacebookRequestsNode> completionHandler) {
    Query<FacebookRequestsNode>("/me/apprequests?fields=from.fields(id,first_name,picture),data", HttpMethod::GET,
                                std::move(completionHandler));
}

void FacebookAccess::DeleteRequest(const std::string& requestId) {
    if (!IsFacebookRequestId(requestId)) {
        Refuse("DeleteRequest", "request id");
        return;
    }
    // No callback is given, so the caller learns nothing of the outcome; a refused id shows only
    // in the log.
    Query(UrlEncode(requestId), HttpMethod::DELETE, nullptr);
}

void FacebookAccess::ShowRequestDialog(const std::string& title, const std::optional<std::vector<std::string>>& to,
                                       const std::string& message,
                                       const std::optional<std::vector<std::string>>& filters, const std::string& data,
                                       IFacebookWrapper::DialogCallback completionHandler,
                                       std::optional<FacebookOGActionType> actionType, const std::string& objectId) {
    // Captures copies of the arguments, since the dialog may open after this method has returned.
    Execute([=] {
        // The wrapper takes its arguments in another order, message first and title after data, so
        // check the positions when changing either list. The two empty optionals are settings this
        // method does not offer.
        instance->api_->ShowRequestDialog(message, to, filters, std::nullopt, std::nullopt, data, title,
                                          completionHandler, actionType, objectId);
    });
}

// Does not go through Execute, so it takes effect at once even before initialization. The cache is
// emptied before logoutEvent, which means handlers already find isSessionValid false.
void FacebookAccess::Logout() {
    if (instance == nullptr) return;
    instance->cache_->ClearAll();
    instance->api_->Logout();
    logoutEvent.Invoke();
}

// The form is copied at the call because formData may point to a local of the caller, as in
// PostScore.
void FacebookAccess::Query(const std::string& query, HttpMethod method, ResultCallback onCompletion,
                           const FormData* formData) {
    std::optional<FormData> form;
    if (formData != nullptr) form = *formData;
    Execute([query, method, onCompletion = std::move(onCompletion), form] {
        // The pointer refers to the copy held by this action and is good only while the action
        // exists.
        instance->api_->GraphAPI(query, method, onCompletion, form ? &*form : nullptr);
    });
}

void FacebookAccess::Query(const std::string& query, HttpMethod method, ResultCallback onCompletion,
                           const FacebookMultipartForm& formData) {
    // The multipart form is copied into the action for the same reason.
    Execute([query, method, onCompletion = std::move(onCompletion), formData] {
        instance->api_->GraphAPI(query, method, onCompletion, formData);
    });
}

// Reduces the result to a response type and the raw text; the error message is not handed on.
void FacebookAccess::QueryText(const std::string& query, HttpMethod method, TextCallback completionHandler,
                               const FormData* formData) {
    Query(
        query, method,
        [completionHandler = std::move(completionHandler)](const SocialResult& result) {
            if (completionHandler) completionHandler(GetResponseType(result), result.Text);
        },
        formData);
}

// The error text decides first: without one the result is SUCCESS even if the body is empty. With
// an error, the body is read for its type, so {"error":{"type":"OAuthException"}} gives
// OAUTH_ERROR, and an empty body or another type gives ERROR.
FacebookResponseType FacebookAccess::GetResponseType(const SocialResult& result) {
    if (!result.Error || result.Error->empty()) return FacebookResponseType::SUCCESS;
    if (!result.Text || result.Text->empty()) return FacebookResponseType::ERROR;
    std::unique_ptr<FacebookErrorNode> error = ParseFacebookNode<FacebookErrorNode>(*result.Text);
    if (error->error && error->error->type.value_or("") == "OAuthException") return FacebookResponseType::OAUTH_ERROR;
    return FacebookResponseType::ERROR;
}

// Form fields are written as key=value, each followed by a comma and a space: a score of 5
// answered with "true" ends in ",score=5, result=true". When there is an error, its text takes the
// place of the result.
std::string FacebookAccess::CreateQueryDebugString(const std::string& query, HttpMethod method,
                                                   const SocialResult& result, const FormData* formData) {
    std::string text = "FacebookAccess.PerformQuery " + std::string(engine::EnumName(method)) + " " + query + ",";
    if (formData != nullptr)
        for (const auto& [key, value] : *formData) text += key + "=" + value + ", ";
    if (!result.Error || result.Error->empty())
        text += "result=" + result.Text.value_or("");
    else
        text += "error=" + *result.Error;
    return text;
}

}  // namespace brenmoor
