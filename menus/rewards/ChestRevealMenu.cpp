#include "menus/rewards/ChestRevealMenu.h"

#include "backend/requests/WebServiceRequest.h"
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
#include "menus/rewards/ItemContainerRevealTemplates.h"
#include "menus/rewards/RewardsFlowMenus.h"
#include "meta/ChestManager.h"
#include "ui/controls/KeyButtonShortcuts.h"
#include "ui/menus/DialogLook.h"
#include "ui/menus/MenuBase.h"

namespace brenmoor {
namespace chest_reveal_menu {
namespace {

ChestManager* Chests() {
    const RewardsFlowMenuServices& services = RewardsFlowMenuServices::Get();
    return services.chestManager ? services.chestManager() : nullptr;
}

std::string Line(const ItemDescription* item, int count) {
    return (item != nullptr ? item->name : std::string("?")) + " x" + std::to_string(count);
}

}  // namespace
}  // namespace chest_reveal_menu

ChestRevealMenu* ChestRevealMenu::Create(ChestItem& chest, MenuBase* prevMenu, ChestOpenMethod openMethod,
                                         const std::vector<ResourceCostDescription>* skipCosts,
                                         bool destroyMenuOnCallback, std::function<void()> callback) {
    ChestRevealMenu* menu = chest_reveal_menu::Chests() != nullptr && engine::Templates::Get().Contains(PREFAB_PATH)
                                ? MenuBase::Create<ChestRevealMenu>(PREFAB_PATH, prevMenu, false)
                                : nullptr;
    if (menu == nullptr) {
        if (callback) callback();
        return nullptr;
    }
    menu->chest_ = &chest;
    menu->rerollable_ = chest_reveal_menu::Chests()->IsRerollable(&chest);
    menu->chestDescription = chest.chestItemDescription();
    menu->openMethod = openMethod;
    if (skipCosts != nullptr) menu->skipCosts = *skipCosts;
    const std::string model = menu->chestDescription != nullptr && !menu->chestDescription->prefab.empty() &&
                                      engine::Templates::Get().Contains(menu->chestDescription->prefab)
                                  ? menu->chestDescription->prefab
                                  : std::string(DEFAULT_CONTAINER);
    menu->Show(model, destroyMenuOnCallback, std::move(callback));
    return menu;
}

void ChestRevealMenu::OpenContainer(OpenedCallback opened) {
    ChestManager* chests = chest_reveal_menu::Chests();
    if (chests == nullptr || chest_ == nullptr) {
        opened({}, {});
        return;
    }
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
    // A menu gone before the answer drops the callback; the chest manager still applies it.
    if (openChestRequest != nullptr) openChestRequest->RemoveCallback();
    openChestRequest.reset();
}

std::vector<std::string> ChestRevealMenu::rewardLines() const {
    std::vector<std::string> lines;
    for (const ResourceReward& reward : rewards) lines.push_back(chest_reveal_menu::Line(reward.resourceItemDescription(), reward.count));
    for (CardRarityType rarity : convertedRarityTypes)
        lines.push_back(std::string("converted ") + std::string(engine::EnumName(rarity)));
    return lines;
}

void ChestRevealMenu::CreateSummary(std::vector<ResourceReward> summaryRewards,
                                    std::vector<CardRarityType> convertedRarities, IItemContainerRevealScene* revealScene,
                                    MenuBase* prevMenu, bool destroyOnCallback, std::function<void()> done) {
    ChestManager* chests = chest_reveal_menu::Chests();
    ChestSummaryMenu* summary = engine::Templates::Get().Contains(ChestSummaryMenu::PREFAB_PATH)
                                    ? MenuBase::Create<ChestSummaryMenu>(ChestSummaryMenu::PREFAB_PATH, prevMenu, false)
                                    : nullptr;
    if (summary == nullptr) {
        if (revealScene != nullptr) revealScene->Destroy();
        if (done) done();
        return;
    }
    summary->chestDescription = chestDescription;
    summary->openMethod = openMethod;
    summary->rerollable = chests != nullptr && rerollable_;
    summary->Show(std::move(summaryRewards), std::move(convertedRarities), revealScene, destroyOnCallback,
                  std::move(done));
}

void ChestSummaryMenu::OnCollectClick() {
    if (rerollable) {
        // The drawn contents of a rerollable chest are granted when the player takes them.
        const RewardsFlowMenuServices& services = RewardsFlowMenuServices::Get();
        ChestManager* chests = chest_reveal_menu::Chests();
        BrenmoorLocalUser* user = services.localUser ? services.localUser() : nullptr;
        if (chests != nullptr && user != nullptr) {
            auto* pending = user->FindItem<PendingChestRewardsItem>(
                [this](PendingChestRewardsItem& item) { return item.chestItemDescription == chestDescription; });
            if (pending != nullptr) chests->CollectPendingChestRewards(*pending, openMethod, nullptr, nullptr);
        }
    }
    ItemContainerSummaryMenu::OnCollectClick();
}

void RegisterChestRevealTemplates() {
    ItemContainerRevealTemplates::Register();
    engine::Templates& templates = engine::Templates::Get();
    templates.Register(ChestRevealMenu::PREFAB_PATH, [](engine::GameObject& root) {
        root.AddComponent<MenuBase>();
        dialog_look::ScaledCanvas(root);
        auto* menu = root.AddComponent<ChestRevealMenu>();
        menu->sceneTemplate = ItemContainerRevealTemplates::REVEAL_SCENE;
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
        catcher->AddComponent<KeyButtonClickShortcut>()->key = engine::KeyCode::Return;
        dialog_look::Title(root, "Title", "ChestRevealMenuTitle", {1280.0f, 720.0f});
        menu->rewardEntryContainer = &dialog_look::Place(dialog_look::Child(root, "RewardEntryContainer"), {0.0f, -10.0f}, {300.0f, 360.0f})->transform();
        menu->rewardCountPanel = dialog_look::Place(dialog_look::Child(root, "RewardCountPanel"), {520.0f, 280.0f}, {72.0f, 72.0f});
        dialog_look::Fill(*menu->rewardCountPanel, dialog_look::kPrimaryColor);
        menu->rewardCountText = dialog_look::Style(menu->rewardCountPanel->AddComponent<engine::Text>(), 32.0f, dialog_look::kDarkTextColor);
        menu->rewardCountPanel->SetActive(false);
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
            engine::GameObject* panel =
                dialog_look::Place(dialog_look::Child(root, "EntryPanel" + std::to_string(row)), {0.0f, 110.0f - 120.0f * row}, {840.0f, 112.0f});
            auto* layout = panel->AddComponent<engine::HorizontalLayoutGroup>();
            layout->spacing = 12.0f;
            layout->childAlignment = engine::TextAnchor::MiddleCenter;
            layout->childControlWidth = layout->childControlHeight = false;
            layout->childForceExpandWidth = layout->childForceExpandHeight = false;
            menu->entryPanels.push_back(&panel->transform());
        }
        engine::GameObject* collect =
            dialog_look::Button(root, "CollectButton", "ChestSummaryCollectButton", [menu] { menu->OnCollectClick(); });
        collect->AddComponent<KeyButtonClickShortcut>()->key = engine::KeyCode::Return;
        dialog_look::ButtonRow({collect}, kCard);
    });
}

}  // namespace brenmoor
