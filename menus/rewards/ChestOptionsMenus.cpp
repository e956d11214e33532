/*
 * Puts a paid offer over the current menu and carries it from the button press to the backend's
 * answer. The base class collects the services, shows the price and holds the waiting flag that
 * blocks further presses; the subclasses supply the offer's description and send the requests.
 * Buying goes through OnBuyClick to Purchase, a video through ViewAd to OnShownAd, and the two
 * paths meet in OnReroll or OnUpgraded, which ends the wait and closes the menu. Callbacks hold a
 * weak guard, since the menu may be gone when they run.
 */
#include "menus/rewards/ChestOptionsMenus.h"

#include "backend/requests/WebServiceRequest.h"
#include "core/app/IMainController.h"
#include "core/diagnostics/CrashlyticsLogger.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/Chests.h"
#include "data/items/QueuedChests.h"
#include "engine/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "menus/common/ConfirmMenu.h"
#include "menus/rewards/ChestRevealMenu.h"
#include "menus/rewards/MenuRequests.h"
#include "menus/rewards/RewardsFlowMenus.h"
#include "meta/ChestManager.h"
#include "services/ads/AdManager.h"
#include "ui/controls/KeyButtonShortcuts.h"
#include "ui/menus/DialogLook.h"
#include "ui/menus/MenuBase.h"
#include "ui/widgets/CostFields.h"

