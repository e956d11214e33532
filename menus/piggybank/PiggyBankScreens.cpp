/*
 * Shows the piggy bank in a menu, on a main-menu button and in a rewards entry. Each of these
 * takes the bank's item from the manager and hands it to the texts and bar below it through
 * InitializePiggyBankConsumers. The coin text and the bar then follow the item's count by
 * themselves, while their owners refresh on events such as a claim. Since a refresh initialises
 * the consumers again, an Initialize that subscribes drops its earlier subscription first.
 * Handlers capture their component, so each OnDestroy must release what that component still
 * holds.
 */
#include "menus/piggybank/PiggyBankScreens.h"

#include <algorithm>
#include <utility>

#include "core/localization/ILocalization.h"
#include "data/items/IRequirementContext.h"
#include "data/items/ItemComponents.h"
#include "data/items/PiggyBankItems.h"
#include "data/items/RequirementGroup.h"
#include "data/items/Rewards.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Templates.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "menus/gifts/GiftScreenServices.h"
#include "meta/PiggyBankManager.h"
#include "meta/PurchaseEventManager.h"
#include "meta/PurchaseManager.h"
#include "ui/localization/Localization.h"
#include "ui/menus/MenuBase.h"

namespace brenmoor {
namespace piggy_bank_screens {
namespace {

// Asked for anew on each call and possibly null, so users of the result check it.
PiggyBankManager* Manager() { return GiftScreenServices::Reach(GiftScreenServices::Get().piggyBankManager); }

void SetActive(const std::vector<engine::GameObject*>& objects, bool active) {
    for (engine::GameObject* object : objects)
        if (object != nullptr) object->SetActive(active);
}

void SetActive(engine::GameObject* object, bool active) {
    if (object != nullptr) object->SetActive(active);
}

// Without a localization the key itself is shown, so the label is not left blank.
std::string Localized(const char* key) {
    ILocalization* localization = Localization::instance();
    return localization != nullptr ? localization->Get(key) : std::string(key);
}

// Null when the item has no stackable component; callers then show the amount without following
// its changes.
StackableComponent* Stack(PiggyBankItem& item) { return item.FindComponent<StackableComponent>(); }

}  // namespace
}  // namespace piggy_bank_screens

void InitializePiggyBankConsumers(engine::GameObject& root, PiggyBankItem& piggyBankItem) {
    // Consumers are components that also implement IPiggyBankConsumer, hence the cast on each one.
    // Disabled ones are passed over and get no item until a later call finds them enabled.
    for (engine::Component* component : root.GetComponentsInChildren<engine::Component>())
        if (auto* consumer = dynamic_cast<IPiggyBankConsumer*>(component); consumer != nullptr && component->enabled())
            consumer->Initialize(piggyBankItem);
}

// ---------------------------------------------------------------- texts

std::string PiggyBankText::text() const { return meshText != nullptr ? meshText->text : std::string(); }

void PiggyBankText::text(const std::string& value) {
    if (meshText != nullptr) meshText->text = value;
}

void PiggyBankCurrentCoinsText::Initialize(PiggyBankItem& piggyBankItem) {
    amountChanged_.Unsubscribe();
    PiggyBankItem* item = &piggyBankItem;
    // The handler keeps a pointer to the item, so the item must outlive this subscription.
    if (StackableComponent* stack = piggy_bank_screens::Stack(piggyBankItem))
        amountChanged_ = stack->CountUpdatedEvent.Subscribe([this, item] { text(std::to_string(item->amount())); });
    // The event reports changes only, so the present amount is written here.
    text(std::to_string(piggyBankItem.amount()));
}

void PiggyBankCurrentCoinsText::OnDestroy() { amountChanged_.Unsubscribe(); }

void PiggyBankMaxClaimableText::Initialize(PiggyBankItem& piggyBankItem) {
    const PiggyBankItemDescription* description = piggyBankItem.piggyBankItemDescription();
    text(std::to_string(description != nullptr ? description->maxClaimable() : 0));
}

void PiggyBankMinClaimableText::Initialize(PiggyBankItem& piggyBankItem) {
    const PiggyBankItemDescription* description = piggyBankItem.piggyBankItemDescription();
    text(std::to_string(description != nullptr ? description->minClaimable : 0));
}

void PiggyBankPriceText::Initialize(PiggyBankItem& item) {
    piggyBankItem = &item;
    // Managers that are already set are kept; only missing ones are looked up.
    if (piggyBankManager == nullptr) piggyBankManager = piggy_bank_screens::Manager();
    if (purchaseManager == nullptr)
        purchaseManager = GiftScreenServices::Reach(GiftScreenServices::Get().purchaseManager);
    initialized_.Unsubscribe();
    // The placeholder stays until Fill finds a price, so a repeated Initialize never leaves an old
    // price showing.
    text(UNKNOWN_PRICE);
    if (purchaseManager == nullptr) return;
    // A store that has already started may not raise InitializedEvent again, so the price is read
    // directly.
    if (purchaseManager->isInitialized()) {
        Fill();
        return;
    }
    initialized_ = purchaseManager->InitializedEvent.Subscribe([this](bool success) {
        // A failed start of the store leaves the "?" and keeps listening for a later one.
        if (success) {
            initialized_.Unsubscribe();
            Fill();
        }
    });
}

// Writes the store's own localized price. It returns false and leaves the text alone when the
// product, its listing or its price string is missing.
bool PiggyBankPriceText::Fill() {
    const PiggyBankIapDescription* product =
        piggyBankManager != nullptr ? piggyBankManager->piggyBankIapDescription() : nullptr;
    if (product == nullptr || purchaseManager == nullptr) return false;
    const StoreProduct* listed = purchaseManager->GetProduct(product->skuId);
    if (listed == nullptr || listed->localizedPriceString.empty()) return false;
    text(listed->localizedPriceString);
    return true;
}

void PiggyBankPriceText::OnDestroy() { initialized_.Unsubscribe(); }

// Passes the address of the item's own appointment, so the item must outlive its use by this text.
void PiggyBankRemainingTime::Initialize(PiggyBankItem& piggyBankItem) { SetAppointment(&piggyBankItem.appointment); }

// ---------------------------------------------------------------- the bar

void PiggyBankCoinsBar::Initialize(PiggyBankItem& item) {
    amountChanged_.Unsubscribe();
    piggyBankItem = &item;
    if (StackableComponent* stack = piggy_bank_screens::Stack(item))
        amountChanged_ = stack->CountUpdatedEvent.Subscribe([this] { Refresh(); });
    // A bar initialised before its own start takes its full width from its rectangle now.
    if (fullWidth() <= 0.0f) ProgressBar::Awake();
    const PiggyBankItemDescription* description = item.piggyBankItemDescription();
    const int32_t capacity = description != nullptr ? description->maxClaimable() : 0;
    const int32_t threshold = description != nullptr ? description->minClaimable : 0;
    // Places each marker at the claim threshold's share of the bar. With a width of 400, a
    // threshold of 50 and a capacity of 200, x becomes 100. Without a capacity the markers stay
    // where the layout put them.
    if (capacity > 0)
        for (engine::RectTransform* marker : lowerLimitMarkers)
            if (marker != nullptr)
                marker->anchoredPosition.x =
                    fullWidth() * static_cast<float>(threshold) / static_cast<float>(capacity);
    Refresh();
}

void PiggyBankCoinsBar::Refresh() {
    if (piggyBankItem == nullptr) return;
    const PiggyBankItemDescription* description = piggyBankItem->piggyBankItemDescription();
    const int32_t capacity = description != nullptr ? description->maxClaimable() : 0;
    // No capacity: an endless bank reads as empty rather than dividing by nothing.
    const float progress =
        capacity > 0 ? std::clamp(static_cast<float>(piggyBankItem->amount()) / static_cast<float>(capacity), 0.0f, 1.0f)
                     : 0.0f;
    SetProgress(progress, duration);
}

void PiggyBankCoinsBar::OnDestroy() {
    amountChanged_.Unsubscribe();
    // This override replaces the base version, so the bar's own cleanup has to be called
    // explicitly.
    ProgressBar::OnDestroy();
}

// ---------------------------------------------------------------- the menu

void PiggyBankMenu::Awake() {
    piggyBankManager = piggy_bank_screens::Manager();
    // A claim changes which groups apply, so the menu refreshes on it. Changes of the amount reach
    // the coin text and the bar directly.
    if (piggyBankManager != nullptr && piggyBankManager->piggyBankItem() != nullptr)
        claimed_ = piggyBankManager->piggyBankItem()->ClaimedEvent.Subscribe([this] { Refresh(); });
    Refresh();
}

void PiggyBankMenu::Refresh() {
    const bool canClaim = piggyBankManager != nullptr && piggyBankManager->canClaim();
    const bool isFull = piggyBankManager != nullptr && piggyBankManager->isFull();
    // The three conditions exclude each other, so one group is on at a time; without a manager it
    // is the group for a bank that cannot be claimed. An object listed in several groups ends with
    // the state set by the last call.
    piggy_bank_screens::SetActive(canClaimFullUiElements, canClaim && isFull);
    piggy_bank_screens::SetActive(canClaimUiElements, canClaim && !isFull);
    piggy_bank_screens::SetActive(cantClaimUiElements, !canClaim);
    if (piggyBankManager != nullptr && piggyBankManager->piggyBankItem() != nullptr)
        InitializePiggyBankConsumers(gameObject(), *piggyBankManager->piggyBankItem());
}

void PiggyBankMenu::ClaimPiggyBank() {
    // A stored action means a purchase is already running, so a second tap does not start another.
    if (piggyBankManager == nullptr || !piggyBankManager->canClaim() || purchaseProductGameAction != nullptr) return;
    // Subscribed before the claim starts, so its completion has a listener from the beginning.
    purchaseClaimed_ = piggyBankManager->PiggyBankClaimedEvent.Subscribe([this] { FinishPiggyBankPurchase(); });
    purchaseProductGameAction = piggyBankManager->ClaimPiggyBank();
    // No action means no purchase began, so nothing is left to wait for.
    if (purchaseProductGameAction == nullptr) purchaseClaimed_.Unsubscribe();
}

void PiggyBankMenu::FinishPiggyBankPurchase() {
    purchaseClaimed_.Unsubscribe();
    // The member is emptied before Finish runs, so the action is finished only once, even if the
    // claim event and OnDestroy both lead here.
    if (auto action = std::exchange(purchaseProductGameAction, nullptr)) action->Finish();
}

void PiggyBankMenu::OnDestroy() {
    claimed_.Unsubscribe();
    // A purchase still running is ended, so the action queue does not wait on a closed menu.
    FinishPiggyBankPurchase();
}

// ---------------------------------------------------------------- the rewards entry

bool PiggyBankRewardEntry::CrossedLimit(int32_t before, int32_t now, int32_t minClaimable, int32_t maxClaimable) {
    // True when the amount passes from below a limit to that limit or beyond. With limits of 50
    // and 200, going from 40 to 50 or from 190 to 210 counts, while 50 to 80 does not, because 50
    // had already reached the lower limit.
    return (before < minClaimable && now >= minClaimable) || (before < maxClaimable && now >= maxClaimable);
}

void PiggyBankRewardEntry::SetReward(const std::string& rewardName, std::shared_ptr<const Reward> value,
                                     bool canBeBoosted) {
    // SetAmount and CreateIcon both read the manager, so it is set before the base class takes
    // over the reward.
    piggyBankManager = piggy_bank_screens::Manager();
    PiggyBankItem* item = piggyBankManager != nullptr ? piggyBankManager->piggyBankItem() : nullptr;
    if (item != nullptr) {
        claimed_ = item->ClaimedEvent.Subscribe([this] { OnClaimed(); });
        InitializePiggyBankConsumers(gameObject(), *item);
    }
    RewardEntry::SetReward(rewardName, std::move(value), canBeBoosted);
}

void PiggyBankRewardEntry::SetAmount(const Reward& value) {
    if (piggyBankManager != nullptr && amountLabel != nullptr) {
        // Claimed is tested before full, so a bank that is both reads as claimed.
        if (piggyBankManager->isClaimed()) {
            amountLabel->text = piggy_bank_screens::Localized("PiggyBankClaimed");
            return;
        }
        if (piggyBankManager->isFull()) {
            amountLabel->text = piggy_bank_screens::Localized("PiggyBankFull");
            return;
        }
    }
    RewardEntry::SetAmount(value);
}

// Makes no icon from the reward; it switches between two pigs already in the layout. A claimed
// bank keeps the full pig.
void PiggyBankRewardEntry::CreateIcon(const Reward&) {
    const bool full = piggyBankManager != nullptr && (piggyBankManager->isFull() || piggyBankManager->isClaimed());
    piggy_bank_screens::SetActive(pigFull, full);
    piggy_bank_screens::SetActive(pigEmpty, !full);
}

engine::Routine PiggyBankRewardEntry::PlayAppearAnimation() {
    // Waits for the entry's own animation, so the menu does not open over it.
    co_await RewardEntry::PlayAppearAnimation();
    // Item and description are read after the wait, so they reflect any claim made during the
    // animation.
    PiggyBankManager* manager = piggyBankManager;
    PiggyBankItem* item = manager != nullptr ? manager->piggyBankItem() : nullptr;
    const PiggyBankItemDescription* description = manager != nullptr ? manager->piggyBankDescription() : nullptr;
    if (item == nullptr || description == nullptr || manager->isClaimed()) co_return;
    // Compares the amount before the game's rewards with the present one, so the menu opens only
    // when these rewards reached a limit. A template that is not registered is skipped.
    if (CrossedLimit(manager->amountBeforeGameRewards(), item->amount(), description->minClaimable,
                     description->maxClaimable()) &&
        engine::Templates::Get().Contains(menuTemplateReference))
        MenuBase::Create(menuTemplateReference, MenuBase::topMenu(), false);
}

void PiggyBankRewardEntry::OnClaimed() {
    // The stored reward is drawn again, now with the claimed label and the full pig. It may still
    // be null, as the claim is subscribed to before the base class receives the reward.
    if (reward != nullptr) {
        SetAmount(*reward);
        CreateIcon(*reward);
    }
    piggy_bank_screens::SetActive(cantClaimUiElements, false);
}

void PiggyBankRewardEntry::OnDestroy() { claimed_.Unsubscribe(); }

// ---------------------------------------------------------------- the confirmation

PiggyBankPurchaseConfirmMenu* PiggyBankPurchaseConfirmMenu::Create(int coins) {
    // The template is checked first, so an unregistered one gives null instead of an attempt to
    // build it.
    auto* menu = engine::Templates::Get().Contains(PREFAB_PATH)
                     ? MenuBase::Create<PiggyBankPurchaseConfirmMenu>(PREFAB_PATH, MenuBase::topMenu(), true)
                     : nullptr;
    if (menu != nullptr && menu->coinsText != nullptr) menu->coinsText->text = std::to_string(coins);
    return menu;
}

void PiggyBankPurchaseConfirmMenu::OnFinishClicked() {
    if (MenuBase* menu = gameObject().GetComponent<MenuBase>()) menu->OnBackClick(2, true);
}

// ---------------------------------------------------------------- the main-menu button

void ShowPiggyBankMenuButton::Awake() {
    ShowMenuButton::Awake();
    const IRequirementContext* context =
        GiftScreenServices::Reach(GiftScreenServices::Get().requirementContext);
    // A button without requirements passes. One with requirements but no context to test them
    // against counts as not satisfied.
    if (requirements != nullptr && (context == nullptr || !requirements->IsSatisfied(*context))) {
        // Refresh returns early on this flag, so nothing there can show the button again.
        hiddenForGood_ = true;
        gameObject().SetActive(false);
        return;
    }
    piggyBankManager = piggy_bank_screens::Manager();
    if (piggyBankManager == nullptr) {
        gameObject().SetActive(false);
        return;
    }
    // A manager that is ready already is handled at once; otherwise the button hides and waits for
    // ReadyEvent, and Refresh shows it again.
    if (piggyBankManager->isReady()) {
        OnReady();
        return;
    }
    ready_ = piggyBankManager->ReadyEvent.Subscribe([this] { OnReady(); });
    gameObject().SetActive(false);
}

void ShowPiggyBankMenuButton::OnReady() {
    // Readiness is needed once; from here on the item's own events drive Refresh.
    ready_.Unsubscribe();
    Refresh();
}

void ShowPiggyBankMenuButton::Refresh() {
    engine::Log::Info(REFRESH_LOG);
    if (hiddenForGood_ || piggyBankManager == nullptr) return;
    // Refresh is the handler of these same events and subscribes again below. Without dropping the
    // old ones, handlers for a previous item could remain.
    claimed_.Unsubscribe();
    amountChanged_.Unsubscribe();
    reset_.Unsubscribe();
    piggyBankItem = piggyBankManager->piggyBankItem();
    if (piggyBankItem != nullptr) {
        claimed_ = piggyBankItem->ClaimedEvent.Subscribe([this] { Refresh(); });
        reset_ = piggyBankItem->ResetEvent.Subscribe([this] { Refresh(); });
        if (StackableComponent* stack = piggy_bank_screens::Stack(*piggyBankItem))
            amountChanged_ = stack->CountUpdatedEvent.Subscribe([this] { Refresh(); });
    }
    // Checked after subscribing, so a button hidden by a claim still hears ResetEvent and comes
    // back when the bank is reset.
    if (piggyBankManager->isClaimed()) {
        gameObject().SetActive(false);
        return;
    }
    gameObject().SetActive(true);
    const bool canClaim = piggyBankManager->canClaim();
    piggy_bank_screens::SetActive(canClaimUiElements, canClaim);
    piggy_bank_screens::SetActive(cantClaimUiElements, !canClaim);
    // Runs on every refresh, so the texts and bar under the button move to the item just read from
    // the manager.
    if (piggyBankItem != nullptr) InitializePiggyBankConsumers(gameObject(), *piggyBankItem);
}

// All four handlers capture this button, so none may outlive it.
void ShowPiggyBankMenuButton::Unsubscribe() {
    ready_.Unsubscribe();
    claimed_.Unsubscribe();
    amountChanged_.Unsubscribe();
    reset_.Unsubscribe();
}

void ShowPiggyBankMenuButton::OnDestroy() { Unsubscribe(); }

}  // namespace brenmoor
