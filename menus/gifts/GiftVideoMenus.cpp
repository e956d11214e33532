/*
 * Moves the gift button from offer to video to rewards and back. Awake resolves the description,
 * OnEnable decides whether the button shows at all, and Refresh turns the user's item into either
 * a claimable or a cooling-down state. OnClick starts the video, whose result reaches OnViewedAd
 * and then GiftRewardsMenu; that menu's callback leads back to Refresh. The flags canClaim_ and
 * viewing_ gate the clicks, so they must be current before Refresh sets the button.
 */
#include "menus/gifts/GiftVideoMenus.h"

#include <exception>
#include <optional>
#include <utility>

#include "core/app/IMainController.h"
#include "core/diagnostics/CrashlyticsLogger.h"
#include "core/time/GameDateTime.h"
#include "core/time/IGameDateTime.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/VideoAdItems.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/anim/AnimationClip.h"
#include "engine/ui/Button.h"
#include "menus/gifts/GiftScreenServices.h"
#include "menus/main/MainMenu.h"
#include "presentation/snake/ClipAnimation.h"
#include "services/ads/AdManager.h"
#include "services/ads/AdUtils.h"
#include "ui/menus/MenuBase.h"
#include "ui/rewards/RewardsPanel.h"
#include "ui/widgets/AppointmentTimers.h"

