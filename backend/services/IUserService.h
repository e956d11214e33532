#pragma once
// The user record, friends and public profiles.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backend/nodes/SocialResultNodes.h"
#include "backend/nodes/UserResultNode.h"
#include "backend/services/IWebService.h"

namespace brenmoor {

class IRequest;

class IUserService : public virtual IWebService {
public:
    using UserCallback = std::function<void(const UserResultNode&)>;
    // The callback may take the profiles out of the result.
    using SocialsCallback = std::function<void(SocialsResultNode&)>;

    // Services without a call answer at once with an error (NotSupportedError) where there is
    // a callback, so a caller never waits for nothing.
    static constexpr const char* NotSupportedError = "NotSupported";

    virtual std::shared_ptr<IRequest> GetFriends(std::function<void(FriendsResultNode*)> callback) {
        FriendsResultNode result;
        result.error = NotSupportedError;
        if (callback) callback(&result);
        return nullptr;
    }
    virtual void GetOrCreateUser(const std::string& analyticsId, UserCallback callback) = 0;
    // The public profiles of several users in one call.
    virtual void GetSocials(const std::vector<std::string>& userIds, SocialsCallback callback) {
        (void)userIds;
        SocialsResultNode result;
        result.error = NotSupportedError;
        if (callback) callback(result);
    }
    virtual std::shared_ptr<IRequest> FindSocialByFriendCode(const std::string& friendCode,
                                                             std::function<void(SocialsResultNode*)> callback) {
        (void)friendCode;
        SocialsResultNode result;
        result.error = NotSupportedError;
        if (callback) callback(&result);
        return nullptr;
    }
    virtual void SendFriendInvite(const std::string& userId) { (void)userId; }
    virtual void RejectFriendInvite(const std::string& messageId) { (void)messageId; }
    virtual void AcceptFriendInvite(const std::string& messageId, std::function<void(ServerResultNode*)> callback) {
        (void)messageId;
        ServerResultNode result;
        result.error = NotSupportedError;
        if (callback) callback(&result);
    }
    virtual void RemoveFriend(const std::string& userId) { (void)userId; }
    virtual void AddFriendsWithFacebook(const std::vector<std::string>& facebookIds, const std::string& facebookToken,
                                        std::function<void(FacebookFriendsResultNode*)> callback) {
        (void)facebookIds, (void)facebookToken;
        FacebookFriendsResultNode result;
        result.error = NotSupportedError;
        if (callback) callback(&result);
    }
    virtual std::shared_ptr<IRequest> GetBasicSocials(const std::vector<std::string>& userIds,
                                                      std::function<void(SocialProfilesResultNode*)> callback) {
        (void)userIds;
        SocialProfilesResultNode result;
        result.error = NotSupportedError;
        if (callback) callback(&result);
        return nullptr;
    }
    // Opens the request queue's error-and-reload dialog for this service's endpoint.
    virtual void ShowServerErrorReloadMenu(const std::string& endpointName, const ServerResultNode* result) {
        (void)endpointName, (void)result;
    }
};

}  // namespace brenmoor
