/*
 * Grants a one-time reward to an account that has a Facebook identity, and builds the button and
 * menus around it. FacebookIncentiveTrigger decides when: at Awake for an account that is already
 * linked, otherwise on the link event, and it queues a claim action instead of opening a menu.
 * FacebookIncentiveRewardsMenu::Show does the granting and adds the incentive item; Claimed tests
 * for that item, which keeps the trigger quiet and turns the info button into a plain Facebook
 * sign-in. Services come from std::function slots that may be empty, so a lookup can give null.
 */
#include "menus/account/FacebookIncentive.h"

#include <string>

#include "backend/services/IValidationService.h"
#include "core/app/IGameActionQueue.h"
#include "core/app/IMainController.h"
#include "core/localization/ILocalization.h"
#include "core/utils/PointerClickFrame.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/items/AccountItems.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/Rewards.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "menus/account/GameLoginMenu.h"
#include "meta/flows/MetaGameActions.h"
#include "services/analytics/AnalyticsEventName.h"
#include "services/analytics/AnalyticsUtils.h"
#include "services/analytics/DeltaDnaAnalyticsEvent.h"
#include "social/AccountManager.h"
#include "social/ISocialPlatformManager.h"
#include "ui/menus/DialogLook.h"
#include "ui/menus/MenuBase.h"
#include "ui/rewards/RewardTemplates.h"
#include "ui/rewards/RewardsPanel.h"