namespace brenmoor {

// ---------------------------------------------------------------- common

bool BaseOptionsChestMenu::Fill(BaseOptionsChestMenu& menu) {
    // The loading screen and the ad manager may stay null, and their uses are checked. The chest
    // manager and the user are required: the subclasses call chestManager without a check when
    // they send a request, relying on the result returned here.
    const RewardsFlowMenuServices& services = RewardsFlowMenuServices::Get();
    menu.loadingScreen = services.loadingScreen ? services.loadingScreen() : nullptr;
    menu.chestManager = services.chestManager ? services.chestManager() : nullptr;
    menu.adManager = services.adManager ? services.adManager() : nullptr;
    menu.localUser = services.localUser ? services.localUser() : nullptr;
    return menu.chestManager != nullptr && menu.localUser != nullptr;
}

// The definition is in this source file and not in the header, so it can be instantiated only from
// here. The menu it returns is not ready yet: the subclass sets its own items first and then calls
// Show.
template <class T>
T* BaseOptionsChestMenu::Create(const char* templateName) {
    // Testing for the template first means that no menu has been opened when it is missing.
    if (!engine::Templates::Get().Contains(templateName)) return nullptr;
    T* menu = MenuBase::Create<T>(templateName, MenuBase::topMenu(), false);
    if (menu == nullptr) return nullptr;
    if (!Fill(*menu)) {
        // The menu is already open at this point, so a failed Fill has to close it again before
        // reporting null.
        if (MenuBase* base = menu->gameObject().template GetComponent<MenuBase>()) base->OnBackClick(1, true);
        return nullptr;
    }
    return menu;
}

// Needs the subclass's item to be set, because both the cap and the price come from
// videoAdDescription().
void BaseOptionsChestMenu::Show() {
    // A missing ad manager hides the button but does not by itself lower the price, which depends
    // on adCapReached() alone.
    if (viewAdButton != nullptr) viewAdButton->SetActive(!adCapReached() && adManager != nullptr);
    if (costField != nullptr) {
        // The user is handed over before SetCost, so the field already has it when the price
        // arrives.
        costField->localUser = localUser;
        if (const std::unique_ptr<CostDescription> price = cost()) costField->SetCost(*price);
    }
}

// Without a description there is no cap. A service hook, when set, decides alone; otherwise the ad
// manager is asked, and without one the answer is false.
bool BaseOptionsChestMenu::adCapReached() const {
    const ChestVideoAdItemDescription* video = videoAdDescription();
    if (video == nullptr) return false;
    const RewardsFlowMenuServices& services = RewardsFlowMenuServices::Get();
    if (services.adCapReached) return services.adCapReached(*video);
    return adManager != nullptr && adManager->IsCapReached(*video);
}

std::unique_ptr<CostDescription> BaseOptionsChestMenu::cost() const {
    const ChestVideoAdItemDescription* video = videoAdDescription();
    // Worked out anew on each call from the cap at that moment, so a buy press is tested against
    // the current price. The caller owns the result, which is null when there is no description.
    return video != nullptr ? video->GetCosts(adCapReached()).first() : nullptr;
}

void BaseOptionsChestMenu::Wait() {
    waiting_ = true;
    if (loadingScreen != nullptr) loadingScreen->ShowLoadingScreen();
}

void BaseOptionsChestMenu::StopWaiting() {
    // Makes repeated calls harmless. After an answer, OnReroll stops the wait and closes the menu,
    // and OnDestroy then calls this again: the second call returns here instead of hiding a
    // loading screen that someone else may have raised since.
    if (!waiting_) return;
    waiting_ = false;
    if (loadingScreen != nullptr) loadingScreen->HideLoadingScreen();
}

void BaseOptionsChestMenu::Close() {
    if (MenuBase* menu = gameObject().GetComponent<MenuBase>()) menu->OnBackClick(1, true);
}

void BaseOptionsChestMenu::ViewAd() {
    CrashlyticsLogger::Log("[BaseOptionsChestMenu.ViewAd] Method entry");
    const ChestVideoAdItemDescription* video = videoAdDescription();
    if (waiting_ || adManager == nullptr || video == nullptr) return;
    // The wait starts before the video and is not lifted when it ends: it also covers the request
    // that OnShownAd sends. Each way out of OnShownAd that sends nothing must therefore call
    // StopWaiting.
    Wait();
    // The weak pointer expires when the menu is freed, so a late video result is ignored instead
    // of reaching a dead object through the captured this.
    std::weak_ptr<bool> alive = alive_;
    adManager->TryShowRewardedVideoAd(*video, [this, alive](bool completed, std::shared_ptr<const IImpressionData> data) {
        if (!alive.expired()) OnShownAd(completed, std::move(data));
    });
}

void BaseOptionsChestMenu::OnBuyClick() {
    if (waiting_ || localUser == nullptr) return;
    const std::unique_ptr<CostDescription> price = cost();
    // An offer without a price skips the affordability test and goes straight to Purchase.
    if (price != nullptr && !price->CanAfford(*localUser)) {
        NotEnoughResourceMenus::TryCreate(*localUser, *price, gameObject().GetComponent<MenuBase>(), false);
        return;
    }
    Purchase();
}

void BaseOptionsChestMenu::OnCloseClick() {
    // While an answer is pending the button does nothing, so the menu stays to receive it.
    if (!waiting_) Close();
}

void BaseOptionsChestMenu::OnDestroy() {
    // Unsent, the offer is withdrawn; sent, the chest manager still applies the answer.
    ReleaseMenuRequest(request);
    // Once the menu is freed its guarded callbacks do nothing, so a loading screen that is still
    // up has to be taken down here.
    StopWaiting();
}

// ---------------------------------------------------------------- reroll

RerollChestMenu* RerollChestMenu::Create(PendingChestRewardsItem& pending, RerollChestItem& rerollChestItem,
                                         ChestOpenMethod openMethod,
                                         const std::vector<ResourceCostDescription>* skipCosts,
                                         std::function<void()> rerollCallback, std::function<void()> callback) {
    auto* menu = BaseOptionsChestMenu::Create<RerollChestMenu>(PREFAB_PATH);
    if (menu == nullptr) return nullptr;
    // The two items are kept as plain pointers and must outlive the menu, whereas the skip costs
    // are copied, so the caller's vector may go. Closing the offer without a reroll runs neither
    // callback.
    menu->pendingChestRewardsItem = &pending;
    menu->rerollChestItem = &rerollChestItem;
    menu->openMethod = openMethod;
    if (skipCosts != nullptr) menu->skipCosts = *skipCosts;
    menu->startRerollCallback = std::move(rerollCallback);
    menu->finishRerollCallback = std::move(callback);
    // Comes last because the price and the video button depend on rerollChestItem.
    menu->Show();
    return menu;
}

const ChestVideoAdItemDescription* RerollChestMenu::videoAdDescription() const {
    return rerollChestItem != nullptr ? rerollChestItem->rerollChestItemDescription() : nullptr;
}

void RerollChestMenu::Purchase() {
    if (pendingChestRewardsItem == nullptr) return;
    Wait();
    std::weak_ptr<bool> alive = guard();
    // The currency path: the chest manager charges for the reroll as well as performing it. An
    // empty cost list is passed as null, and otherwise the pointer refers to this menu's own copy.
    request = chestManager->BuyRerollPendingChestRewards(
        *pendingChestRewardsItem, openMethod, skipCosts.empty() ? nullptr : &skipCosts,
        [this, alive](ChestItem* chest, const std::vector<ResourceReward>& rewards,
                      const std::vector<CardRarityType>& rarities) {
            if (!alive.expired()) OnReroll(chest, rewards, rarities);
        });
    // No request means no answer to wait for, so the wait is lifted and the buttons work again.
    if (request == nullptr) StopWaiting();
}

void RerollChestMenu::OnShownAd(bool completed, std::shared_ptr<const IImpressionData>) {
    CrashlyticsLogger::Log("[RerollChestMenu.OnShownAd] BaseOptionsChestMenu.callback");
    // A video that was not completed earns nothing; the offer stays open and can be tried again or
    // paid for.
    if (!completed || pendingChestRewardsItem == nullptr) {
        StopWaiting();
        return;
    }
    std::weak_ptr<bool> alive = guard();
    // The video has paid, so this calls the reroll without a purchase. The wait begun in ViewAd is
    // still running and needs no second start.
    request = chestManager->RerollPendingChestRewards(
        *pendingChestRewardsItem, openMethod, skipCosts.empty() ? nullptr : &skipCosts,
        [this, alive](ChestItem* chest, const std::vector<ResourceReward>& rewards,
                      const std::vector<CardRarityType>& rarities) {
            if (!alive.expired()) OnReroll(chest, rewards, rarities);
        });
    if (request == nullptr) StopWaiting();
}

void RerollChestMenu::OnReroll(const ChestItem* chest, const std::vector<ResourceReward>& rewards,
                               const std::vector<CardRarityType>& rarities) {
    // The request has been answered, so OnDestroy must not find it and try to release it.
    request.reset();
    pendingChestRewardsItem = nullptr;  // granted and gone
    StopWaiting();
    // This menu goes first: what it holds is taken along.
    std::function<void()> started = std::move(startRerollCallback);
    std::function<void()> finished = std::move(finishRerollCallback);
    const ChestOpenMethod method = openMethod;
    const std::vector<ResourceCostDescription> skip = skipCosts;
    // From here on only locals are used, because closing may destroy this menu along with its
    // callbacks and skip costs.
    Close();
    if (started) started();
    // With no chest there is nothing to reveal, so the finish callback runs at once; otherwise
    // whoever waits for the end of the reveal would never hear of it.
    if (chest == nullptr) {
        if (finished) finished();
        return;
    }
    // The top menu is looked up only now, after this menu has closed and the start callback has
    // run, so the reveal lies over whatever is on top at that point. The skip pointer refers to a
    // local and is valid only during this call.
    ChestRevealMenu::Create(*chest, rewards, rarities, MenuBase::topMenu(), method, skip.empty() ? nullptr : &skip,
                            true, std::move(finished));
}

// ---------------------------------------------------------------- upgrade

UpgradeQueuedChestMenu* UpgradeQueuedChestMenu::Create(QueuedChestItem& queuedChestItem,
                                                       UpgradeQueuedChestItem& upgradeItem) {
    auto* menu = BaseOptionsChestMenu::Create<UpgradeQueuedChestMenu>(PREFAB_PATH);
    if (menu == nullptr) return nullptr;
    menu->queuedChestItem = &queuedChestItem;
    menu->upgradeQueuedChestItem = &upgradeItem;
    // A description of another type leaves the icons empty. The same cast in videoAdDescription()
    // then gives null, so no price is set and ViewAd does nothing.
    if (const auto* upgrade = dynamic_cast<const UpgradeQueuedChestItemDescription*>(upgradeItem.itemDescription())) {
        // The two chests' sprite icons, the one offered for on the left.
        if (menu->sourceIcon != nullptr && upgrade->sourceQueuedChestItem != nullptr)
            upgrade->sourceQueuedChestItem->CreateSpriteIcon(*menu->sourceIcon);
        if (menu->targetIcon != nullptr && upgrade->targetQueuedChestItem != nullptr)
            upgrade->targetQueuedChestItem->CreateSpriteIcon(*menu->targetIcon);
    }
    menu->Show();
    return menu;
}

const ChestVideoAdItemDescription* UpgradeQueuedChestMenu::videoAdDescription() const {
    return upgradeQueuedChestItem != nullptr
               ? dynamic_cast<const UpgradeQueuedChestItemDescription*>(upgradeQueuedChestItem->itemDescription())
               : nullptr;
}

void UpgradeQueuedChestMenu::Purchase() {
    if (queuedChestItem == nullptr) return;
    Wait();
    std::weak_ptr<bool> alive = guard();
    // The callback also brings the list of costs, which this menu does not need; both payment
    // paths finish in OnUpgraded with just the new chest.
    request = chestManager->BuyUpgrade(*queuedChestItem,
                                       [this, alive](QueuedChestItem* upgraded, const ChestManager::CostList&) {
                                           if (!alive.expired()) OnUpgraded(upgraded);
                                       });
    if (request == nullptr) StopWaiting();
}

void UpgradeQueuedChestMenu::OnShownAd(bool completed, std::shared_ptr<const IImpressionData>) {
    if (!completed || queuedChestItem == nullptr) {
        StopWaiting();
        return;
    }
    std::weak_ptr<bool> alive = guard();
    // Upgrade rather than BuyUpgrade, since watching the video was the payment.
    request = chestManager->Upgrade(*queuedChestItem, [this, alive](QueuedChestItem* upgraded) {
        if (!alive.expired()) OnUpgraded(upgraded);
    });
    if (request == nullptr) StopWaiting();
}

void UpgradeQueuedChestMenu::OnUpgraded(QueuedChestItem* upgraded) {
    request.reset();
    StopWaiting();
    // After this no member is read: the new chest came as an argument and the services live
    // outside the menu.
    Close();
    const RewardsFlowMenuServices& services = RewardsFlowMenuServices::Get();
    // Shows the player the menu of the chest just gained. A null chest only closes the offer.
    if (upgraded != nullptr && services.openQueuedChestMenu) services.openQueuedChestMenu(*upgraded);
}

void UpgradeQueuedChestMenu::Cancel() {
    if (waiting()) return;
    // This is what sets declining apart from OnCloseClick, which closes without telling the chest
    // manager. It comes before Close, while the menu's pointers can still be read.
    if (queuedChestItem != nullptr && chestManager != nullptr) chestManager->DeclineUpgrade(*queuedChestItem);
    Close();
}

// ---------------------------------------------------------------- templates

namespace {

// Wide enough for the three buttons of the bottom row with a margin either side.
constexpr glm::vec2 kOfferCard{840.0f, 460.0f};

// The price on the buy button's left: the amount in the currency's colour.
CostField* BuildCostField(engine::GameObject& root, glm::vec2 position) {
    engine::GameObject* panel = dialog_look::Place(dialog_look::Child(root, "CostField"), position, {200.0f, 56.0f});
    dialog_look::Fill(*panel, dialog_look::kPanelColor);
    auto* field = panel->AddComponent<CostField>();
    field->costIconContainer = &dialog_look::Place(dialog_look::Child(*panel, "CostIcon"), {-70.0f, 0.0f}, {36.0f, 36.0f})->transform();
    engine::GameObject* amount = dialog_look::Child(*panel, "CostText");
    // The amount's rectangle covers the whole panel, so the text is laid out against the panel and
    // not against the space beside the icon.
    engine::RectOf(*amount).StretchToParent();
    field->costText = dialog_look::Style(amount->AddComponent<engine::Text>(), 28.0f, dialog_look::kPrimaryColor);
    return field;
}

// Title, message, price, and the buy, video and close buttons of an offer.
template <class Menu>
Menu* BuildOffer(engine::GameObject& root, const char* titleKey, const char* messageKey, const char* buyKey,
                 const char* closeKey) {
    root.AddComponent<MenuBase>();
    dialog_look::ScaledCanvas(root);
    auto* menu = root.AddComponent<Menu>();
    // The same card size goes to the title, the message and the button row; a different size in
    // one of them would put it out of line with the card.
    dialog_look::Card(root, kOfferCard);
    dialog_look::Title(root, "Title", titleKey, kOfferCard);
    dialog_look::Message(root, "Message", messageKey, kOfferCard, 90.0f);
    menu->costField = BuildCostField(root, {0.0f, -50.0f});
    engine::GameObject* buy = dialog_look::Button(root, "BuyButton", buyKey, [menu] { menu->OnBuyClick(); });
    // The Return key acts as a click on the buy button, so it passes the same waiting and price
    // checks.
    buy->AddComponent<KeyButtonClickShortcut>()->key = engine::KeyCode::Return;
    engine::GameObject* video =
        dialog_look::Button(root, "ViewAdButton", "ChestOfferViewAdButton", [menu] { menu->ViewAd(); });
    // Created without a handler because the offers differ in what closing means; each registration
    // below attaches its own.
    engine::GameObject* close = dialog_look::Button(root, "CloseButton", closeKey, nullptr, false);
    dialog_look::ButtonRow({close, video, buy}, kOfferCard);
    // Kept so that Show can hide the button when no video can be offered.
    menu->viewAdButton = video;
    return menu;
}

}  // namespace

void RegisterChestOptionsMenuTemplates() {
    engine::Templates& templates = engine::Templates::Get();
    templates.Register(RerollChestMenu::PREFAB_PATH, [](engine::GameObject& root) {
        auto* menu = BuildOffer<RerollChestMenu>(root, "RerollChestMenuTitle", "RerollChestMenuMessage",
                                                 "RerollChestMenuBuyButton", "ChestOfferCloseButton");
        // The name must stay the one BuildOffer gives the button, as the lookup's result is used
        // without a check.
        root.transform().Find("CloseButton")->gameObject().GetComponent<engine::Button>()->onClick.Add(
            [menu] { menu->OnCloseClick(); });
    });
    templates.Register(UpgradeQueuedChestMenu::PREFAB_PATH, [](engine::GameObject& root) {
        auto* menu = BuildOffer<UpgradeQueuedChestMenu>(root, "UpgradeChestMenuTitle", "UpgradeChestMenuMessage",
                                                        "UpgradeChestMenuBuyButton", "UpgradeChestMenuDeclineButton");
        // Here the close button declines, so the chest manager learns of the refusal; in the
        // reroll offer it merely closes.
        root.transform().Find("CloseButton")->gameObject().GetComponent<engine::Button>()->onClick.Add(
            [menu] { menu->Cancel(); });
        // Which chest becomes which, either side of the arrow.
        menu->sourceIcon = &dialog_look::Place(dialog_look::Child(root, "SourceIcon"), {-170.0f, 30.0f}, {180.0f, 90.0f})->transform();
        // With positions taken as centres, the icons sit 170 from the arrow; half an icon (90) and
        // half the arrow (40) leave a gap of 40 on either side. Widening one of them uses up that
        // gap.
        menu->targetIcon = &dialog_look::Place(dialog_look::Child(root, "TargetIcon"), {170.0f, 30.0f}, {180.0f, 90.0f})->transform();
        dialog_look::Label(root, "Arrow", "UpgradeChestMenuArrow", {0.0f, 30.0f}, {80.0f, 60.0f}, 40.0f,
                           dialog_look::kPrimaryColor);
    });
}

}  // namespace brenmoor
