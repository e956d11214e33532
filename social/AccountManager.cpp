/*
 * Carries a platform sign-in from the moment it is reported to a link, an offer or nothing.
 * Sign-ins that arrive before the user exists wait in pendingLoginNodes_; afterwards each goes
 * through ProcessLogin to a lookup at the account service, and the answer is recorded in
 * loginNodes_ and judged by ValidateAccount. That decision reads the records and the
 * processedLogins_ marks, then queues a game action or falls through to TryAutoLinkAccount.
 * Answers from the services come back through callbacks that share the alive_ flag. TryGetAccount
 * has to succeed before sign-ins are processed, and Destroy ends the flow by dropping user and
 * platforms together.
 */
#include "social/AccountManager.h"

#include <algorithm>

#include "backend/services/IAccountService.h"
#include "core/app/GameConstants.h"
#include "core/app/IGameActionQueue.h"
#include "core/app/IMainController.h"
#include "data/saves/prefs/AccountPrefs.h"
#include "engine/Engine.h"
#include "engine/SceneManager.h"
#include "social/UserManager.h"
#include "social/platforms/RemoteAchievements.h"

namespace brenmoor {

namespace {

// Each platform's own node type; another type gives nullptr.
template <class Node>
const Node* As(const ILoginNode* node) {
    return dynamic_cast<const Node*>(node);
}

// The platform's find operation; false when the platform has none (no request is made).
bool Find(IAccountService& service, const ILoginNode& node, IAccountService::OtherAccountCallback callback) {
    switch (node.socialPlatform()) {
        case SocialPlatform::GooglePlay:
            // The comma expression makes the call first and then returns true, so true means only
            // that a request went out, not that it succeeded. A node whose class does not match
            // its platform value falls to the false below, and the callback is then never run.
            if (auto* n = As<GooglePlayLoginNode>(&node)) return service.FindGoogleLinkedAccount(*n, callback), true;
            return false;
        case SocialPlatform::GameCenter:
            if (auto* n = As<GameCenterLoginNode>(&node))
                return service.FindGameCenterLinkedAccount(*n, callback), true;
            return false;
        case SocialPlatform::Facebook:
            if (auto* n = As<FacebookLoginNode>(&node)) return service.FindFacebookLinkedAccount(*n, callback), true;
            return false;
        case SocialPlatform::AppleSignIn:
            if (auto* n = As<AppleSignInLoginNode>(&node))
                return service.FindAppleSignInLinkedAccount(*n, callback), true;
            return false;
        default: return false;
    }
}

// The link counterpart of Find, with the same contract: true once the request is handed to the
// service, false when nothing was sent. LinkAccount needs the false to take back its linking mark,
// since no answer will come to do it.
bool Link(IAccountService& service, const ILoginNode& node, IAccountService::LinkCallback callback) {
    switch (node.socialPlatform()) {
        case SocialPlatform::GooglePlay:
            if (auto* n = As<GooglePlayLoginNode>(&node)) return service.LinkAccountGoogle(*n, callback), true;
            return false;
        case SocialPlatform::GameCenter:
            if (auto* n = As<GameCenterLoginNode>(&node)) return service.LinkAccountGameCenter(*n, callback), true;
            return false;
        case SocialPlatform::Facebook:
            if (auto* n = As<FacebookLoginNode>(&node)) return service.LinkAccountFacebook(*n, callback), true;
            return false;
        case SocialPlatform::AppleSignIn:
            if (auto* n = As<AppleSignInLoginNode>(&node)) return service.LinkAccountAppleSignIn(*n, callback), true;
            return false;
        default: return false;
    }
}

// Asks the service to switch to the account behind this node. The result arrives through the
// callback; on false no request was made and the callback is dropped.
bool Switch(IAccountService& service, const ILoginNode& node, IAccountService::SwitchAccountCallback callback) {
    switch (node.socialPlatform()) {
        case SocialPlatform::GooglePlay:
            if (auto* n = As<GooglePlayLoginNode>(&node)) return service.SwitchAccountGoogle(*n, callback), true;
            return false;
        case SocialPlatform::GameCenter:
            if (auto* n = As<GameCenterLoginNode>(&node)) return service.SwitchAccountGameCenter(*n, callback), true;
            return false;
        case SocialPlatform::Facebook:
            if (auto* n = As<FacebookLoginNode>(&node)) return service.SwitchAccountFacebook(*n, callback), true;
            return false;
        case SocialPlatform::AppleSignIn:
            if (auto* n = As<AppleSignInLoginNode>(&node)) return service.SwitchAccountAppleSignIn(*n, callback), true;
            return false;
        default: return false;
    }
}

// Hands the node's credentials to the service without a callback, so the caller learns neither the
// outcome nor whether the platform has such an operation.
void StoreAuth(IAccountService& service, const ILoginNode& node) {
    switch (node.socialPlatform()) {
        case SocialPlatform::GooglePlay:
            if (auto* n = As<GooglePlayLoginNode>(&node)) service.StoreAccountAuthGoogle(*n);
            break;
        case SocialPlatform::GameCenter:
            if (auto* n = As<GameCenterLoginNode>(&node)) service.StoreAccountAuthGameCenter(*n);
            break;
        case SocialPlatform::Facebook:
            if (auto* n = As<FacebookLoginNode>(&node)) service.StoreAccountAuthFacebook(*n);
            break;
        case SocialPlatform::AppleSignIn:
            if (auto* n = As<AppleSignInLoginNode>(&node)) service.StoreAccountAuthAppleSignIn(*n);
            break;
        default: break;
    }
}

// Removes the first match only and leaves the list alone when there is none. The lists hold one
// entry per open request, so duplicates matter: taking Facebook from Facebook, GameCenter,
// Facebook leaves GameCenter, Facebook, and the second request still counts as open.
void RemoveOne(std::vector<SocialPlatform>& list, SocialPlatform platform) {
    auto it = std::find(list.begin(), list.end(), platform);
    if (it != list.end()) list.erase(it);
}

// Matches AccountGameAction and whatever derives from it. TryLinkAccount depends on this to notice
// an offer that ValidateAccount has just queued.
bool IsAccountAction(IGameAction* action) { return dynamic_cast<AccountGameAction*>(action) != nullptr; }

}  // namespace

// The platform managers, the service, the user manager and the queue are held as plain pointers
// and not owned, so they have to outlive their use here. The parameter is moved into
// socialPlatforms_, which is why the body reads the member and not platformManagers.
AccountManager::AccountManager(IUserManager* userManager, std::vector<ISocialPlatformManager*> platformManagers,
                               IAccountService* accountService, IGameActionQueue* gameActionQueue)
    : socialPlatforms_(std::move(platformManagers)),
      accountService_(accountService),
      userManager_(userManager),
      gameActionQueue_(gameActionQueue) {
    remoteAchievements_ = std::make_unique<RemoteAchievementsWrapper>(socialPlatforms_);
    for (ISocialPlatformManager* platform : socialPlatforms_) {
        // These handlers capture this without the alive_ flag, unlike the service callbacks.
        // Destroy unsubscribes them before it tears the platforms down.
        platformSubscriptions_.push_back(platform->AuthenticationEvent.Subscribe(
            [this](bool success, const LoginNodePtr& node) { OnAuthentication(success, node); }));
        platformSubscriptions_.push_back(
            platform->LogoutEvent.Subscribe([this](SocialPlatform name) { OnLogout(name); }));
    }
}

// The callbacks hold their own shared_ptr to the flag, so it outlives this object and a late
// answer reads false before touching any member.
AccountManager::~AccountManager() { *alive_ = false; }

IRemoteAchievements* AccountManager::remoteAchievements() const { return remoteAchievements_.get(); }

// ---- the account ----

void AccountManager::TryGetAccount(const std::string& analyticsId, SuccessCallback onSuccess, ErrorCallback onError) {
    // Without a user manager the error is reported at once, inside this call, so a caller must be
    // ready for its callback before TryGetAccount returns.
    if (userManager_ == nullptr) {
        if (onError) onError("No user manager");
        return;
    }
    userManager_->GetOrCreateUser(
        analyticsId,
        [this, alive = alive_, onSuccess = std::move(onSuccess)](bool isSandbox,
                                                                 std::unique_ptr<BrenmoorLocalUser> user) {
            if (*alive) OnGetAccount(isSandbox, std::move(user), onSuccess);
        },
        [alive = alive_, onError = std::move(onError)](const std::string& message) {
            // The user manager's error goes to the caller unchanged.
            if (*alive && onError) onError(message);
        });
}

// Keeps a raw pointer to the user and passes ownership on through onSuccess. The receiver must
// keep the user alive until Destroy clears localUser_, because nearly every decision below reads
// it.
void AccountManager::OnGetAccount(bool isSandbox, std::unique_ptr<BrenmoorLocalUser> user,
                                  const SuccessCallback& onSuccess) {
    localUser_ = user.get();
    if (localUser_ != nullptr) {
        AccountPrefs::SetLastUserId(localUser_->userId);
        // Protected storage only; never in the plain preferences, never logged.
        AccountPrefs::SetSecret(localUser_->secret);
    }
    // Every manager knows the user (the caller raises the user-ready event here) before any
    // offer is decided.
    if (onSuccess) onSuccess(isSandbox, std::move(user));
    // With no sign-in waiting, the platforms' current sign-ins are judged as a whole. Otherwise
    // each waiting node gets its own lookup, and validation follows when that answer arrives.
    if (pendingLoginNodes_.empty()) {
        ValidateAccount(nullptr, false);
        return;
    }
    std::vector<LoginNodePtr> pending;
    // The swap empties the member before the loop, so each node is processed once and a handler
    // that queues another sign-in cannot disturb the iteration.
    pending.swap(pendingLoginNodes_);
    for (const LoginNodePtr& node : pending) ProcessLogin(node);
}

// ---- sign-ins ----

void AccountManager::OnAuthentication(bool success, const LoginNodePtr& loginNode) {
    // A failed sign-in, or one without a node, leaves no trace here: no event, no record and no
    // processed mark.
    if (!success || !loginNode) return;
    if (localUser_ == nullptr) {
        // Without a user there is nothing to compare the identity with, so the node waits until
        // OnGetAccount takes it up.
        pendingLoginNodes_.push_back(loginNode);
        return;
    }
    ProcessLogin(loginNode);
}

void AccountManager::ProcessLogin(const LoginNodePtr& loginNode) {
    // Raised for every processed sign-in, including one that is already linked and needs no
    // lookup, so it must stay ahead of the early return below.
    AuthenticatedWithSocialPlatformEvent.Invoke(localUser_, loginNode);
    ISocialPlatformManager* manager = FindSocialPlatform(loginNode->socialPlatform());
    // Signed in with the very identity this account is linked to: verified without a request.
    if (manager != nullptr && manager->IsAuthenticatedAndLinked(localUser_)) return;
    FindLinkedAccount(loginNode);
}

// Asks which account owns the identity. The callback holds the node by shared pointer, so it lives
// until the answer even if the platform has signed out or signed in anew meanwhile.
void AccountManager::FindLinkedAccount(const LoginNodePtr& loginNode) {
    if (accountService_ == nullptr) return;
    const SocialPlatform platform = loginNode->socialPlatform();
    // Marked before the request: a service that answers at once must find the mark.
    platformsFindingLinkedAccount_.push_back(platform);
    const bool asked =
        Find(*accountService_, *loginNode, [this, alive = alive_, loginNode, platform](OtherAccountResultNode* result) {
            if (*alive) OnFindLinkedAccount(loginNode, platform, result);
        });
    // No request means no answer, so the mark is taken back here; otherwise IsFindingLinkedAccount
    // would stay true for good.
    if (!asked) RemoveOne(platformsFindingLinkedAccount_, platform);
}

void AccountManager::OnFindLinkedAccount(const LoginNodePtr& loginNode, SocialPlatform platform,
                                         const OtherAccountResultNode* result) {
    RemoveOne(platformsFindingLinkedAccount_, platform);
    // A failed lookup stores no record and signs the platform out where it allows that. Without a
    // record the node yields neither an offer nor an automatic link.
    if (result == nullptr || result->HasError()) {
        if (ISocialPlatformManager* manager = FindSocialPlatform(platform))
            if (manager->canLogout()) manager->Logout();
        return;
    }
    // A second answer for the same node overwrites the first, which keeps one record per node. The
    // record has to be in place before the event and the validation, as both IsVerified and the
    // offers look it up.
    if (OtherAccountResultNode* record = FindRecord(loginNode.get()))
        *record = *result;
    else
        loginNodes_.emplace_back(loginNode, *result);
    AccountVerifiedEvent.Invoke(loginNode);
    ValidateAccount(loginNode, false);
}

void AccountManager::OnLogout(SocialPlatform platform) {
    // Forgetting the mark lets the same identity be judged afresh when it signs in again.
    processedLogins_.erase(platform);
    // Searches from the back so that the newest record of the platform goes; an older one stays.
    for (auto it = loginNodes_.rbegin(); it != loginNodes_.rend(); ++it) {
        if (it->first->socialPlatform() == platform) {
            // A reverse iterator's base points one element past the one it shows, hence the extra
            // step. With three records and the match at index 2, it.base() is the end, while
            // std::next(it).base() is index 2.
            loginNodes_.erase(std::next(it).base());
            break;
        }
    }
}

// ---- predicates ----

OtherAccountResultNode* AccountManager::FindRecord(const ILoginNode* loginNode) {
    // Compares node addresses, not platform ids, so a new sign-in with the same identity has no
    // record until its own lookup is answered. The pointer returned leads into the vector and is
    // good only until a record is added or removed.
    if (loginNode == nullptr) return nullptr;
    for (auto& [node, record] : loginNodes_)
        if (node.get() == loginNode) return &record;
    return nullptr;
}

const OtherAccountResultNode* AccountManager::FindRecord(const ILoginNode* loginNode) const {
    // The cast only shares the search; the other overload changes nothing.
    return const_cast<AccountManager*>(this)->FindRecord(loginNode);
}

// The first manager with the name wins. Null is a normal answer for an unregistered platform, and
// for every platform after Destroy, so callers check for it.
ISocialPlatformManager* AccountManager::FindSocialPlatform(SocialPlatform platform) const {
    for (ISocialPlatformManager* manager : socialPlatforms_)
        if (manager->name() == platform) return manager;
    return nullptr;
}

const OtherAccountResultNode* AccountManager::GetOtherAcccount(const ILoginNode* loginNode) const {
    return FindRecord(loginNode);
}

bool AccountManager::IsLinkedToOtherAccount(const ILoginNode* loginNode) const {
    const OtherAccountResultNode* record = FindRecord(loginNode);
    // No record or no user id in it means no known owner, which is not another account. For local
    // user "7", a record with "9" gives true, while one with "7" or without an id gives false.
    if (record == nullptr || !record->userId) return false;
    // Any id that is not this user's, even an empty one, names another account.
    return localUser_ == nullptr || *record->userId != localUser_->userId;
}

// The account is tied to another identity of this platform than the one signed in. An
// empty stored id is no identity.
bool AccountManager::IsLinkedToOtherIdentity(const ISocialPlatformManager& manager) const {
    const LoginNodePtr& node = manager.loginNode();
    if (!node) return false;
    const std::optional<std::string> id = manager.GetPlatformId(localUser_);
    // With "A" stored for this account, a sign-in as "B" gives true and a sign-in as "A" gives
    // false; with nothing stored the platform is still free to link.
    return id && !id->empty() && node->platformId() != *id;
}

bool AccountManager::IsVerified(const ILoginNode* loginNode) const {
    if (loginNode == nullptr) return false;
    ISocialPlatformManager* manager = FindSocialPlatform(loginNode->socialPlatform());
    // Either proof is enough. ProcessLogin skips the lookup for an identity already linked to this
    // account, so such a node is verified without having a record.
    return (manager != nullptr && manager->IsAuthenticatedAndLinked(localUser_)) || FindRecord(loginNode) != nullptr;
}

bool AccountManager::IsLinking(SocialPlatform platform) const {
    return std::find(currentlyLinkingStack_.begin(), currentlyLinkingStack_.end(), platform) !=
           currentlyLinkingStack_.end();
}

bool AccountManager::IsAuthenticating() const {
    return std::any_of(socialPlatforms_.begin(), socialPlatforms_.end(),
                       [](ISocialPlatformManager* manager) { return !manager->finishedAuthenticating(); });
}

bool AccountManager::isAccountBackedUp() const {
    // One linked platform is enough; with an empty platform list the answer is false.
    return std::any_of(socialPlatforms_.begin(), socialPlatforms_.end(),
                       [this](ISocialPlatformManager* manager) { return manager->IsLinked(localUser_); });
}

// Remembers just the latest identity per platform. Signing in as A and A again gives false, then
// true; A, B, A gives false each time, because B replaced A's mark. Since a call changes the
// state, it belongs last in a condition, where it runs only if the result will be acted on.
bool AccountManager::IsProcessed(const ILoginNode& loginNode) {
    auto it = processedLogins_.find(loginNode.socialPlatform());
    if (it != processedLogins_.end() && it->second == loginNode.platformId()) return true;
    processedLogins_[loginNode.socialPlatform()] = loginNode.platformId();
    return false;
}

bool AccountManager::HasAccountGameAction() const {
    return gameActionQueue_ != nullptr && gameActionQueue_->HasGameAction(IsAccountAction);
}

bool AccountManager::HidePrevMenu() {
    // Checked first so that the scene manager is not asked for while no engine is running.
    if (!engine::Engine::HasCurrent()) return false;
    return engine::SceneManager::Get().GetActiveScene().name() == GameConstants::MAIN_MENU_SCENE;
}

// ---- offers ----

std::shared_ptr<SwitchAccountGameAction> AccountManager::CreateSwitchOffer(const LoginNodePtr& loginNode) const {
    // Given a node, only that one is considered. Given none, the first platform in list order
    // whose sign-in belongs to another account supplies it.
    LoginNodePtr node = loginNode;
    if (!node) {
        for (ISocialPlatformManager* manager : socialPlatforms_)
            if (manager->loginNode() && IsLinkedToOtherAccount(manager->loginNode().get())) {
                node = manager->loginNode();
                break;
            }
    }
    if (!node || !IsLinkedToOtherAccount(node.get())) return nullptr;
    ISocialPlatformManager* manager = FindSocialPlatform(node->socialPlatform());
    // FindRecord can be dereferenced unchecked here, because IsLinkedToOtherAccount is true only
    // when a record exists.
    return std::make_shared<SwitchAccountGameAction>(
        node, *FindRecord(node.get()), manager != nullptr ? manager->username() : std::string(), HidePrevMenu());
}

// A new game is offered when this account is already tied to a different identity of the same
// platform, so the signed-in one cannot simply be added. A switch, by contrast, depends on who
// owns the signed-in identity. Both need the service's answer on record.
std::shared_ptr<NewGameMenuGameAction> AccountManager::CreateNewGameOffer(const LoginNodePtr& loginNode) const {
    if (loginNode) {
        ISocialPlatformManager* manager = FindSocialPlatform(loginNode->socialPlatform());
        if (manager == nullptr) return nullptr;
        const std::optional<std::string> id = manager->GetPlatformId(localUser_);
        // Compares the node passed in, not the manager's current one as IsLinkedToOtherIdentity
        // does, though the manager must still be signed in.
        const bool otherIdentity = manager->loginNode() && id && !id->empty() && loginNode->platformId() != *id;
        const OtherAccountResultNode* record = FindRecord(loginNode.get());
        if (!otherIdentity || record == nullptr) return nullptr;
        return std::make_shared<NewGameMenuGameAction>(loginNode, *record, manager->username());
    }
    for (ISocialPlatformManager* manager : socialPlatforms_) {
        if (!IsLinkedToOtherIdentity(*manager)) continue;
        if (const OtherAccountResultNode* record = FindRecord(manager->loginNode().get()))
            return std::make_shared<NewGameMenuGameAction>(manager->loginNode(), *record, manager->username());
    }
    return nullptr;
}

// A switch comes before a new game, and a new game before an automatic link. Automatic calls
// respect the processed marks, so an identity is offered once; a call started by the player
// ignores them and offers again. Nothing is decided while another account action is queued, which
// keeps the player to one such question at a time.
void AccountManager::ValidateAccount(const LoginNodePtr& loginNode, bool userInitiated) {
    if (localUser_ == nullptr || HasAccountGameAction() || gameActionQueue_ == nullptr) return;
    std::shared_ptr<SwitchAccountGameAction> switchOffer = CreateSwitchOffer(loginNode);
    if (switchOffer) {
        // The test order matters: for the player's own request IsProcessed is not reached, so no
        // mark is set. On an automatic call the first pass marks the identity and queues the
        // offer, and a repeat finds the mark and moves on.
        if (userInitiated || !IsProcessed(*switchOffer->loginNode)) {
            gameActionQueue_->EnqueueGameAction(switchOffer);
            return;
        }
        std::shared_ptr<NewGameMenuGameAction> newGame = CreateNewGameOffer(loginNode);
        // Can still succeed when no node was passed, since the new game may concern another
        // platform than the switch handled before.
        if (newGame && !IsProcessed(*newGame->loginNode))
            gameActionQueue_->EnqueueGameAction(newGame);
        else
            TryAutoLinkAccount(loginNode);
        return;
    }
    std::shared_ptr<NewGameMenuGameAction> newGame = CreateNewGameOffer(loginNode);
    // Stops short of linking, because TryLinkAccount does that itself with the player's callbacks
    // once no offer is in the way.
    if (userInitiated) {
        if (newGame) gameActionQueue_->EnqueueGameAction(newGame);
        return;
    }
    // Without an offer the left side is false and IsProcessed does not run. That leaves the
    // identity unmarked, which TryAutoLinkAccount needs, as it gives up on a marked one.
    if (newGame && !IsProcessed(*newGame->loginNode))
        gameActionQueue_->EnqueueGameAction(newGame);
    else
        TryAutoLinkAccount(loginNode);
}

// ---- linking ----

void AccountManager::TryAutoLinkAccount(const LoginNodePtr& loginNode) {
    if (!loginNode) {
        // The nodes are collected first because a link answered at once runs handlers that may
        // change the platforms. Each collected node is non-null, so the recursion goes one level
        // deep.
        std::vector<LoginNodePtr> nodes;
        for (ISocialPlatformManager* manager : socialPlatforms_)
            if (manager->loginNode()) nodes.push_back(manager->loginNode());
        for (const LoginNodePtr& node : nodes) TryAutoLinkAccount(node);
        return;
    }
    ISocialPlatformManager* manager = FindSocialPlatform(loginNode->socialPlatform());
    if (manager != nullptr && manager->IsAuthenticatedAndLinked(localUser_)) return;
    if (!IsVerified(loginNode.get())) return;
    // Placed after the verified check so that an identity still awaiting its lookup is not marked
    // and can be linked later. A link that fails keeps its mark and is not retried automatically
    // until the platform logs out or another identity replaces it.
    if (IsProcessed(*loginNode)) return;
    if (IsLinking(loginNode->socialPlatform())) return;
    if (HasAccountGameAction()) return;
    LinkAccount(loginNode, nullptr, nullptr);
}

void AccountManager::TryLinkAccount(const LoginNodePtr& loginNode, Callback onSuccess, ErrorCallback onError) {
    // Also turns away a null node, since IsVerified answers false for it; the lines below can
    // therefore dereference loginNode.
    if (!IsVerified(loginNode.get())) {
        if (onError) onError(NotVerifiedError);
        return;
    }
    if (IsLinking(loginNode->socialPlatform())) {
        if (onError) onError(CurrentlyLinkingError);
        return;
    }
    ValidateAccount(loginNode, true);
    // True both for an offer queued just now and for one that was already waiting. In either case
    // the player has to decide first, and no link is sent.
    if (HasAccountGameAction()) {
        if (onError) onError(UserActionRequiredError);
        return;
    }
    LinkAccount(loginNode, std::move(onSuccess), std::move(onError));
}

void AccountManager::LinkAccount(const LoginNodePtr& loginNode, Callback onSuccess, ErrorCallback onError) {
    if (accountService_ == nullptr) return;
    const SocialPlatform platform = loginNode->socialPlatform();
    // Marked before the request, since an answer given inside the call removes the mark again.
    currentlyLinkingStack_.push_back(platform);
    const bool asked = Link(*accountService_, *loginNode,
                            [this, alive = alive_, loginNode, onSuccess, onError](bool, const std::string& error) {
                                if (*alive) OnLinkAccount(loginNode, error, onSuccess, onError);
                            });
    // A platform without a link operation sends nothing and never answers.
    if (!asked) RemoveOne(currentlyLinkingStack_, platform);
}

void AccountManager::OnLinkAccount(const LoginNodePtr& loginNode, const std::string& error, const Callback& onSuccess,
                                   const ErrorCallback& onError) {
    // Cleared before any callback runs, so a caller may start another link from within its error
    // handler.
    RemoveOne(currentlyLinkingStack_, loginNode->socialPlatform());
    // Only the error text counts; "AlreadyLinked" means linked to this very account.
    if (!error.empty() && error != AlreadyLinkedError) {
        if (onError) onError(error);
        return;
    }
    ISocialPlatformManager* manager = FindSocialPlatform(loginNode->socialPlatform());
    // Also catches an answer that arrives after Destroy: the platform list is empty by then, so
    // the null localUser_ is not passed to SetPlatformId.
    if (manager == nullptr) {
        if (onError) onError(NotRegisteredError);
        return;
    }
    // The local user learns of the link before the callback and the event, so listeners that ask
    // whether the account is backed up see the new state.
    manager->SetPlatformId(localUser_);
    if (onSuccess) onSuccess();
    LinkedWithSocialPlatformEvent.Invoke(loginNode);
}

// ---- switching, new account, deactivation ----

void AccountManager::SwitchToOtherAccount(const LoginNodePtr& loginNode, Callback onSuccess, ErrorCallback onError) {
    if (!loginNode || accountService_ == nullptr) return;
    Switch(*accountService_, *loginNode,
           [this, alive = alive_, loginNode, onSuccess = std::move(onSuccess),
            onError = std::move(onError)](SwitchAccountResultNode* result) {
               if (*alive) OnTrySwitchAccount(loginNode, result, onSuccess, onError);
           });
}

void AccountManager::OnTrySwitchAccount(const LoginNodePtr& loginNode, const SwitchAccountResultNode* result,
                                        const Callback& onSuccess, const ErrorCallback& onError) {
    if (result == nullptr || result->HasError()) {
        // A missing result and a result without error text both reach the caller as an empty
        // message.
        if (onError) onError(result != nullptr ? result->error.value_or(std::string()) : std::string());
        return;
    }
    // Taken now: it describes the account being left.
    const bool backedUp = isAccountBackedUp();
    // Everything below reads this copy, so it does not depend on how long the service keeps its
    // result valid.
    const SwitchAccountResultNode answer = *result;
    // Listeners hear of the switch while the old account is still current; the service changes
    // over next, and AccountSelectedEvent follows once that call has returned.
    SwitchAccountEvent.Invoke(loginNode, answer, backedUp);
    accountService_->SwitchAccount(answer);
    if (onSuccess) onSuccess();
    AccountSelectedEvent.Invoke(answer);
}

void AccountManager::TryStoreAccountAuthAndLogout() {
    // Walks a copy of the list, so a logout handler that leads to Destroy and clears
    // socialPlatforms_ does not break the loop.
    for (ISocialPlatformManager* manager : std::vector<ISocialPlatformManager*>(socialPlatforms_)) {
        LoginNodePtr node = manager->loginNode();
        // An identity known to belong to another account is neither stored nor signed out. One
        // without a record counts as this account's own.
        if (!node || IsLinkedToOtherAccount(node.get())) continue;
        // Stored ahead of the logout, while the sign-in the node describes is still in place.
        if (accountService_ != nullptr) StoreAuth(*accountService_, *node);
        if (manager->canLogout()) manager->Logout();
    }
}

void AccountManager::CreateNewUser() {
    // The token goes first, so that whoever reacts to the event no longer finds the old session.
    AccountPrefs::TryDeleteSessionToken();
    NewAccountEvent.Invoke();
}

void AccountManager::DeactivateAccount() {
    if (loadingScreen_ != nullptr) loadingScreen_->ShowLoadingScreen();
    if (accountService_ == nullptr) return;
    accountService_->DeactivateAccount([this, alive = alive_](bool success, const std::string&) {
        if (*alive) OnDeactivateAccount(success);
    });
}

void AccountManager::OnDeactivateAccount(bool success) {
    // Hidden on success and failure alike. After a failure the session token and the sign-ins stay
    // as they were.
    if (loadingScreen_ != nullptr) loadingScreen_->HideLoadingScreen();
    if (!success) return;
    Deactivate();
}

// The local half of a deactivation, which can also be called without asking the service. It signs
// out this account's own platforms without storing their credentials, then drops the session token
// before announcing the new account.
void AccountManager::Deactivate() {
    for (ISocialPlatformManager* manager : std::vector<ISocialPlatformManager*>(socialPlatforms_)) {
        LoginNodePtr node = manager->loginNode();
        if (node && !IsLinkedToOtherAccount(node.get()) && manager->canLogout()) manager->Logout();
    }
    AccountPrefs::TryDeleteSessionToken();
    NewAccountEvent.Invoke();
}

void AccountManager::ReAuthenticate() {
    // Counts requests, not platforms: one call with three platforms adds 1, and so does a call
    // after Destroy, when the list is empty.
    ++reauthenticateCount_;
    for (ISocialPlatformManager* manager : socialPlatforms_) manager->ReAuthenticate();
}

// Leaves alive_ true, so late service answers still run; they then find no user and no platforms,
// and ValidateAccount returns at once.
void AccountManager::Destroy() {
    journal_.Destroyed();
    // Unsubscribed before the platforms are destroyed, so events they raise while closing no
    // longer reach this manager.
    for (engine::Subscription& subscription : platformSubscriptions_) subscription.Unsubscribe();
    platformSubscriptions_.clear();
    for (ISocialPlatformManager* manager : socialPlatforms_) manager->Destroy();
    // The tear-down frees the user and the next start-up replaces the platforms, while this
    // manager stays reachable until then (a foreground re-authenticates): it keeps neither.
    socialPlatforms_.clear();
    localUser_ = nullptr;
}

}  // namespace brenmoor
