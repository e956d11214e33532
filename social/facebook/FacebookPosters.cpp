/*
 * Posts a feed entry, a photo or an Open Graph story to the player's Facebook account, and
 * separately turns nested result values into log text. Start checks the session and the publish
 * permission, logs in if needed and moves on through OnLoggedIn; the answer to a post returns
 * through OnPost and Complete to Finish. Callbacks hold weak pointers, so the shared running set
 * is what keeps a poster alive until Finish removes it and reports the outcome. An OAUTH_ERROR can
 * lead back into Login while retries remain.
 */
#include "social/facebook/FacebookPosters.h"

#include <set>

#include "core/localization/ILocalization.h"
#include "engine/Log.h"

namespace brenmoor {

namespace {

std::set<std::shared_ptr<FacebookPoster>>& Running() {
    static std::set<std::shared_ptr<FacebookPoster>> running;
    return running;
}

std::string Translate(const std::string& identifier) {
    ILocalization* localization = ILocalization::instance();
    return localization != nullptr ? localization->GetWithReplacementTokens(identifier) : identifier;
}

}  // namespace

const std::vector<FacebookPermissionType> FacebookPoster::REQUIRED_PUBLISH_PERMISSIONS = {
    FacebookPermissionType::publish_actions};

size_t FacebookPoster::runningCount() { return Running().size(); }

FacebookPoster::FacebookPoster(bool provideLogin, Completion onCompletion)
    : provideLogin(provideLogin), onCompletion(std::move(onCompletion)) {}

// shared_from_this needs an owning shared_ptr, hence the make_shared in each static Post.
// Registration comes first because Login can reach Finish before it returns, and Finish must find
// the entry to erase.
void FacebookPoster::Start() {
    Running().insert(shared_from_this());
    if (FacebookAccess::isSessionValid() && FacebookAccess::HasPermissions(REQUIRED_PUBLISH_PERMISSIONS))
        OnLoggedIn();
    else
        Login();
}

void FacebookPoster::Login() {
    if (!provideLogin) {
        Complete(FacebookResponseType::ERROR);
        return;
    }
    std::weak_ptr<FacebookPoster> weak = weak_from_this();
    // Subscribed before the request so that an event raised during the call is not missed. The
    // outcome is taken from loginEvent, which is why no callback is passed.
    loginSubscription_ = FacebookAccess::loginEvent.Subscribe([weak](bool success) {
        if (auto self = weak.lock()) self->OnLoginEvent(success);
    });
    FacebookAccess::EnsurePublishPermissions(REQUIRED_PUBLISH_PERMISSIONS, nullptr);
}

void FacebookPoster::OnLoginEvent(bool success) {
    loginSubscription_.Unsubscribe();
    if (success) {
        // Both refreshes are started without a callback, and posting goes ahead whatever their
        // outcome.
        FacebookAccess::QueryBasicInfo(nullptr);
        FacebookAccess::QueryPermissions(nullptr);
        OnLoggedIn();
        return;
    }
    // A refused login ends the poster; the caller hears ERROR rather than nothing.
    Finish(FacebookResponseType::ERROR);
}

void FacebookPoster::OnPost(const SocialResult& result) { Complete(FacebookAccess::GetResponseType(result)); }

// Decides whether a result is final. Success is, and so is every result of a poster that may not
// log in, which is passed on unchanged; otherwise OAUTH_ERROR logs out and may log in again, and
// other failures become ERROR.
void FacebookPoster::Complete(FacebookResponseType type) {
    if (type == FacebookResponseType::SUCCESS || !provideLogin) {
        Finish(type);
        return;
    }
    if (type == FacebookResponseType::OAUTH_ERROR) {
        FacebookAccess::Logout();
        // Tested before the decrement: a count of 1 allows one more login, and the next
        // OAUTH_ERROR sees 0 and ends the poster.
        const bool mayRetry = loginRetryCount > 0;
        --loginRetryCount;
        if (mayRetry)
            Login();
        else
            Finish(FacebookResponseType::OAUTH_ERROR);
        return;
    }
    // ERROR or DIDNT_SEND: the post failed; reported as ERROR.
    Finish(FacebookResponseType::ERROR);
}

void FacebookPoster::Finish(FacebookResponseType type) {
    loginSubscription_.Unsubscribe();
    // Erasing may drop the last other reference to this object, so keep holds it until the
    // function returns.
    std::shared_ptr<FacebookPoster> keep = shared_from_this();
    Running().erase(keep);
    // Moved out and cleared before the call, so a callback that leads back here cannot run twice;
    // by then the poster has also left runningCount.
    Completion completion = std::move(onCompletion);
    onCompletion = nullptr;
    if (completion) completion(type);
}

// ---- feed ----

void FacebookFeedPoster::Post(std::optional<std::string> message, std::optional<std::string> link,
                              std::optional<std::string> linkName, std::optional<std::string> linkToImage,
                              std::optional<std::string> caption, std::optional<std::string> description,
                              Completion onCompletion) {
    auto poster = std::make_shared<FacebookFeedPoster>(std::move(onCompletion));
    poster->message = std::move(message);
    poster->link = std::move(link);
    poster->linkName = std::move(linkName);
    poster->linkToImage = std::move(linkToImage);
    poster->caption = std::move(caption);
    poster->description = std::move(description);
    poster->Start();
}

void FacebookFeedPoster::OnLoggedIn() {
    // BuildForm takes the player's first name from the cached profile, so a missing profile is
    // fetched first.
    if (FacebookAccess::HasBasicInfo()) {
        Post();
        return;
    }
    std::weak_ptr<FacebookPoster> weak = weak_from_this();
    FacebookAccess::QueryBasicInfo([weak](FacebookResponseType type) {
        if (auto self = weak.lock()) static_cast<FacebookFeedPoster*>(self.get())->OnGetUserIdComplete(type);
    });
}

// The cache, not the reported type, decides whether to post: a profile that arrived by another
// route, such as the refresh in OnLoginEvent, is enough.
void FacebookFeedPoster::OnGetUserIdComplete(FacebookResponseType type) {
    if (FacebookAccess::HasBasicInfo())
        Post();
    else
        Complete(type);
}

// Absent fields are left out, while a present but empty one still gets its key. Each text is
// looked up as a localisation identifier, or sent as it stands when there is no localisation.
FacebookAccess::FormData FacebookFeedPoster::BuildForm() const {
    ILocalization* localization = ILocalization::instance();
    std::shared_ptr<const FacebookUserNode> user = FacebookAccess::GetUser();
    FacebookAccess::FormData form;
    const std::pair<const std::optional<std::string>*, const char*> fields[] = {
        {&message, "message"}, {&link, "link"},       {&linkName, "name"},
        {&linkToImage, "picture"}, {&caption, "caption"}, {&description, "description"}};
    for (const auto& [field, key] : fields) {
        if (!field->has_value()) continue;
        // The token table is cleared by each use: set just before the text that uses it.
        if (localization != nullptr)
            localization->SetReplacementToken("name", user ? user->first_name.value_or("") : std::string());
        form[key] = Translate(**field);
    }
    return form;
}

void FacebookFeedPoster::Post() {
    const FacebookAccess::FormData form = BuildForm();
    std::weak_ptr<FacebookPoster> weak = weak_from_this();
    FacebookAccess::Query(
        "/me/feed", HttpMethod::POST,
        [weak](const SocialResult& result) {
            // The cast holds because the weak pointer came from this very object; an answer
            // arriving after the poster has gone is dropped.
            if (auto self = weak.lock()) static_cast<FacebookFeedPoster*>(self.get())->OnPost(result);
        },
        &form);
}

// ---- image ----

void FacebookImagePoster::Post(std::optional<std::string> image, std::optional<std::string> message,
                               Completion completionHandler) {
    auto poster = std::make_shared<FacebookImagePoster>(std::move(completionHandler));
    poster->image = std::move(image);
    poster->message = std::move(message);
    poster->Start();
}

void FacebookImagePoster::Post() {
    // The multipart form selects the other Query overload, since the image is binary. Unlike the
    // feed's texts, the message is not translated.
    FacebookMultipartForm form;
    if (image) form.AddBinaryData("source", *image);
    if (message) form.AddField("message", *message);
    std::weak_ptr<FacebookPoster> weak = weak_from_this();
    FacebookAccess::Query(
        "/me/photos", HttpMethod::POST,
        [weak](const SocialResult& result) {
            if (auto self = weak.lock()) static_cast<FacebookImagePoster*>(self.get())->OnPost(result);
        },
        form);
}

// ---- Open Graph story ----

void FacebookOpenGraphStoryPoster::Post(std::shared_ptr<IFacebookOpenGraphStory> story, Completion completionHandler,
                                        bool provideLogin, std::map<std::string, std::string> parameters) {
    // The caller chooses here whether a login may be attempted; with false, a missing session or
    // permission ends in ERROR at once.
    auto poster = std::make_shared<FacebookOpenGraphStoryPoster>(provideLogin, std::move(completionHandler));
    poster->story = std::move(story);
    poster->parameters = std::move(parameters);
    poster->Start();
}

void FacebookOpenGraphStoryPoster::Post() {
    // Starts from a copy of the caller's parameters; the story's entries are written afterwards
    // and win over equal keys. An objectType of "level" with objectId "7" adds level=7.
    FacebookAccess::FormData form = parameters;
    if (story) {
        form[story->objectType()] = story->objectId();
        if (story->explicitAction()) form["fb:explicitly_shared"] = "true";
    }
    const std::string path = std::string("/me/") + APP_NAMESPACE + ":" + (story ? story->action() : std::string());
    std::weak_ptr<FacebookPoster> weak = weak_from_this();
    FacebookAccess::Query(
        path, HttpMethod::POST,
        [weak](const SocialResult& result) {
            if (auto self = weak.lock()) static_cast<FacebookOpenGraphStoryPoster*>(self.get())->OnPost(result);
        },
        &form);
}

// ---- result logger ----

std::function<void(const std::string&)>& FacebookResultLogger::sink() {
    static std::function<void(const std::string&)> sink;
    return sink;
}

namespace {

void Emit(const std::string& text) {
    if (FacebookResultLogger::sink())
        FacebookResultLogger::sink()(text);
    else
        engine::Log::Info(text);
}

// any_cast matches the exact stored type without converting, so a float or an unsigned int yields
// empty text. A double gets six decimals: 1.5 becomes "1.500000".
std::string ValueText(const std::any& value) {
    if (const auto* text = std::any_cast<std::string>(&value)) return *text;
    if (const auto* text = std::any_cast<const char*>(&value)) return *text;
    if (const auto* number = std::any_cast<int>(&value)) return std::to_string(*number);
    if (const auto* number = std::any_cast<long long>(&value)) return std::to_string(*number);
    if (const auto* number = std::any_cast<double>(&value)) return std::to_string(*number);
    if (const auto* flag = std::any_cast<bool>(&value)) return *flag ? "True" : "False";
    return std::string();
}

}  // namespace

void FacebookResultLogger::logObject(const std::any& object) {
    if (const auto* list = std::any_cast<List>(&object))
        logArraylist(*list);
    else if (const auto* map = std::any_cast<Map>(&object))
        logHashtable(*map);
    else
        Emit("result is not a hashtable or arraylist");
}

void FacebookResultLogger::logHashtable(const Map& map) {
    std::string text;
    addHashtableToString(text, map);
    Emit(text);
}

void FacebookResultLogger::logArraylist(const List& list) {
    std::string text;
    for (const std::any& element : list) {
        // An element that is not a Map adds only the separator.
        if (const auto* map = std::any_cast<Map>(&element)) addHashtableToString(text, *map);
        text += SEPARATOR;
    }
    Emit(text);
}

// Flattens nested maps with no line break after the outer key: {"a": {"b": 1}} becomes "a: b: 1"
// and a newline.
void FacebookResultLogger::addHashtableToString(std::string& builder, const Map& map) {
    for (const auto& [key, value] : map) {
        if (const auto* nested = std::any_cast<Map>(&value)) {
            builder += key + ": ";
            addHashtableToString(builder, *nested);
        } else if (const auto* list = std::any_cast<List>(&value)) {
            builder += key + ": ";
            addArraylistToString(builder, *list);
        } else {
            builder += key + ": " + ValueText(value) + "\n";
        }
    }
}

// Appends to the caller's builder and then emits all of it, including text from before this list.
// A map holding one list is therefore logged twice: up to the end of the list here, then whole by
// logHashtable.
void FacebookResultLogger::addArraylistToString(std::string& builder, const List& list) {
    for (const std::any& element : list) {
        if (const auto* map = std::any_cast<Map>(&element))
            addHashtableToString(builder, *map);
        else if (const auto* nested = std::any_cast<List>(&element))
            addArraylistToString(builder, *nested);
        builder += SEPARATOR;
    }
    // Nested lists log their partial texts too.
    Emit(builder);
}

}  // namespace brenmoor
