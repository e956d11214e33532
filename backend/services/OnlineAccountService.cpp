/*
 * Turns account calls into queued web requests. The public methods for finding, linking and
 * switching accounts each pass a backend function name and a login node to one of three templates.
 * The template creates the request with the current time, lets the SetLogin overload for the
 * node's type fill in the credentials, and queues it. Storing a login takes the link path without
 * a callback. SwitchAccount is different: it sends nothing and only saves the session token of an
 * answer already received.
 */
#include "backend/services/OnlineAccountService.h"

#include "backend/requests/WebServiceRequests.h"
#include "core/diagnostics/CrashlyticsLogger.h"
#include "data/saves/prefs/AccountPrefs.h"

namespace brenmoor {
namespace {

// The login parameters of each platform, in the order the backend reads them.
void SetLogin(WebServiceRequest& request, const GameCenterLoginNode& node) {
    request.SetParameter("gameCenterId", JsonValue(node.gameCenterId));
    request.SetParameter("publicKeyUrl", JsonValue(node.publicKeyUrl));
    request.SetParameter("salt", JsonValue(node.salt));
    request.SetParameter("signature", JsonValue(node.signature));
    request.SetParameter("timestamp", JsonValue(node.timestamp));
}

void SetLogin(WebServiceRequest& request, const GooglePlayLoginNode& node) {
    request.SetParameter("authCode", JsonValue(node.authCode));
    request.SetParameter("googleId", JsonValue(node.googleId));
}

// The node's access_token and user_id go out under other keys, accessToken and facebookId.
void SetLogin(WebServiceRequest& request, const FacebookLoginNode& node) {
    request.SetParameter("accessToken", JsonValue(node.access_token));
    // The backend asks for this key but reads no expiry from it: always the text "0".
    request.SetParameter("expirationDate", JsonValue(std::string("0")));
    request.SetParameter("facebookId", JsonValue(node.user_id));
}

void SetLogin(WebServiceRequest& request, const AppleSignInLoginNode& node) {
    request.SetParameter("appleSignInId", JsonValue(node.appleSignInId));
    request.SetParameter("idToken", JsonValue(node.idToken));
}

// The (success, error) form of an answer.
std::function<void(ServerResultNode*)> LinkCompletion(IAccountService::LinkCallback callback) {
    // The callback is called without a test for empty, and calling an empty std::function throws.
    // Whoever uses LinkCompletion must check the callback first, as Link and DeactivateAccount do.
    return [callback = std::move(callback)](ServerResultNode* result) {
        if (result == nullptr) {
            callback(false, OnlineAccountService::InvalidResponseError);
            return;
        }
        // An absent error and an empty one both count as success. No error gives (true, ""), while
        // the error "NotSupported" gives (false, "NotSupported").
        const std::string error = result->error.value_or(std::string());
        callback(error.empty(), error);
    };
}

}  // namespace

// The SetLogin overloads must stay above these templates: they sit in an unnamed namespace, where
// a call in a template finds only those declared before it. A new login node type needs its own
// overload there.
template <class Node>
void OnlineAccountService::Find(const char* function, const Node& loginNode, OtherAccountCallback callback) {
    auto request = OtherAccountRequest::Create(name_, function, Now(), std::move(callback));
    SetLogin(*request, loginNode);
    Queue(request);
}

// Serves linking and storing alike; only the function name and the presence of a callback differ.
// The callback is tested before it is moved from, so the choice of branch sees its original state.
template <class Node>
void OnlineAccountService::Link(const char* function, const Node& loginNode, LinkCallback callback) {
    // Without a callback the request carries none.
    auto request = callback ? AccountRequest::Create(name_, function, Now(), LinkCompletion(std::move(callback)))
                            : std::make_shared<AccountRequest>(name_, function, Now(), nullptr);
    SetLogin(*request, loginNode);
    Queue(request);
}

// Follows the same steps as Find but adds the installation id, which the other two templates don't
// send. It has to be set before the request is queued.
template <class Node>
void OnlineAccountService::Switch(const char* function, const Node& loginNode, SwitchAccountCallback callback) {
    auto request = SwitchAccountRequest::Create(name_, function, Now(), std::move(callback));
    SetLogin(*request, loginNode);
    request->SetParameter("installationId", JsonValue(installationId_));
    Queue(request);
}

// The text is what goes into the request as the function name, so renaming the C++ method doesn't
// call for changing it.
void OnlineAccountService::FindGameCenterLinkedAccount(const GameCenterLoginNode& loginNode,
                                                       OtherAccountCallback callback) {
    Find("FindGameCenterLinkedAccount", loginNode, std::move(callback));
}
void OnlineAccountService::FindGoogleLinkedAccount(const GooglePlayLoginNode& loginNode,
                                                   OtherAccountCallback callback) {
    Find("FindGoogleLinkedAccount", loginNode, std::move(callback));
}
void OnlineAccountService::FindFacebookLinkedAccount(const FacebookLoginNode& loginNode,
                                                     OtherAccountCallback callback) {
    Find("FindFacebookLinkedAccount", loginNode, std::move(callback));
}
void OnlineAccountService::FindAppleSignInLinkedAccount(const AppleSignInLoginNode& loginNode,
                                                        OtherAccountCallback callback) {
    Find("FindAppleSignInLinkedAccount", loginNode, std::move(callback));
}

void OnlineAccountService::LinkAccountGoogle(const GooglePlayLoginNode& loginNode, LinkCallback callback) {
    Link("LinkAccountGoogle", loginNode, std::move(callback));
}
void OnlineAccountService::LinkAccountGameCenter(const GameCenterLoginNode& loginNode, LinkCallback callback) {
    Link("LinkAccountGameCenter", loginNode, std::move(callback));
}
void OnlineAccountService::LinkAccountFacebook(const FacebookLoginNode& loginNode, LinkCallback callback) {
    Link("LinkAccountFacebook", loginNode, std::move(callback));
}
void OnlineAccountService::LinkAccountAppleSignIn(const AppleSignInLoginNode& loginNode, LinkCallback callback) {
    Link("LinkAccountAppleSignIn", loginNode, std::move(callback));
}

void OnlineAccountService::SwitchAccountGoogle(const GooglePlayLoginNode& loginNode, SwitchAccountCallback callback) {
    Switch("SwitchAccountGoogle", loginNode, std::move(callback));
}
void OnlineAccountService::SwitchAccountGameCenter(const GameCenterLoginNode& loginNode,
                                                   SwitchAccountCallback callback) {
    Switch("SwitchAccountGameCenter", loginNode, std::move(callback));
}
void OnlineAccountService::SwitchAccountFacebook(const FacebookLoginNode& loginNode, SwitchAccountCallback callback) {
    Switch("SwitchAccountFacebook", loginNode, std::move(callback));
}
void OnlineAccountService::SwitchAccountAppleSignIn(const AppleSignInLoginNode& loginNode,
                                                    SwitchAccountCallback callback) {
    Switch("SwitchAccountAppleSignIn", loginNode, std::move(callback));
}

// The nullptr becomes an empty LinkCallback, so Link builds a request with no completion. The
// caller therefore isn't told whether the login was stored.
void OnlineAccountService::StoreAccountAuthGoogle(const GooglePlayLoginNode& loginNode) {
    Link("StoreAccountAuthGoogle", loginNode, nullptr);
}
void OnlineAccountService::StoreAccountAuthGameCenter(const GameCenterLoginNode& loginNode) {
    Link("StoreAccountAuthGameCenter", loginNode, nullptr);
}
void OnlineAccountService::StoreAccountAuthFacebook(const FacebookLoginNode& loginNode) {
    Link("StoreAccountAuthFacebook", loginNode, nullptr);
}
void OnlineAccountService::StoreAccountAuthAppleSignIn(const AppleSignInLoginNode& loginNode) {
    Link("StoreAccountAuthAppleSignIn", loginNode, nullptr);
}

void OnlineAccountService::SwitchAccount(const SwitchAccountResultNode& switchAccountResultNode) {
    // A missing token turns into an empty text, so the one test below covers both cases.
    const std::string token = switchAccountResultNode.sessionToken.value_or(std::string());
    // An answer without a session would leave the next start signed in to nothing: the
    // current session stays.
    if (token.empty()) {
        CrashlyticsLogger::Log(
            "OnlineAccountService.SwitchAccount: the answer holds no session token; kept the "
            "current one");
        return;
    }
    AccountPrefs::SetSessionToken(token);
}

// Builds its request directly instead of through Link, because there is no login node to send. The
// choice on the callback is the same: with one, the answer arrives as (success, error); without
// one, the request has no completion. The stored session token isn't touched here.
void OnlineAccountService::DeactivateAccount(LinkCallback callback) {
    auto request = callback
                       ? AccountRequest::Create(name_, "DeactivateAccount", Now(), LinkCompletion(std::move(callback)))
                       : std::make_shared<AccountRequest>(name_, "DeactivateAccount", Now(), nullptr);
    Queue(request);
}

}  // namespace brenmoor
