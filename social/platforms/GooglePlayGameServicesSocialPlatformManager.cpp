#include "social/platforms/GooglePlayGameServicesSocialPlatformManager.h"

#include "core/app/IGameActionQueue.h"
#include "social/platforms/RemoteAchievements.h"
#include "social/platforms/SocialPlatformFactory.h"
#include "ui/menus/MenuGameActions.h"

namespace brenmoor {

GooglePlayGameServicesSocialPlatformManager::GooglePlayGameServicesSocialPlatformManager(
    IGameActionQueue* gameActionQueue, GooglePlayGamesPlatform* platform)
    : gameActionQueue_(gameActionQueue), platform_(platform) {
    CreateMirror();
    platform_->debugLogging = true;
    platform_->Activate();
    Authenticate(nullptr, nullptr);
}

GooglePlayGameServicesSocialPlatformManager::~GooglePlayGameServicesSocialPlatformManager() { *alive_ = false; }

std::unique_ptr<IRemoteAchievements> GooglePlayGameServicesSocialPlatformManager::CreateRemoteAchievements() {
    return std::make_unique<GooglePlayGameServicesRemoteAchievements>();
}

bool GooglePlayGameServicesSocialPlatformManager::isDifferentLocalUser() const {
    // The local player exists once the plugin is the engine's social platform.
    if (!platform_->activated) return false;
    return localGameUser().uid != platform_->localPlayer.id;
}

void GooglePlayGameServicesSocialPlatformManager::Authenticate(Callback onSuccess, Callback onError) {
    finishedAuthenticating(false);
    platform_->Authenticate([this, alive = alive_, onSuccess, onError](bool success) {
        if (!*alive) return;
        callbackUsed_ = true;
        if (success)
            OnAuthenticatedSuccess(onSuccess, onError);
        else
            OnAuthenticatedFailure(onError);
    });
    // A platform that answers later is reported as failed now; its answer still counts.
    if (!callbackUsed_) {
        OnAuthenticatedFailure(onError);
        callbackUsed_ = false;
    }
}

void GooglePlayGameServicesSocialPlatformManager::ByPassOnAuthenticated(bool success, Callback onSuccess,
                                                                        Callback onError) {
    if (success)
        OnAuthenticatedSuccess(std::move(onSuccess), std::move(onError));
    else
        OnAuthenticatedFailure(std::move(onError));
    callbackUsed_ = false;
}

void GooglePlayGameServicesSocialPlatformManager::GetAuthenticationToken(
    std::function<void(const std::string* token)> callback, bool) {
    platform_->RequestServerSideAccess(true, [alive = alive_, callback = std::move(callback)](const std::string& code) {
        if (*alive && callback) callback(&code);
    });
}

LoginNodePtr GooglePlayGameServicesSocialPlatformManager::CreateLoginNodeImpl(const std::string& authenticationToken) {
    auto node = std::make_shared<GooglePlayLoginNode>();
    node->authCode = authenticationToken;
    node->googleId = localGameUser().uid;
    return node;
}

std::optional<std::string> GooglePlayGameServicesSocialPlatformManager::GetPlatformId(const LocalUser* user) const {
    return PlatformIdOf(user, name());
}

void GooglePlayGameServicesSocialPlatformManager::SetPlatformId(LocalUser* user) {
    if (std::string* field = PlatformIdField(user, name())) *field = localGameUser().uid;
}

void GooglePlayGameServicesSocialPlatformManager::PopulateLocalGameUser() {
    LocalGameUser& user = mutableLocalGameUser();
    user.name = platform_->localPlayer.userName;
    user.uid = platform_->localPlayer.id;
    user.profileImage = platform_->localPlayer.image;
    // The friend counters stay as they are.
    user.friends.clear();
}

void GooglePlayGameServicesSocialPlatformManager::Login(Callback onSuccess, ErrorCallback) {
    if (gameActionQueue_ != nullptr)
        gameActionQueue_->EnqueueGameAction(std::make_shared<ShowGooglePlayUnavailableAction>("GooglePlayLoginTip"));
    if (onSuccess) onSuccess();
}

void GooglePlayGameServicesSocialPlatformManager::LoadUsers(const std::vector<std::string>& userIds,
                                                            std::function<void(const std::vector<GameUser>&)> callback) {
    platform_->LoadUsers(userIds, std::move(callback));
}

void GooglePlayGameServicesSocialPlatformManager::Logout() {
    if (gameActionQueue_ != nullptr)
        gameActionQueue_->EnqueueGameAction(std::make_shared<ShowGooglePlayUnavailableAction>("GooglePlayLogoutTip"));
}

}  // namespace brenmoor
