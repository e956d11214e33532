#include "social/platforms/AppleSignInSocialPlatformManager.h"

#include "data/saves/Json.h"
#include "data/saves/Prefs.h"
#include "social/platforms/ProtectedPrefs.h"
#include "social/platforms/SocialPlatformFactory.h"

namespace brenmoor {

AppleSignInSocialPlatformManager::AppleSignInSocialPlatformManager(IGameActionQueue* gameActionQueue,
                                                                   AppleSignInPlugin* plugin)
    : gameActionQueue_(gameActionQueue), plugin_(plugin) {
    CreateMirror();
    if (isAvailable()) Authenticate(nullptr, nullptr);
}

std::optional<AppleSignInUserInfo> AppleSignInSocialPlatformManager::StoredUser() {
    std::optional<std::string> text = ProtectedPrefs::Get(USER_INFO_KEY);
    if (!text || text->empty()) return std::nullopt;
    return Prefs::ReadRecord<AppleSignInUserInfo>(*text);
}

void AppleSignInSocialPlatformManager::SetUser(const std::optional<AppleSignInUserInfo>& record) {
    userInfo_ = record;
    // An absent record is written as no text: nothing to protect.
    ProtectedPrefs::Set(USER_INFO_KEY,
                        record ? Json::Serialize(JsonMapping::SerializeFields(&*record, engine::ClassOf<AppleSignInUserInfo>()))
                               : std::string());
}

void AppleSignInSocialPlatformManager::Authenticate(Callback onSuccess, Callback onError) {
    userInfo_ = StoredUser();
    if (!userInfo_) {
        OnAuthenticatedFailure(std::move(onError));
        return;
    }
    plugin_->GetCredentialState(userInfo_->userId, [this, alive = alive_, onSuccess, onError](
                                                       const AppleSignInPlugin::Response& response) {
        if (*alive) OnGetCredientialState(response, onSuccess, onError);
    });
}

void AppleSignInSocialPlatformManager::OnGetCredientialState(const AppleSignInPlugin::Response& response,
                                                             Callback onSuccess, Callback onError) {
    if (response.credentialState == AppleCredentialState::Authorized) {
        OnAuthenticatedSuccess(std::move(onSuccess), std::move(onError));
        return;
    }
    // Forgotten for this run only: the stored record is asked about again at the next start.
    userInfo_.reset();
    OnAuthenticatedFailure(std::move(onError));
}

void AppleSignInSocialPlatformManager::Login(Callback onSuccess, ErrorCallback onError) {
    plugin_->Login([this, alive = alive_, onSuccess, onError](const AppleSignInPlugin::Response& response) {
        if (*alive) OnLogin(response, onSuccess, onError);
    });
}

void AppleSignInSocialPlatformManager::OnLogin(const AppleSignInPlugin::Response& response, Callback onSuccess,
                                               ErrorCallback onError) {
    const bool success = response.error.empty() && response.userInfo.has_value();
    SetUser(response.userInfo);
    Callback error = [onError, text = response.error] {
        if (onError) onError(text);
    };
    if (success)
        OnAuthenticatedSuccess(std::move(onSuccess), std::move(error));
    else
        OnAuthenticatedFailure(std::move(error));
}

LoginNodePtr AppleSignInSocialPlatformManager::CreateLoginNodeImpl(const std::string&) {
    auto node = std::make_shared<AppleSignInLoginNode>();
    if (userInfo_) {
        node->appleSignInId = userInfo_->userId;
        node->idToken = userInfo_->idToken;
    }
    return node;
}

std::optional<std::string> AppleSignInSocialPlatformManager::GetPlatformId(const LocalUser* user) const {
    return PlatformIdOf(user, name());
}

void AppleSignInSocialPlatformManager::SetPlatformId(LocalUser* user) {
    if (std::string* field = PlatformIdField(user, name())) *field = userInfo_ ? userInfo_->userId : std::string();
}

void AppleSignInSocialPlatformManager::PopulateLocalGameUser() {
    if (!userInfo_) return;
    LocalGameUser& user = mutableLocalGameUser();
    user.name = userInfo_->displayName;
    user.uid = userInfo_->userId;
}

void AppleSignInSocialPlatformManager::Logout() {
    SetUser(std::nullopt);
    SocialPlatformManager::Logout();
}

}  // namespace brenmoor
