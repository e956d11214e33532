#pragma once
// Posts one item to the signed-in player's timeline: a feed post with a link, a photo, or an
// Open Graph story. A poster first makes sure a login with the publish permission exists
// (logging the player in when it may), posts, then reports one result to its caller, logging
// out and in again once when Facebook rejects the token. A poster lives until it reports.
// Also the debugging logger of parsed JSON results. Main thread only.
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "social/facebook/FacebookAccess.h"

namespace brenmoor {

class FacebookPoster : public std::enable_shared_from_this<FacebookPoster> {
public:
    using Completion = std::function<void(FacebookResponseType)>;
    static const std::vector<FacebookPermissionType> REQUIRED_PUBLISH_PERMISSIONS;

    virtual ~FacebookPoster() = default;

    int32_t loginRetryCount = 1;
    bool provideLogin = false;
    Completion onCompletion;

    // The posters still running (each keeps itself until it reports).
    static size_t runningCount();

protected:
    FacebookPoster(bool provideLogin, Completion onCompletion);
    void Start();
    void Login();
    void OnLoginEvent(bool success);
    virtual void OnLoggedIn() { Post(); }
    virtual void Post() = 0;
    void OnPost(const SocialResult& result);
    void Complete(FacebookResponseType type);
    // Ends the poster's life with one report to the caller.
    void Finish(FacebookResponseType type);

private:
    engine::Subscription loginSubscription_;
};

class FacebookFeedPoster final : public FacebookPoster {
public:
    // Localisation identifiers; absent ones are left out of the post.
    static void Post(std::optional<std::string> message, std::optional<std::string> link,
                     std::optional<std::string> linkName, std::optional<std::string> linkToImage,
                     std::optional<std::string> caption, std::optional<std::string> description,
                     Completion onCompletion);

    std::optional<std::string> message, link, linkName, linkToImage, caption, description;
    // The form of the post (what Post sends).
    FacebookAccess::FormData BuildForm() const;

    explicit FacebookFeedPoster(Completion onCompletion) : FacebookPoster(true, std::move(onCompletion)) {}

protected:
    void OnLoggedIn() override;
    void Post() override;

private:
    void OnGetUserIdComplete(FacebookResponseType type);
};

class FacebookImagePoster final : public FacebookPoster {
public:
    static void Post(std::optional<std::string> image, std::optional<std::string> message, Completion completionHandler);

    std::optional<std::string> image;
    std::optional<std::string> message;

    explicit FacebookImagePoster(Completion onCompletion) : FacebookPoster(true, std::move(onCompletion)) {}

protected:
    void Post() override;
};

class IFacebookOpenGraphStory {
public:
    virtual ~IFacebookOpenGraphStory() = default;
    virtual std::string objectId() const = 0;
    virtual bool explicitAction() const = 0;
    virtual std::string action() const = 0;
    virtual std::string objectType() const = 0;
};

class FacebookOpenGraphStoryPoster final : public FacebookPoster {
public:
    static constexpr const char* APP_NAMESPACE = "brenmoor";
    static void Post(std::shared_ptr<IFacebookOpenGraphStory> story, Completion completionHandler, bool provideLogin,
                     std::map<std::string, std::string> parameters);

    std::shared_ptr<IFacebookOpenGraphStory> story;
    std::map<std::string, std::string> parameters;

    FacebookOpenGraphStoryPoster(bool provideLogin, Completion onCompletion)
        : FacebookPoster(provideLogin, std::move(onCompletion)) {}

protected:
    void Post() override;
};

// Writes a parsed JSON result (nested maps and lists) to the log.
class FacebookResultLogger {
public:
    using Map = std::map<std::string, std::any>;
    using List = std::vector<std::any>;
    static constexpr const char* SEPARATOR = "\n--------------------\n";

    static void logObject(const std::any& object);
    static void logHashtable(const Map& map);
    static void logArraylist(const List& list);
    static void addHashtableToString(std::string& builder, const Map& map);
    static void addArraylistToString(std::string& builder, const List& list);
    // Where the texts go (the engine log unless set).
    static std::function<void(const std::string&)>& sink();
};

}  // namespace brenmoor
