#include "menus/account/GameLoginMenu.h"

#include "core/app/IMainController.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/PlayerItems.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "social/AccountManager.h"
#include "social/ISocialPlatformManager.h"
#include "core/localization/ILocalization.h"

namespace brenmoor {

namespace {

std::string LoginText(std::string_view identifier) {
    ILocalization* localization = ILocalization::instance();
    return localization != nullptr ? localization->GetWithReplacementTokens(identifier) : std::string(identifier);
}

void ShowIf(engine::GameObject* object, bool shown) {
    if (object != nullptr) object->SetActive(shown);
}

}  // namespace

void UserBadge::SetUser(const GameUser& user) {
    if (nameLabel != nullptr) nameLabel->text = user.name;
}

void GameLoginMenuSocialPlatformEntryStatus::Initialize(LocalUser* user, ISocialPlatformManager* platformManager,
                                                        IAccountManager* account, ILoadingScreen* loading,
                                                        bool showUserBadge) {
    localUser = user;
    socialPlatformManager = platformManager;
    accountManager = account;
    loadingScreen = loading;
    useUserBadge = showUserBadge;
    OnEnable();
}

void GameLoginMenuSocialPlatformEntryStatus::OnEnable() {
    if (socialPlatformManager == nullptr || accountManager == nullptr) return;
    Refresh();
    Subscribe();
}

void GameLoginMenuSocialPlatformEntryStatus::OnDisable() { Unsubscribe(); }

void GameLoginMenuSocialPlatformEntryStatus::Subscribe() {
    Unsubscribe();
    const SocialPlatform platform = socialPlatformManager->name();
    // A failed sign-in changes nothing shown.
    authenticationSubscription_ = socialPlatformManager->AuthenticationEvent.Subscribe(
        [this](bool success, const LoginNodePtr&) {
            if (success) Refresh();
        });
    logoutSubscription_ = socialPlatformManager->LogoutEvent.Subscribe([this, platform](SocialPlatform loggedOut) {
        if (loggedOut == platform) Refresh();
    });
    verifiedSubscription_ = accountManager->AccountVerifiedEvent.Subscribe([this, platform](const LoginNodePtr& node) {
        if (node != nullptr && node->socialPlatform() == platform) Refresh();
    });
}

void GameLoginMenuSocialPlatformEntryStatus::Unsubscribe() {
    authenticationSubscription_.Unsubscribe();
    logoutSubscription_.Unsubscribe();
    verifiedSubscription_.Unsubscribe();
}

void GameLoginMenuSocialPlatformEntryStatus::Refresh() {
    if (socialPlatformManager == nullptr || accountManager == nullptr) return;
    const LoginNodePtr& node = socialPlatformManager->loginNode();
    const bool signedIn = socialPlatformManager->authenticated();
    const bool verified = accountManager->IsVerified(node.get());
    const bool linkedHere =
        socialPlatformManager->IsLinked(localUser) && !accountManager->IsLinkedToOtherAccount(node.get());
    const bool backedUp = signedIn && verified && linkedHere;
    const bool signedInNotLinked = signedIn && verified && !linkedHere;
    const bool loading = signedIn && !verified;

    ShowIf(signInButton, !signedIn);
    ShowIf(smallSignOutButton, signedInNotLinked);
    ShowIf(syncButton, signedInNotLinked);
    ShowIf(largeSignOutButton, backedUp);
    ShowIf(loadingAnimation, loading);

    if (statusText != nullptr) {
        const std::string& playerName = socialPlatformManager->localGameUser().name;
        if (backedUp && !playerName.empty()) {
            if (ILocalization* localization = ILocalization::instance())
                localization->SetReplacementToken("playerName", playerName);
            statusText->text = LoginText("GameLoginMenuBackedUpStatus");
        } else if (backedUp) {
            statusText->text = LoginText("GameLoginMenuBackedUpStatusNoName");
        } else if (signedInNotLinked) {
            statusText->text = LoginText("GameLoginMenuSignedInNotLinkedStatus");
        } else {
            statusText->text = LoginText("GameLoginMenuNotBackedUpStatus");
        }
    }
    ShowIf(platformIconContainer, !(backedUp && useUserBadge));
    if (userBadge != nullptr) {
        const bool badgeShown = backedUp && useUserBadge;
        userBadge->gameObject().SetActive(badgeShown);
        if (badgeShown) userBadge->SetUser(socialPlatformManager->localGameUser());
    }
}

void GameLoginMenuSocialPlatformEntryStatus::OnSignInButtonClicked() {
    if (socialPlatformManager == nullptr) return;
    if (loadingScreen != nullptr) loadingScreen->ShowLoadingScreen();
    // The sign-in itself arrives through the platform's authentication event.
    ILoadingScreen* loading = loadingScreen;
    socialPlatformManager->Login(
        [loading] {
            if (loading != nullptr) loading->HideLoadingScreen();
        },
        [loading](const std::string&) {
            if (loading != nullptr) loading->HideLoadingScreen();
        });
}

void GameLoginMenuSocialPlatformEntryStatus::OnSyncButtonClicked() {
    if (socialPlatformManager == nullptr || accountManager == nullptr) return;
    if (loadingScreen != nullptr) loadingScreen->ShowLoadingScreen();
    // A linked identity raises the account's link event, which refreshes the menu.
    ILoadingScreen* loading = loadingScreen;
    accountManager->TryLinkAccount(
        socialPlatformManager->loginNode(),
        [loading] {
            if (loading != nullptr) loading->HideLoadingScreen();
        },
        [loading](const std::string&) {
            if (loading != nullptr) loading->HideLoadingScreen();
        });
}

void GameLoginMenuSocialPlatformEntryStatus::OnSignOutButtonClicked() {
    if (socialPlatformManager == nullptr) return;
    socialPlatformManager->Logout();
    // Whatever the platform, the profile stops showing the Facebook avatar and name.
    if (auto* user = dynamic_cast<BrenmoorLocalUser*>(localUser))
        if (PlayerProfileItem* profile = user->playerProfileItem()) profile->UseFacebookInfo(false);
}

}  // namespace brenmoor
