#include "backend/services/OnlineUserService.h"

#include "backend/WebServiceRequestManager.h"
#include "backend/requests/WebServiceRequests.h"
#include "core/time/IGameDateTime.h"
#include "data/saves/Prefs.h"
#include "data/saves/prefs/AccountPrefs.h"
#include "engine/platform/SystemInfo.h"

namespace brenmoor {
namespace {
JsonValue StringArray(const std::vector<std::string>& values) {
    JsonValue::Array array;
    for (const auto& value : values) array.emplace_back(value);
    return JsonValue(std::move(array));
}
}  // namespace

OnlineUserService::OnlineUserService(std::string url, std::string apiKey, IGameDateTime* clock,
                                     WebServiceRequestManager* requests)
    : OnlineWebService(WEB_SERVICE_NAME, std::move(url), std::move(apiKey), clock, requests) {
    installationId_ = AccountPrefs::GetInstallationId().value_or(std::string());
    sessionToken_ = AccountPrefs::GetSessionToken().value_or(std::string());
    if (installationId_.empty()) {
        installationId_ = engine::SystemInfo::NewGuidText();
        SaveSettings();
    }
}

void OnlineUserService::SaveSettings() {
    if (!installationId_.empty()) AccountPrefs::SetInstallationId(installationId_);
    if (sessionToken_.empty()) {
        if (Prefs::Has(PrefName::SessionToken)) Prefs::DeletePref(PrefName::SessionToken);
    } else {
        AccountPrefs::SetSessionToken(sessionToken_);
    }
}

void OnlineUserService::SetSessionToken(std::string token) {
    sessionToken_ = std::move(token);
    SaveSettings();
}

std::shared_ptr<IRequest> OnlineUserService::GetFriends(std::function<void(FriendsResultNode*)> callback) {
    auto request = FriendsRequest::Create(name_, "GetFriends", Now(), std::move(callback));
    Queue(request);
    return request;
}

void OnlineUserService::GetOrCreateUser(const std::string& analyticsId, UserCallback callback) {
    auto completion = [this, callback = std::move(callback)](WebServiceRequest& request) {
        auto* result = dynamic_cast<UserResultNode*>(request.result.get());
        if (result == nullptr) return false;
        const std::string error = result->error.value_or(std::string());
        if (error == "SessionMissing" || error == "UserMissing" || error == "UserDeactivated") {
            if (callback) callback(*result);
            return true;
        }
        // A request no transport can carry ends the caller's wait too.
        if (error == WebServiceRequestManager::UnknownWebServiceError) {
            if (callback) callback(*result);
            return true;
        }
        if (!error.empty()) return false;
        if (result->sessionToken && !result->sessionToken->empty()) SetSessionToken(*result->sessionToken);
        // An answer without a server time (the epoch) leaves the game clock as it is.
        if (clock_ != nullptr && result->serverTime != 0)
            clock_->SetServerDateTime(DateTime::FromUnixMilliseconds(result->serverTime));
        if (callback) callback(*result);
        return true;
    };
    auto request = std::make_shared<UserRequest>(name_, "GetOrCreateUser", Now(), std::move(completion));
    request->ignoreError = true;
    if (sessionToken_.empty()) {
        request->SetParameter("installationId", JsonValue(installationId_));
        request->SetParameter("analyticsId", JsonValue(analyticsId));
    }
    Queue(request);
}

void OnlineUserService::GetSocials(const std::vector<std::string>& userIds, SocialsCallback callback) {
    auto request =
        SocialsRequest::Create(name_, "GetSocials", Now(), [callback = std::move(callback)](SocialsResultNode* node) {
            if (!callback) return;
            if (node != nullptr) {
                callback(*node);
            } else {
                SocialsResultNode empty;
                empty.error = "Invalid response";
                callback(empty);
            }
        });
    request->SetParameter("userIds", StringArray(userIds));
    Queue(request);
}

std::shared_ptr<IRequest> OnlineUserService::FindSocialByFriendCode(const std::string& friendCode,
                                                                    std::function<void(SocialsResultNode*)> callback) {
    auto request = SocialsRequest::Create(name_, "FindSocialByFriendCode", Now(), std::move(callback));
    request->SetParameter("friendCode", JsonValue(friendCode));
    Queue(request);
    return request;
}

void OnlineUserService::SendFriendInvite(const std::string& userId) {
    auto request = std::make_shared<VoidServerRequest>(name_, "SendFriendInvite", Now(), nullptr);
    request->SetParameter("userId", JsonValue(userId));
    Queue(request);
}

void OnlineUserService::RejectFriendInvite(const std::string& messageId) {
    auto request = std::make_shared<VoidServerRequest>(name_, "RejectFriendInvite", Now(), nullptr);
    request->SetParameter("messageId", JsonValue(messageId));
    Queue(request);
}

void OnlineUserService::AcceptFriendInvite(const std::string& messageId,
                                           std::function<void(ServerResultNode*)> callback) {
    auto request = VoidServerRequest::Create(name_, "AcceptFriendInvite", Now(), std::move(callback));
    request->ignoreError = true;
    request->SetParameter("messageId", JsonValue(messageId));
    Queue(request);
}

void OnlineUserService::RemoveFriend(const std::string& userId) {
    auto request = std::make_shared<VoidServerRequest>(name_, "RemoveFriend", Now(), nullptr);
    request->SetParameter("userId", JsonValue(userId));
    Queue(request);
}

void OnlineUserService::AddFriendsWithFacebook(const std::vector<std::string>& facebookIds,
                                               const std::string& facebookToken,
                                               std::function<void(FacebookFriendsResultNode*)> callback) {
    auto request = FacebookRequest::Create(name_, "AddFriendsWithFacebook", Now(), std::move(callback));
    request->SetParameter("facebookIds", StringArray(facebookIds));
    request->SetParameter("facebookToken", JsonValue(facebookToken));
    Queue(request);
}

std::shared_ptr<IRequest> OnlineUserService::GetBasicSocials(const std::vector<std::string>& userIds,
                                                             std::function<void(SocialProfilesResultNode*)> callback) {
    auto request = SocialProfilesRequest::Create(name_, "GetBasicSocials", Now(), std::move(callback));
    request->SetParameter("userIds", StringArray(userIds));
    Queue(request);
    return request;
}

void OnlineUserService::ShowServerErrorReloadMenu(const std::string& endpointName, const ServerResultNode* result) {
    if (requests_ != nullptr) requests_->ShowErrorReloadMenu(WEB_SERVICE_NAME, endpointName, result);
}

}  // namespace brenmoor
