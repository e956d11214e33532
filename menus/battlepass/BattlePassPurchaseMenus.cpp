/*
 * Presents the purchase of a battle pass, from the shop slot through the purchase menu to the
 * rewards received. The slot builds an entry, whose initializer fills in title, rewards, price and
 * previews; UnlockBattlePass then opens the menu that BattlePassUtils picks for the pass. That
 * menu starts the purchase and listens to the managers: a failure or an unlock ends the running
 * action, while closed rewards close the menu and run its callback. Through that callback the
 * entry raises PurchasedEvent and the slot hides itself.
 */
#include "menus/battlepass/BattlePassPurchaseMenus.h"

#include <cmath>
#include <cstdio>

#include "core/utils/GameObjectUtils.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/ItemComponents.h"
#include "data/items/CosmeticDescriptions.h"
#include "data/items/MetaDescriptions.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/physics/LayerNames.h"
#include "engine/Templates.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "menus/battlepass/BattlePassScreenServices.h"
#include "menus/battlepass/BattlePassTrack.h"
#include "meta/BattlePassManager.h"
#include "meta/PurchaseEventManager.h"
#include "meta/PurchaseManager.h"
#include "presentation/preview/SnakeRender.h"
#include "services/store/Store.h"
#include "ui/menus/MenuBase.h"
#include "ui/rewards/ContainerRendererFactory.h"
#include "ui/rewards/RewardsPanel.h"

