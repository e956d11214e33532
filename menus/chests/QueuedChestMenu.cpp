/*
 * Runs the two menus around a queued chest: one shows the chest with the action its state allows,
 * the other offers to buy open a chest that found no slot. Both keep only a weak handle to the
 * chest and resolve it again on each tap, so a chest that has gone meanwhile makes the action do
 * nothing. Opening follows one path: the chest manager opens or sells the chest and reports the
 * result through a callback, the menu notes its previous menu, destroys itself, and the chest
 * reveal takes over. Clock, manager and user come from ChestQueueMenuServices, and each may be
 * absent.
 */
#include "menus/chests/QueuedChestMenu.h"

#include "core/localization/ILocalization.h"
#include "core/time/GameDateTime.h"
#include "core/time/IGameDateTime.h"
#include "core/time/TimeUtils.h"
#include "core/utils/GameObjectUtils.h"
#include "data/costs/Appointment.h"
#include "data/descriptions/PowerUpDescriptions.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/Chests.h"
#include "data/items/QueuedChests.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Templates.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "match/controller/GameController.h"
#include "menus/chests/ChestQueueMenuServices.h"
#include "menus/chests/ChestQueuePanel.h"
#include "menus/common/ConfirmMenu.h"
#include "menus/rewards/ChestRevealMenu.h"
#include "meta/ChestManager.h"
#include "presentation/audio/AudioComponents.h"
#include "ui/menus/MenuBase.h"
#include "ui/menus/MenuUtils.h"
#include "ui/widgets/AppointmentTimers.h"

