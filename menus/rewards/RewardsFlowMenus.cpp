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
#include "core/localization/ILocalization.h"
#include "menus/rewards/ChestRevealMenu.h"
#include "menus/rewards/MenuRequests.h"
#include "ui/controls/KeyButtonShortcuts.h"
#include "ui/localization/LocalizeText.h"
#include "ui/menus/DialogLook.h"
#include "ui/menus/MenuBase.h"
#include "ui/rewards/RewardTemplates.h"
#include "ui/rewards/RewardsPanel.h"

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

namespace {

ChestManager* FlowChests() {
    const RewardsFlowMenuServices& services = RewardsFlowMenuServices::Get();
    return services.chestManager ? services.chestManager() : nullptr;
}

std::weak_ptr<BaseItem> OwnedHandle(const BaseItem& item) {
    if (item.owner != nullptr)
        for (const auto& owned : item.owner->items())
            if (owned.get() == &item) return owned;
    return {};
}

}  // namespace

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
    menu->Show(level, destroyMenuOnCallback, std::move(callback));
    return menu;
}

void LevelUpMenu::Show(PlayerLevelItem& level, bool destroyOnCallback, std::function<void()> done) {
    playerLevelItem = &level;
    destroyMenuOnCallback = destroyOnCallback;
    callback = std::move(done);
    if (loadingPanel != nullptr) loadingPanel->SetActive(false);
    if (nextButton != nullptr) nextButton->SetActive(true);
    if (subtitleText != nullptr) {
        const std::string next = std::to_string(level.level + 1);
        if (ILocalization* localization = ILocalization::instance()) {
            localization->SetReplacementToken("level", next);
            subtitleText->text = localization->GetWithReplacementTokens("LevelUpMenuSubtitle");
        } else {
            subtitleText->text = next;
        }
    }
    if (rewardsPanel != nullptr && level.levelDescription != nullptr) {
        const RewardsFlowMenuServices& services = RewardsFlowMenuServices::Get();
        const BrenmoorLocalUser* user = services.localUser ? services.localUser() : nullptr;
        if (user != nullptr) rewardsPanel->SetRewards(level.levelDescription->rewards.CreateRewards(*user));
    }
}

std::vector<std::string> LevelUpMenu::rewardLines() const {
    return rewardsPanel != nullptr ? RewardLines(rewardsPanel->shownRewards()) : std::vector<std::string>{};
}

std::vector<ChestItem*> LevelUpMenu::chestItems() const {
    std::vector<ChestItem*> chests;
    for (const auto& handle : chests_)
        if (auto* chest = dynamic_cast<ChestItem*>(handle.lock().get())) chests.push_back(chest);
    return chests;
}

void LevelUpMenu::OnNextButtonClicked() {
    // The button goes on the first press, so the level is asked for once.
    if (answered_ || levelUpRequest != nullptr || (nextButton != nullptr && !nextButton->activeSelf())) return;
    LevelUp([this] { TryDisplayNextMenu(); });
}

void LevelUpMenu::LevelUp(std::function<void()> then) {
    if (nextButton != nullptr) nextButton->SetActive(false);
    if (loadingPanel != nullptr) loadingPanel->SetActive(true);
    const RewardsFlowMenuServices& services = RewardsFlowMenuServices::Get();
    LevelUpController* controller = services.levelUpController ? services.levelUpController() : nullptr;
    std::weak_ptr<bool> alive = alive_;
    auto answered = [this, alive, then = std::move(then)](const std::vector<BaseItem*>* added) {
        if (alive.expired()) return;
        levelUpRequest.reset();
        answered_ = true;
        refused_ = added == nullptr;
        if (added != nullptr)
            for (BaseItem* item : *added)
                if (dynamic_cast<ChestItem*>(item) != nullptr) chests_.push_back(OwnedHandle(*item));
        if (then) then();
    };
    if (controller == nullptr || playerLevelItem == nullptr) {
        answered(nullptr);
        return;
    }
    std::shared_ptr<IRequest> request = controller->TryLevelUp(*playerLevelItem, std::move(answered));
    // An answer given at once has run already.
    if (!answered_) levelUpRequest = std::move(request);
}

