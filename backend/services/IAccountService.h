/*
 * Gives every account call a default body, so a service overrides only what it supports. The
 * defaults do not read the login node; those with a callback end in one of two private
 * NotSupported() helpers, which report the error before the call returns. Finding and switching by
 * platform hand back a result node, while linking and deactivating hand back a success flag with a
 * text. Storing credentials and the final SwitchAccount() have no callback, so their defaults do
 * nothing.
 */
#pragma once
// Linking the player's account to sign-in platforms, finding the account a platform identity
// belongs to, and switching to it.
#include <functional>
#include <string>

#include "backend/nodes/LoginNodes.h"
#include "backend/nodes/UserResultNode.h"
#include "backend/services/IWebService.h"

namespace brenmoor {

class IAccountService : public virtual IWebService {
public:
    using OtherAccountCallback = std::function<void(OtherAccountResultNode*)>;
    using SwitchAccountCallback = std::function<void(SwitchAccountResultNode*)>;
    // success: the answer holds no error; error: its error text.
    using LinkCallback = std::function<void(bool success, const std::string& error)>;

    // Services without a call answer at once with this error where there is a callback, so a
    // caller never waits for nothing.
    static constexpr const char* NotSupportedError = "NotSupported";

    // The callback runs inside this call, so a caller must have its own state ready before
    // calling. The same holds for the other defaults that take a callback.
    virtual void FindGameCenterLinkedAccount(const GameCenterLoginNode& loginNode, OtherAccountCallback callback) {
        (void)loginNode;
        NotSupported(callback);
    }
    virtual void FindGoogleLinkedAccount(const GooglePlayLoginNode& loginNode, OtherAccountCallback callback) {
        (void)loginNode;
        NotSupported(callback);
    }
    virtual void FindFacebookLinkedAccount(const FacebookLoginNode& loginNode, OtherAccountCallback callback) {
        (void)loginNode;
        NotSupported(callback);
    }
    virtual void FindAppleSignInLinkedAccount(const AppleSignInLoginNode& loginNode, OtherAccountCallback callback) {
        (void)loginNode;
        NotSupported(callback);
    }
    virtual void LinkAccountGoogle(const GooglePlayLoginNode& loginNode, LinkCallback callback) {
        (void)loginNode;
        NotSupported(callback);
    }
    virtual void LinkAccountGameCenter(const GameCenterLoginNode& loginNode, LinkCallback callback) {
        (void)loginNode;
        NotSupported(callback);
    }
    virtual void LinkAccountFacebook(const FacebookLoginNode& loginNode, LinkCallback callback) {
        (void)loginNode;
        NotSupported(callback);
    }
    virtual void LinkAccountAppleSignIn(const AppleSignInLoginNode& loginNode, LinkCallback callback) {
        (void)loginNode;
        NotSupported(callback);
    }
    virtual void SwitchAccountGoogle(const GooglePlayLoginNode& loginNode, SwitchAccountCallback callback) {
        (void)loginNode;
        NotSupported(callback);
    }
    virtual void SwitchAccountGameCenter(const GameCenterLoginNode& loginNode, SwitchAccountCallback callback) {
        (void)loginNode;
        NotSupported(callback);
    }
    virtual void SwitchAccountFacebook(const FacebookLoginNode& loginNode, SwitchAccountCallback callback) {
        (void)loginNode;
        NotSupported(callback);
    }
    virtual void SwitchAccountAppleSignIn(const AppleSignInLoginNode& loginNode, SwitchAccountCallback callback) {
        (void)loginNode;
        NotSupported(callback);
    }
    // With no callback there is nobody to answer, so this default and the three after it just
    // ignore the credentials.
    virtual void StoreAccountAuthGoogle(const GooglePlayLoginNode& loginNode) { (void)loginNode; }
    virtual void StoreAccountAuthGameCenter(const GameCenterLoginNode& loginNode) { (void)loginNode; }
    virtual void StoreAccountAuthFacebook(const FacebookLoginNode& loginNode) { (void)loginNode; }
    virtual void StoreAccountAuthAppleSignIn(const AppleSignInLoginNode& loginNode) { (void)loginNode; }
    // Makes the switched-to account's session the one the next start uses.
    virtual void SwitchAccount(const SwitchAccountResultNode& switchAccountResultNode) {
        (void)switchAccountResultNode;
    }
    // Answers through the link callback type: success is false and the text is "NotSupported".
    virtual void DeactivateAccount(LinkCallback callback) { NotSupported(callback); }

private:
    // Node is deduced from the callback's single pointer parameter: an OtherAccountCallback makes
    // an OtherAccountResultNode. A LinkCallback takes two parameters and cannot match here, so the
    // same call picks the other overload.
    template <class Node>
    static void NotSupported(const std::function<void(Node*)>& callback) {
        if (!callback) return;
        // The node lives on this stack frame, so its pointer is valid only during the callback; a
        // caller that needs the error later has to copy it.
        Node result;
        result.error = NotSupportedError;
        callback(&result);
    }
    static void NotSupported(const LinkCallback& callback) {
        if (callback) callback(false, NotSupportedError);
    }
};

}  // namespace brenmoor