namespace brenmoor {

namespace {

// Null for a pass without a description or without this component. Callers take null to mean that
// the pass uses the ordinary entry, title and menu.
const DynamicBattlePassInfoComponentDescription* DynamicInfo(const BattlePassItem& pass) {
    const BattlePassItemDescription* description = pass.battlePassItemDescription();
    return description != nullptr ? description->FindComponentDescription<DynamicBattlePassInfoComponentDescription>()
                                  : nullptr;
}

// An empty address, a missing parent or an unregistered template gives null without an attempt to
// build anything, so callers can leave optional slots unset.
engine::GameObject* TryInstantiate(const std::string& address, engine::Transform* parent) {
    if (address.empty() || parent == nullptr || !engine::Templates::Get().Contains(address)) return nullptr;
    return engine::Templates::Get().TryInstantiate(address, parent);
}

}  // namespace

// ---------------------------------------------------------------- title, price, previews

void BattlePassTitleAndSubheadingContainer::Initialize(const BattlePassItem& battlePass) {
    passName_ = battlePass.name();
    end_.reset();
    const BattlePassItemDescription* description = battlePass.battlePassItemDescription();
    const DateTime now = BattlePassScreenServices::Get().Now();
    // With no time group the end stays unset, and Localize then leaves out the month and day
    // tokens.
    if (description != nullptr && description->timeGroup != nullptr)
        end_ = description->timeGroup->GetActiveEndDateTime(now);
    Localize();
}

void BattlePassTitleAndSubheadingContainer::Localize() {
    if (passName_.empty()) return;
    std::vector<std::pair<std::string, std::string>> tokens{{"BattlePass", battle_pass_text::Localized(passName_)}};
    if (end_) {
        char month[16];
        // Month keys have two digits: March gives month_03. Such a key needs nine bytes with its
        // terminator, so 16 are enough.
        std::snprintf(month, sizeof month, "month_%02d", end_->Month());
        tokens.emplace_back("Month", battle_pass_text::Localized(month));
        tokens.emplace_back("Day", std::to_string(end_->Day()));
    }
    if (subheading != nullptr) subheading->text = battle_pass_text::Localized("BattlePassPurchaseMenuInfo", tokens);
}

void BattlePassPrice::Initialize(const BattlePassIapDescription& iapDescription) {
    // Kept as a pointer and read again when the store becomes ready, so the description must live
    // at least that long.
    battlePassIap = &iapDescription;
    if (purchaseManager == nullptr)
        purchaseManager = BattlePassScreenServices::Get().purchaseManager ? BattlePassScreenServices::Get().purchaseManager()
                                                                          : nullptr;
    // The placeholder stays until Fill finds a price, and the second price is hidden so that none
    // remains from an earlier product.
    if (priceText != nullptr) priceText->text = "?";
    if (discountedPriceText != nullptr) discountedPriceText->gameObject().SetActive(false);
    initialized_.Unsubscribe();
    if (purchaseManager == nullptr) return;
    if (purchaseManager->isInitialized()) {
        Fill();
        return;
    }
    // The subscription ends only after a successful start of the store that also yields a price;
    // otherwise a later event gets another try.
    initialized_ = purchaseManager->InitializedEvent.Subscribe([this](bool success) {
        if (success && Fill()) initialized_.Unsubscribe();
    });
}

bool BattlePassPrice::Fill() {
    if (battlePassIap == nullptr || purchaseManager == nullptr) return false;
    const StoreProduct* product = purchaseManager->GetProduct(battlePassIap->skuId);
    // A product listed without its price keeps the "?".
    if (product == nullptr || product->localizedPriceString.empty()) return false;
    if (priceText != nullptr) priceText->text = product->localizedPriceString;
    const int32_t original = battlePassIap->originalUsd;
    const int32_t tier = battlePassIap->defaultUsd;
    // The original price at the ratio of the local price to its US tier; none without a tier.
    const bool shown = original >= 1 && original != tier && tier > 0 && product->localPriceCents.has_value();
    // With an original of 20, a tier of 10 and a local price of 899 cents, the text is formatted
    // from 20 * 899 / 10 = 1798 cents.
    if (discountedPriceText != nullptr) {
        discountedPriceText->gameObject().SetActive(shown);
        // The same flag guards the arithmetic: it guarantees a tier above zero and a local price
        // that is present.
        if (shown)
            discountedPriceText->text = purchaseManager->Format(static_cast<int64_t>(std::llround(
                static_cast<double>(original) * static_cast<double>(*product->localPriceCents) / static_cast<double>(tier))));
    }
    return true;
}

// The handler captures this and must not stay subscribed after destruction.
void BattlePassPrice::OnDestroy() { initialized_.Unsubscribe(); }

void BattlePassPopupRewardPreviewIcon::Rebuild() {
    // An inactive icon is left as it is, so its object has to be active in the hierarchy before
    // Setup runs for a preview to appear.
    if (!gameObject().activeInHierarchy() || rewardPreviewItem == nullptr) return;
    GameObjectUtils::DestroyAllChildrenImmediate(&transform());
    engine::GameObject* container = engine::GameObject::Create("IconContainer", &transform());
    // A negative number is not a layer, so for an unknown name the container keeps the layer it
    // was created with.
    if (const int layer = engine::LayerNames::NameToLayer("UI"); layer >= 0) container->SetLayer(layer);
    engine::RectTransform& rect = engine::RectOf(*container);
    rect.anchorMin = {0.0f, 0.0f};
    rect.anchorMax = {1.0f, 1.0f};
    rect.sizeDelta = {0.0f, 0.0f};
    rect.anchoredPosition = {0.0f, 0.0f};
    iconContainer = &container->transform();
    const ItemDescription* item = rewardPreviewItem->rewardItemDescription;
    const float width = rectTransform != nullptr ? rectTransform->sizeDelta.x : engine::RectOf(gameObject()).sizeDelta.x;
    const bool egg = dynamic_cast<const SnakeEggSkinDescription*>(item) != nullptr;
    const bool pellet = dynamic_cast<const DeathPelletSkinDescription*>(item) != nullptr;
    // Eggs and pellets are scaled by the icon's width, other items keep scale 1: at a width of 300
    // an egg gets 200 and a pellet 240.
    const float scale = egg ? width * 2.0f / 3.0f : (pellet ? width * 0.8f : 1.0f);
    container->transform().SetLocalScale({scale, scale, scale});
    container->transform().SetLocalPosition({0.0f, 0.0f, egg || pellet ? -150.0f : 0.0f});
    try {
        // A sprite preview is built from its template address even when the item is null;
        // otherwise the item makes its own icon.
        if (rewardPreviewItem->displayType == BattlePassRewardPreviewDisplayType::Sprite)
            TryInstantiate(rewardPreviewItem->displaySprite, iconContainer);
        else if (item != nullptr)
            item->CreateIcon(*iconContainer);
    } catch (const std::exception& error) {
        // A broken preview leaves its place empty; the menu still opens.
        engine::Log::Warning(std::string("[BattlePassPopupRewardPreviewIcon] ") + error.what(), "battlepass");
    }
}

void BattlePassPopupRewardPreviews::Setup(const std::vector<BattlePassRewardPreviewItem>& items) {
    for (size_t i = 0; i < battlePassRewardPreviewIcons.size(); ++i) {
        BattlePassPopupRewardPreviewIcon* icon = battlePassRewardPreviewIcons[i];
        if (icon == nullptr) continue;
        if (i < items.size()) {
            // Points into the caller's vector, so that vector must stay alive and unchanged while
            // the icons use it. It is set before Rebuild, which does nothing without an item.
            icon->rewardPreviewItem = &items[i];
            icon->Rebuild();
        } else {
            // Spare icons are hidden: five icons and three items leave the last two off. Items
            // beyond the last icon are not shown.
            icon->gameObject().SetActive(false);
        }
    }
}

// ---------------------------------------------------------------- the entry

void BattlePassDynamicPurchaseEntry::Initialize(BattlePassItem& pass) {
    battlePass = &pass;
    // The pass decides the initializer: the dynamic one brings its own background and title steps,
    // while rewards, price, snake and gift hint are shared. The initializer lives only for this
    // call and leaves its results in the entry.
    if (const DynamicBattlePassInfoComponentDescription* info = DynamicInfo(pass)) {
        BattlePassDynamicPurchaseEntryInitializer(*this, pass, *info).Run();
    } else {
        BattlePassPurchaseEntryInitializer(*this, pass).Run();
    }
}

void BattlePassDynamicPurchaseEntry::UnlockBattlePass() {
    if (battlePass == nullptr) return;
    // The purchase may finish after the entry is gone, for example when the shop slot was rebuilt,
    // so the menu's callback reaches it weakly.
    engine::WeakRef<BattlePassDynamicPurchaseEntry> self(this);
    BattlePassUtils::CreateBattlePassPurchaseMenu(*battlePass, uiType, containerRendererFactory, MenuBase::topMenu(),
                                                  [self] {
                                                      if (BattlePassDynamicPurchaseEntry* live = self.Get())
                                                          live->PurchasedEvent.Invoke();
                                                  });
}

void BattlePassPurchaseEntryInitializer::Run() {
    if (entry->iconContainer != nullptr && battlePass->itemDescription() != nullptr)
        battlePass->itemDescription()->CreateIcon(*entry->iconContainer);
    InitializeBackground();
    InitializeTitleAndSubheading();
    InitializeRewards();
    InitializePrize();
    InitializeSnakeRender();
    InitializeGuildGiftTooltip();
}

void BattlePassPurchaseEntryInitializer::InstantiateTitle(const std::string& address) {
    if (entry->titleAndSubheadingContainerParent == nullptr) return;
    if (engine::GameObject* made = TryInstantiate(address, entry->titleAndSubheadingContainerParent))
        if (auto* title = made->GetComponent<BattlePassTitleAndSubheadingContainer>()) title->Initialize(*battlePass);
}

void BattlePassPurchaseEntryInitializer::InitializeTitleAndSubheading() {
    InstantiateTitle(entry->defaultTitleAndSubtitleTemplate);
}

void BattlePassPurchaseEntryInitializer::InitializeRewards() {
    if (!entry->showRewards || entry->rewardsContainer == nullptr) return;
    GameObjectUtils::DestroyAllChildrenImmediate(&entry->rewardsContainer->gameObject().transform());
    if (entry->containerRendererFactory == nullptr)
        entry->containerRendererFactory = ContainerRendererFactory::Create(&entry->transform());
    BrenmoorLocalUser* user = BattlePassScreenServices::Get().localUser();
    const BattlePassIapDescription* iap = battlePass->unlockBattlePassIap();
    std::vector<std::shared_ptr<const Reward>> all;
    if (user != nullptr) {
        // The product's own rewards come first, then the premium ones of past levels. At pass
        // level 5 those are levels 1 to 4; the unfinished level 5 is left out.
        if (iap != nullptr) all = iap->rewards.CreateRewards(*user);
        // The premium rewards of the levels already completed come with the purchase.
        for (const BattlePassLevelDescription& level : battlePass->levels())
            if (level.level >= 1 && level.level < battlePass->level())
                for (auto& reward : level.premiumRewards.CreateRewards(*user)) all.push_back(std::move(reward));
    }
    entry->rewards_ = MergeRewardsByItem(all);
    for (const auto& reward : entry->rewards_)
        if (engine::GameObject* made = TryInstantiate(entry->rewardEntryTemplate, &entry->rewardsContainer->gameObject().transform()))
            if (auto* slot = made->GetComponent<BattlePassLevelRewardEntry>())
                slot->Initialize(reward, entry->containerRendererFactory, false, false, false, nullptr);
    // Five or more rewards start the container at the parent's right edge, with its left side as
    // pivot; with fewer the anchors are left as they were.
    if (entry->rewards_.size() >= 5) {
        entry->rewardsContainer->anchorMin = {1.0f, 0.0f};
        entry->rewardsContainer->anchorMax = {1.0f, 1.0f};
        entry->rewardsContainer->pivot = {0.0f, 0.5f};
    }
}

void BattlePassPurchaseEntryInitializer::InitializePrize() {
    if (entry->price != nullptr)
        if (const BattlePassIapDescription* iap = battlePass->unlockBattlePassIap()) entry->price->Initialize(*iap);
}

void BattlePassPurchaseEntryInitializer::InitializeSnakeRender() {
    if (entry->snakeRender == nullptr) return;
    const SnakeSkinItemDescription* skin = battlePass->premiumSnake();
    // Without a snake among the purchase's rewards there is nothing to preview: no empty frame.
    entry->snakeRender->gameObject().SetActive(skin != nullptr);
    // Its camera too, which stands apart from the entry.
    if (engine::GameObject* stage = entry->snakeRender->ownedStage.Get()) stage->SetActive(skin != nullptr);
    if (skin != nullptr) entry->snakeRender->Initialize(skin);
}

void BattlePassPurchaseEntryInitializer::InitializeGuildGiftTooltip() {
    if (entry->uiGuildGiftRoot == nullptr) return;
    const BattlePassIapDescription* iap = battlePass->unlockBattlePassIap();
    // The gift source is optional; without one, or without a product, the hint is hidden.
    const auto& hasGift = BattlePassScreenServices::Get().hasGuildGift;
    entry->uiGuildGiftRoot->SetActive(iap != nullptr && hasGift && hasGift(*iap));
}

void BattlePassDynamicPurchaseEntryInitializer::InitializeBackground() {
    TryInstantiate(dynamicInfo->backgroundColorImage, entry->backgroundImageContainer);
}

// uiType is read while the entry initializes, so a type assigned afterwards does not change the
// title.
void BattlePassDynamicPurchaseEntryInitializer::InitializeTitleAndSubheading() {
    InstantiateTitle(entry->uiType == UIType::BattlePass ? dynamicInfo->popupMenuTitleAndSubheadingPrefab
                                                         : dynamicInfo->shopEntryTitleAndSubheadingPrefab);
}

// ---------------------------------------------------------------- the menus

void BaseBattlePassPurchaseMenu::Show(BattlePassItem& pass, UIType type, ContainerRendererFactory* rendererFactory,
                                      std::function<void()> done) {
    if (rendererFactory == nullptr) rendererFactory = ContainerRendererFactory::Create(&transform());
    if (battlePassPurchaseEntry != nullptr) {
        // Set before Initialize, which would otherwise create a factory of its own when it shows
        // rewards.
        battlePassPurchaseEntry->containerRendererFactory = rendererFactory;
        // The title is chosen with the entry's own type; the given one is kept for what follows.
        battlePassPurchaseEntry->Initialize(pass);
        battlePassPurchaseEntry->uiType = type;
    }
    battlePass = &pass;
    battlePassManager = BattlePassScreenServices::Get().manager();
    const auto& events = BattlePassScreenServices::Get().purchaseEventManager;
    purchaseEventManager = events ? events() : nullptr;
    callback = std::move(done);
    // Comes last because the visuals of the derived menus read battlePass.
    InitializeVisuals();
}

void BaseBattlePassPurchaseMenu::Purchase() {
    // A held action means a purchase is running, so further presses are ignored until PurchaseEnd
    // clears it.
    if (battlePass == nullptr || battlePassManager == nullptr || purchaseProductGameAction != nullptr) return;
    if (purchaseEventManager != nullptr)
        failed_ = purchaseEventManager->PurchaseFailedEvent.Subscribe([this] { PurchaseEnd(); });
    // An unlock ends the purchase the same way as a failure. The handlers are in place before the
    // purchase starts, so that its events are not missed.
    unlocked_ = battlePassManager->BattlePassUnlockedEvent.Subscribe([this] { PurchaseEnd(); });
    // Kept apart from the other two: PurchaseEnd leaves it in place, since the rewards close only
    // after the unlock has ended the purchase.
    rewardsClosed_ = battlePassManager->BattlePassRewardsClosedEvent.Subscribe([this] { OnRewardsClosed(); });
    purchaseProductGameAction = battlePassManager->PurchaseUnlockBattlePass(*battlePass);
}

void BaseBattlePassPurchaseMenu::PurchaseEnd() {
    failed_.Unsubscribe();
    unlocked_.Unsubscribe();
    // Moved out of the member first, so that a nested call from Finish finds nothing left to
    // finish. With no purchase running nothing is finished, which lets OnRewardsClosed and
    // OnDestroy call this method at any time.
    if (std::shared_ptr<PurchaseProductGameAction> action = std::move(purchaseProductGameAction)) action->Finish();
    purchaseProductGameAction = nullptr;
}

void BaseBattlePassPurchaseMenu::OnRewardsClosed() {
    PurchaseEnd();
    rewardsClosed_.Unsubscribe();
    // Emptied so that it can run only once, and held locally because closing the menu may destroy
    // this component. Once OnBackClick has been called, no member is read.
    std::function<void()> done = std::exchange(callback, nullptr);
    if (MenuBase* menu = gameObject().GetComponent<MenuBase>()) menu->OnBackClick(1, true);
    if (done) done();
}

void BaseBattlePassPurchaseMenu::OnDestroy() {
    // Destroying the menu in mid-purchase finishes the action and removes the handlers, which
    // capture this.
    PurchaseEnd();
    rewardsClosed_.Unsubscribe();
}

void BattlePassPurchaseMenu::InitializeVisuals() {
    const BattlePassIapDescription* iap = battlePass != nullptr ? battlePass->unlockBattlePassIap() : nullptr;
    if (visualContainer != nullptr && iap != nullptr) TryInstantiate(iap->iconSpriteReference, visualContainer);
}

void BattlePassDynamicPurchaseMenu::InitializeVisuals() {
    const DynamicBattlePassInfoComponentDescription* info = battlePass != nullptr ? DynamicInfo(*battlePass) : nullptr;
    // The icons keep pointers into this list, which belongs to the pass's description and not to
    // the menu.
    if (rewardPreviews != nullptr && info != nullptr) rewardPreviews->Setup(info->battlePassRewardPreviewItems);
}

BattlePassPurchaseRewardsMenu* BattlePassPurchaseRewardsMenu::TryCreate(
    const std::vector<std::shared_ptr<const Reward>>& rewards, bool destroyMenuOnCallback, MenuBase* prevMenu,
    std::function<void()> callback) {
    std::vector<std::shared_ptr<const Reward>> shown;
    // The unlock item itself is not shown as a reward, and null entries are skipped. The menu
    // still opens when nothing else is left, because the test below looks at the full list.
    for (const auto& reward : rewards)
        if (reward != nullptr && dynamic_cast<const BattlePassUnlockItemDescription*>(reward->itemDescription()) == nullptr)
            shown.push_back(reward);
    BattlePassPurchaseRewardsMenu* menu = nullptr;
    if (!rewards.empty() && engine::Templates::Get().Contains(PREFAB_PATH))
        menu = MenuBase::Create<BattlePassPurchaseRewardsMenu>(PREFAB_PATH, prevMenu, true);
    if (menu == nullptr) {
        // The caller's next step must not depend on this menu, so the callback runs here, before
        // TryCreate returns.
        if (callback) callback();
        return nullptr;
    }
    menu->destroyMenuOnCallback = destroyMenuOnCallback;
    menu->callback = std::move(callback);
    if (menu->rewardsPanel != nullptr) menu->rewardsPanel->SetRewards(shown);
    return menu;
}

void BattlePassPurchaseRewardsMenu::OnFinishClicked() {
    if (finished_) return;
    finished_ = true;
    // With destroyMenuOnCallback the menu closes before the callback runs; the local variable
    // keeps the callback alive through that.
    std::function<void()> done = std::exchange(callback, nullptr);
    if (destroyMenuOnCallback)
        if (MenuBase* menu = gameObject().GetComponent<MenuBase>()) menu->OnBackClick(1, true);
    if (done) done();
}

// ---------------------------------------------------------------- the shop's slot

std::string BattlePassShopEntry::EntryTemplate(const BattlePassItem& pass) const {
    auto valid = [](const std::string& address) {
        return !address.empty() && engine::Templates::Get().Contains(address);
    };
    // The dynamic template wins when the pass has dynamic info and the template is registered; if
    // not, the description's own entry is tried. An empty result makes OnEnable hide the slot.
    if (DynamicInfo(pass) != nullptr && valid(dynamicEntryTemplate)) return dynamicEntryTemplate;
    const BattlePassItemDescription* description = pass.battlePassItemDescription();
    if (description != nullptr && valid(description->purchaseEntryPrefabReference))
        return description->purchaseEntryPrefabReference;
    return {};
}

void BattlePassShopEntry::OnEnable() {
    BattlePassManager* manager = BattlePassScreenServices::Get().manager();
    BattlePassItem* pass = manager != nullptr ? manager->battlePass() : nullptr;
    const std::string address = pass != nullptr && !pass->isUnlocked() ? EntryTemplate(*pass) : std::string();
    if (address.empty()) {
        gameObject().SetActive(false);
        return;
    }
    // Both refer to the child that is destroyed next, so they are cleared first.
    purchased_.Unsubscribe();
    entry = nullptr;
    GameObjectUtils::DestroyAllChildrenImmediate(&transform());
    engine::GameObject* made = engine::Templates::Get().TryInstantiate(address, &transform());
    entry = made != nullptr ? made->GetComponentInChildren<BattlePassDynamicPurchaseEntry>(true) : nullptr;
    if (entry == nullptr) {
        if (made != nullptr) engine::Destroy(made);
        gameObject().SetActive(false);
        return;
    }
    entry->Initialize(*pass);
    purchased_ = entry->PurchasedEvent.Subscribe([this] { OnPurchased(); });
}

void BattlePassShopEntry::OnDisable() { purchased_.Unsubscribe(); }

void BattlePassShopEntry::OnPurchased() {
    purchased_.Unsubscribe();
    // Deferred: the entry is still raising the event.
    for (engine::Transform* child : transform().children()) engine::Destroy(&child->gameObject());
    entry = nullptr;
    // A later enable checks the pass again and hides the slot once more if it is unlocked.
    gameObject().SetActive(false);
}

// ---------------------------------------------------------------- opening

std::string BattlePassUtils::PurchaseMenuTemplate(const BattlePassItem& battlePass) {
    const BattlePassItemDescription* description = battlePass.battlePassItemDescription();
    if (description == nullptr) return {};
    // For a dynamic pass the override decides, or else the shared default template; the
    // description's own menu is used only without dynamic info. An empty result means that no menu
    // can be opened.
    if (const DynamicBattlePassInfoComponentDescription* info = DynamicInfo(battlePass))
        return info->HasPopupOverride() ? info->popupMenuPrefabOverride : BattlePassDynamicPurchaseMenu::defaultTemplatePath;
    return description->purchaseMenuPrefabReference;
}

// Creates the menu over the top menu without filling it: the caller still has to call Show. Null
// when the template is not registered.
BaseBattlePassPurchaseMenu* BattlePassUtils::CreateBattlePassPurchaseMenu(BattlePassItem& battlePass) {
    const std::string address = PurchaseMenuTemplate(battlePass);
    if (address.empty() || !engine::Templates::Get().Contains(address)) return nullptr;
    return MenuBase::Create<BaseBattlePassPurchaseMenu>(address, MenuBase::topMenu(), false);
}

// Creates the menu and fills it through Show. On a null return the callback has been neither kept
// nor run.
BaseBattlePassPurchaseMenu* BattlePassUtils::CreateBattlePassPurchaseMenu(BattlePassItem& battlePass, UIType uiType,
                                                                          ContainerRendererFactory* rendererFactory,
                                                                          MenuBase* prevMenu,
                                                                          std::function<void()> callback) {
    const std::string address = PurchaseMenuTemplate(battlePass);
    if (address.empty() || !engine::Templates::Get().Contains(address)) return nullptr;
    auto* menu = MenuBase::Create<BaseBattlePassPurchaseMenu>(address, prevMenu, false);
    if (menu != nullptr) menu->Show(battlePass, uiType, rendererFactory, std::move(callback));
    return menu;
}

}  // namespace brenmoor
