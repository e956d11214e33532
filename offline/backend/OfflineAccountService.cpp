/*
 * Answers account lookups, links and switches on the device, calling a given callback before the
 * method returns. Links write the login's id into the user node held by the offline user service,
 * and the Apple lookup reads it back from there. A switch takes two calls: a provider's switch
 * method hands a result to its callback, and SwitchAccount stores the session token of the result
 * it is given.
 */
#include "offline/backend/OfflineAccountService.h"

#include "backend/BackendStandIn.h"
#include "data/saves/prefs/AccountPrefs.h"
#include "offline/backend/OfflineUserService.h"

namespace brenmoor {

// Null when there is no user service, so callers check the node before using it. It is fetched
// anew on each call and not kept.
LocalUserNode* OfflineAccountService::user() const {
    return offlineUserService_ != nullptr ? offlineUserService_->localUserNode() : nullptr;
}

void OfflineAccountService::NoOtherAccount(const OtherAccountCallback& callback) {
    if (!callback) return;
    OtherAccountResultNode result;
    result.other = false;
    // The result is a local, so the pointer holds only during the callback; a receiver that needs
    // it later must copy it.
    callback(&result);
}

void OfflineAccountService::EmptySwitch(const ILoginNode& loginNode, const SwitchAccountCallback& callback) {
    if (!callback) return;
    // A stand-in (tools and tests) may script the account switched to.
    SwitchAccountResultNode result = BackendStandIn::Current().SwitchAccount(loginNode).value_or(SwitchAccountResultNode());
    callback(&result);
}

void OfflineAccountService::Linked(const LinkCallback& callback) {
    if (callback) callback(true, std::string());
}

void OfflineAccountService::FindGameCenterLinkedAccount(const GameCenterLoginNode&, OtherAccountCallback callback) {
    NoOtherAccount(callback);
}

void OfflineAccountService::FindGoogleLinkedAccount(const GooglePlayLoginNode&, OtherAccountCallback callback) {
    NoOtherAccount(callback);
}

void OfflineAccountService::FindFacebookLinkedAccount(const FacebookLoginNode&, OtherAccountCallback callback) {
    NoOtherAccount(callback);
}

// Unlike the other three lookups, this one can report another account, because it compares the
// login with the linked id.
void OfflineAccountService::FindAppleSignInLinkedAccount(const AppleSignInLoginNode& loginNode,
                                                         OtherAccountCallback callback) {
    if (!callback) return;
    OtherAccountResultNode result;
    const LocalUserNode* node = user();
    // With "a1" linked, a login with "b2" gives true. The same id, an empty one, no linked id or
    // no user node gives false.
    result.other = node != nullptr && node->appleSignInId && !node->appleSignInId->empty() &&
                   *node->appleSignInId != loginNode.appleSignInId;
    callback(&result);
}

void OfflineAccountService::LinkAccountGoogle(const GooglePlayLoginNode& loginNode, LinkCallback callback) {
    // The id is written before the callback runs, so the callback already sees it in the node.
    // Without a node nothing is written, yet the link is still reported as done.
    if (LocalUserNode* node = user()) node->googleId = loginNode.googleId;
    Linked(callback);
}

void OfflineAccountService::LinkAccountGameCenter(const GameCenterLoginNode& loginNode, LinkCallback callback) {
    if (LocalUserNode* node = user()) node->gameCenterId = loginNode.gameCenterId;
    Linked(callback);
}

void OfflineAccountService::LinkAccountFacebook(const FacebookLoginNode& loginNode, LinkCallback callback) {
    // The Facebook login carries its id as user_id, not under the node's field name.
    if (LocalUserNode* node = user()) node->facebookId = loginNode.user_id;
    Linked(callback);
}

void OfflineAccountService::LinkAccountAppleSignIn(const AppleSignInLoginNode& loginNode, LinkCallback callback) {
    // From here on, FindAppleSignInLinkedAccount reports no other account for this same id.
    if (LocalUserNode* node = user()) node->appleSignInId = loginNode.appleSignInId;
    Linked(callback);
}

void OfflineAccountService::SwitchAccountGoogle(const GooglePlayLoginNode& loginNode, SwitchAccountCallback callback) {
    EmptySwitch(loginNode, callback);
}

void OfflineAccountService::SwitchAccountGameCenter(const GameCenterLoginNode& loginNode, SwitchAccountCallback callback) {
    EmptySwitch(loginNode, callback);
}

void OfflineAccountService::SwitchAccountFacebook(const FacebookLoginNode& loginNode, SwitchAccountCallback callback) {
    EmptySwitch(loginNode, callback);
}

void OfflineAccountService::SwitchAccountAppleSignIn(const AppleSignInLoginNode& loginNode, SwitchAccountCallback callback) {
    EmptySwitch(loginNode, callback);
}

void OfflineAccountService::SwitchAccount(const SwitchAccountResultNode& switchAccountResultNode) {
    const std::string token = switchAccountResultNode.sessionToken.value_or(std::string());
    // An empty token would sign the next start in to nothing: the current session stays.
    if (token.empty()) return;
    // Only the stored token is replaced; the user node stays as it is.
    AccountPrefs::SetSessionToken(token);
}

// Reports success without touching the user node or the stored token.
void OfflineAccountService::DeactivateAccount(LinkCallback callback) { Linked(callback); }

}  // namespace brenmoor
