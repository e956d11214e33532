#pragma once
// The user record, friends and public profiles; it keeps the installation id and the session
// token (a credential: protected storage, never logged).
#include <string>

#include "backend/services/IUserService.h"
#include "backend/services/OnlineWebService.h"

namespace brenmoor {

class OnlineUserService final : public OnlineWebService, public IUserService {
public:
    static constexpr const char* WEB_SERVICE_NAME = "User";

    // Reads the installation id and session token; makes and stores an installation id when
    // there is none.
    OnlineUserService(std::string url, std::string apiKey, IGameDateTime* clock, WebServiceRequestManager* requests);

    const std::string& installationId() const { return installationId_; }
    void installationId(std::string value) { installationId_ = std::move(value); }
    const std::string& sessionToken() const { return sessionToken_; }
    // Keeps the token and saves the settings.
    void SetSessionToken(std::string token);

    std::shared_ptr<IRequest> GetFriends(std::function<void(FriendsResultNode*)> callback) override;
    void GetOrCreateUser(const std::string& analyticsId, UserCallback callback) override;
    void GetSocials(const std::vector<std::string>& userIds, SocialsCallback callback) override;
    std::shared_ptr<IRequest> FindSocialByFriendCode(const std::string& friendCode,
                                                     std::function<void(SocialsResultNode*)> callback) override;
    void SendFriendInvite(const std::string& userId) override;
    void RejectFriendInvite(const std::string& messageId) override;
    void AcceptFriendInvite(const std::string& messageId, std::function<void(ServerResultNode*)> callback) override;
    void RemoveFriend(const std::string& userId) override;
    void AddFriendsWithFacebook(const std::vector<std::string>& facebookIds, const std::string& facebookToken,
                                std::function<void(FacebookFriendsResultNode*)> callback) override;
    std::shared_ptr<IRequest> GetBasicSocials(const std::vector<std::string>& userIds,
                                              std::function<void(SocialProfilesResultNode*)> callback) override;
    void ShowServerErrorReloadMenu(const std::string& endpointName, const ServerResultNode* result) override;

private:
    void SaveSettings();

    std::string installationId_;
    std::string sessionToken_;
};

}  // namespace brenmoor