void LevelUpMenu::TryDisplayNextMenu() {
    if (!answered_) return;
    std::vector<ChestItem*> chests = chestItems();
    chests_.clear();
    if (chests.empty()) {
        QuitMenu();
        return;
    }
    ChestItem* chest = chests.front();
    for (size_t i = 1; i < chests.size(); ++i) chests_.push_back(OwnedHandle(*chests[i]));
    const bool canLevelUp = !refused_ && playerLevelItem != nullptr && playerLevelItem->CanLevelUp();
    auto* self = gameObject().GetComponent<MenuBase>();
    if (chests.size() > 1 || canLevelUp) {
        // This menu waits under the reveal and goes on when its summary closes.
        engine::WeakRef<LevelUpMenu> menu(this);
        ChestRevealMenu::Create(*chest, MenuBase::topMenu(), ChestOpenMethod::LevelUp, nullptr, true, [menu] {
            if (LevelUpMenu* live = menu.Get()) live->TryDisplayNextMenu();
        });
        return;
    }
    // The last chest ends the flow: it replaces this menu and carries the flow's callback.
    MenuBase* previous = self != nullptr ? self->prevMenu() : nullptr;
    std::function<void()> done = std::exchange(callback, nullptr);
    const bool destroy = destroyMenuOnCallback;
    Close();
    ChestRevealMenu::Create(*chest, previous != nullptr ? previous : MenuBase::topMenu(), ChestOpenMethod::LevelUp,
                            nullptr, destroy, std::move(done));
}

void LevelUpMenu::QuitMenu() {
    const bool canLevelUp = !refused_ && playerLevelItem != nullptr && playerLevelItem->CanLevelUp();
    std::function<void()> done = std::exchange(callback, nullptr);
    PlayerLevelItem* level = playerLevelItem;
    const bool destroy = destroyMenuOnCallback;
    if (destroy || canLevelUp) Close();
    if (canLevelUp) {
        TryCreate(*level, destroy, std::move(done));
        return;
    }
    if (done) done();
}

void LevelUpMenu::SkipMenu() {
    if (loadingPanel != nullptr && loadingPanel->activeSelf()) return;
    auto skip = [this] {
        if (ChestManager* chests = FlowChests())
            for (ChestItem* chest : chestItems()) chests->Open(*chest, ChestOpenMethod::LevelUp, nullptr, nullptr);
        chests_.clear();
        QuitMenu();
    };
    if (!answered_) {
        LevelUp(std::move(skip));
        return;
    }
    skip();
}

void LevelUpMenu::Close() {
    if (MenuBase* menu = gameObject().GetComponent<MenuBase>()) menu->OnBackClick(1, true);
}

void LevelUpMenu::OnDestroy() {
    // Unsent, the level-up is withdrawn and nothing changes; sent, the controller still
    // applies the answer.
    ReleaseMenuRequest(levelUpRequest);
}

void RegisterRewardsFlowMenuTemplates() {
    auto& templates = engine::Templates::Get();
    templates.Register(BattlePassLevelUpMenu::PREFAB_PATH, [](engine::GameObject& root) {
        BuildFlowMenu<BattlePassLevelUpMenu>(root, "BattlePassLevelUpMenuTitle");
    });
    templates.Register(LevelUpMenu::PREFAB_PATH, [](engine::GameObject& root) {
        root.AddComponent<MenuBase>();
        dialog_look::ScaledCanvas(root);
        auto* menu = root.AddComponent<LevelUpMenu>();
        constexpr glm::vec2 kCard{900.0f, 560.0f};
        dialog_look::Card(root, kCard);
        dialog_look::Title(root, "Title", "LevelUpMenuTitle", kCard);
        // Written by the menu with the level's number, so it keeps no key of its own.
        menu->subtitleText = dialog_look::Style(
            dialog_look::Place(dialog_look::Child(root, "Subtitle"), {0.0f, 160.0f}, {800.0f, 44.0f})->AddComponent<engine::Text>(),
            30.0f, dialog_look::kPrimaryColor);
        menu->rewardsPanel = RewardTemplates::BuildPanel(root, {0.0f, -10.0f}, {840.0f, 220.0f});
        menu->rewardsPanel->boostVideoAdItemReference = 0;  // a preview: nothing to boost
        menu->nextButton =
            dialog_look::Button(root, "NextButton", "LevelUpMenuNextButton", [menu] { menu->OnNextButtonClicked(); });
        menu->nextButton->AddComponent<KeyButtonClickShortcut>()->key = engine::KeyCode::Return;
        dialog_look::ButtonRow({menu->nextButton}, kCard);
        menu->loadingPanel = dialog_look::Place(dialog_look::Child(root, "LoadingPanel"), engine::RectOf(*menu->nextButton).anchoredPosition,
                                                {400.0f, 60.0f});
        dialog_look::Caption(*menu->loadingPanel, "LevelUpMenuLoading", 26.0f);
        menu->loadingPanel->SetActive(false);
    });
}

}  // namespace brenmoor
