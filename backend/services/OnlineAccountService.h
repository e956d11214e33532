#pragma once
// The online account service: links the account to sign-in platforms, finds the account a
// platform identity belongs to and switches to it. No call survives a restart.
#include <memory>
#include <string>
#include <utility>

#include "backend/services/IAccountService.h"
#include "backend/services/OnlineWebService.h"

namespace brenmoor {

class IGameDateTime;
class WebServiceRequest;
class WebServiceRequestManager;

class OnlineAccountService final : public OnlineWebService, public IAccountService {
public:
    static constexpr const char* WEB_SERVICE_NAME = "Account";
    // The text a (success, error) callback gets for an answer of the wrong class.
    static constexpr const char* InvalidResponseError = "Invalid response";

    // installationId: the user service's, sent with every account switch.
    OnlineAccountService(std::string url, std::string apiKey, std::string installationId,
                         WebServiceRequestManager* requests, IGameDateTime* clock)
        : OnlineWebService(WEB_SERVICE_NAME, std::move(url), std::move(apiKey), clock, requests),
          installationId_(std::move(installationId)) {}

    const std::string& installationId() const { return installationId_; }

    void FindGameCenterLinkedAccount(const GameCenterLoginNode& loginNode, OtherAccountCallback callback) override;
    void FindGoogleLinkedAccount(const GooglePlayLoginNode& loginNode, OtherAccountCallback callback) override;
    void FindFacebookLinkedAccount(const FacebookLoginNode& loginNode, OtherAccountCallback callback) override;
    void FindAppleSignInLinkedAccount(const AppleSignInLoginNode& loginNode, OtherAccountCallback callback) override;
    void LinkAccountGoogle(const GooglePlayLoginNode& loginNode, LinkCallback callback) override;
    void LinkAccountGameCenter(const GameCenterLoginNode& loginNode, LinkCallback callback) override;
    void LinkAccountFacebook(const FacebookLoginNode& loginNode, LinkCallback callback) override;
    void LinkAccountAppleSignIn(const AppleSignInLoginNode& loginNode, LinkCallback callback) override;
    void SwitchAccountGoogle(const GooglePlayLoginNode& loginNode, SwitchAccountCallback callback) override;
    void SwitchAccountGameCenter(const GameCenterLoginNode& loginNode, SwitchAccountCallback callback) override;
    void SwitchAccountFacebook(const FacebookLoginNode& loginNode, SwitchAccountCallback callback) override;
    void SwitchAccountAppleSignIn(const AppleSignInLoginNode& loginNode, SwitchAccountCallback callback) override;
    void StoreAccountAuthGoogle(const GooglePlayLoginNode& loginNode) override;
    void StoreAccountAuthGameCenter(const GameCenterLoginNode& loginNode) override;
    void StoreAccountAuthFacebook(const FacebookLoginNode& loginNode) override;
    void StoreAccountAuthAppleSignIn(const AppleSignInLoginNode& loginNode) override;
    // Stores the answer's session token for the next start; this run keeps its own session.
    void SwitchAccount(const SwitchAccountResultNode& switchAccountResultNode) override;
    void DeactivateAccount(LinkCallback callback) override;

private:
    template <class Node>
    void Find(const char* function, const Node& loginNode, OtherAccountCallback callback);
    template <class Node>
    void Link(const char* function, const Node& loginNode, LinkCallback callback);
    template <class Node>
    void Switch(const char* function, const Node& loginNode, SwitchAccountCallback callback);

    std::string installationId_;
};

}  // namespace brenmoor