namespace brenmoor {
namespace gift_video_menus {
namespace {

// Falls back to the GameDateTime instance when the services hold no clock. The result can still be
// null, so callers check it.
IGameDateTime* Clock() {
    IGameDateTime* clock = GiftScreenServices::Reach(GiftScreenServices::Get().gameDateTime);
    return clock != nullptr ? clock : GameDateTime::instance;
}

DateTime NowUtc() {
    IGameDateTime* clock = Clock();
    return clock != nullptr ? clock->NowUtc() : DateTime::UtcNow();
}

// Null when there is no database or the lookup throws a std::exception; the button then stays
// hidden instead of failing the menu.
const GiftVideoAdItemDescription* LoadDescription(int32_t reference) {
    if (!DescriptionDatabase::HasInstance()) return nullptr;
    try {
        DescriptionDatabase& database = DescriptionDatabase::instance();
        return reference != 0 ? database.FindDescription<GiftVideoAdItemDescription>(reference)
                              : database.FindDescription<GiftVideoAdItemDescription>();
    } catch (const std::exception&) {
        return nullptr;
    }
}

void SetActive(engine::GameObject* object, bool active) {
    if (object != nullptr) object->SetActive(active);
}

}  // namespace
}  // namespace gift_video_menus

// ---------------------------------------------------------------- the button

void GiftButton::Awake() { giftVideoAdDescription = gift_video_menus::LoadDescription(giftVideoAdReference); }

void GiftButton::OnEnable() {
    AdManager* ads = GiftScreenServices::Reach(GiftScreenServices::Get().adManager);
    // Needs the description from Awake; the null checks come first because the provider query
    // dereferences it.
    offered_ = ads != nullptr && giftVideoAdDescription != nullptr && ads->HasAdProviderAvailable(*giftVideoAdDescription);
    gift_video_menus::SetActive(container, offered_);
    if (buttonLayoutElement != nullptr) {
        if (offered_)
            buttonLayoutElement->Show();
        else
            buttonLayoutElement->Hide();
    }
    if (offered_) Refresh();
}

// Ends both ways a waiting button would refresh itself, the cooldown wait and the user-ready
// event. The next OnEnable calls Refresh, which sets up whichever is needed again. viewing_ is
// kept, so a button re-enabled during a video stays non-interactable.
void GiftButton::OnDisable() {
    refreshRoutine_.Stop();
    userReady_.Unsubscribe();
}

void GiftButton::OnDestroy() { userReady_.Unsubscribe(); }

void GiftButton::Refresh() {
    if (giftVideoAdDescription == nullptr) return;
    BrenmoorLocalUser* user = GiftScreenServices::Reach(GiftScreenServices::Get().localUser);
    if (user == nullptr) {
        IMainController* mc = GiftScreenServices::Reach(GiftScreenServices::Get().mainController);
        // Refresh can run several times before the user exists; the IsActive check keeps that to
        // one subscription.
        if (mc != nullptr && !userReady_.IsActive())
            userReady_ = mc->UserReadyEvent.Subscribe([this](BrenmoorLocalUser*) {
                userReady_.Unsubscribe();
                Refresh();
            });
        return;
    }
    auto* item = user->FindOrCreateItem<GiftVideoAdItem>(*giftVideoAdDescription);
    if (item == nullptr) return;
    if (cooldown != nullptr) cooldown->SetAppointment(&item->resetViewsAppointment);
    const DateTime now = gift_video_menus::NowUtc();
    // Either condition is enough: 2 views left with the period still running is claimable, and so
    // is 0 views once the period is over. Only 0 views with an unfinished period shows the
    // cooldown.
    canClaim_ = item->viewsRemaining() > 0 || item->resetViewsAppointment.IsCompleted(now);
    if (button != nullptr) button->interactable = canClaim_ && !viewing_;
    gift_video_menus::SetActive(cooldownContainer, !canClaim_);
    gift_video_menus::SetActive(callToActionContainer, canClaim_);
    // Stopped before a new wait starts, so repeated refreshes don't pile up waits, and a claimable
    // button is left with none. Without a completion time no wait starts either.
    refreshRoutine_.Stop();
    if (!canClaim_)
        if (std::optional<DateTime> end = item->resetViewsAppointment.GetCompleteTime())
            refreshRoutine_ = StartCoroutine(WaitForReset(*end));
}

engine::Routine GiftButton::WaitForReset(DateTime completeTime) {
    if (IGameDateTime* clock = gift_video_menus::Clock()) co_await clock->WaitUntilDateTimeUtc(completeTime);
    Refresh();
}

void GiftButton::OnClick() {
    // canClaim_ is the answer of the last Refresh, not a new look at the item; viewing_ keeps a
    // second click from starting another video.
    if (giftVideoAdDescription == nullptr || viewing_ || !canClaim_) return;
    CrashlyticsLogger::Log(CLICK_BREADCRUMB);
    viewing_ = true;
    if (button != nullptr) button->interactable = false;
    // The video can end after the menu is gone, so the callback holds a weak reference and does
    // nothing for a destroyed button.
    engine::WeakRef<GiftButton> self(this);
    AdUtils::TryShowGiftVideoAd(*giftVideoAdDescription,
                                [self](bool completed, const std::vector<std::shared_ptr<const Reward>>* rewards) {
                                    if (GiftButton* living = self.Get()) living->OnViewedAd(completed, rewards);
                                });
}

// The completed flag is ignored; the rewards alone decide whether a menu opens. viewing_ is
// cleared first because Create may run the callback immediately, and Refresh would otherwise leave
// the button disabled.
void GiftButton::OnViewedAd(bool, const std::vector<std::shared_ptr<const Reward>>* rewards) {
    viewing_ = false;
    engine::WeakRef<GiftButton> self(this);
    GiftRewardsMenu::Create(rewards, true, [self] {
        if (GiftButton* living = self.Get()) living->Refresh();
    });
}

// ---------------------------------------------------------------- the rewards menu

GiftRewardsMenu* GiftRewardsMenu::Create(const std::vector<std::shared_ptr<const Reward>>* rewards,
                                         bool destroyMenuOnCallback, std::function<void()> callback) {
    // The rewards are tested here, so the dereference for Show below is reached only with a
    // non-empty list. A missing template ends like an empty list: the callback still runs and the
    // caller can carry on.
    GiftRewardsMenu* menu = rewards != nullptr && !rewards->empty() && engine::Templates::Get().Contains(PREFAB_PATH)
                                ? MenuBase::Create<GiftRewardsMenu>(PREFAB_PATH, MenuBase::topMenu(), false)
                                : nullptr;
    if (menu == nullptr) {
        if (callback) callback();
        return nullptr;
    }
    menu->Show(*rewards, destroyMenuOnCallback, std::move(callback));
    return menu;
}

// Hides the collect button before handing over the rewards, so that it appears only through
// OnRewardsDisplayed.
void GiftRewardsMenu::Show(const std::vector<std::shared_ptr<const Reward>>& rewards, bool destroyOnCallback,
                           std::function<void()> done) {
    destroyMenuOnCallback = destroyOnCallback;
    callback = std::move(done);
    gift_video_menus::SetActive(collectButton, false);
    if (rewardsPanel != nullptr) rewardsPanel->SetRewards(rewards);
}

// The IsActive check prevents a double subscription, which would replay the button's appearance;
// OnDisable drops it and the next enable renews it.
void GiftRewardsMenu::OnEnable() {
    if (rewardsPanel != nullptr && !displayed_.IsActive())
        displayed_ = rewardsPanel->RewardsDisplayedEvent.Subscribe([this] { OnRewardsDisplayed(); });
}

void GiftRewardsMenu::OnDisable() { displayed_.Unsubscribe(); }

void GiftRewardsMenu::OnRewardsDisplayed() {
    if (collectButton == nullptr) return;
    collectButton->SetActive(true);
    // The button comes in with its own appear animation, its first clip.
    auto* appear = collectButton->GetComponent<ClipAnimation>();
    if (appear != nullptr && !appear->clips.empty() && appear->clips.front() != nullptr)
        appear->Play(appear->clips.front()->name());
}

void GiftRewardsMenu::OnNextButtonClicked() {
    if (destroyMenuOnCallback)
        if (MenuBase* menu = gameObject().GetComponent<MenuBase>()) menu->OnBackClick();
    // The exchange empties the member before the call, so a second click finds no callback and the
    // caller is told once per Show.
    if (auto done = std::exchange(callback, nullptr)) done();
}

}  // namespace brenmoor
