#pragma once
// The one place the game reaches Facebook. Login, session and the app-request dialog belong to
// the phone's Facebook app, which is not part of this build: they answer from a scripted store
// (FacebookSdkStore) that records what was asked. Graph API calls are real HTTP requests to a
// configurable Graph base address, carrying the session's access token in a header (never in
// the address). Every answer becomes a SocialResult on the main thread.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/http/HttpClient.h"
#include "social/facebook/FacebookNodes.h"

namespace brenmoor {

// A multipart form (a photo upload): text fields and binary fields, in the order added.
struct FacebookMultipartForm {
    struct Field {
        std::string name;
        std::string value;
        bool binary = false;
    };
    std::vector<Field> fields;
    void AddField(std::string name, std::string value) { fields.push_back({std::move(name), std::move(value), false}); }
    void AddBinaryData(std::string name, std::string bytes) {
        fields.push_back({std::move(name), std::move(bytes), true});
    }
};

class IFacebookWrapper {
public:
    using ResultCallback = std::function<void(const SocialResult&)>;
    using DialogCallback = std::function<void(const FacebookRequestDialogResponseNode*)>;
    using FormData = std::map<std::string, std::string>;

    virtual ~IFacebookWrapper() = default;
    virtual const std::string& appId() const = 0;
    virtual bool isInitialized() const = 0;
    virtual bool isSessionValid() const = 0;
    virtual void ActivateApp() = 0;
    virtual void Initialize(std::function<void()> onInitComplete) = 0;
    virtual void LogAppEvent(const std::string& eventName, const std::map<std::string, std::string>& parameters) = 0;
    virtual void SetAdvertiserIDCollectionEnabled(bool enabled) = 0;
    virtual void SetAdvertiserTrackingEnabled(bool enabled) = 0;
    virtual void LoginWithReadPermissions(ResultCallback callback) = 0;
    virtual void LoginWithReadPermissions(const std::vector<std::string>& permissions, ResultCallback callback) = 0;
    virtual void LoginWithPublishPermissions(const std::vector<std::string>& permissions, ResultCallback callback) = 0;
    virtual void Logout() = 0;
    virtual void GraphAPI(const std::string& query, HttpMethod method, ResultCallback callback,
                          const FormData* formData) = 0;
    virtual void GraphAPI(const std::string& query, HttpMethod method, ResultCallback callback,
                          const FacebookMultipartForm& formData) = 0;
    virtual void ShowRequestDialog(const std::string& message, const std::optional<std::vector<std::string>>& to,
                                   const std::optional<std::vector<std::string>>& filters,
                                   const std::optional<std::vector<std::string>>& excludeIds,
                                   std::optional<int32_t> maxRecipients, const std::string& data,
                                   const std::string& title, DialogCallback callback,
                                   std::optional<FacebookOGActionType> actionType, const std::string& objectId) = 0;
};

// What the phone's Facebook app would answer, set by whoever stands for it, and what it was
// asked (without any token). Answers come at once unless held; then they wait for
// AnswerPending, in the order asked.
class FacebookSdkStore {
public:
    static FacebookSdkStore& Shared();

    // The signed-in Facebook user the app holds; absent when nobody is signed in.
    std::optional<FacebookLoginNode> session;
    // What the next login dialog answers: the record it signs in with (absent: cancelled) or
    // an error text.
    std::optional<FacebookLoginNode> loginAnswer;
    std::optional<std::string> loginError;
    // What the request dialog answers: the new request's id, or cancelled.
    std::optional<std::string> dialogRequestId;
    bool holdInitialization = false;
    bool holdLogins = false;

    // "Initialize", "ActivateApp", "LoginWithReadPermissions public_profile,user_friends",
    // "Logout", "LogAppEvent <name>", "SetAdvertiserIDCollectionEnabled true", "ShowRequestDialog <title>".
    std::vector<std::string> calls;

    void Reset();
    void AnswerPending();
    size_t pendingCount() const { return pending_.size(); }

private:
    friend class FacebookWrapper;
    void Answer(bool hold, std::function<void()> answer);
    std::vector<std::function<void()>> pending_;
};

class FacebookWrapper final : public IFacebookWrapper {
public:
    using ClientSource = std::function<std::shared_ptr<engine::IHttpClient>()>;
    static constexpr const char* LOCALE = "en_US";

    // `graphBaseUrl` without a trailing "/" (it is dropped if given).
    FacebookWrapper(std::string applicationId, std::string graphBaseUrl, ClientSource client,
                    FacebookSdkStore* store = &FacebookSdkStore::Shared());
    ~FacebookWrapper() override;

    std::string applicationId;
    // The SDK's own logging stays off.
    bool logging = false;

    const std::string& appId() const override { return applicationId; }
    bool isInitialized() const override { return initialized_; }
    bool isSessionValid() const override { return store_->session.has_value(); }
    void ActivateApp() override;
    void Initialize(std::function<void()> onInitComplete) override;
    void LogAppEvent(const std::string& eventName, const std::map<std::string, std::string>& parameters) override;
    void SetAdvertiserIDCollectionEnabled(bool enabled) override;
    void SetAdvertiserTrackingEnabled(bool enabled) override;
    void LoginWithReadPermissions(ResultCallback callback) override;
    void LoginWithReadPermissions(const std::vector<std::string>& permissions, ResultCallback callback) override;
    void LoginWithPublishPermissions(const std::vector<std::string>& permissions, ResultCallback callback) override;
    void Logout() override;
    void GraphAPI(const std::string& query, HttpMethod method, ResultCallback callback,
                  const FormData* formData) override;
    void GraphAPI(const std::string& query, HttpMethod method, ResultCallback callback,
                  const FacebookMultipartForm& formData) override;
    void ShowRequestDialog(const std::string& message, const std::optional<std::vector<std::string>>& to,
                           const std::optional<std::vector<std::string>>& filters,
                           const std::optional<std::vector<std::string>>& excludeIds,
                           std::optional<int32_t> maxRecipients, const std::string& data, const std::string& title,
                           DialogCallback callback, std::optional<FacebookOGActionType> actionType,
                           const std::string& objectId) override;

    const std::string& graphBaseUrl() const { return graphBaseUrl_; }
    // The Graph address of a path as passed ("/me?fields=..." or a bare request id).
    std::string GraphUrl(const std::string& query) const;

private:
    void Login(const char* kind, const std::vector<std::string>& permissions, ResultCallback callback);
    void Send(engine::HttpRequest request, ResultCallback callback);

    std::string graphBaseUrl_;
    ClientSource client_;
    FacebookSdkStore* store_;
    bool initialized_ = false;
    // The requests still running, each with the client it went to.
    std::vector<std::pair<std::weak_ptr<engine::IHttpClient>, std::uint64_t>> inFlight_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace brenmoor
