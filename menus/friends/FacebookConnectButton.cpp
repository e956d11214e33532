/*
 * Shows one of two states, connected or not, and the reward amount while the incentive item is
 * missing from the local user. Awake finds the user and the Facebook platform, OnEnable subscribes
 * to link, sign-in and logout events and draws the first state, and OnDisable drops the
 * subscriptions. The events and OnEnable all draw through RefreshButton. OnClick only starts a
 * sign-in, whose outcome comes back through the events.
 */
#include "menus/friends/FacebookConnectButton.h"

#include <string>

#include "data/descriptions/DescriptionDatabase.h"
#include "data/items/AccountItems.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/Rewards.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "menus/account/FacebookIncentive.h"
#include "social/AccountManager.h"
#include "social/ISocialPlatformManager.h"

namespace brenmoor {

namespace facebook_connect_button {
namespace {

// Null when no source is set or the source has none, so callers must check the result.
IAccountManager* AccountManager() {
    const auto& source = FacebookIncentiveServices::Get().accountManager;
    return source ? source() : nullptr;
}

void ShowIf(engine::GameObject* object, bool shown) {
    if (object != nullptr) object->SetActive(shown);
}

}  // namespace
}  // namespace facebook_connect_button

void FacebookConnectButton::Awake() {
    const auto& user = FacebookIncentiveServices::Get().localUser;
    localUser = user ? user() : nullptr;
    IAccountManager* accounts = facebook_connect_button::AccountManager();
    socialPlatformManager = accounts != nullptr ? accounts->FindSocialPlatform(SocialPlatform::Facebook) : nullptr;
}

void FacebookConnectButton::OnEnable() {
    // Retries the lookup when Awake found no platform, for example because the account manager was
    // not there yet.
    if (socialPlatformManager == nullptr) Awake();
    // An already linked account hides the button before anything is subscribed or drawn.
    if (deactivateOnLinked && socialPlatformManager != nullptr && socialPlatformManager->IsLinked(localUser)) {
        gameObject().SetActive(false);
        return;
    }
    if (IAccountManager* accounts = facebook_connect_button::AccountManager()) {
        linked_ = accounts->LinkedWithSocialPlatformEvent.Subscribe([this](const LoginNodePtr& login) {
            if (login == nullptr || login->socialPlatform() != SocialPlatform::Facebook) return;
            if (deactivateOnLinked)
                gameObject().SetActive(false);
            else
                RefreshButton(true);
        });
    }
    if (socialPlatformManager != nullptr) {
        // A failed sign-in leaves the current state as it is.
        authenticated_ = socialPlatformManager->AuthenticationEvent.Subscribe([this](bool success, const LoginNodePtr&) {
            if (success) RefreshButton(true);
        });
        loggedOut_ = socialPlatformManager->LogoutEvent.Subscribe([this](SocialPlatform) { RefreshButton(false); });
    }
    // The events report only later changes, so the starting state has to be read here.
    RefreshButton(socialPlatformManager != nullptr && socialPlatformManager->authenticated());
}

void FacebookConnectButton::OnDisable() {
    linked_.Unsubscribe();
    authenticated_.Unsubscribe();
    loggedOut_.Unsubscribe();
}

void FacebookConnectButton::RefreshButton(bool connected) {
    facebook_connect_button::ShowIf(connectedState, connected);
    facebook_connect_button::ShowIf(notConnectedState, !connected);
    // With no local user the reward counts as unclaimed and stays visible.
    const bool claimed = localUser != nullptr && localUser->HasItem<FacebookIncentiveItem>();
    facebook_connect_button::ShowIf(rewardContainer, !claimed);
    if (rewardText == nullptr) return;
    const auto* description = DescriptionDatabase::HasInstance()
                                  ? DescriptionDatabase::instance().FindDescription<FacebookIncentiveItemDescription>()
                                  : nullptr;
    const RewardDescription* first = description != nullptr ? description->rewards.first() : nullptr;
    // The amount is the count of the first reward alone; without a description or a reward it
    // reads "0".
    rewardText->text = std::to_string(first != nullptr ? first->GetCount() : 0);
}

void FacebookConnectButton::OnClick() {
    // Both callbacks are empty because AuthenticationEvent, subscribed in OnEnable, already
    // redraws the button.
    if (socialPlatformManager != nullptr && !socialPlatformManager->authenticated())
        socialPlatformManager->Login([] {}, [](const std::string&) {});
}

}  // namespace brenmoor
