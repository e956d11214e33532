#pragma once
// The player's backend account on the device. At start-up it gets or creates the user and
// keeps its credentials; from then on it watches every sign-in platform, asks the account
// service which account owns each signed-in identity and either links the identity to this
// account or offers the player a switch or a new game (as game actions, one at a time). It
// also switches, drops and deactivates the account; each of those ends the run with a restart.
// Main thread only.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "backend/nodes/UserResultNode.h"
#include "core/app/ManagerJournal.h"
#include "data/items/BrenmoorLocalUser.h"
#include "engine/Event.h"
#include "meta/flows/AccountGameActions.h"
#include "social/ISocialPlatformManager.h"

namespace brenmoor {

class IAccountService;
class IGameActionQueue;
class ILoadingScreen;
class IRemoteAchievements;
class IUserManager;
class RemoteAchievementsWrapper;

class IAccountManager : public IAccountProgress {
public:
    using SuccessCallback = std::function<void(bool isSandbox, std::unique_ptr<BrenmoorLocalUser> user)>;
    using ErrorCallback = std::function<void(const std::string& message)>;
    using Callback = std::function<void()>;

    ~IAccountManager() override = default;

    engine::Event<LocalUser*, const LoginNodePtr&> AuthenticatedWithSocialPlatformEvent;
    engine::Event<const LoginNodePtr&> LinkedWithSocialPlatformEvent;
    engine::Event<> NewAccountEvent;
    // The login node used, the result, and whether the account being left was backed up.
    engine::Event<const LoginNodePtr&, const SwitchAccountResultNode&, bool> SwitchAccountEvent;
    engine::Event<const SwitchAccountResultNode&> AccountSelectedEvent;
    engine::Event<const LoginNodePtr&> AccountVerifiedEvent;

    virtual LocalUser* localUser() const = 0;
    virtual bool isAccountBackedUp() const = 0;
    virtual IRemoteAchievements* remoteAchievements() const = 0;
    virtual const std::vector<ISocialPlatformManager*>& socialPlatforms() const = 0;
    virtual void TryGetAccount(const std::string& analyticsId, SuccessCallback onSuccess, ErrorCallback onError) = 0;
    virtual void TryLinkAccount(const LoginNodePtr& loginNode, Callback onSuccess, ErrorCallback onError) = 0;
    virtual void TryStoreAccountAuthAndLogout() = 0;
    virtual void ReAuthenticate() = 0;
    virtual void CreateNewUser() = 0;
    virtual void SwitchToOtherAccount(const LoginNodePtr& loginNode, Callback onSuccess, ErrorCallback onError) = 0;
    virtual bool IsLinkedToOtherAccount(const ILoginNode* loginNode) const = 0;
    virtual ISocialPlatformManager* FindSocialPlatform(SocialPlatform platform) const = 0;
    virtual void Destroy() = 0;
    // (The name is spelled with three c.)
    virtual const OtherAccountResultNode* GetOtherAcccount(const ILoginNode* loginNode) const = 0;
    virtual bool IsVerified(const ILoginNode* loginNode) const = 0;
    virtual void DeactivateAccount() = 0;
    virtual void Deactivate() = 0;
};

class AccountManager final : public IAccountManager {
public:
    static constexpr const char* NotVerifiedError = "NotVerified";
    static constexpr const char* CurrentlyLinkingError = "CurrentlyLinking";
    static constexpr const char* UserActionRequiredError = "UserActionRequired";
    static constexpr const char* AlreadyLinkedError = "AlreadyLinked";
    static constexpr const char* NotRegisteredError = "SocialPlatform not registered.";

    AccountManager(IUserManager* userManager, std::vector<ISocialPlatformManager*> platformManagers,
                   IAccountService* accountService, IGameActionQueue* gameActionQueue);
    ~AccountManager() override;
    AccountManager(const AccountManager&) = delete;
    AccountManager& operator=(const AccountManager&) = delete;

    // The loading screen shown while a deactivation is under way.
    void SetLoadingScreen(ILoadingScreen* loadingScreen) { loadingScreen_ = loadingScreen; }

    LocalUser* localUser() const override { return localUser_; }
    bool isAccountBackedUp() const override;
    IRemoteAchievements* remoteAchievements() const override;
    const std::vector<ISocialPlatformManager*>& socialPlatforms() const override { return socialPlatforms_; }