namespace brenmoor {

// One instance, built on the first call and shared by all callers. Its slots stay empty until they
// are assigned, which From allows for.
FacebookIncentiveServices& FacebookIncentiveServices::Get() {
    static FacebookIncentiveServices services;
    return services;
}

namespace facebook_incentive {
namespace {

// Looks the service up at the moment of use, so a slot assigned later is still seen. Calling an
// empty std::function would throw std::bad_function_call; here it gives null, the same as a source
// that returns null.
template <typename T>
T* From(const std::function<T*()>& source) {
    return source ? source() : nullptr;
}

// Null here means there is no incentive to describe: the info menu then shows a count of 0 and the
// rewards menu grants nothing.
const FacebookIncentiveItemDescription* IncentiveDescription() {
    return DescriptionDatabase::HasInstance()
               ? DescriptionDatabase::instance().FindDescription<FacebookIncentiveItemDescription>()
               : nullptr;
}

// A missing user counts as not claimed, so a caller that needs a user must test for null itself,
// as the trigger does.
bool Claimed(const LocalUser* user) { return user != nullptr && user->HasItem<FacebookIncentiveItem>(); }

// Without a queue nothing is claimed and no item is added, so a later trigger can try again from
// its Awake.
void TryEnqueueClaim() {
    if (IGameActionQueue* queue = From(FacebookIncentiveServices::Get().gameActionQueue))
        ClaimFacebookIncentiveGameAction::TryEnqueue(*queue);
}

}  // namespace
}  // namespace facebook_incentive

using facebook_incentive::From;

// ---- the info button ----

void FacebookIncentiveInfoButton::OnPointerClick() {
    // The frame's first click of any button only: a second one would open a second menu.
    if (!PointerClickFrame::RegisterPointerClick()) return;
    const FacebookIncentiveServices& services = FacebookIncentiveServices::Get();
    // Until the reward is claimed the button advertises it; afterwards the same button signs in to
    // Facebook.
    if (!facebook_incentive::Claimed(From(services.localUser))) {
        FacebookIncentiveInfoMenu::Create();
        return;
    }
    ISocialPlatformManager* facebook = From(services.facebookPlatformManager);
    if (facebook == nullptr) return;
    ILoadingScreen* loading = From(services.loadingScreen);
    if (loading != nullptr) loading->ShowLoadingScreen();
    // Both outcomes hide the loading screen. The callbacks capture that pointer and not this, so
    // they do not depend on the button still existing when the sign-in ends.
    facebook->Login(
        [loading] {
            if (loading != nullptr) loading->HideLoadingScreen();
        },
        [loading](const std::string&) {
            if (loading != nullptr) loading->HideLoadingScreen();
        });
}

// ---- the info menu ----

FacebookIncentiveInfoMenu* FacebookIncentiveInfoMenu::Create() {
    auto* menu = MenuBase::Create<FacebookIncentiveInfoMenu>(PREFAB, MenuBase::topMenu(), false);
    if (menu != nullptr) menu->Show();
    return menu;
}

void FacebookIncentiveInfoMenu::Show() {
    const FacebookIncentiveServices& services = FacebookIncentiveServices::Get();
    // The last argument turns the user badge on. Without a platform or account manager the row
    // stays inert and the rest of the menu is still filled in.
    if (gameLoginStatus != nullptr)
        gameLoginStatus->Initialize(From(services.localUser), From(services.facebookPlatformManager),
                                    From(services.accountManager), From(services.loadingScreen), true);
    const FacebookIncentiveItemDescription* description = facebook_incentive::IncentiveDescription();
    // Only the first reward is advertised. If its count is 50, both texts use "50"; with no
    // description or no reward they use "0".
    const RewardDescription* first = description != nullptr ? description->rewards.first() : nullptr;
    const std::string count = std::to_string(first != nullptr ? first->GetCount() : 0);
    if (rewardDescriptionText != nullptr) {
        ILocalization* localization = ILocalization::instance();
        // The token has to be set before the text is fetched, because the fetch is what
        // substitutes it.
        if (localization != nullptr) localization->SetReplacementToken("count", count);
        rewardDescriptionText->text = localization != nullptr
                                          ? localization->GetWithReplacementTokens("FacebookIncentiveInfoMenuDescription1")
                                          : std::string("FacebookIncentiveInfoMenuDescription1");
    }
    if (rewardText != nullptr) rewardText->text = count;
}

// ---- the rewards menu ----

FacebookIncentiveRewardsMenu* FacebookIncentiveRewardsMenu::Create() {
    auto* menu = MenuBase::Create<FacebookIncentiveRewardsMenu>(PREFAB, MenuBase::topMenu(), true);
    if (menu != nullptr) menu->Show();
    return menu;
}

void FacebookIncentiveRewardsMenu::Show() {
    // Hidden until the panel reports that the rewards are displayed; OnRewardsDisplayed brings it
    // back.
    if (collectButton != nullptr) collectButton->SetActive(false);
    const FacebookIncentiveServices& services = FacebookIncentiveServices::Get();
    BrenmoorLocalUser* user = From(services.localUser);
    const FacebookIncentiveItemDescription* description = facebook_incentive::IncentiveDescription();
    if (user == nullptr || description == nullptr) return;
    // Created once, so the rewards that are displayed, applied and reported to analytics are the
    // same objects.
    const std::vector<std::shared_ptr<const Reward>> rewards = description->rewards.CreateRewards(*user);
    if (rewardsPanel != nullptr) {
        // Subscribed before SetRewards, so that an event raised during that call is not missed.
        displayed_ = rewardsPanel->RewardsDisplayedEvent.Subscribe([this] { OnRewardsDisplayed(); });
        rewardsPanel->SetRewards(rewards);
    }
    // The local grant below does not wait for an answer from the backend, and it also happens when
    // there is no validation service.
    if (IValidationService* validation = From(services.validationService)) validation->ClaimFacebookIncentive();
    // Holding the item is what marks the reward as claimed.
    user->AddItem(*description, 1);
    std::vector<std::shared_ptr<Reward>> granted;
    for (const std::shared_ptr<const Reward>& reward : rewards) {
        reward->Apply(*user);
        // The rewards arrive as pointers to const, while the event gets a list of non-const ones.
        // The cast changes only the type; both lists share the same objects.
        granted.push_back(std::const_pointer_cast<Reward>(reward));
    }
    DeltaDnaAnalyticsEvent event(AnalyticsEventName::facebookReward, std::string("facebookReward"));
    event.AddRewards(granted);
    AnalyticsUtils::SendAndRecord(event);
}

void FacebookIncentiveRewardsMenu::OnRewardsDisplayed() {
    // Handles the first event only: a later one would shrink the button and start its animation
    // again.
    displayed_.Unsubscribe();
    if (collectButton == nullptr) return;
    collectButton->SetActive(true);
    // The starting size has to be set before the tween, which then grows the button from 0.6 to
    // 1.0.
    collectButton->transform().SetLocalScale({0.6f, 0.6f, 1.0f});
    engine::Tweens::Scale(collectButton->transform(), 1.0f, 0.25f);
}

void FacebookIncentiveRewardsMenu::OnCollectButtonClicked() {
    // Collecting only closes the menu. Show has already applied the rewards, so closing it another
    // way loses nothing.
    if (MenuBase* menu = gameObject().GetComponent<MenuBase>()) menu->OnBackClick();
}

// The handler captures this, and the menu can go before the rewards have been displayed.
void FacebookIncentiveRewardsMenu::OnDestroy() { displayed_.Unsubscribe(); }

// ---- the trigger ----

void FacebookIncentiveTrigger::Awake() {
    const FacebookIncentiveServices& services = FacebookIncentiveServices::Get();
    localUser = From(services.localUser);
    accountManager = From(services.accountManager);
    if (localUser == nullptr || facebook_incentive::Claimed(localUser)) return;
    // An identity linked earlier raises no new link event, so it is handled here at once.
    if (!localUser->facebookId.empty()) {
        facebook_incentive::TryEnqueueClaim();
        return;
    }
    if (accountManager == nullptr) return;
    // The event covers every platform. A null node or, say, a Google Play link leaves the
    // subscription in place, so a Facebook link that follows still counts.
    linked_ = accountManager->LinkedWithSocialPlatformEvent.Subscribe([this](const LoginNodePtr& node) {
        if (node == nullptr || node->socialPlatform() != SocialPlatform::Facebook) return;
        // One claim per trigger is enough. The lines after this use the shared services and not
        // the captured this.
        linked_.Unsubscribe();
        if (IValidationService* validation = From(FacebookIncentiveServices::Get().validationService))
            validation->UpdateFacebookProfile(true, true);
        facebook_incentive::TryEnqueueClaim();
    });
}

// Ends the wait for a link together with the component that the handler captures.
void FacebookIncentiveTrigger::OnDestroy() { linked_.Unsubscribe(); }

// ---- templates ----

namespace facebook_incentive {
namespace {

using dialog_look::Child;
using dialog_look::Fill;
using dialog_look::Place;

constexpr glm::vec2 kInfoCard{900.0f, 520.0f};

void BuildInfoButton(engine::GameObject& root) {
    Place(&root, {0.0f, 0.0f}, {220.0f, 56.0f});
    Fill(root, {0.23f, 0.35f, 0.60f, 1.0f});
    // Added before the engine button, whose click handler captures it; both belong to the same
    // object.
    auto* button = root.AddComponent<FacebookIncentiveInfoButton>();
    root.AddComponent<engine::Button>()->onClick.Add([button] { button->OnPointerClick(); });
    engine::GameObject* label = Child(root, "Text");
    engine::RectOf(*label).StretchToParent();
    dialog_look::Caption(*label, "FacebookIncentiveInfoButton", 22.0f, dialog_look::kTitleColor);
}

void BuildInfoMenu(engine::GameObject& root) {
    auto* menuBase = root.AddComponent<MenuBase>();
    dialog_look::ScaledCanvas(root);
    dialog_look::Card(root, kInfoCard);
    dialog_look::Title(root, "Title", "FacebookIncentiveInfoMenuTitle", kInfoCard);
    auto* menu = root.AddComponent<FacebookIncentiveInfoMenu>();
    menu->rewardDescriptionText = dialog_look::Message(root, "RewardDescriptionText", "", kInfoCard, 120.0f);
    engine::GameObject* reward = Place(Child(root, "Reward"), {0.0f, 50.0f}, {200.0f, 60.0f});
    Fill(reward->transform().gameObject(), dialog_look::kPanelColor);
    menu->rewardText = dialog_look::Label(*reward, "RewardText", "", {0.0f, 0.0f}, {190.0f, 56.0f}, 34.0f,
                                          dialog_look::kPrimaryColor);
    engine::GameObject* status = Place(Child(root, "GameLoginStatus"), {0.0f, -80.0f}, {820.0f, 150.0f});
    // The row has its widgets but no services yet, so it does nothing until Show initializes it.
    menu->gameLoginStatus = AddGameLoginStatus(*status, "Status");
    // Placed inside the menu, so that a link made through the row above queues the claim.
    Child(root, "FacebookIncentiveTrigger")->AddComponent<FacebookIncentiveTrigger>();
    dialog_look::ButtonRow(
        {dialog_look::Button(root, "CloseButton", "GameLoginMenuClose", [menuBase] { menuBase->OnBackClick(); }, false)},
        kInfoCard);
}

void BuildRewardsMenu(engine::GameObject& root) {
    root.AddComponent<MenuBase>();
    dialog_look::ScaledCanvas(root);
    dialog_look::Card(root);
    dialog_look::Title(root, "Title", "FacebookIncentiveRewardsMenuTitle");
    auto* menu = root.AddComponent<FacebookIncentiveRewardsMenu>();
    menu->rewardsPanel = RewardTemplates::BuildPanel(root, {0.0f, 10.0f}, {700.0f, 200.0f});
    // The component must exist before this button, because the click handler captures it.
    menu->collectButton = dialog_look::Button(root, "CollectButton", "FacebookIncentiveRewardsMenuCollect",
                                              [menu] { menu->OnCollectButtonClicked(); });
    dialog_look::ButtonRow({menu->collectButton});
}

}  // namespace
}  // namespace facebook_incentive

// Has to run before either Create, since the menus are built from the templates registered under
// these addresses.
void RegisterFacebookIncentiveTemplates() {
    engine::Templates& templates = engine::Templates::Get();
    templates.Register(FacebookIncentiveInfoButton::PREFAB, facebook_incentive::BuildInfoButton);
    templates.Register(FacebookIncentiveInfoMenu::PREFAB, facebook_incentive::BuildInfoMenu);
    templates.Register(FacebookIncentiveRewardsMenu::PREFAB, facebook_incentive::BuildRewardsMenu);
}

}  // namespace brenmoor
