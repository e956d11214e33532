/*
 * Takes a chest from opening to collecting. ChestRevealMenu feeds the base reveal through
 * OpenContainer, either from the chest manager or from stored reroll results, and CreateSummary
 * then copies the chest's data into a ChestSummaryMenu. The caller's callback is handed on by move
 * or exchange along this path, so one holder has it at a time; a started reroll takes it out of
 * the summary. Collecting sends a request unless the chest was rerolled, and both cases end in
 * FinishCollect. RegisterChestRevealTemplates has to run before either menu can be made, because
 * creation looks for the templates first.
 */
#include "menus/rewards/ChestRevealMenu.h"

#include "backend/requests/WebServiceRequest.h"
#include "core/app/IMainController.h"
#include "core/events/GameEventMessages.h"
#include "core/events/GameEventMessenger.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/Chests.h"
#include "data/items/PlayerItems.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "menus/rewards/ChestOptionsMenus.h"
#include "menus/rewards/ItemContainerRevealTemplates.h"
#include "menus/rewards/MenuRequests.h"
#include "menus/rewards/RewardsFlowMenus.h"
#include "meta/ChestManager.h"
#include "ui/controls/KeyButtonShortcuts.h"
#include "ui/menus/DialogLook.h"
#include "ui/menus/MenuBase.h"