    void TryGetAccount(const std::string& analyticsId, SuccessCallback onSuccess, ErrorCallback onError) override;
    void TryLinkAccount(const LoginNodePtr& loginNode, Callback onSuccess, ErrorCallback onError) override;
    void TryStoreAccountAuthAndLogout() override;
    void ReAuthenticate() override;
    // How often the platforms were asked to sign in again (the foreground step's record).
    int reauthenticateCount() const { return reauthenticateCount_; }
    void CreateNewUser() override;
    void SwitchToOtherAccount(const LoginNodePtr& loginNode, Callback onSuccess, ErrorCallback onError) override;
    bool IsLinkedToOtherAccount(const ILoginNode* loginNode) const override;
    ISocialPlatformManager* FindSocialPlatform(SocialPlatform platform) const override;
    void Destroy() override;
    const OtherAccountResultNode* GetOtherAcccount(const ILoginNode* loginNode) const override;
    bool IsVerified(const ILoginNode* loginNode) const override;
    bool IsAuthenticating() const override;
    bool IsFindingLinkedAccount() const override { return !platformsFindingLinkedAccount_.empty(); }
    void DeactivateAccount() override;
    void Deactivate() override;

    // Decides what the player is offered for a sign-in (or, with none, for the platforms'
    // current sign-ins): a switch, a new game, an automatic link or nothing.
    void ValidateAccount(const LoginNodePtr& loginNode, bool userInitiated);
    bool IsLinking(SocialPlatform platform) const;
    size_t pendingLoginCount() const { return pendingLoginNodes_.size(); }

private:
    void OnGetAccount(bool isSandbox, std::unique_ptr<BrenmoorLocalUser> user, const SuccessCallback& onSuccess);
    void OnAuthentication(bool success, const LoginNodePtr& loginNode);
    void ProcessLogin(const LoginNodePtr& loginNode);
    void FindLinkedAccount(const LoginNodePtr& loginNode);
    void OnFindLinkedAccount(const LoginNodePtr& loginNode, SocialPlatform platform,
                             const OtherAccountResultNode* result);
    void OnLogout(SocialPlatform platform);
    // Marks as it tests: the first test of an identity in a run answers false.
    bool IsProcessed(const ILoginNode& loginNode);
    bool IsLinkedToOtherIdentity(const ISocialPlatformManager& manager) const;
    bool HasAccountGameAction() const;
    static bool HidePrevMenu();
    std::shared_ptr<SwitchAccountGameAction> CreateSwitchOffer(const LoginNodePtr& loginNode) const;
    std::shared_ptr<NewGameMenuGameAction> CreateNewGameOffer(const LoginNodePtr& loginNode) const;
    void TryAutoLinkAccount(const LoginNodePtr& loginNode);
    void LinkAccount(const LoginNodePtr& loginNode, Callback onSuccess, ErrorCallback onError);
    void OnLinkAccount(const LoginNodePtr& loginNode, const std::string& error, const Callback& onSuccess,
                       const ErrorCallback& onError);
    void OnTrySwitchAccount(const LoginNodePtr& loginNode, const SwitchAccountResultNode* result,
                            const Callback& onSuccess, const ErrorCallback& onError);
    void OnDeactivateAccount(bool success);
    OtherAccountResultNode* FindRecord(const ILoginNode* loginNode);
    const OtherAccountResultNode* FindRecord(const ILoginNode* loginNode) const;

    LocalUser* localUser_ = nullptr;
    std::vector<ISocialPlatformManager*> socialPlatforms_;
    std::unique_ptr<RemoteAchievementsWrapper> remoteAchievements_;
    // The backend's answer per verified login node, in the order recorded; keyed by node
    // identity (each sign-in makes a new node).
    std::vector<std::pair<LoginNodePtr, OtherAccountResultNode>> loginNodes_;
    IAccountService* accountService_;
    IUserManager* userManager_;
    IGameActionQueue* gameActionQueue_;
    ILoadingScreen* loadingScreen_ = nullptr;
    int reauthenticateCount_ = 0;
    std::vector<SocialPlatform> currentlyLinkingStack_;
    std::map<SocialPlatform, std::string> processedLogins_;
    std::vector<SocialPlatform> platformsFindingLinkedAccount_;
    std::vector<LoginNodePtr> pendingLoginNodes_;
    std::vector<engine::Subscription> platformSubscriptions_;
    // Answers arriving after this manager is gone are dropped.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

public:
    ManagerJournal::Entry journal_{"AccountManager"};
};

}  // namespace brenmoor
