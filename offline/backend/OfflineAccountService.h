#pragma once
// The account service of a run without a backend: platform links are recorded on the offline
// user record (they reach the save file with its next save), no platform identity belongs to
// another account, and every answer comes before the call returns.
#include <string>

#include "backend/services/IAccountService.h"

namespace brenmoor {

class OfflineUserService;

class OfflineAccountService final : public IAccountService {
public:
    explicit OfflineAccountService(OfflineUserService* offlineUserService) : offlineUserService_(offlineUserService) {}

    const std::string& registeredName() const override { return name_; }
    const std::string& baseUrl() const override { return url_; }

    void FindGameCenterLinkedAccount(const GameCenterLoginNode& loginNode, OtherAccountCallback callback) override;
    void FindGoogleLinkedAccount(const GooglePlayLoginNode& loginNode, OtherAccountCallback callback) override;
    void FindFacebookLinkedAccount(const FacebookLoginNode& loginNode, OtherAccountCallback callback) override;
    // Another account only when the record holds a different Apple id.
    void FindAppleSignInLinkedAccount(const AppleSignInLoginNode& loginNode, OtherAccountCallback callback) override;
    void LinkAccountGoogle(const GooglePlayLoginNode& loginNode, LinkCallback callback) override;
    void LinkAccountGameCenter(const GameCenterLoginNode& loginNode, LinkCallback callback) override;
    // Records the platform's user id, never its access token.
    void LinkAccountFacebook(const FacebookLoginNode& loginNode, LinkCallback callback) override;
    void LinkAccountAppleSignIn(const AppleSignInLoginNode& loginNode, LinkCallback callback) override;
    void SwitchAccountGoogle(const GooglePlayLoginNode& loginNode, SwitchAccountCallback callback) override;
    void SwitchAccountGameCenter(const GameCenterLoginNode& loginNode, SwitchAccountCallback callback) override;
    void SwitchAccountFacebook(const FacebookLoginNode& loginNode, SwitchAccountCallback callback) override;
    void SwitchAccountAppleSignIn(const AppleSignInLoginNode& loginNode, SwitchAccountCallback callback) override;
    void StoreAccountAuthGoogle(const GooglePlayLoginNode&) override {}
    void StoreAccountAuthGameCenter(const GameCenterLoginNode&) override {}
    void StoreAccountAuthFacebook(const FacebookLoginNode&) override {}
    void StoreAccountAuthAppleSignIn(const AppleSignInLoginNode&) override {}
    // Keeps the answer's session token in protected storage, as online; an empty one is ignored.
    void SwitchAccount(const SwitchAccountResultNode& switchAccountResultNode) override;
    void DeactivateAccount(LinkCallback callback) override;
    void ClearSettings() {}

private:
    LocalUserNode* user() const;
    static void NoOtherAccount(const OtherAccountCallback& callback);
    static void EmptySwitch(const ILoginNode& loginNode, const SwitchAccountCallback& callback);
    static void Linked(const LinkCallback& callback);

    OfflineUserService* offlineUserService_;
    std::string name_ = "Account";
    std::string url_;
};

}  // namespace brenmoor