namespace brenmoor {
namespace chest_reveal_menu {
namespace {

// Looked up afresh for each use instead of being kept, so callers have to test for null every
// time.
ChestManager* Chests() {
    const RewardsFlowMenuServices& services = RewardsFlowMenuServices::Get();
    return services.chestManager ? services.chestManager() : nullptr;
}

// An item without a description still gives a line: a count of 3 reads "? x3".
std::string Line(const ItemDescription* item, int count) {
    return (item != nullptr ? item->name : std::string("?")) + " x" + std::to_string(count);
}

}  // namespace
}  // namespace chest_reveal_menu

// The shared first half of both Create forms. The callback comes by reference because its owner
// depends on the outcome: on failure it is taken and run here, on success it is left untouched for
// the caller to pass on to ShowModel.
ChestRevealMenu* ChestRevealMenu::Open(const ChestItem& chest, MenuBase* prevMenu, ChestOpenMethod openMethod,
                                       const std::vector<ResourceCostDescription>* skipCosts,
                                       std::function<void()>& callback) {
    ChestRevealMenu* menu = chest_reveal_menu::Chests() != nullptr && engine::Templates::Get().Contains(PREFAB_PATH)
                                ? MenuBase::Create<ChestRevealMenu>(PREFAB_PATH, prevMenu, true)
                                : nullptr;
    if (menu == nullptr) {
        // The exchange empties the caller's function before it runs, so nothing further up can run
        // it a second time.
        if (auto done = std::exchange(callback, nullptr)) done();
        return nullptr;
    }
    menu->chestDescription = chest.chestItemDescription();
    menu->openMethod = openMethod;
    // Copied, so the menu does not depend on the caller's list staying alive. Null leaves the list
    // empty, and an empty list is turned back into null when the manager is called, so "no costs"
    // and "empty costs" mean the same here.
    if (skipCosts != nullptr) menu->skipCosts = *skipCosts;
    return menu;
}

// Must come after the other fields are set: Show calls OpenContainer before it returns, and that
// reads isReroll, chest_, openMethod and skipCosts.
void ChestRevealMenu::ShowModel(bool destroyMenuOnCallback, std::function<void()> callback) {
    // The default model stands in for three cases: no description, an empty prefab name, or a name
    // with no registered template.
    const std::string model = chestDescription != nullptr && !chestDescription->prefab.empty() &&
                                      engine::Templates::Get().Contains(chestDescription->prefab)
                                  ? chestDescription->prefab
                                  : std::string(DEFAULT_CONTAINER);
    Show(model, destroyMenuOnCallback, std::move(callback));
}

ChestRevealMenu* ChestRevealMenu::Create(ChestItem& chest, MenuBase* prevMenu, ChestOpenMethod openMethod,
                                         const std::vector<ResourceCostDescription>* skipCosts,
                                         bool destroyMenuOnCallback, std::function<void()> callback) {
    ChestRevealMenu* menu = Open(chest, prevMenu, openMethod, skipCosts, callback);
    if (menu == nullptr) return nullptr;
    // Borrowed, not owned. It has to be set before ShowModel, since OpenContainer would otherwise
    // find null and answer with no rewards.
    menu->chest_ = &chest;
    menu->ShowModel(destroyMenuOnCallback, std::move(callback));
    return menu;
}

ChestRevealMenu* ChestRevealMenu::Create(const ChestItem& chest, std::vector<ResourceReward> rerolledRewards,
                                         std::vector<CardRarityType> convertedRarities, MenuBase* prevMenu,
                                         ChestOpenMethod openMethod,
                                         const std::vector<ResourceCostDescription>* skipCosts,
                                         bool destroyMenuOnCallback, std::function<void()> callback) {
    ChestRevealMenu* menu = Open(chest, prevMenu, openMethod, skipCosts, callback);
    if (menu == nullptr) return nullptr;
    // chest_ stays null in this form. That is fine because OpenContainer tests isReroll first and
    // answers from the two stored lists.
    menu->isReroll = true;
    menu->rerolledRewards_ = std::move(rerolledRewards);
    menu->rerolledRarities_ = std::move(convertedRarities);
    menu->ShowModel(destroyMenuOnCallback, std::move(callback));
    return menu;
}

// Answers in one of two ways: at once, before this returns, for a reroll or when there is nothing
// to open, or later from the chest manager. The base reveal has to cope with both.
void ChestRevealMenu::OpenContainer(OpenedCallback opened) {
    if (isReroll) {
        opened(rerolledRewards_, rerolledRarities_);
        return;
    }
    ChestManager* chests = chest_reveal_menu::Chests();
    // An empty answer still counts as an answer. It ends the loading state with nothing to reveal,
    // so the next accepted tap goes straight to the summary.
    if (chests == nullptr || chest_ == nullptr) {
        opened({}, {});
        return;
    }
    // The local keeps the pointer for the call while the member is cleared, so a repeated
    // OpenContainer would answer empty and not open the same chest twice.
    ChestItem* chest = chest_;
    chest_ = nullptr;  // the manager takes the item from the user
    // The answer reaches the menu only while it lives (the reveal guards `opened`).
    openChestRequest = chests->Open(*chest, openMethod, skipCosts.empty() ? nullptr : &skipCosts,
                                    [opened = std::move(opened)](const std::vector<ResourceReward>& rewards,
                                                                       const std::vector<CardRarityType>& converted) {
                                        opened(rewards, converted);
                                    });
}

void ChestRevealMenu::OnDestroy() {
    // Unsent, the open is withdrawn; sent, the chest manager still applies the answer.
    ReleaseMenuRequest(openChestRequest);
}

// Reads the lists as the reveal left them: sorted, and with the currency of converted cards
// already taken out of the currency reward. Both are empty until the answer has come.
std::vector<std::string> ChestRevealMenu::rewardLines() const {
    std::vector<std::string> lines;
    for (const ResourceReward& reward : rewards) lines.push_back(chest_reveal_menu::Line(reward.resourceItemDescription(), reward.count));
    for (CardRarityType rarity : convertedRarityTypes)
        lines.push_back(std::string("converted ") + std::string(engine::EnumName(rarity)));
    return lines;
}

// Called while the reveal's own object is already on its way out, so the summary gets copies of
// what it needs and keeps no link back to the reveal.
void ChestRevealMenu::CreateSummary(std::vector<ResourceReward> summaryRewards,
                                    std::vector<CardRarityType> convertedRarities, IItemContainerRevealScene* revealScene,
                                    MenuBase* prevMenu, bool destroyOnCallback, std::function<void()> done) {
    ChestSummaryMenu* summary = engine::Templates::Get().Contains(ChestSummaryMenu::PREFAB_PATH)
                                    ? MenuBase::Create<ChestSummaryMenu>(ChestSummaryMenu::PREFAB_PATH, prevMenu, true)
                                    : nullptr;
    if (summary == nullptr) {
        // With no summary to take the scene over, it is destroyed here, and the callback runs so
        // that the flow goes on.
        if (revealScene != nullptr) revealScene->Destroy();
        if (done) done();
        return;
    }
    // These four come before ShowChest, which matches the held rewards by chestDescription and
    // decides on the reroll button from isReroll.
    summary->chestDescription = chestDescription;
    summary->isReroll = isReroll;
    summary->openMethod = openMethod;
    summary->skipCosts = skipCosts;
    summary->ShowChest(std::move(summaryRewards), std::move(convertedRarities), revealScene, destroyOnCallback,
                       std::move(done));
}

// ---------------------------------------------------------------- summary

PendingChestRewardsItem* ChestSummaryMenu::pendingChestRewardsItem() const {
    // The static cast holds because pending_ is assigned in one place, after a dynamic cast to
    // this type succeeded. The result is null once the item is gone, and the temporary lock ends
    // here, so use the pointer at once and do not store it.
    return static_cast<PendingChestRewardsItem*>(pending_.lock().get());
}

void ChestSummaryMenu::ShowChest(std::vector<ResourceReward> shownRewards, std::vector<CardRarityType> converted,
                                 IItemContainerRevealScene* revealScene, bool destroyOnCallback,
                                 std::function<void()> done) {
    Show(std::move(shownRewards), std::move(converted), revealScene, destroyOnCallback, std::move(done));
    const RewardsFlowMenuServices& services = RewardsFlowMenuServices::Get();
    loadingScreen = services.loadingScreen ? services.loadingScreen() : nullptr;
    if (BrenmoorLocalUser* user = services.localUser ? services.localUser() : nullptr) {
        for (const auto& owned : user->items()) {
            // Held rewards are matched by the address of the chest description, and the first
            // match wins if the user holds several for the same kind of chest.
            auto* held = dynamic_cast<PendingChestRewardsItem*>(owned.get());
            if (held != nullptr && held->chestItemDescription == chestDescription) {
                // A weak reference, because the user owns the item and the summary must notice
                // when it goes.
                pending_ = owned;
                break;
            }
        }
    }
    if (rerollButton != nullptr) rerollButton->SetActive(rerollAvailable());
}

// rerolling_ is set when a reroll starts and is not cleared again, so from then on this stays
// false for this summary.
bool ChestSummaryMenu::rerollAvailable() const {
    ChestManager* chests = chest_reveal_menu::Chests();
    return !isReroll && !rerolling_ && chests != nullptr && chests->FindRerollDescription(chestDescription) != nullptr;
}

void ChestSummaryMenu::OnCollectClick() {
    // Guards against a second press by button or Return key while the request is out, and against
    // collecting after a reroll has taken the callback away. collecting_ is never reset, so a
    // summary collects once.
    if (collecting_ || rerolling_) return;
    collecting_ = true;
    // A rerolled chest was granted with the reroll.
    ChestManager* chests = chest_reveal_menu::Chests();
    if (isReroll || chests == nullptr || chestDescription == nullptr) {
        FinishCollect();
        return;
    }
    // From here on the screen is hidden again by FinishCollect, or by OnDestroy if the menu goes
    // first.
    if (loadingScreen != nullptr) loadingScreen->ShowLoadingScreen();
    // Looked at only, for the kind of chest: the opened chest has left the user.
    const std::shared_ptr<BaseItem> chest = chestDescription->CreateItem();
    auto* shown = dynamic_cast<ChestItem*>(chest.get());
    if (shown == nullptr) {
        FinishCollect();
        return;
    }
    // alive_ belongs to the menu, so this weak copy expires with it. The answer tests it before
    // touching this.
    std::weak_ptr<bool> alive = alive_;
    collectChestRequest = chests->Collect(*shown, openMethod, skipCosts.empty() ? nullptr : &skipCosts,
                                          pendingChestRewardsItem(), [this, alive] {
                                              if (alive.expired()) return;
                                              // Cleared before FinishCollect, which may close the
                                              // menu: OnDestroy then sees no waiting request and
                                              // does not hide the loading screen a second time.
                                              collectChestRequest.reset();
                                              FinishCollect();
                                          });
}

// The common end of every way to collect, with or without a request.
void ChestSummaryMenu::FinishCollect() {
    if (loadingScreen != nullptr) loadingScreen->HideLoadingScreen();
    std::vector<std::shared_ptr<const ResourceReward>> collected;
    // Copied into a local first, because the base call below may close the menu, and the message
    // must not read its members after that.
    for (const ResourceReward& reward : rewards) collected.push_back(std::make_shared<ResourceReward>(reward));
    // The qualified name runs the base version, which closes the menu if asked and runs the flow's
    // callback. An unqualified call would come back to this class and stop at collecting_.
    ItemContainerSummaryMenu::OnCollectClick();
    // Published last, so listeners hear of it after the flow's callback has run.
    GameEventMessenger::PublishMessage(std::make_shared<CompleteChestSummaryMessage>(std::move(collected)));
}

void ChestSummaryMenu::OnRerollClick() {
    ChestManager* chests = chest_reveal_menu::Chests();
    PendingChestRewardsItem* pending = pendingChestRewardsItem();
    // The button's state is not relied on: the held rewards may have gone since the summary was
    // shown, and then the click changes nothing.
    if (!rerollAvailable() || collecting_ || pending == nullptr || chestDescription == nullptr) return;
    const std::shared_ptr<BaseItem> chest = chestDescription->CreateItem();
    auto* shown = dynamic_cast<ChestItem*>(chest.get());
    if (shown == nullptr) return;
    // The flow's callback goes with the reroll once it starts; the summary closes then when it
    // was to close on its callback.
    auto carried = std::make_shared<std::function<void()>>();
    // The summary may be gone by the time start runs, so it is looked up again there and not
    // captured as a plain pointer.
    engine::WeakRef<ChestSummaryMenu> self(this);
    // Marks the reroll as started. The callback is moved out before the menu closes, so it cannot
    // be run from the summary as well.
    auto start = [self, carried] {
        ChestSummaryMenu* summary = self.Get();
        if (summary == nullptr) return;
        summary->rerolling_ = true;
        if (summary->rerollButton != nullptr) summary->rerollButton->SetActive(false);
        *carried = std::exchange(summary->callback, nullptr);
        if (summary->destroyMenuOnCallback)
            if (MenuBase* menu = summary->gameObject().GetComponent<MenuBase>()) menu->OnBackClick(1, true);
    };
    // Shares the callback with start through carried. If start never ran, carried is empty and
    // this does nothing; if it did, the exchange lets the callback run once at most.
    auto finish = [carried] {
        if (auto done = std::exchange(*carried, nullptr)) done();
    };
    // Without an offer nothing has changed: flags and callback stay with the summary until start
    // runs, so the player can still collect.
    chests->TryReroll(*shown, [&](RerollChestItem* offer) {
        if (offer != nullptr)
            RerollChestMenu::Create(*pending, *offer, openMethod, skipCosts.empty() ? nullptr : &skipCosts,
                                    std::move(start), std::move(finish));
    });
}

void ChestSummaryMenu::OnDestroy() {
    // Read before the request is released, to tell whether an answer was still owed. That answer
    // will no longer reach FinishCollect, so the loading screen has to be hidden here.
    const bool waiting = collectChestRequest != nullptr;
    ReleaseMenuRequest(collectChestRequest);
    if (waiting && loadingScreen != nullptr) loadingScreen->HideLoadingScreen();
    // The base part destroys the reveal scene, which in turn gives the other lights back.
    ItemContainerSummaryMenu::OnDestroy();
}

void RegisterChestRevealTemplates() {
    ItemContainerRevealTemplates::Register();
    engine::Templates& templates = engine::Templates::Get();
    templates.Register(ChestRevealMenu::PREFAB_PATH, [](engine::GameObject& root) {
        // Sits on the same object as the menu, because the menus find their MenuBase with
        // GetComponent on their own object.
        root.AddComponent<MenuBase>();
        dialog_look::ScaledCanvas(root);
        auto* menu = root.AddComponent<ChestRevealMenu>();
        menu->sceneTemplate = ItemContainerRevealTemplates::REVEAL_SCENE;
        // Picked by the numeric value of CardRarityType, so the order here must follow that enum.
        // The list must not be empty either, as the index is taken modulo its size.
        menu->rarityRewardEntryTemplates = {ItemContainerRevealTemplates::COMMON_ENTRY, ItemContainerRevealTemplates::RARE_ENTRY,
                                            ItemContainerRevealTemplates::EPIC_ENTRY,
                                            ItemContainerRevealTemplates::LEGENDARY_ENTRY};
        menu->powerupRewardEntryTemplate = ItemContainerRevealTemplates::POWERUP_ENTRY;
        menu->defaultRewardEntryTemplate = ItemContainerRevealTemplates::DEFAULT_ENTRY;
        menu->convertedRewardEntryTemplate = ItemContainerRevealTemplates::CONVERTED_ENTRY;
        // The whole screen takes the taps.
        engine::GameObject* catcher = dialog_look::Child(root, "TapArea");
        engine::RectOf(*catcher).StretchToParent();
        dialog_look::Fill(*catcher, {0.02f, 0.03f, 0.08f, 0.6f});
        catcher->AddComponent<engine::Button>()->onClick.Add([menu] { menu->Tap(); });
        // Return goes through the same button as a tap, so it also skips animations and opens the
        // summary.
        catcher->AddComponent<KeyButtonClickShortcut>()->key = engine::KeyCode::Return;
        dialog_look::Title(root, "Title", "ChestRevealMenuTitle", {1280.0f, 720.0f});
        menu->rewardEntryContainer = &dialog_look::Place(dialog_look::Child(root, "RewardEntryContainer"), {0.0f, -10.0f}, {300.0f, 360.0f})->transform();
        menu->rewardCountPanel = dialog_look::Place(dialog_look::Child(root, "RewardCountPanel"), {520.0f, 280.0f}, {72.0f, 72.0f});
        dialog_look::Fill(*menu->rewardCountPanel, dialog_look::kPrimaryColor);
        menu->rewardCountText = dialog_look::Style(menu->rewardCountPanel->AddComponent<engine::Text>(), 32.0f, dialog_look::kDarkTextColor);
        // Hidden until the rewards are known; RefreshBadge shows it while entries remain.
        menu->rewardCountPanel->SetActive(false);
        // Left active here on purpose: taps are ignored while this panel is active, and it is
        // switched off when the rewards arrive.
        menu->loadingPanel = dialog_look::Place(dialog_look::Child(root, "LoadingPanel"), {0.0f, 0.0f}, {400.0f, 60.0f});
        dialog_look::Caption(*menu->loadingPanel, "ChestRevealLoading", 26.0f);
        dialog_look::Label(root, "TapHint", "ChestRevealTapHint", {0.0f, -300.0f}, {700.0f, 36.0f}, 22.0f);
    });
    templates.Register(ChestSummaryMenu::PREFAB_PATH, [](engine::GameObject& root) {
        root.AddComponent<MenuBase>();
        dialog_look::ScaledCanvas(root);
        auto* menu = root.AddComponent<ChestSummaryMenu>();
        menu->entryTemplate = ItemContainerRevealTemplates::SUMMARY_ENTRY;
        menu->convertedRewardEntryTemplate = ItemContainerRevealTemplates::CONVERTED_SUMMARY_ENTRY;
        constexpr glm::vec2 kCard{900.0f, 520.0f};
        dialog_look::Card(root, kCard);
        dialog_look::Title(root, "Title", "ChestSummaryMenuTitle", kCard);
        // Three rows of entries, filled in turn.
        for (int row = 0; row < 3; ++row) {
            // The rows sit at 110, -10 and -130. At 112 high and 120 apart, they leave a gap of 8.
            engine::GameObject* panel =
                dialog_look::Place(dialog_look::Child(root, "EntryPanel" + std::to_string(row)), {0.0f, 110.0f - 120.0f * row}, {840.0f, 112.0f});
            auto* layout = panel->AddComponent<engine::HorizontalLayoutGroup>();
            layout->spacing = 12.0f;
            layout->childAlignment = engine::TextAnchor::MiddleCenter;
            layout->childControlWidth = layout->childControlHeight = false;
            layout->childForceExpandWidth = layout->childForceExpandHeight = false;
            // The order matters: the summary deals entries over these panels in turn, so seven
            // entries give rows of three, two and two.
            menu->entryPanels.push_back(&panel->transform());
        }
        engine::GameObject* collect =
            dialog_look::Button(root, "CollectButton", "ChestSummaryCollectButton", [menu] { menu->OnCollectClick(); });
        collect->AddComponent<KeyButtonClickShortcut>()->key = engine::KeyCode::Return;
        // Has to come before the position is read below, since the reroll button is placed from
        // where this puts the collect button.
        dialog_look::ButtonRow({collect}, kCard);
        // The reroll, when offered, sits left of the collect button, which keeps its place.
        const glm::vec2 collectAt = engine::RectOf(*collect).anchoredPosition;
        engine::GameObject* reroll =
            dialog_look::Button(root, "RerollButton", "ChestSummaryRerollButton", [menu] { menu->OnRerollClick(); },
                                false, {collectAt.x - dialog_look::kButtonSize.x - 24.0f, collectAt.y});
        // Stays hidden until ShowChest has found out whether this chest can be rerolled.
        reroll->SetActive(false);
        menu->rerollButton = reroll;
    });
}

}  // namespace brenmoor
