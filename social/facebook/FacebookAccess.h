#pragma once
// The game's only road to Facebook: one live facade over a wrapper (the SDK boundary) and a
// record cache. It makes sure the SDK is initialised before any action, runs logins and caches
// their outcome, answers permission questions from the cache, builds the Graph requests and
// classifies and parses their answers. Ids from outside are checked and encoded before they
// go into a path. Main thread only.
#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/Routine.h"
#include "social/facebook/FacebookCache.h"
#include "social/facebook/FacebookWrapper.h"

namespace brenmoor {

class FacebookAccess {
public:
    using LoginCallback = std::function<void(bool success, const std::optional<std::string>& error)>;
    using TypeCallback = std::function<void(FacebookResponseType)>;
    template <class T>
    using RecordCallback = std::function<void(FacebookResponseType, std::shared_ptr<T>)>;
    using TextCallback = std::function<void(FacebookResponseType, const std::optional<std::string>&)>;
    using ResultCallback = IFacebookWrapper::ResultCallback;
    using FormData = IFacebookWrapper::FormData;

    static constexpr int DELAY_BEFORE_INITIALIZE = 1;
    // Where Graph requests go unless the setting FACEBOOK_GRAPH_URL says otherwise.
    static constexpr const char* DEFAULT_GRAPH_URL = "https://graph.facebook.com";

    static engine::Event<> initEvent;
    static engine::Event<bool> loginEvent;
    static engine::Event<> logoutEvent;

    // The one live facade; none before the load-time hook and after Shutdown.
    static FacebookAccess* instance;

    // Only takes effect while there is no instance; a later one holds neither.
    FacebookAccess(std::unique_ptr<IFacebookWrapper> api, std::unique_ptr<IFacebookCache> cache);
    ~FacebookAccess();
    FacebookAccess(const FacebookAccess&) = delete;
    FacebookAccess& operator=(const FacebookAccess&) = delete;

    bool isInitializing = false;
    IFacebookWrapper* api() const { return api_.get(); }
    IFacebookCache* cache() const { return cache_.get(); }

    // The load-time hook: the wrapper with the application id and the Graph base address of
    // the settings, a cache and the facade, then initialisation.
    static void OnApplicationLoaded(FacebookWrapper::ClientSource client);
    // Makes the facade over the given pieces (kept until Shutdown) and initialises it.
    static void Install(std::unique_ptr<IFacebookWrapper> api, std::unique_ptr<IFacebookCache> cache);
    static void Shutdown();
    static std::string GraphBaseUrl();
    // Where the live facade's Graph requests go; the setting when there is none.
    static std::string graphBaseUrl();

    static bool isInitialized();
    static bool isSessionValid();
    static std::optional<std::string> appId();

    static void Execute(std::function<void()> action);
    static void ActivateApp();
    static void SetPersonalisedAdsConsent(bool consented);
    static void LogAppEvent(const std::string& eventName, const std::map<std::string, std::string>& parameters);
    static void Login(LoginCallback onResult);
    static void LoginWithReadPermissions(const std::vector<FacebookPermissionType>& permissions, LoginCallback onResult);
    static void LoginWithPublishPermissions(const std::vector<FacebookPermissionType>& permissions,
                                            LoginCallback onResult);
    static void EnsureReadPermissions(const std::vector<FacebookPermissionType>& permissions, LoginCallback onResult);
    static void EnsurePublishPermissions(const std::vector<FacebookPermissionType>& permissions,
                                         LoginCallback onResult);

    static std::shared_ptr<const FacebookLoginNode> GetLogin();
    static std::shared_ptr<const FacebookUserNode> GetUser();
    static std::shared_ptr<const FacebookPermissionsNode> GetPermissions();
    static bool HasBasicInfo();
    static bool HasPermission(FacebookPermissionType permission);
    static bool HasPermissions(const std::vector<FacebookPermissionType>& permissions);
    static bool HasPermissions();
    static std::string GetScope(const std::vector<FacebookPermissionType>& permissions);

    static void QueryPermissions(TypeCallback onCompletion);
    static void QueryBasicInfo(TypeCallback onCompletion);
    static void GetFriends(RecordCallback<FacebookFriendsNode> onCompletion, int limit);
    static void GetUser(const std::string& id, RecordCallback<FacebookUserNode> onCompletion);
    static void GetLikeStatus(const std::string& appId, RecordCallback<FacebookLikesNode> completionHandler);
    static void GetAchievements(RecordCallback<FacebookAchievementsNode> onCompletion);
    static void PostAchievement(const std::string& achievementURL,
                                std::function<void(FacebookResponseType, const std::any&)> onCompletion,
                                std::any userObject);
    static void PostScore(int score, std::function<void(bool, FacebookResponseType)> onCompletion);
    static void GetRequests(RecordCallback<FacebookRequestsNode> completionHandler);
    static void DeleteRequest(const std::string& requestId);
    static void ShowRequestDialog(const std::string& title, const std::optional<std::vector<std::string>>& to,
                                  const std::string& message, const std::optional<std::vector<std::string>>& filters,
                                  const std::string& data, IFacebookWrapper::DialogCallback completionHandler,
                                  std::optional<FacebookOGActionType> actionType = std::nullopt,
                                  const std::string& objectId = "");
    static void Logout();

    static void Query(const std::string& query, HttpMethod method, ResultCallback onCompletion,
                      const FormData* formData = nullptr);
    static void Query(const std::string& query, HttpMethod method, ResultCallback onCompletion,
                      const FacebookMultipartForm& formData);
    static void QueryText(const std::string& query, HttpMethod method, TextCallback completionHandler,
                          const FormData* formData = nullptr);
    // The answer parsed into a T on SUCCESS; none otherwise.
    template <class T>
    static void Query(const std::string& query, HttpMethod method, RecordCallback<T> completionHandler,
                      const FormData* formData = nullptr) {
        Query(
            query, method,
            [completionHandler = std::move(completionHandler)](const SocialResult& result) {
                const FacebookResponseType type = GetResponseType(result);
                std::shared_ptr<T> record;
                if (type == FacebookResponseType::SUCCESS) record = ParseFacebookNode<T>(result.Text.value_or(""));
                if (completionHandler) completionHandler(type, std::move(record));
            },
            formData);
    }

    static FacebookResponseType GetResponseType(const SocialResult& result);
    static std::string CreateQueryDebugString(const std::string& query, HttpMethod method, const SocialResult& result,
                                              const FormData* formData);
    static std::unique_ptr<FacebookPermissionsNode> CreateFacebookPermissionsNode(
        const std::vector<std::string>& names, const std::string& status);

    void Initialize();
    void DelayedInit();

private:
    static void EnsureInitializedBeforeAction(std::function<void()> action);
    void QueueInitEvent(std::function<void()> action);
    void OnInitComplete();
    static void OnLogin(const SocialResult& result, const LoginCallback& onResult);
    static std::vector<std::string> Names(const std::vector<FacebookPermissionType>& permissions);
    static void Refuse(const char* operation, const std::string& what);

    std::unique_ptr<IFacebookWrapper> api_;
    std::unique_ptr<IFacebookCache> cache_;
    std::vector<std::shared_ptr<engine::Subscription>> waiting_;
    engine::RoutineHandle delayedInit_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace brenmoor
