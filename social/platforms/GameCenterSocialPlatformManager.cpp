#include "social/platforms/GameCenterSocialPlatformManager.h"

#include "core/app/CoroutineManager.h"
#include "core/app/IGameActionQueue.h"
#include "engine/render/Texture.h"
#include "social/platforms/RemoteAchievements.h"
#include "social/platforms/SocialPlatformFactory.h"
#include "ui/menus/MenuGameActions.h"

namespace brenmoor {

GameCenterSocialPlatformManager::GameCenterSocialPlatformManager(IGameActionQueue* gameActionQueue,
                                                                 GameCenterPlatform* platform)
    : gameActionQueue_(gameActionQueue), platform_(platform) {
    CreateMirror();
    Authenticate(nullptr, nullptr);
}

GameCenterSocialPlatformManager::~GameCenterSocialPlatformManager() {
    *alive_ = false;
    timeout_.Stop();
}

std::unique_ptr<IRemoteAchievements> GameCenterSocialPlatformManager::CreateRemoteAchievements() {
    return std::make_unique<GameCenterRemoteAchievements>();
}

void GameCenterSocialPlatformManager::Authenticate(Callback onSuccess, Callback onError) {
    finishedAuthenticating(false);
    if (!platform_->isIOS) {
        timeout_.Stop();
        OnAuthenticatedFailure(std::move(onError));
        return;
    }
    isFriendsLoading(true);
    StartAttempt(std::move(onSuccess), std::move(onError));
}

void GameCenterSocialPlatformManager::RetryGameCenterAuthenticated(Callback onSuccess, Callback onError) {
    StartAttempt(std::move(onSuccess), std::move(onError));
}

void GameCenterSocialPlatformManager::StartAttempt(Callback onSuccess, Callback onError) {
    StartTimeout(AUTHENTICATION_TIMEOUT, [this, onError] {
        timeout_.Stop();
        OnAuthenticatedFailure(onError);
    });
    platform_->Authenticate([this, alive = alive_, onSuccess, onError](bool success) {
        if (*alive) OnGameCenterAuthenticated(success, onSuccess, onError);
    });
}

void GameCenterSocialPlatformManager::StartTimeout(float seconds, std::function<void()> callback) {
    if (seconds <= 0.0f) return;
    // A previous time-out is not stopped first.
    timeout_ = CoroutineManager::StartCoroutine(
        [](float wait, std::function<void()> done, std::shared_ptr<bool> alive) -> engine::Routine {
            co_await engine::WaitRealSeconds{wait};
            if (*alive && done) done();
        }(seconds, std::move(callback), alive_));
}

void GameCenterSocialPlatformManager::OnGameCenterAuthenticated(bool success, Callback onSuccess, Callback onError) {
    timeout_.Stop();
    if (success)
        OnAuthenticatedSuccess(std::move(onSuccess), std::move(onError));
    else
        OnAuthenticatedFailure(std::move(onError));
}

LoginNodePtr GameCenterSocialPlatformManager::CreateLoginNodeImpl(const std::string& authenticationToken) {
    std::shared_ptr<GameCenterLoginNode> node;
    try {
        node = JsonNode::Create<GameCenterLoginNode>(authenticationToken);
    } catch (const std::exception&) {
    }
    if (!node) node = std::make_shared<GameCenterLoginNode>();
    node->gameCenterId = localGameUser().uid;
    return node;
}

std::optional<std::string> GameCenterSocialPlatformManager::GetPlatformId(const LocalUser* user) const {
    return PlatformIdOf(user, name());
}

void GameCenterSocialPlatformManager::SetPlatformId(LocalUser* user) {
    if (std::string* field = PlatformIdField(user, name())) *field = localGameUser().uid;
}

void GameCenterSocialPlatformManager::PopulateLocalGameUser() {
    LocalGameUser& user = mutableLocalGameUser();
    for (GameUser& friendUser : user.friends) friendUser.profileImage.reset();
    user.friends.clear();
}

void GameCenterSocialPlatformManager::Login(Callback onSuccess, ErrorCallback) {
    if (gameActionQueue_ != nullptr)
        gameActionQueue_->EnqueueGameAction(std::make_shared<ShowGameCenterUnavailableAction>("GameLoginIOSLoginTip"));
    if (onSuccess) onSuccess();
}

void GameCenterSocialPlatformManager::Logout() {
    if (gameActionQueue_ != nullptr)
        gameActionQueue_->EnqueueGameAction(std::make_shared<ShowGameCenterUnavailableAction>("GameLoginIOSLogoutTip"));
}

void GameCenterSocialPlatformManager::LoadUsers(const std::vector<std::string>& userIds,
                                                std::function<void(const std::vector<GameUser>&)> callback) {
    platform_->LoadUsers(userIds, std::move(callback));
}

void GameCenterSocialPlatformManager::OnLoadedUsers(const std::vector<GameUser>* profiles) {
    if (profiles == nullptr || profiles->empty()) {
        OnFriendsLoaded(false);
        return;
    }
    LocalGameUser& user = mutableLocalGameUser();
    for (const GameUser& profile : *profiles) {
        GameUser made;
        PopulateGameUser(made, profile, profile.uid);
        user.friends.push_back(std::move(made));
    }
    OnFriendsLoaded(true);
}

void GameCenterSocialPlatformManager::PopulateGameUser(GameUser& gameUser, const GameUser& platformUser,
                                                       const std::string& uid) {
    gameUser.name = platformUser.name;
    gameUser.uid = uid;
    const auto& image = platformUser.profileImage;
    const bool placeholder = image && image->width() == 76 && image->height() == 76;
    gameUser.profileImage = placeholder ? nullptr : image;
}

}  // namespace brenmoor
