#include "menus/rewards/RewardsFlowMenus.h"

#include "data/items/BrenmoorLocalUser.h"
#include "data/items/Chests.h"
#include "data/items/ItemDescription.h"
#include "data/items/PlayerItems.h"
#include "data/items/Rewards.h"
#include "engine/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "data/items/MetaDescriptions.h"
#include "meta/BattlePassManager.h"
#include "meta/ChestManager.h"
#include "meta/economy/LevelUpController.h"
#include "ui/controls/KeyButtonShortcuts.h"
#include "ui/localization/LocalizeText.h"
#include "ui/menus/MenuBase.h"

namespace brenmoor {

RewardsFlowMenuServices& RewardsFlowMenuServices::Get() {
    static RewardsFlowMenuServices services;
    return services;
}

namespace {

std::string RewardLine(const ItemDescription* item, int count) {
    return (item != nullptr ? item->name : std::string("?")) + " x" + std::to_string(count);
}

template <class Menu>
Menu* OpenFlowMenu(const char* path, MenuBase* prevMenu) {
    if (!engine::Templates::Get().Contains(path)) return nullptr;
    return MenuBase::Create<Menu>(path, prevMenu, false);
}

void FinishFlowCallback(std::function<void()>& callback) {
    if (auto done = std::move(callback)) {
        callback = nullptr;
        done();
    }
}

// ---- the look: a dimmed backdrop with a card, a localised title, the reward lines and a
// continue button that shows once the rewards are in.

engine::GameObject* FlowChild(engine::GameObject& root, const char* name, bool active = true) {
    engine::GameObject* object = engine::GameObject::Create(name, &root.transform());
    object->SetActive(active);
    return object;
}

engine::GameObject* FlowPlace(engine::GameObject* object, glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    engine::RectOf(*object).Place(anchor, position, size);
    return object;
}

engine::Text* FlowStyle(engine::Text* text, float size, glm::vec4 color) {
    text->fontSize = size;
    text->color = color;
    text->alignment = engine::TextAnchor::MiddleCenter;
    text->raycastTarget = false;
    text->horizontalOverflow = engine::HorizontalWrapMode::Overflow;
    return text;
}

template <class Menu>
Menu* BuildFlowMenu(engine::GameObject& root, const char* titleKey) {
    root.AddComponent<MenuBase>();
    auto* canvas = root.AddComponent<engine::Canvas>();
    canvas->scaleMode = engine::CanvasScaleMode::ScaleWithScreenSize;
    canvas->referenceResolution = {1280.0f, 720.0f};
    canvas->matchWidthOrHeight = 0.5f;
    auto* menu = root.AddComponent<Menu>();

    engine::GameObject* backdrop = FlowChild(root, "Backdrop");
    engine::RectOf(*backdrop).StretchToParent();
    backdrop->AddComponent<engine::Image>()->color = {0.0f, 0.0f, 0.0f, 0.55f};
    FlowPlace(FlowChild(root, "Card"), {0.5f, 0.5f}, {0.0f, 0.0f}, {640.0f, 520.0f})->AddComponent<engine::Image>()->color = {
        0.08f, 0.1f, 0.18f, 0.94f};

    engine::GameObject* title = FlowPlace(FlowChild(root, "Title"), {0.5f, 0.5f}, {0.0f, 200.0f}, {600.0f, 64.0f});
    FlowStyle(title->AddComponent<engine::Text>(), 40.0f, {1.0f, 0.85f, 0.3f, 1.0f})->text = titleKey;
    title->AddComponent<LocalizeText>()->localizationIdentifier = titleKey;

    engine::GameObject* rewards = FlowPlace(FlowChild(root, "Rewards"), {0.5f, 0.5f}, {0.0f, 20.0f}, {600.0f, 260.0f});
    menu->rewardsText = FlowStyle(rewards->AddComponent<engine::Text>(), 30.0f, {1.0f, 1.0f, 1.0f, 1.0f});
    menu->rewardsText->horizontalOverflow = engine::HorizontalWrapMode::Wrap;

    engine::GameObject* button = FlowPlace(FlowChild(root, "ContinueButton", false), {0.5f, 0.5f}, {0.0f, -190.0f},
                                       {240.0f, 64.0f});
    button->AddComponent<engine::Image>()->color = {0.95f, 0.7f, 0.15f, 1.0f};
    button->AddComponent<engine::Button>()->onClick.Add([menu] { menu->OnContinueClicked(); });
    button->AddComponent<KeyButtonClickShortcut>()->key = engine::KeyCode::Return;
    engine::GameObject* label = FlowChild(*button, "Text");
    engine::RectOf(*label).StretchToParent();
    FlowStyle(label->AddComponent<engine::Text>(), 26.0f, {0.12f, 0.08f, 0.04f, 1.0f})->text = "ContinueButton";
    label->AddComponent<LocalizeText>()->localizationIdentifier = "ContinueButton";
    menu->continueButton = button;
    return menu;
}

}  // namespace

std::vector<std::string> RewardLines(const std::vector<ResourceReward>& rewards) {
    std::vector<std::string> lines;
    for (const ResourceReward& reward : rewards) lines.push_back(RewardLine(reward.resourceItemDescription(), reward.count));
    return lines;
}

std::vector<std::string> RewardLines(const std::vector<std::shared_ptr<const Reward>>& rewards) {
    std::vector<std::string> lines;
    for (const auto& reward : rewards)
        if (reward != nullptr) lines.push_back(RewardLine(reward->itemDescription(), reward->count));
    return lines;
}

// ---------------------------------------------------------------- common

void RewardsFlowMenu::ShowRewards(std::vector<std::string> lines) {
    rewardLines_ = std::move(lines);
    answered_ = true;
    if (rewardsText != nullptr) {
        std::string text;
        for (const std::string& line : rewardLines_) text += (text.empty() ? "" : "\n") + line;
        rewardsText->text = text;
    }
    if (continueButton != nullptr) continueButton->SetActive(true);
}

void RewardsFlowMenu::OnContinueClicked() {
    // Only once, and only once the answer is in: the flow goes on from here.
    if (!answered_ || continued_) return;
    continued_ = true;
    OnContinue();
    std::function<void()> next = std::move(callback);
    callback = nullptr;
    if (destroyMenuOnCallback)
        if (MenuBase* menu = gameObject().GetComponent<MenuBase>()) menu->OnBackClick(1, true);
    if (next) next();
}

// ---------------------------------------------------------------- battle-pass level

BattlePassLevelUpMenu* BattlePassLevelUpMenu::Create(BattlePassManager& manager, bool destroyMenuOnCallback,
                                                     std::function<void()> callback) {
    auto* menu = OpenFlowMenu<BattlePassLevelUpMenu>(PREFAB_PATH, MenuBase::topMenu());
    if (menu == nullptr) {
        // Nothing to show it on: the level is still taken so that the flow moves on.
        manager.TryLevelUp([callback = std::move(callback)](const BattlePassManager::Rewards&) mutable {
            FinishFlowCallback(callback);
        });
        return nullptr;
    }
    menu->destroyMenuOnCallback = destroyMenuOnCallback;
    menu->callback = std::move(callback);
    manager.TryLevelUp([menu, &manager](const BattlePassManager::Rewards& rewards) {
        BattlePassItem* pass = manager.battlePass();
        menu->level = pass != nullptr ? pass->level() : 0;
        menu->ShowRewards(RewardLines(rewards));
    });
    return menu;
}

// ---------------------------------------------------------------- player level

LevelUpMenu* LevelUpMenu::TryCreate(PlayerLevelItem& level, bool destroyMenuOnCallback,
                                    std::function<void()> callback) {
    const RewardsFlowMenuServices& services = RewardsFlowMenuServices::Get();
    LevelUpController* controller = services.levelUpController ? services.levelUpController() : nullptr;
    LevelUpMenu* menu = controller != nullptr && level.CanLevelUp() ? OpenFlowMenu<LevelUpMenu>(PREFAB_PATH, MenuBase::topMenu())
                                                                    : nullptr;
    if (menu == nullptr) {
        FinishFlowCallback(callback);
        return nullptr;
    }
    menu->destroyMenuOnCallback = destroyMenuOnCallback;
    menu->callback = std::move(callback);
    std::weak_ptr<bool> alive = menu->alive_;
    // The level changes when the backend confirms it; its reward items are then listed.
    controller->TryLevelUp(level, [menu, alive](const std::vector<BaseItem*>* added) {
        if (alive.expired()) return;
        std::vector<std::string> lines;
        if (added != nullptr)
            for (BaseItem* item : *added)
                if (item != nullptr) lines.push_back(RewardLine(item->itemDescription(), item->GetCount()));
        menu->ShowRewards(std::move(lines));
    });
    return menu;
}

void RegisterRewardsFlowMenuTemplates() {
    auto& templates = engine::Templates::Get();
    templates.Register(BattlePassLevelUpMenu::PREFAB_PATH, [](engine::GameObject& root) {
        BuildFlowMenu<BattlePassLevelUpMenu>(root, "BattlePassLevelUpMenuTitle");
    });
    templates.Register(LevelUpMenu::PREFAB_PATH,
                       [](engine::GameObject& root) { BuildFlowMenu<LevelUpMenu>(root, "LevelUpMenuTitle"); });
}

}  // namespace brenmoor
