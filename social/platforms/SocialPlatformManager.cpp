/*
 * Runs the sign-in sequence the platforms share and holds its state. A successful platform sign-in
 * fills the game user, loads the achievement mirror for a new user, starts friends and
 * leaderboards and then asks for a token; the sign-in completes only when that token yields a
 * login node with a platform id. Otherwise the manager logs out. Replacing the game user, on
 * logout or a change of user, ends the weak handles to the old one.
 */
#include "social/platforms/SocialPlatformManager.h"

#include "data/items/LocalUser.h"
#include "meta/achievements/IRemoteAchievements.h"

namespace brenmoor {

// The result points into the friends vector, so adding a friend can invalidate it.
const GameUser* LocalGameUser::GetFriend(const std::string& id) const {
    for (const GameUser& user : friends)
        if (user.uid == id) return &user;
    return nullptr;
}

// App users and other friends have separate caps, so one full group does not shut out the other. A
// friend over the cap is dropped silently, and duplicates are not looked for.
void LocalGameUser::TryToAddFriend(const GameUser& newFriend) {
    if (newFriend.isAppUser) {
        if (playingFriendCount > MAX_PLAYING_FRIEND_COUNT - 1) return;
        friends.push_back(newFriend);
        ++playingFriendCount;
    } else {
        if (nonplayingFriendCount > MAX_NONPLAYING_FRIEND_COUNT - 1) return;
        friends.push_back(newFriend);
        ++nonplayingFriendCount;
    }
}

SocialPlatformManager::SocialPlatformManager() : localGameUser_(std::make_shared<LocalGameUser>()) {}

SocialPlatformManager::~SocialPlatformManager() { *alive_ = false; }

void SocialPlatformManager::CreateMirror() { remoteAchievements_ = CreateRemoteAchievements(); }

void SocialPlatformManager::Login(Callback onSuccess, ErrorCallback onError) {
    Authenticate(std::move(onSuccess), [onError = std::move(onError)] {
        if (onError) onError("Unknown Error");
    });
}

bool SocialPlatformManager::IsLinked(const LocalUser* user) const {
    const std::optional<std::string> id = GetPlatformId(user);
    return id && !id->empty();
}

bool SocialPlatformManager::IsAuthenticatedAndLinked(const LocalUser* user) const {
    if (!authenticated()) return false;
    const std::optional<std::string> id = GetPlatformId(user);
    // Having an id is not enough: a user linked to "A" while the platform is signed in as "B" is
    // linked, but not to this sign-in.
    return id && !id->empty() && *id == localGameUser_->uid;
}

std::vector<std::string> SocialPlatformManager::GetFriendIds() const {
    std::vector<std::string> ids;
    ids.reserve(localGameUser_->friends.size());
    for (const GameUser& user : localGameUser_->friends) ids.push_back(user.uid);
    return ids;
}

LoginNodePtr SocialPlatformManager::CreateLoginNode(const std::string* token) {
    if (!IsValidAuthenticationToken(token)) return nullptr;
    return CreateLoginNodeImpl(*token);
}

void SocialPlatformManager::OnAuthenticated(bool success, Callback onSuccess, Callback onError) {
    if (success)
        OnAuthenticatedSuccess(std::move(onSuccess), std::move(onError));
    else
        OnAuthenticatedFailure(std::move(onError));
}

void SocialPlatformManager::OnAuthenticatedSuccess(Callback onSuccess, Callback onError) {
    // Both taken before anything changes.
    const bool noUser = localGameUser_->uid.empty();
    // On a first sign-in the empty user object is kept and filled, so handles given out earlier
    // stay valid; only a change of user replaces it.
    const bool differentUser = isDifferentLocalUser();
    // The previous platform user's friends and gifts go with it.
    if (differentUser && !noUser) localGameUser_ = std::make_shared<LocalGameUser>();
    PopulateLocalGameUser();
    // The same user signing in again keeps the progress already loaded.
    if ((noUser || differentUser) && remoteAchievements_) {
        IRemoteAchievements* mirror = remoteAchievements_.get();
        // Subscribed before the load, because a mirror may answer inside the call, as
        // NullRemoteAchievements does.
        mirrorLoaded_ = mirror->achievementsLoaded.Subscribe(
            [this](bool loaded, IRemoteAchievements* source) { OnRemoteAchievementsLoaded(loaded, source); });
        mirror->LoadAchievements(localGameUser_->uid);
    }
    // Set before the friends load: OnFriendsLoaded counts a success only while authenticated, so
    // an immediate answer would otherwise be lost.
    authenticated_ = true;
    LoadFriends();
    LoadLeaderboards();
    GetAuthenticationToken(
        [this, alive = alive_, onSuccess = std::move(onSuccess),
         onError = std::move(onError)](const std::string* token) {
            if (!*alive) return;
            LoginNodePtr node = IsValidAuthenticationToken(token) ? CreateLoginNodeImpl(*token) : nullptr;
            if (node && !node->platformId().empty()) {
                loginNode_ = node;
                finishedAuthenticating_ = true;
                // The node and the finished flag are in place before the event and the callback,
                // so handlers can read them from the manager.
                AuthenticationEvent.Invoke(authenticated(), loginNode_);
                if (onSuccess) onSuccess();
                return;
            }
            // No usable credential: the platform's own sign-out runs.
            Logout();
            if (onError) onError();
        },
        false);
}

void SocialPlatformManager::OnAuthenticatedFailure(Callback onError) {
    isFriendsLoading_ = false;
    isFriendsLoaded_ = false;
    // Listeners waiting for friends are answered too, as no friends load follows a failed sign-in.
    FriendsLoadedEvent.Invoke(false);
    loginNode_.reset();
    finishedAuthenticating_ = true;
    AuthenticationEvent.Invoke(false, loginNode_);
    if (onError) onError();
}

void SocialPlatformManager::Logout() {
    authenticated_ = false;
    finishedAuthenticating_ = true;
    // The new user's empty uid makes the next sign-in count as a first one, so the mirror loads
    // again even for the same person.
    localGameUser_ = std::make_shared<LocalGameUser>();
    isFriendsLoaded_ = false;
    LogoutEvent.Invoke(name());
}

void SocialPlatformManager::OnFriendsLoaded(bool success) {
    isFriendsLoading_ = false;
    // A success that arrives after a logout counts as not loaded, and listeners hear that combined
    // result.
    isFriendsLoaded_ = success && authenticated();
    FriendsLoadedEvent.Invoke(isFriendsLoaded_);
}

void SocialPlatformManager::OnRemoteAchievementsLoaded(bool success, IRemoteAchievements* source) {
    (void)source;
    // Ends the manager's interest in this load, so loads others start on the mirror later are not
    // announced here.
    mirrorLoaded_.Unsubscribe();
    remoteAchievementsLoadedEvent.Invoke(success);
    remoteAchievementsLoadedEvent.Clear();
}

}  // namespace brenmoor