namespace brenmoor {

namespace queued_chest_menu {
namespace {

// Both the provider and what it returns may be null, hence the two steps before the game's own
// clock. The system time is the last resort, since the device's clock can differ from the game's
// and chest timers would then look early or late.
DateTime MenuNow() {
    const auto& clock = ChestQueueMenuServices::Get().gameDateTime;
    if (IGameDateTime* c = clock ? clock() : nullptr) return c->NowUtc();
    if (GameDateTime::instance != nullptr) return GameDateTime::instance->NowUtc();
    return DateTime::UtcNow();
}

// Null when no provider is set or it has nothing to give; callers check before use.
ChestManager* MenuChests() {
    const auto& chests = ChestQueueMenuServices::Get().chestManager;
    return chests ? chests() : nullptr;
}

BrenmoorLocalUser* MenuUser() {
    const auto& user = ChestQueueMenuServices::Get().localUser;
    return user ? user() : nullptr;
}

// A weak handle can only come from the shared pointer that owns the item, so this searches the
// owner's list by address. An item without an owner, or not in that list, yields an empty handle,
// and the menu then treats its chest as gone.
std::weak_ptr<BaseItem> OwnedHandle(const BaseItem& item) {
    if (item.owner != nullptr)
        for (const auto& owned : item.owner->items())
            if (owned.get() == &item) return owned;
    return {};
}

// A chest without an owner counts as gone even if something else keeps it alive. The lock ends on
// return, so the raw pointer is kept valid only by the other holders: use it at once and do not
// store it.
QueuedChestItem* Held(const std::weak_ptr<BaseItem>& handle) {
    std::shared_ptr<BaseItem> kept = handle.lock();
    auto* chest = dynamic_cast<QueuedChestItem*>(kept.get());
    return chest != nullptr && chest->owner != nullptr ? chest : nullptr;
}

// The chest's own cost wins over the default. The result can still be null, which Show reads as
// not skippable.
const AppointmentCostDescription* UnlockCost(const QueuedChestItem& chest) {
    const QueuedChestItemDescription* d = chest.queuedChestItemDescription();
    if (d != nullptr && d->unlockCostDescription != nullptr) return d->unlockCostDescription;
    return AppointmentCostDescription::GetDefault();
}

// Without a localisation the key itself is shown, so the text is never blank for that reason.
std::string Localized(const std::string& key) {
    ILocalization* localization = ILocalization::instance();
    return localization != nullptr ? localization->Get(key) : key;
}

void SetActive(engine::GameObject* object, bool active) {
    if (object != nullptr) object->SetActive(active);
}

// The chest reveal over `prevMenu`, closing itself when the player is done.
void Reveal(ChestItem* chest, MenuBase* prevMenu, ChestOpenMethod method, const ChestManager::CostList* costs,
            bool destroyMenuOnCallback, std::function<void()> callback) {
    // With nothing to reveal the callback runs at once; otherwise a caller waiting for it would be
    // stuck.
    if (chest == nullptr) {
        if (callback) callback();
        return;
    }
    // An empty list is passed as null, so a chest opened by time brings no costs into the reveal.
    ChestRevealMenu::Create(*chest, prevMenu, method, costs != nullptr && !costs->empty() ? costs : nullptr,
                            destroyMenuOnCallback, std::move(callback));
}

}  // namespace
}  // namespace queued_chest_menu

// ---------------------------------------------------------------- possible rewards

void QueuedChestBaseRewardEntry::SetRewards(const RewardsDescription& rewards) {
    // The subclass decides which reward concerns it, and this decides visibility: no match hides
    // the whole entry. The entry is activated again on a later match, so it can be reused for
    // another chest.
    const RewardDescription* found = FindReward(rewards);
    gameObject().SetActive(found != nullptr);
    if (found != nullptr) SetReward(*found);
}

// Looks only at the first item of each weighted reward, so a power-up listed second does not
// count. The first match wins, and the pointer returned refers into `rewards`.
const RewardDescription* QueuedChestPowerupRewardEntry::FindReward(const RewardsDescription& rewards) const {
    for (const WeightedResourceRangeRewardDescription& reward : rewards.weightedResourceRangeRewards)
        if (!reward.resourceItemDescriptions.empty() &&
            dynamic_cast<const PowerUpDescription*>(reward.resourceItemDescriptions.front()) != nullptr)
            return &reward;
    return nullptr;
}

void QueuedChestPowerupRewardEntry::SetReward(const RewardDescription& reward) {
    // A chance of 0.4 shows the panel, a certain 1.0 hides it.
    queued_chest_menu::SetActive(chancePanel, reward.chance < 1.0f);
}

// Equal bounds collapse to one number: 5 and 5 give "5", while 5 and 10 give "5-10".
std::string QueuedChestRangeRewardEntry::RangeString(int32_t min, int32_t max) {
    if (min == max) return std::to_string(min);
    return std::to_string(min) + "-" + std::to_string(max);
}

// A range is preferred; a fixed reward for the same item is used only when there is none.
// SetReward has to handle both kinds.
const RewardDescription* QueuedChestRangeRewardEntry::FindReward(const RewardsDescription& rewards) const {
    if (const ResourceRangeRewardDescription* range = rewards.FindResourceRangeReward(resourceItemReference))
        return range;
    return rewards.FindResourceReward(resourceItemReference);
}

void QueuedChestRangeRewardEntry::SetReward(const RewardDescription& reward) {
    if (rangeText == nullptr) return;
    // The cast tells which kind FindReward returned: a range prints both bounds, anything else its
    // single count.
    if (const auto* range = dynamic_cast<const ResourceRangeRewardDescription*>(&reward))
        rangeText->text = RangeString(range->min, range->max);
    else
        rangeText->text = std::to_string(reward.GetCount());
}

void QueuedChestCosmeticRewardEntry::SetChestItemDescription(const ChestItemDescription& chest) {
    if (rangeText != nullptr)
        rangeText->text = QueuedChestRangeRewardEntry::RangeString(chest.GetMinDropCount(), chest.GetMaxDropCount());
}

// ---------------------------------------------------------------- queued chest

QueuedChestMenu* QueuedChestMenu::Create(ChestQueueEntry& entry, MenuBase* prevMenu) {
    // The entry's chest is null once the user no longer holds it; then no menu opens.
    QueuedChestItem* chest = entry.queuedChestItem();
    if (chest == nullptr) return nullptr;
    QueuedChestMenu* menu = Create(*chest, prevMenu);
    // Must follow the other Create, since the model to animate only exists after Show has put it
    // under the icon container.
    if (menu != nullptr) menu->PlayChestAnimation(entry.chestAnimation);
    return menu;
}

QueuedChestMenu* QueuedChestMenu::Create(QueuedChestItem& chest, MenuBase* prevMenu) {
    // An unregistered template ends in null here and is never passed on to MenuBase::Create.
    if (!engine::Templates::Get().Contains(PREFAB)) return nullptr;
    auto* menu = MenuBase::Create<QueuedChestMenu>(PREFAB, prevMenu, true);
    if (menu == nullptr) return nullptr;
    menu->Show(chest, menu->gameObject().GetComponent<MenuBase>());
    return menu;
}

QueuedChestItem* QueuedChestMenu::queuedChestItem() const { return queued_chest_menu::Held(chest_); }

void QueuedChestMenu::Show(QueuedChestItem& chest, MenuBase* menu) {
    // Read once, so that all state tests below judge the same moment. With separate readings a
    // timer running out in between could leave two buttons active or none.
    const DateTime now = queued_chest_menu::MenuNow();
    chest_ = queued_chest_menu::OwnedHandle(chest);
    menuBase = menu;
    chestManager = queued_chest_menu::MenuChests();
    const ChestItemDescription* description = chest.chestItemDescription();
    if (nameText != nullptr) nameText->text = description != nullptr ? queued_chest_menu::Localized(description->name) : std::string();
    if (iconContainer != nullptr) {
        // Immediate removal matters: PlayChestAnimation takes child 0 as the model, which would be
        // the old one if it were still waiting to be destroyed.
        GameObjectUtils::DestroyAllChildrenImmediate(iconContainer);
        CreateChestModel(chest, *iconContainer);
    }

    const AppointmentCostDescription* cost = queued_chest_menu::UnlockCost(chest);
    // The skip flag decides only the opening and locked buttons; opening a ready chest and
    // starting one do not depend on it.
    const bool d = cost != nullptr && cost->canSkipWithCash;
    const bool a = chest.CanOpen(now);
    const bool b = chest.CanStart(now);
    const bool c = chest.IsOpening(now);
    queued_chest_menu::SetActive(openButton, a);
    queued_chest_menu::SetActive(unlockButton, b);
    // A chest that is unlocking but cannot be skipped gets no button at all, only the information
    // on the card.
    queued_chest_menu::SetActive(openingButton, c && d);
    // Locked with a cash skip: the only way to open it before the chest ahead of it is done.
    queued_chest_menu::SetActive(lockedButton, !a && !b && !c && d);
    // Matches the buttons: with a skip allowed one of them shows in every state, without it only
    // open or unlock can. An unlocking chest with no skip gives false for all three, so no empty
    // bar remains.
    queued_chest_menu::SetActive(buttonsBackground, d || a || b);

    const QueuedChestItemDescription* queued = chest.queuedChestItemDescription();
    // Only the visible button's texts are filled, so these branches must keep to the same
    // conditions as the buttons above.
    if (b) {
        if (unlockDurationText != nullptr && queued != nullptr)
            unlockDurationText->text = TimeUtils::FormatTime(static_cast<float>(queued->unlockDuration), 2, false, true,
                                                             TimeUnitStringFormat::OneLetterAbbreviation);
    } else if (c && d) {
        // The widgets get the address of the chest's own appointment, so the time and price refer
        // to the chest itself.
        if (openingSkipCostPanel != nullptr) openingSkipCostPanel->SetAppointment(&chest.unlockAppointment, cost);
        if (openingTimeLeftText != nullptr) openingTimeLeftText->SetAppointment(&chest.unlockAppointment);
    } else if (d && !a) {
        // Getting here means not startable, not unlocking and not ready but skippable, which is
        // exactly when lockedButton is active.
        if (lockedSkipCostPanel != nullptr) lockedSkipCostPanel->SetAppointment(&chest.unlockAppointment, cost);
    }

    // Without a description the name is blank and the reward entries stay as the template built
    // them.
    if (description != nullptr) {
        for (QueuedChestBaseRewardEntry* entry : rewardEntries)
            if (entry != nullptr) entry->SetRewards(description->rewards);
        if (cosmeticRewardEntry != nullptr) cosmeticRewardEntry->SetChestItemDescription(*description);
    }
    if (guaranteeText != nullptr) {
        const ChestDropGuaranteeItemDescription* guarantee = description != nullptr ? description->dropGuarantee : nullptr;
        guaranteeText->gameObject().SetActive(guarantee != nullptr);
        if (guarantee != nullptr)
            if (ILocalization* localization = ILocalization::instance()) {
                // The token has to be set before the text is fetched, because the replacement
                // happens in that call. A count of 5 goes in as "5".
                localization->SetReplacementToken("ChestCount", std::to_string(guarantee->count));
                guaranteeText->text = localization->GetWithReplacementTokens(GUARANTEE_TEXT);
            }
    }
}

void QueuedChestMenu::PlayChestAnimation(const std::string& animation) {
    // An entry may have no animation, and a model may have failed to appear; in both cases the
    // model simply stays still.
    if (animation.empty() || iconContainer == nullptr || iconContainer->childCount() == 0) return;
    engine::GameObject& model = iconContainer->GetChild(0)->gameObject();
    auto* animator = model.GetComponentInChildren<engine::Animator>();
    if (animator == nullptr) return;
    // Set ahead of Play, so that sounds started by the animation already have the menu's volume.
    if (auto* clips = model.GetComponentInChildren<AudioClips>()) clips->volume = chestAudioVolume;
    animator->Play(animation, engine::Random::Value());
}

void QueuedChestMenu::Open() {
    QueuedChestItem* chest = queuedChestItem();
    if (chest == nullptr || chestManager == nullptr) return;
    ChestItem* opened = nullptr;
    ChestOpenMethod method = ChestOpenMethod::Time;
    // Stays empty unless a skip is bought, which is how Reveal tells a free opening from a paid
    // one.
    ChestManager::CostList deducted;
    // The lambda writes to locals by reference and they are read right after the call, so the
    // manager has to invoke it before returning. The same holds for the purchase below.
    const bool open = chestManager->TryOpen(*chest, [&](ChestItem* item, ChestOpenMethod how) {
        opened = item;
        method = how;
    });
    // Only a chest that time has not opened reaches the purchase. That order lets the open,
    // opening and locked buttons share this method.
    if (!open) {
        const bool bought = chestManager->TryBuySkipToOpen(
            *chest, [&](ChestItem* item, ChestOpenMethod how, const ChestManager::CostList& costs) {
                opened = item;
                method = how;
                deducted = costs;
            });
        if (!bought) {
            BrenmoorLocalUser* user = queued_chest_menu::MenuUser();
            // The failed purchase is explained by the not-enough-resources menu, given both a
            // current price and a user. This menu stays open beneath, so the player can try again.
            if (std::optional<CostsDescription> costs = chest->GetSkipCosts(queued_chest_menu::MenuNow()); costs && user != nullptr)
                NotEnoughResourceMenus::TryCreate(*user, *costs, menuBase, true);
            return;
        }
    }
    // Taken before the menu is destroyed, so the reveal stands over the menu below and not over
    // one that is going away.
    MenuBase* previous = menuBase != nullptr ? menuBase->prevMenu() : nullptr;
    engine::Destroy(&gameObject());
    queued_chest_menu::Reveal(opened, previous, method, &deducted, true, nullptr);
}

// Closes the menu whether or not the chest could be started, so a refusal by the manager is not
// reported here.
void QueuedChestMenu::Unlock() {
    if (QueuedChestItem* chest = queuedChestItem(); chest != nullptr && chestManager != nullptr)
        chestManager->TryStart(*chest);
    if (menuBase != nullptr) menuBase->OnBackClick();
}

// ---------------------------------------------------------------- slots full

ChestSlotsFullMenu* ChestSlotsFullMenu::Create(GameController* gameController, QueuedChestItem& chest,
                                               MenuBase* prevMenu, bool destroyMenuOnCallback,
                                               std::function<void()> callback) {
    auto* menu = engine::Templates::Get().Contains(PREFAB)
                     ? MenuBase::Create<ChestSlotsFullMenu>(PREFAB, prevMenu, false)
                     : nullptr;
    // The callback runs even when the menu cannot be built, so the caller's flow continues as if
    // the player had declined, though the chest is not removed in this case.
    if (menu == nullptr) {
        if (callback) callback();
        return nullptr;
    }
    menu->Show(gameController, chest, destroyMenuOnCallback, std::move(callback));
    return menu;
}

QueuedChestItem* ChestSlotsFullMenu::queuedChestItem() const { return queued_chest_menu::Held(chest_); }

void ChestSlotsFullMenu::Show(GameController* controller, QueuedChestItem& chest, bool destroyOnCallback,
                              std::function<void()> done) {
    gameController = controller;
    chest_ = queued_chest_menu::OwnedHandle(chest);
    destroyMenuOnCallback = destroyOnCallback;
    callback = std::move(done);
    if (iconContainer != nullptr) {
        GameObjectUtils::DestroyAllChildrenImmediate(iconContainer);
        CreateChestModel(chest, *iconContainer);
    }
    // Only the first cost is displayed. A chest with no skip cost leaves the buy button hidden.
    std::optional<CostsDescription> costs = chest.GetSkipCosts(queued_chest_menu::MenuNow());
    skipCost = costs ? costs->first() : nullptr;
    queued_chest_menu::SetActive(buyButton, skipCost != nullptr);
    queued_chest_menu::SetActive(buyButtonDescription, skipCost != nullptr);
    if (skipCost != nullptr && costIconContainer != nullptr) MenuUtils::ShowCost(*skipCost, *costIconContainer, costText);
}

void ChestSlotsFullMenu::OnBuyClick() {
    QueuedChestItem* chest = queuedChestItem();
    ChestManager* chests = queued_chest_menu::MenuChests();
    if (chest == nullptr || chests == nullptr) return;
    ChestItem* opened = nullptr;
    ChestManager::CostList deducted;
    // Goes straight to the purchase without trying TryOpen, since this menu only sells the skip.
    // The method reported is ignored for the same reason, and Reveal is told Gems.
    const bool bought = chests->TryBuySkipToOpen(
        *chest, [&](ChestItem* item, ChestOpenMethod, const ChestManager::CostList& costs) {
            opened = item;
            deducted = costs;
        });
    if (!bought) {
        BrenmoorLocalUser* user = queued_chest_menu::MenuUser();
        // Opens over whichever menu is on top at this moment, not necessarily this one.
        if (std::optional<CostsDescription> costs = chest->GetSkipCosts(queued_chest_menu::MenuNow()); costs && user != nullptr)
            NotEnoughResourceMenus::TryCreate(*user, *costs, MenuBase::topMenu(), false);
        return;
    }
    MenuBase* menu = gameObject().GetComponentInParent<MenuBase>();
    MenuBase* previous = menu != nullptr ? menu->prevMenu() : nullptr;
    // Fields such as gameController and callback are still read below, so this has to remain the
    // deferred destroy and not an immediate one.
    engine::Destroy(&gameObject());
    // Set only when the menu was created with a game controller. The game's camera and interface
    // are hidden so they do not show with the reveal; this class does not turn them back on.
    if (gameController != nullptr) {
        if (engine::Camera* camera = gameController->playerCamera()) camera->SetEnabled(false);
        gameController->SetIngameUIPanelVisible(false);
        gameController->SetGameUIsVisible(false);
    }
    // Hands the callback on: from here the reveal is responsible for running it, not this menu.
    queued_chest_menu::Reveal(opened, previous, ChestOpenMethod::Gems, &deducted, destroyMenuOnCallback, std::move(callback));
}

void ChestSlotsFullMenu::OnBackClick() {
    // Declining gives the chest up for good. If it has already gone, the rest still runs, so the
    // caller gets its callback.
    if (QueuedChestItem* chest = queuedChestItem()) chest->TryRemove();
    // Moved out and cleared first, so that a second press cannot run it twice and it survives if
    // closing the menu destroys this object.
    std::function<void()> done = std::move(callback);
    callback = nullptr;
    if (destroyMenuOnCallback)
        if (MenuBase* menu = gameObject().GetComponentInParent<MenuBase>()) menu->OnBackClick();
    // Runs last, after the menu has been told to close, so whatever it opens does not land under
    // this menu. When destroyMenuOnCallback is false the menu is still there and closing it is
    // left to the callback.
    if (done) done();
}

}  // namespace brenmoor
