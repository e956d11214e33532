/*
 * Runs the Facebook sign-in from session events to a filled player profile. Login, logout, consent
 * and initialisation events enter through the constructor's subscriptions; a valid session leads
 * to Authenticate, which fetches the profile, stores it in the cache and preferences, and hands
 * the outcome to the base class. Success then loads the inbox, whose requests become gifts.
 * Answers from FacebookAccess may arrive late, so the handlers that touch this object first check
 * the shared alive_ flag.
 */
#include "social/facebook/FacebookSocialPlatformManager.h"

#include <charconv>

#include "data/items/LocalUser.h"
#include "data/saves/prefs/SocialPrefs.h"
#include "services/ads/AdPrivacyManager.h"
#include "social/facebook/FacebookAccess.h"
#include "social/platforms/SocialPlatformFactory.h"

namespace brenmoor {

namespace {

// Accepts only text that is a number from end to end: "12" gives 12 and "-3" gives -3, while
// "12a", "+5", " 5" and the overflowing "3000000000" give nothing.
std::optional<int32_t> DecimalInteger(const std::optional<std::string>& text) {
    if (!text || text->empty()) return std::nullopt;
    int32_t value = 0;
    const char* begin = text->data();
    const char* end = begin + text->size();
    auto [at, error] = std::from_chars(begin, end, value);
    if (error != std::errc() || at != end) return std::nullopt;
    return value;
}

}  // namespace

// Overwrites only the id and name; a field absent from the node becomes empty instead of keeping
// its old value.
void GameUser::Update(const FacebookUserNode& node) {
    uid = node.id.value_or("");
    name = node.first_name.value_or("");
}

FacebookSocialPlatformManager::FacebookSocialPlatformManager(IAdPrivacyManager* adPrivacyManager)
    : adPrivacyManager_(adPrivacyManager) {
    CreateMirror();
    // Subscribed before the sign-in below, so that an event raised during it is already heard.
    loginSubscription_ = FacebookAccess::loginEvent.Subscribe([this](bool isLoggedIn) { OnLoginEvent(isLoggedIn); });
    logoutSubscription_ = FacebookAccess::logoutEvent.Subscribe([this] { OnLogoutEvent(); });
    if (adPrivacyManager_ != nullptr)
        consentSubscription_ =
            adPrivacyManager_->ConsentChangedEvent().Subscribe([this](bool consented) { OnConsentChanged(consented); });
    // A layer that is ready is signed in to at once. Without a valid session Authenticate takes
    // its failure path, and a later login event starts it again.
    if (FacebookAccess::isInitialized())
        Authenticate(nullptr, nullptr);
    else
        // Kept: every later initialisation starts a sign-in too.
        initSubscription_ = FacebookAccess::initEvent.Subscribe([this] { OnInitialized(); });
}

// Pending callbacks hold their own share of the flag, so they can still read it after this object
// is gone and return without touching it.
FacebookSocialPlatformManager::~FacebookSocialPlatformManager() { *alive_ = false; }

// Ends the event handling only. alive_ stays true, so an answer already under way is still
// processed until the destructor runs.
void FacebookSocialPlatformManager::Destroy() {
    consentSubscription_.Unsubscribe();
    loginSubscription_.Unsubscribe();
    logoutSubscription_.Unsubscribe();
    initSubscription_.Unsubscribe();
}

// Without a session or a loaded profile there is nothing to compare, which counts as the same
// user. An absent id is compared as an empty one.
bool FacebookSocialPlatformManager::isDifferentLocalUser() const {
    if (!FacebookAccess::isSessionValid()) return false;
    std::shared_ptr<const FacebookUserNode> user = FacebookAccess::GetUser();
    if (!user) return false;
    return localGameUser().uid != user->id.value_or("");
}

// Answers before returning, with a fixed marker instead of the real token, which
// CreateLoginNodeImpl takes from the stored login. The pointer is to a local string, so a callback
// that needs the text later must copy it.
void FacebookSocialPlatformManager::GetAuthenticationToken(std::function<void(const std::string* token)> callback,
                                                           bool) {
    const std::string token = AUTHENTICATION_TOKEN;
    callback(&token);
}

// Ignores the token argument and builds a new node from the login FacebookAccess holds; null when
// there is none.
LoginNodePtr FacebookSocialPlatformManager::CreateLoginNodeImpl(const std::string&) {
    std::shared_ptr<const FacebookLoginNode> stored = FacebookAccess::GetLogin();
    if (!stored) return nullptr;
    auto node = std::make_shared<FacebookLoginNode>();
    node->user_id = stored->user_id;
    node->access_token = stored->access_token;
    node->expiration_timestamp = stored->expiration_timestamp;
    node->permissions = stored->permissions;
    return node;
}

std::optional<std::string> FacebookSocialPlatformManager::GetPlatformId(const LocalUser* user) const {
    return PlatformIdOf(user, name());
}

void FacebookSocialPlatformManager::SetPlatformId(LocalUser* user) {
    if (std::string* field = PlatformIdField(user, name())) *field = localGameUser().uid;
}

// Without a loaded profile the previous values stay as they are.
void FacebookSocialPlatformManager::PopulateLocalGameUser() {
    std::shared_ptr<const FacebookUserNode> user = FacebookAccess::GetUser();
    if (!user) return;
    LocalGameUser& local = mutableLocalGameUser();
    local.name = user->first_name.value_or("");
    local.uid = user->id.value_or("");
    local.profileImageUrl = user->PictureUrl();
}

void FacebookSocialPlatformManager::OnLoginEvent(bool isLoggedIn) {
    // While Authenticate waits for the profile, a login event must not start a second run that
    // would clear the cache again.
    if (isLoggedIn && !isAuthenticating_) Authenticate(nullptr, nullptr);
}

void FacebookSocialPlatformManager::OnLogoutEvent() {
    // The qualified call matters: this class's own Logout only asks FacebookAccess to log out, and
    // the local state is reset here once the event arrives.
    SocialPlatformManager::Logout();
    userCache_->Clear();
}

void FacebookSocialPlatformManager::OnConsentChanged(bool consented) {
    FacebookAccess::SetPersonalisedAdsConsent(consented);
}

void FacebookSocialPlatformManager::Authenticate(Callback onSuccess, Callback onError) {
    if (!FacebookAccess::isSessionValid()) {
        OnAuthenticatedFailure(std::move(onError));
        return;
    }
    // Profiles cached under an earlier session are dropped before the new one is stored.
    userCache_->Clear();
    isAuthenticating_ = true;
    isFriendsLoading(true);
    // The response type is ignored: what decides between success and failure is whether
    // FacebookAccess has a user afterwards.
    FacebookAccess::QueryBasicInfo([this, alive = alive_, onSuccess = std::move(onSuccess),
                                    onError = std::move(onError)](FacebookResponseType) mutable {
        if (!*alive) return;
        std::shared_ptr<const FacebookUserNode> user = FacebookAccess::GetUser();
        if (user) {
            const std::string id = user->id.value_or("");
            userCache_->Store(id, std::make_shared<FacebookUserInfo>(*user));
            // Only ids the Graph hands out name a preference key.
            if (IsFacebookUserId(id)) SocialPrefs::SetFacebookLocalUserNode(*user);
        }
        // Cleared before the outcome is reported, so that a login event raised by a callback is
        // not ignored by OnLoginEvent.
        isAuthenticating_ = false;
        if (user)
            OnAuthenticatedSuccess(std::move(onSuccess), std::move(onError));
        else
            OnAuthenticatedFailure(std::move(onError));
    });
}

void FacebookSocialPlatformManager::OnAuthenticatedSuccess(Callback onSuccess, Callback onError) {
    SocialPlatformManager::OnAuthenticatedSuccess(std::move(onSuccess), std::move(onError));
    LoadInbox();
}

// Success here means only that the login went through. The profile is not fetched by this method;
// that is the work of Authenticate, which OnLoginEvent starts.
void FacebookSocialPlatformManager::Login(Callback onSuccess, ErrorCallback onError) {
    FacebookAccess::LoginWithReadPermissions(
        {FacebookPermissionType::public_profile, FacebookPermissionType::user_friends},
        [onSuccess = std::move(onSuccess), onError = std::move(onError)](bool success,
                                                                         const std::optional<std::string>& error) {
            if (success) {
                if (onSuccess) onSuccess();
            } else if (onError) {
                onError(error.value_or(""));
            }
        });
}

void FacebookSocialPlatformManager::Logout() { FacebookAccess::Logout(); }

void FacebookSocialPlatformManager::LoadInbox() {
    FacebookAccess::GetRequests([this, alive = alive_](FacebookResponseType type,
                                                       std::shared_ptr<FacebookRequestsNode> requests) {
        if (*alive) OnFacebookInboxLoaded(type, requests);
    });
}

// A successful answer replaces the whole gift list, with an empty one if nothing usable came; a
// failed answer keeps the old gifts. The event fires either way.
void FacebookSocialPlatformManager::OnFacebookInboxLoaded(FacebookResponseType responseType,
                                                          const std::shared_ptr<FacebookRequestsNode>& requests) {
    if (responseType == FacebookResponseType::SUCCESS) {
        std::vector<Gift> gifts;
        if (requests && requests->data)
            for (const auto& request : *requests->data) {
                if (!request || !request->from) continue;
                // The request's data must be the item id alone: "7" becomes item 7, while "7
                // coins" or no data skips the request.
                const std::optional<int32_t> itemId = DecimalInteger(request->data);
                if (!itemId) continue;
                // A request or sender id that is no Graph id could not be deleted or shown.
                if (!IsFacebookRequestId(request->id.value_or("")) || !IsFacebookUserId(request->from->id.value_or("")))
                    continue;
                Gift gift;
                gift.id = request->id.value_or("");
                gift.sender = CreateGameUserFromUserNode(*request->from);
                gift.itemId = *itemId;
                gifts.push_back(std::move(gift));
            }
        mutableLocalGameUser().gifts = std::move(gifts);
    }
    inboxLoadedEvent.Invoke(responseType == FacebookResponseType::SUCCESS);
}

// Without the friends permission nothing is requested, yet the event still fires with false so
// that listeners do not wait forever.
void FacebookSocialPlatformManager::LoadFriends() {
    if (!FacebookAccess::HasPermission(FacebookPermissionType::user_friends)) {
        isFriendsLoading(false);
        isFriendsLoaded(false);
        FriendsLoadedEvent.Invoke(false);
        return;
    }
    isFriendsLoading(true);
    FacebookAccess::GetFriends(
        [this, alive = alive_](FacebookResponseType type, std::shared_ptr<FacebookFriendsNode> friends) {
            if (*alive) OnFacebookFriendsLoaded(type, friends);
        },
        FRIENDS_LIMIT);
}

// Merges the answer into the known friends: existing ones are updated, new ones added, and a
// friend missing from the answer is not removed. Success without any data still counts as loaded.
void FacebookSocialPlatformManager::OnFacebookFriendsLoaded(FacebookResponseType responseType,
                                                            const std::shared_ptr<FacebookFriendsNode>& friends) {
    if (responseType == FacebookResponseType::SUCCESS && friends && friends->data) {
        LocalGameUser& local = mutableLocalGameUser();
        for (const auto& node : *friends->data) {
            if (!node) continue;
            const std::string id = node->id.value_or("");
            if (!IsFacebookUserId(id)) continue;
            userCache_->Store(id, std::make_shared<FacebookUserInfo>(*node));
            // Points into the friends list, so it may only be used until that list changes; each
            // pass searches afresh.
            GameUser* known = nullptr;
            for (GameUser& user : local.friends)
                if (user.uid == id) {
                    known = &user;
                    break;
                }
            if (known != nullptr)
                known->Update(*node);
            else
                local.TryToAddFriend(CreateGameUserFromUserNode(*node));
        }
    }
    OnFriendsLoaded(responseType == FacebookResponseType::SUCCESS);
}

FacebookUserCache::RequestHandle FacebookSocialPlatformManager::GetUserInfo(const std::string& id,
                                                                            FacebookUserCache::Callback callback) {
    return userCache_->Get(id, std::move(callback));
}

bool FacebookSocialPlatformManager::IsFriend(const std::string& facebookId) const {
    return localGameUser().GetFriend(facebookId) != nullptr;
}

void FacebookSocialPlatformManager::TrimUserCache(const LocalUser* localUser) {
    // An entry expires one time-to-live after it was stored, so its age is read from its expiry.
    // With two days to live, at 12:20 the threshold is 12:05 two days ahead: a profile stored at
    // 12:00 falls before it and goes, one stored at 12:10 stays.
    const DateTime threshold =
        userCache_->LocalNow().Add(userCache_->timeToLive()).Add(TimeSpan::FromMinutes(-TRIM_KEEP_MINUTES));
    const std::string own = GetPlatformId(localUser).value_or("");
    userCache_->Trim([&](const std::string& id, const CacheData<FacebookUserInfoPtr>& entry) {
        return !IsFriend(id) && entry.expirationTime.ticks < threshold.ticks && id != own;
    });
}

// Serves both friends and gift senders, so both are marked as app users.
GameUser FacebookSocialPlatformManager::CreateGameUserFromUserNode(const FacebookUserNode& node) {
    GameUser user;
    user.uid = node.id.value_or("");
    user.name = node.first_name.value_or("");
    user.isAppUser = true;
    return user;
}

}  // namespace brenmoor
